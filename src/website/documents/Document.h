#pragma once

// Reading the website's documents: pure functions from a reply body or a parsed JSON value to the
// values a view shows, with no widgets and no network, so that tests feed them tables of
// documents and the fuzz target feeds them anything. Each document's reader lives beside this
// file in src/website/documents/.

#include <QByteArray>
#include <boost/json/array.hpp>
#include <boost/json/value.hpp>
#include <optional>

namespace website {

// The reply body as JSON: any JSON value, a top-level scalar included; nothing when the body is
// not JSON (cut off, HTML, empty) or nests deeper than a document ever does.
std::optional<boost::json::value> parseDocument(QByteArrayView body);

// The rows of a list document: the array under "data"; when "data" is not an array, the array
// under "aaData"; when neither is an array (or the document is not an object), none. An empty
// "data" array counts: "aaData" is then not consulted.
const boost::json::array* listRows(const boost::json::value& document);
boost::json::array* listRows(boost::json::value& document);

} // namespace website
