/*
 * Builds what the client sends in two layers: commandEnvelope makes the JSON text, and clientFrame
 * puts the length in front of a text.
 */
#include "protocol/Command.h"

#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

namespace protocol {

std::string commandEnvelope(const boost::json::value& id, const boost::json::value& auth,
                            std::string_view event, std::optional<std::string_view> arg) {
    boost::json::object envelope;
    envelope.reserve(4);
    envelope["ID"] = id;
    envelope["AUTH"] = auth;
    envelope["EVENT"] = event;
    if (arg) envelope["ARG"] = *arg;
    return boost::json::serialize(envelope);
}

std::optional<std::string> clientFrame(std::string_view text) {
    if (text.size() > MAX_COMMAND_TEXT) return std::nullopt;
    std::string frame;
    frame.reserve(text.size() + 2);
    // High byte first: a text of 300 bytes starts with 0x01 0x2C. The size check above keeps the
    // high part within one byte.
    frame.push_back(static_cast<char>(text.size() >> 8));
    frame.push_back(static_cast<char>(text.size() & 0xFF));
    frame.append(text);
    return frame;
}

} // namespace protocol
