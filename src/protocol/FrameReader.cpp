#include "protocol/FrameReader.h"

namespace protocol {

FrameReader::FrameReader() = default;

void FrameReader::append(std::string_view bytes) {
    // Consumed bytes are dropped here rather than after every frame, so that a burst of
    // frames is moved at most once.
    if (_offset > 0) {
        _bytes.erase(0, _offset);
        _offset = 0;
    }
    _bytes.append(bytes);
}

void FrameReader::clear() {
    _bytes.clear();
    _offset = 0;
    _nbytes = 0;
}

FrameReader::Result FrameReader::badFrame() {
    clear();
    return Result::BadFrame;
}

FrameReader::Result FrameReader::next(boost::json::value& message) {
    if (_nbytes <= 0) {
        if (bufferedBytes() < 2) return Result::NeedMore;
        const auto high = static_cast<unsigned char>(_bytes[_offset]);
        const auto low = static_cast<unsigned char>(_bytes[_offset + 1]);
        _offset += 2;
        _nbytes = static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | low));
        if (_nbytes < 1) return badFrame();
    }
    if (bufferedBytes() < static_cast<std::size_t>(_nbytes)) return Result::NeedMore;

    const std::string_view body(_bytes.data() + _offset, static_cast<std::size_t>(_nbytes));
    _offset += body.size();
    _nbytes = 0;
    if (!decode(body, message)) return badFrame();
    if (_offset == _bytes.size()) {
        _bytes.clear();
        _offset = 0;
    }
    return Result::Message;
}

bool FrameReader::decode(std::string_view body, boost::json::value& message) {
    if (!_inflater.inflate(body, MAX_TEXT)) return false;
    const std::string_view text = _inflater.output();
    // The parser checks the text as UTF-8 and takes exactly one JSON value, with nothing after it.
    boost::json::error_code error;
    _parser.reset();
    _parser.write(text.data(), text.size(), error);
    if (error) return false;
    message = _parser.release();
    return true;
}

} // namespace protocol
