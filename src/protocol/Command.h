#pragma once

#include <boost/json/value.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace protocol {

// Longest command text a client frame can carry: its length travels as an unsigned 16-bit number.
inline constexpr std::size_t MAX_COMMAND_TEXT = 65535;

// The JSON text of a command envelope: "ID" and "AUTH" of the sign-in record, "EVENT", and "ARG"
// only when the command has an argument (an empty argument is sent as an empty string).
std::string commandEnvelope(const boost::json::value& id, const boost::json::value& auth,
                            std::string_view event, std::optional<std::string_view> arg);

// A client frame: the text's byte count as an unsigned 16-bit big-endian number, then the text,
// which is sent as it is (UTF-8, not compressed). Nothing when the text is too long to frame.
std::optional<std::string> clientFrame(std::string_view text);

} // namespace protocol
