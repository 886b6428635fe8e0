#pragma once

// The website's list of one player's recent games, "/cards-json.php?id=<id>": a list document
// whose rows are replay items, kept exactly as they came (the row renderer and the replay read
// them; the list reads only their bids, through gameKind).

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>
#include <optional>

namespace website {

// The rows in document order: none for a document without a row array. Nothing when the document
// cannot be read (the JSON null, or a row that is null).
std::optional<boost::json::array> readRecentGames(const boost::json::value& document);

} // namespace website
