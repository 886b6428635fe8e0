// Feeds arbitrary byte streams to the server frame reader, once whole and once cut into arbitrary
// pieces, and fails when the two readings differ: what the client makes of the server's frames
// must not depend on how the network happens to cut them. The sanitizers catch the rest.
//
// Input: the first byte steers the cutting, the rest is the stream.
#include "protocol/FrameReader.h"

#include <boost/json/value.hpp>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

struct Reading {
    std::vector<boost::json::value> messages;
    bool bad = false;
    bool operator==(const Reading&) const = default;
};

// Reads the stream in pieces whose sizes come from `nextSize`; stops at the first bad frame, where
// the connection would close.
template <typename NextSize> Reading read(std::string_view stream, NextSize nextSize) {
    protocol::FrameReader reader;
    Reading reading;
    while (!stream.empty()) {
        const std::size_t size = std::min(nextSize(), stream.size());
        reader.append(stream.substr(0, size));
        stream.remove_prefix(size);
        boost::json::value message;
        for (;;) {
            const auto result = reader.next(message);
            if (result == protocol::FrameReader::Result::NeedMore) break;
            if (result == protocol::FrameReader::Result::BadFrame) {
                reading.bad = true;
                return reading;
            }
            reading.messages.push_back(std::move(message));
        }
    }
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

    const Reading whole = read(stream, [&] { return stream.size(); });

    // Piece sizes from 1 to `widest`, from a small linear congruential generator.
    std::uint32_t state = data[0];
    const std::size_t widest = data[0] % 64 + 1;
    const Reading cut = read(stream, [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::size_t>(state >> 16) % widest + 1;
    });

    if (!(whole == cut)) std::abort();
    return 0;
}
