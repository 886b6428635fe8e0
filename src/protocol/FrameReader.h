#pragma once

#include "protocol/Inflater.h"

#include <boost/json/parser.hpp>
#include <boost/json/value.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace protocol {

// Turns the game server's byte stream into its messages. A server frame is a signed 16-bit
// big-endian body length, 1 to 32767, and a body that is one zlib stream of the UTF-8 text of one
// JSON value. Bytes go in as they arrive, in pieces of any size; complete frames come out in order.
//
// A bad frame (a length of 0 or below, a body that does not inflate, content over MAX_TEXT, text
// that is not UTF-8 or not exactly one JSON value) ends the stream: the reader drops everything it
// holds and reports it once; the connection is then closed and made again.
class FrameReader {
public:
    enum class Result {
        Message,  // a whole frame was decoded into the message
        NeedMore, // no complete frame is buffered
        BadFrame, // the next frame is broken; the reader has been cleared
    };

    // Inflated text allowed in one frame. The server's largest messages (the full lobby) inflate
    // to a few hundred KiB; a frame beyond this is treated as broken rather than filling memory.
    static constexpr std::size_t MAX_TEXT = 4 * 1024 * 1024;

    FrameReader();

    void append(std::string_view bytes);
    // Decodes the next complete frame. On Message, `message` holds the decoded value.
    Result next(boost::json::value& message);
    // Drops buffered bytes and any partly read frame.
    void clear();

    // Body length of the frame being read; 0 while its 2-byte length is awaited.
    int awaitedLength() const { return _nbytes; }
    std::size_t bufferedBytes() const { return _bytes.size() - _offset; }

private:
    Result badFrame();
    bool decode(std::string_view body, boost::json::value& message);

    // Received bytes; those before _offset are consumed.
    std::string _bytes;
    std::size_t _offset = 0;
    int _nbytes = 0;
    Inflater _inflater;
    boost::json::parser _parser;
};

} // namespace protocol
