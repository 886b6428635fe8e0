#include "website/documents/ReplayItem.h"

#include "toolkit/Js.h"

#include <algorithm>
#include <boost/json.hpp>

namespace json = boost::json;

namespace website {

namespace {

const QString PASS = QStringLiteral("Пас");
const QString MISERE = QStringLiteral("Мизер");

// An array of exactly three entries, or none.
const json::array* threeEntries(const json::value& v) {
    const json::array* a = v.if_array();
    return a && a->size() == 3 ? a : nullptr;
}

bool isText(const json::value& v, const QString& text) {
    return v.is_string() && js::string(v) == text;
}

// A card as text: a text as it is, anything else as JavaScript writes it (such a card shows its back).
QString cardText(const json::value& v) {
    return js::toQString(v);
}

QStringList cardTexts(const json::array& cards) {
    QStringList texts;
    texts.reserve(qsizetype(cards.size()));
    for (const json::value& c : cards)
        texts.append(cardText(c));
    return texts;
}

// A value shown as text; missing and null give none.
QString textOrNull(const json::value& v) {
    return v.is_null() ? QString() : js::toQString(v);
}

std::optional<std::array<QString, 2>> twoCards(const json::value& v) {
    const json::array* a = v.if_array();
    if (!a || a->size() != 2) return std::nullopt;
    return std::array<QString, 2>{cardText((*a)[0]), cardText((*a)[1])};
}

} // namespace

std::optional<GameKind> gameKind(const json::value& item) {
    const json::array* bid = threeEntries(js::get(item, "bid"));
    if (!bid) return std::nullopt;
    if (std::any_of(bid->begin(), bid->end(), [](const json::value& b) { return isText(b, MISERE); }))
        return GameKind::Misere;
    if (std::all_of(bid->begin(), bid->end(), [](const json::value& b) { return isText(b, PASS); }))
        return GameKind::AllPass;
    return GameKind::Ordinary;
}

ReplayItem ReplayItem::read(const json::value& item) {
    ReplayItem r;
    const json::value& day = js::get(item, "day");
    r._day = textOrNull(day);

    const json::object* cards = js::get(item, "cards").if_object();
    const json::array* bid = threeEntries(js::get(item, "bid"));
    const json::array* pos = threeEntries(js::get(item, "pos"));
    const json::array* id = threeEntries(js::get(item, "id"));
    const json::array* avatar = threeEntries(js::get(item, "avatar"));
    r._complete = cards && bid && pos && id && avatar;
    if (!r._complete) return r;

    r._allPassed = gameKind(item) == GameKind::AllPass;
    const auto member = [cards](std::string_view key) -> const json::value& {
        static const json::value none;
        const json::value* v = cards->if_contains(key);
        return v ? *v : none;
    };
    r._talon = twoCards(member("TALON"));
    r._discard = twoCards(member("DISCARD"));

    for (std::size_t i = 0; i < 3; ++i) {
        ReplayPlayer& player = r._players[i];
        player.id = textOrNull((*id)[i]);
        player.bid = (*bid)[i];
        player.avatar = textOrNull((*avatar)[i]);
        if (player.id.isNull()) continue;
        if (const json::array* hand = member(player.id.toStdString()).if_array())
            player.dealt = cardTexts(*hand);
    }

    r._drawable = true;
    for (const json::value& p : *pos) {
        const std::int32_t seat = js::toInt32(p);
        if (seat < 0 || seat > 2) {
            r._drawable = false;
            break;
        }
        r._seats.append(seat);
    }
    if (!r._drawable) return r;

    // Stepping needs a hand for every seat and one winner for each trick.
    const bool everyHand = std::all_of(r._seats.begin(), r._seats.end(),
                                       [&](int s) { return r._players[std::size_t(s)].dealt; });
    const json::array* tricks = member("TRIX").if_array();
    const json::array* winners = member("WINNER").if_array();
    if (!everyHand || !tricks || !winners || tricks->empty() || tricks->size() != winners->size()) return r;
    if (!std::all_of(tricks->begin(), tricks->end(), [](const json::value& t) { return t.is_array(); }))
        return r;
    r._tricks.reserve(tricks->size());
    r._winners.reserve(winners->size());
    for (std::size_t t = 0; t < tricks->size(); ++t) {
        r._tricks.push_back(cardTexts((*tricks)[t].get_array()));
        r._winners.push_back(textOrNull((*winners)[t]));
    }
    r._steps = int(r._tricks.size());
    return r;
}

ReplayStep ReplayItem::step(int c, bool forward) const {
    ReplayStep step;
    c = std::clamp(c, 0, _steps);
    step.number = c;
    if (!_drawable) return step;

    for (int p : _seats) {
        const ReplayPlayer& player = _players[std::size_t(p)];
        ReplaySeatStep seat;
        seat.hand = player.dealt.value_or(QStringList());
        if (c == 0) {
            seat.trix = u'(' + QString::number(p + 1) + u')';
            step.seats[std::size_t(p)] = std::move(seat);
            continue;
        }
        // A seat without a valid id never wins a trick (it is not drawn).
        const bool known = player.id.size() > 1;
        int won = 0;
        for (int t = 0; t < c; ++t) {
            if (known && _winners[std::size_t(t)] == player.id) ++won;
            // The seat's card of this trick: the last card of the hand that the trick holds.
            const QStringList& trick = _tricks[std::size_t(t)];
            for (qsizetype k = seat.hand.size() - 1; k >= 0; --k) {
                if (!trick.contains(seat.hand[k])) continue;
                if (forward && t == c - 1) seat.card = seat.hand[k];
                seat.hand.removeAt(k);
                break;
            }
        }
        seat.trix = u'[' + QString::number(won) + u']';
        if (known && _winners[std::size_t(c - 1)] == player.id) seat.prev = _tricks[std::size_t(c - 1)];
        step.seats[std::size_t(p)] = std::move(seat);
    }

    // The first two tricks of an all-pass game may each take a talon card besides the players' cards.
    if (forward && _allPassed && (c == 1 || c == 2)) {
        const auto onTable = [&](const QString& card) {
            return std::any_of(
                step.seats.begin(), step.seats.end(),
                [&](const std::optional<ReplaySeatStep>& s) { return (s ? s->card : QString()) == card; });
        };
        for (const QString& card : _tricks[std::size_t(c - 1)]) {
            if (onTable(card)) continue;
            step.talon.append(card);
            break;
        }
    }
    return step;
}

} // namespace website
