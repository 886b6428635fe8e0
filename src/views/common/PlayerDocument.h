#pragma once

#include <QString>
#include <QUrl>
#include <boost/json/value.hpp>

namespace views {

// The player id of a view's data (a profile, its charts and lists are pushed with one): a text of 3
// or more characters; null for anything else.
QString playerId(const boost::json::value& data);

// An address of a player's document or page: prefix (already a well-formed address, such as the
// website's base followed by "/com-json.php?id=") followed by value percent-encoded as one
// component, so that "&", "#", "+", "=", "/" or a blank in an id or a city stay inside that one
// value. Invalid (empty) when the result is no strict URL.
QUrl playerAddress(const QString& prefix, const QString& value);

} // namespace views
