/*
 * Inflates one whole zlib stream per call into a buffer that grows by doubling and is kept for the
 * next call. The zlib state is set up once in the constructor and only reset between streams; if
 * that setup failed, each inflate returns false and the destructor has nothing to release.
 */
#include "protocol/Inflater.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace protocol {

Inflater::Inflater() {
    _ready = inflateInit(&_stream) == Z_OK;
}

Inflater::~Inflater() {
    if (_ready) inflateEnd(&_stream);
}

void Inflater::reserve(std::size_t capacity) {
    if (capacity <= _capacity) return;
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    if (_size > 0) std::memcpy(larger.get(), _buffer.get(), _size);
    _buffer = std::move(larger);
    _capacity = capacity;
}

bool Inflater::inflate(std::string_view input, std::size_t limit) {
    // Emptied first, so the reserve below has no old content to copy.
    _size = 0;
    if (!_ready || inflateReset(&_stream) != Z_OK) return false;
    if (input.size() > std::numeric_limits<uInt>::max()) return false;

    // One byte beyond the limit tells content over the limit from content exactly at it.
    const std::size_t hardCap = limit + 1;
    // Starts from a guess of four times the input: 100 bytes ask for 1024, 1000 bytes for 4000.
    reserve(std::min(hardCap, std::max<std::size_t>(input.size() * 4, 1024)));

    _stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    _stream.avail_in = static_cast<uInt>(input.size());
    for (;;) {
        if (_size == _capacity) {
            if (_capacity >= hardCap) return false;
            reserve(std::min(hardCap, _capacity * 2));
        }
        const std::size_t room = std::min<std::size_t>(_capacity - _size, std::numeric_limits<uInt>::max());
        // Set anew each round, because reserve may have moved the buffer.
        _stream.next_out = reinterpret_cast<Bytef*>(_buffer.get() + _size);
        _stream.avail_out = static_cast<uInt>(room);
        const int status = ::inflate(&_stream, Z_NO_FLUSH);
        _size += room - _stream.avail_out;
        if (_size > limit) return false;
        // Input left over here means bytes after the stream's end.
        if (status == Z_STREAM_END) return _stream.avail_in == 0;
        if (status != Z_OK && status != Z_BUF_ERROR) return false;
        // Room left but no progress, or no input left: the input ended before the stream did.
        if (_stream.avail_out != 0 && (status == Z_BUF_ERROR || _stream.avail_in == 0)) return false;
    }
}

} // namespace protocol
