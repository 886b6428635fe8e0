#include "website/documents/TopRow.h"

#include "toolkit/Js.h"
#include "toolkit/TextClip.h"

#include <boost/json.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace json = boost::json;

namespace website {

namespace {

// A member as JavaScript writes it, "undefined" when the row has no such key (or is no object).
QString memberText(const json::value& row, std::string_view key) {
    const json::object* o = row.if_object();
    const json::value* v = o ? o->if_contains(key) : nullptr;
    return v ? toolkit::shownText(*v) : QStringLiteral("undefined");
}

// The value of a number without a fraction that fits 32 signed bits; none for anything else.
std::optional<std::int32_t> wholeInt32(const json::value& v) {
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    double d = 0;
    if (v.is_int64())
        d = double(v.get_int64());
    else if (v.is_uint64())
        d = double(v.get_uint64());
    else if (v.is_double())
        d = v.get_double();
    else
        return std::nullopt;
    if (!std::isfinite(d) || d != std::trunc(d) || d < low || d > high) return std::nullopt;
    return std::int32_t(d);
}

} // namespace

QString TopRow::label(const json::value& row) {
    return toolkit::clip(memberText(row, "pos") + QStringLiteral(". ") + memberText(row, "name"));
}

QString TopRow::city(const json::value& row) {
    return toolkit::shownOrNull(js::get(row, "city"));
}

TopRow::Face TopRow::face(const json::value& row) {
    const bool online = js::truthy(js::get(row, "online"));
    const bool female = js::truthy(js::get(row, "female"));
    if (online) return female ? Face::FemaleHappy : Face::MaleHappy;
    return female ? Face::FemaleOffline : Face::MaleOffline;
}

TopRow::Medal TopRow::medal(const json::value& row) {
    const json::value& medals = js::get(row, "medals");
    if (!js::truthy(row) || !js::truthy(medals) || std::isnan(js::toNumber(medals))) return Medal::None;
    // A value that reads as a number but is none (a text of digits, a fraction) counts as 0.
    const std::int32_t count = wholeInt32(medals).value_or(0);
    if (count >= 100) return Medal::Gold;
    if (count >= 10) return Medal::Silver;
    if (count >= 1) return Medal::Bronze;
    return Medal::None;
}

QString TopRow::searchName(const json::value& row) {
    const json::value& name = js::get(row, "name");
    if (!name.is_string() || name.get_string().empty()) return QString();
    return toolkit::shownString(name).toLower();
}

bool TopRow::matches(const json::value& row, const QString& lower) {
    const QString name = searchName(row);
    return !name.isNull() && name.contains(lower);
}

} // namespace website
