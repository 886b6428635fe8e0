#include "website/documents/StatsDocument.h"

#include "toolkit/Js.h"
#include "toolkit/TextClip.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <limits>

namespace json = boost::json;

namespace website {

namespace {

std::optional<StatsRow> readRow(const json::value& row, std::size_t cells) {
    const json::object* o = row.if_object();
    if (!o) return std::nullopt;
    const json::value* c = o->if_contains("c");
    if (!c || !c->is_array() || c->get_array().size() < cells) return std::nullopt;
    StatsRow values;
    values.reserve(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        const json::object* cell = c->get_array()[i].if_object();
        if (!cell) return std::nullopt;
        values.push_back(cell->if_contains("v"));
    }
    return values;
}

} // namespace

std::optional<std::vector<StatsRow>> readStatsRows(const json::value& document, std::size_t cells) {
    const json::object* o = document.if_object();
    if (!o) return std::nullopt;
    std::vector<StatsRow> table;
    const json::value* rows = o->if_contains("rows");
    if (!rows || rows->is_null()) return table;
    const auto add = [&](const json::value& row) {
        std::optional<StatsRow> values = readRow(row, cells);
        if (values) table.push_back(std::move(*values));
        return values.has_value();
    };
    if (const json::array* a = rows->if_array()) {
        table.reserve(a->size());
        for (const json::value& row : *a)
            if (!add(row)) return std::nullopt;
    } else if (const json::object* byKey = rows->if_object()) {
        for (const auto& entry : *byKey)
            if (!add(entry.value())) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return table;
}

QString statsText(const json::value* v) {
    return v ? toolkit::shownOrNull(*v) : QString();
}

double statsNumber(const json::value* v) {
    return v ? js::toNumber(*v) : std::numeric_limits<double>::quiet_NaN();
}

} // namespace website
