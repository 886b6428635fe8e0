#include "website/documents/GameRow.h"

#include "toolkit/Js.h"
#include "toolkit/TextClip.h"
#include "website/documents/Document.h"

#include <QRegularExpression>
#include <boost/json.hpp>

namespace json = boost::json;

namespace website {

namespace {

// A number, or a text that reads as a decimal number (" 7", "-5", "2.5"); its value, else none.
std::optional<double> decimal(const json::value& v) {
    if (v.is_number()) return js::toNumber(v);
    if (!v.is_string()) return std::nullopt;
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    if (!pattern.match(js::string(v)).hasMatch()) return std::nullopt;
    return js::toNumber(v);
}

} // namespace

GameRow readGameRow(const json::value& item) {
    GameRow row;
    row.rid = u'#' + toolkit::shownOrNull(js::get(item, "rid"));

    const json::array* id = seatEntries(item, "id");
    const json::array* name = seatEntries(item, "name");
    const json::array* bid = seatEntries(item, "bid");
    const json::array* trix = seatEntries(item, "trix");
    const json::array* money = seatEntries(item, "money");
    if (!id || !name || !bid || !trix || !money) return row;

    row.players.emplace();
    for (std::size_t i = 0; i < 3; ++i) {
        GameRowPlayer& player = (*row.players)[i];
        // The network code is the id's first two characters; an id that is no text has none.
        player.network = toolkit::shownString((*id)[i]).left(2);
        player.name = toolkit::shownOrNull((*name)[i]);
        player.bid = toolkit::shownOrNull((*bid)[i]);

        const json::value& tricks = (*trix)[i];
        player.trix =
            decimal(tricks) ? u'[' + toolkit::shownOrNull(tricks) + u']' : toolkit::shownOrNull(tricks);

        const json::value& result = (*money)[i];
        if (const std::optional<double> value = decimal(result)) {
            player.money = toolkit::shownOrNull(result) + u'$';
            player.moneyResult = *value < 0 ? MoneyResult::Loss : MoneyResult::Gain;
        } else {
            player.money = toolkit::shownOrNull(result);
        }
    }
    return row;
}

} // namespace website
