#include "website/documents/GameRow.h"

#include "toolkit/Js.h"
#include "toolkit/TextClip.h"
#include "website/documents/Document.h"

#include <algorithm>
#include <boost/json.hpp>
#include <string_view>

namespace json = boost::json;

namespace website {

namespace {

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a text reads as a decimal number: blanks, a sign, digits with at most one point (at least
// one digit), an exponent with digits, blanks. Only ASCII takes part: a Unicode digit or blank
// makes no number. One pass over the text, whatever it holds.
bool readsAsDecimal(std::string_view text) {
    std::size_t i = 0;
    const auto skip = [&](auto is) {
        const std::size_t from = i;
        while (i < text.size() && is(text[i]))
            ++i;
        return i - from;
    };
    const auto sign = [&] {
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    };
    skip(isBlank);
    sign();
    std::size_t digits = skip(isDigit);
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += skip(isDigit);
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        sign();
        if (skip(isDigit) == 0) return false;
    }
    skip(isBlank);
    return i == text.size();
}

// A number, or a text that reads as a decimal number (" 7", "-5", "2.5", "1e3", ".5", "5."); its
// value, else none. A text is read as far as the row shows it: a number's text is ASCII, so its
// first MAX_SHOWN bytes are the characters shown, and digits beyond them change nothing on screen.
std::optional<double> decimal(const json::value& v) {
    if (v.is_number()) return js::toNumber(v);
    if (!v.is_string()) return std::nullopt;
    const json::string& text = v.get_string();
    const json::string_view shown(text.data(), std::min(text.size(), std::size_t(toolkit::MAX_SHOWN)));
    if (!readsAsDecimal(shown)) return std::nullopt;
    return js::toNumber(json::value(shown));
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
