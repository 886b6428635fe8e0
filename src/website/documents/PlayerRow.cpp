#include "website/documents/PlayerRow.h"

#include "toolkit/Js.h"
#include "toolkit/TextClip.h"
#include "website/documents/Document.h"

#include <cmath>
#include <limits>

namespace json = boost::json;

namespace website {

namespace {

// A whole number within the signed 32-bit range, as the website writes money; anything else is 0.
qint32 wholeMoney(const json::value& v) {
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    if (v.is_int64()) {
        const std::int64_t n = v.get_int64();
        return n >= lowest && n <= highest ? qint32(n) : 0;
    }
    if (v.is_uint64()) return v.get_uint64() <= std::uint64_t(highest) ? qint32(v.get_uint64()) : 0;
    if (v.is_double()) {
        // 150.0 or 1.5e2 is the whole number 150; 12.5 is no amount of money.
        const double d = v.get_double();
        return std::trunc(d) == d && d >= lowest && d <= highest ? qint32(d) : 0;
    }
    return 0;
}

} // namespace

PlayerInfo readPlayer(const json::value& player) {
    const json::value& female = js::get(player, "female");
    // The name and the city are shown, so they are clipped here, once.
    return {js::string(js::get(player, "id")),     toolkit::shownString(js::get(player, "name")),
            wholeMoney(js::get(player, "money")),  toolkit::shownString(js::get(player, "city")),
            js::string(js::get(player, "avatar")), female.is_bool() && female.get_bool()};
}

PlayerReply readPlayerReply(QByteArrayView body) {
    std::optional<json::value> document = parseDocument(body);
    if (!document || document->is_null()) return {};
    const json::array* rows = listRows(*document);
    if (!rows || rows->size() != 1) return {PlayerReply::NoRow, nullptr};
    // A null row has no keys to read: the answer is broken, not merely without a player.
    if (rows->front().is_null()) return {};
    return {PlayerReply::OneRow, rows->front()};
}

} // namespace website
