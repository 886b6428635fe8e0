#include "website/documents/GameRow.h"

#include "toolkit/Js.h"
#include "toolkit/TextClip.h"
#include "website/documents/Document.h"

#include <algorithm>
#include <boost/json.hpp>
#include <charconv>
#include <cstdint>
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

// Significant digits that decide how a decimal text rounds to a double: the exact half-way point
// between two doubles never has more than 767 of them, so that a text cut after as many, with a
// last digit 1 standing for any non-zero digit cut off, rounds as the whole text does.
constexpr std::size_t ROUNDING_DIGITS = 800;
// Exponents beyond this are out of any double's reach, whatever the digits before them.
constexpr std::int64_t FAR_EXPONENT = std::int64_t(1) << 40;

// A text that reads as a decimal number, as the scanner found it: its sign, and from its first
// non-zero digit on, the digits that decide its rounding and its power of ten.
struct Decimal {
    bool minus = false;
    std::string significant; // from the first non-zero digit; empty for a zero
    bool cutNonZero = false; // a non-zero digit beyond the significant ones
    std::int64_t power = 0;  // the power of ten of the first significant digit
};

// The text as a decimal number: blanks, a sign, digits with at most one point (at least one digit),
// an exponent with digits, blanks; none otherwise. Only ASCII takes part: a Unicode digit or blank
// makes no number. One pass over the whole text, whatever it holds.
std::optional<Decimal> readDecimal(std::string_view text) {
    std::size_t i = 0;
    const auto skip = [&](auto is) {
        while (i < text.size() && is(text[i]))
            ++i;
    };
    const auto sign = [&] {
        const bool minus = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '+' || minus)) ++i;
        return minus;
    };
    Decimal d;
    skip(isBlank);
    d.minus = sign();
    std::size_t digits = 0;
    std::int64_t place = 0; // the power of ten of the next digit, counted from the first one
    const auto digit = [&](char c) {
        ++digits;
        if (!d.significant.empty() || c != '0') {
            if (d.significant.empty()) d.power = place;
            if (d.significant.size() < ROUNDING_DIGITS)
                d.significant += c;
            else
                d.cutNonZero = d.cutNonZero || c != '0';
        }
        --place;
    };
    for (; i < text.size() && isDigit(text[i]); ++i)
        digit(text[i]);
    // The digits before the point were counted from the first one: the power is their number less
    // one above that.
    const std::int64_t whole = std::int64_t(digits);
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i)
            digit(text[i]);
    }
    if (digits == 0) return std::nullopt;
    d.power += whole - 1;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = sign();
        const std::size_t from = i;
        std::int64_t exponent = 0;
        for (; i < text.size() && isDigit(text[i]); ++i)
            exponent = std::min(FAR_EXPONENT, exponent * 10 + (text[i] - '0'));
        if (i == from) return std::nullopt;
        d.power += negative ? -exponent : exponent;
    }
    skip(isBlank);
    if (i != text.size()) return std::nullopt;
    return d;
}

// Whether the number is below zero as a double: a minus sign and a value that does not round to 0.
// Only the values whose first digit stands at 10^-324 come near the half of the smallest double
// (2.47e-324): those are converted from their deciding digits, every other one is decided by its
// power alone.
bool belowZero(const Decimal& d) {
    if (!d.minus || d.significant.empty()) return false;
    if (d.power != -324) return d.power > -324;
    std::string text = d.significant.substr(0, 1) + '.' + d.significant.substr(1);
    if (d.cutNonZero) text += '1';
    text += "e-324";
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value != 0;
}

// For a number, or a text that reads as a decimal number (" 7", "-5", "2.5", "1e3", ".5", "5."),
// whether it is below zero; none for anything else. The text is read whole, however long: the
// row shows its start, but what it is depends on all of it.
std::optional<bool> numberBelowZero(const json::value& v) {
    if (v.is_number()) return js::toNumber(v) < 0;
    if (!v.is_string()) return std::nullopt;
    const json::string& text = v.get_string();
    const std::optional<Decimal> d = readDecimal(std::string_view(text.data(), text.size()));
    if (!d) return std::nullopt;
    return belowZero(*d);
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
        player.trix = numberBelowZero(tricks) ? u'[' + toolkit::shownOrNull(tricks) + u']'
                                              : toolkit::shownOrNull(tricks);

        const json::value& result = (*money)[i];
        if (const std::optional<bool> loss = numberBelowZero(result)) {
            player.money = toolkit::shownOrNull(result) + u'$';
            player.moneyResult = *loss ? MoneyResult::Loss : MoneyResult::Gain;
        } else {
            player.money = toolkit::shownOrNull(result);
        }
    }
    return row;
}

} // namespace website
