#pragma once

#include <QString>
#include <QUrl>

namespace views {

// An address of a player's document or page: prefix (already a well-formed address, such as the
// website's base followed by "/com-json.php?id=") followed by value percent-encoded as one
// component, so that "&", "#", "+", "/" or a blank in an id or a city stay inside that one value.
// Invalid (empty) when the result is no strict URL.
QUrl playerAddress(const QString& prefix, const QString& value);

} // namespace views
