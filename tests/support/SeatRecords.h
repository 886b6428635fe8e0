#pragma once

// The seat suites' records and players, written as the JSON text that the game server and the
// website send.

#include <QString>
#include <boost/json/parse.hpp>

namespace seats {

inline boost::json::value parse(const QString& text) {
    return boost::json::parse(text.toStdString());
}

} // namespace seats
