#pragma once

// The two list documents that the main menu's loaders fetch: the weekly top ("/top-json.php",
// one player object per row) and the day's misère games ("/mis-json.php", one replay item per
// row). The loader hands the rows on unread; the list views read them.

#include <QByteArray>
#include <boost/json/value.hpp>
#include <optional>

namespace website {

// The rows of a list document: the array of its envelope (see listRows), moved out of the parsed
// reply; null when the document is an object or an array without rows, which shows an empty list.
// None when the reply is no list document at all: not JSON (empty, cut off, HTML), too deep, or a
// top-level null, number, text or Boolean; the loader then goes back to the menu.
std::optional<boost::json::value> readListDocument(QByteArrayView body);

} // namespace website
