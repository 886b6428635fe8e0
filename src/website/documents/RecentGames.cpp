#include "website/documents/RecentGames.h"

#include "website/documents/Document.h"

namespace json = boost::json;

namespace website {

std::optional<json::array> readRecentGames(const json::value& document) {
    if (document.is_null()) return std::nullopt;
    const json::array* rows = listRows(document);
    if (!rows) return json::array();
    for (const json::value& row : *rows)
        if (row.is_null()) return std::nullopt;
    return *rows;
}

} // namespace website
