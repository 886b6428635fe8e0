#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <zlib.h>

namespace protocol {

// Inflates whole zlib streams (RFC 1950), one at a time, reusing its zlib state and its output
// buffer from one stream to the next: the server sends many small frames, and setting zlib up
// afresh for each would cost more than inflating it.
class Inflater {
public:
    Inflater();
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Inflates `input`, which must be exactly one complete zlib stream whose content is at most
    // `limit` bytes. On success the content is output() until the next call; on failure (not zlib,
    // a bad checksum, a cut stream, bytes after its end, content over the limit) returns false.
    bool inflate(std::string_view input, std::size_t limit);
    std::string_view output() const { return {_buffer.get(), _size}; }

private:
    // Makes room for at least `capacity` bytes, keeping the first _size of them.
    void reserve(std::size_t capacity);

    z_stream _stream{};
    bool _ready = false;
    // Not a std::string: growing one fills the new room with zeros, which inflate overwrites anyway.
    std::unique_ptr<char[]> _buffer;
    std::size_t _capacity = 0;
    std::size_t _size = 0;
};

} // namespace protocol
