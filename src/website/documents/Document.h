#pragma once

// Reading the website's documents: pure functions from a reply body or a parsed JSON value to the
// values a view shows, with no widgets and no network, so that tests feed them tables of
// documents and the fuzz target feeds them anything. Each document's reader lives beside this
// file in src/website/documents/.

#include <QByteArray>
#include <boost/json/array.hpp>
#include <boost/json/value.hpp>
#include <optional>
#include <string_view>

namespace website {

// The reply body as JSON: any JSON value, a top-level scalar included; nothing when the body is
// not JSON (cut off, HTML, empty) or nests deeper than a document ever does.
std::optional<boost::json::value> parseDocument(QByteArrayView body);

// The rows of a list document: the array under "data"; when "data" is not an array, the array
// under "aaData"; when neither is an array (or the document is not an object), none. An empty
// "data" array counts: "aaData" is then not consulted.
const boost::json::array* listRows(const boost::json::value& document);
boost::json::array* listRows(boost::json::value& document);

// The rows of a list document taken out of it, in order, for a view that keeps them and reads each
// as it shows it: none for a document without a row array. Nothing when the document cannot be
// read (the JSON null, or a row that is null).
std::optional<boost::json::array> takeListRows(boost::json::value& document);

// The member key of a finished game's row when it is an array of exactly three entries, one per
// seat (the ids, names, bids and so on); none otherwise.
const boost::json::array* seatEntries(const boost::json::value& row, std::string_view key);

} // namespace website
