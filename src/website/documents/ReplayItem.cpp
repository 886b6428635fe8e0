#include "website/documents/ReplayItem.h"

#include "toolkit/Js.h"
#include "toolkit/TextClip.h"
#include "website/documents/Document.h"

#include <algorithm>
#include <boost/json.hpp>
#include <string_view>

namespace json = boost::json;

namespace website {

namespace {

// The bids as UTF-8, as a document holds them: a bid is compared where it lies, without converting
// it, so that a list filtering its games by kind reads no text of theirs.
constexpr std::string_view PASS = "Пас";
constexpr std::string_view MISERE = "Мизер";

bool isText(const json::value& v, std::string_view text) {
    return v.is_string() && v.get_string() == text;
}

// A card as text: a text as it is, anything else as JavaScript writes it (such a card shows its back).
QString cardText(const json::value& v) {
    return js::toQString(v);
}

// The cards of an array as texts; none when there are more than max of them or one is longer than
// any card's text.
std::optional<QStringList> cardTexts(const json::array& cards, qsizetype max) {
    if (qsizetype(cards.size()) > max) return std::nullopt;
    QStringList texts;
    texts.reserve(qsizetype(cards.size()));
    for (const json::value& c : cards) {
        texts.append(cardText(c));
        if (texts.back().size() > ReplayItem::MAX_CARD_TEXT) return std::nullopt;
    }
    return texts;
}

// A talon or discard: its two cards, when it holds exactly two.
struct TwoCards {
    bool withinDeal = true;
    std::optional<std::array<QString, 2>> cards;
};

TwoCards twoCards(const json::value& v) {
    const json::array* a = v.if_array();
    if (!a || a->size() != 2) return {};
    const std::optional<QStringList> texts = cardTexts(*a, 2);
    if (!texts) return {false, std::nullopt};
    return {true, std::array<QString, 2>{texts->at(0), texts->at(1)}};
}

// The tricks of "TRIX" as texts. usable: every entry is an array, so that the game can be stepped
// through; withinDeal: no more tricks, and no trick with more cards, than a deal can make.
struct Tricks {
    bool withinDeal = true;
    bool usable = false;
    std::vector<QStringList> cards;
};

Tricks readTrickCards(const json::value& v) {
    const json::array* tricks = v.if_array();
    if (!tricks) return {};
    if (qsizetype(tricks->size()) > ReplayItem::MAX_TRICKS) return {false, false, {}};
    Tricks out{true, true, {}};
    out.cards.reserve(tricks->size());
    for (const json::value& trick : *tricks) {
        const json::array* cards = trick.if_array();
        if (!cards) {
            out.usable = false;
            continue;
        }
        std::optional<QStringList> texts = cardTexts(*cards, ReplayItem::MAX_CARDS);
        if (!texts) return {false, false, {}};
        out.cards.push_back(std::move(*texts));
    }
    return out;
}

} // namespace

std::optional<GameKind> gameKind(const json::value& item) {
    const json::array* bid = seatEntries(item, "bid");
    if (!bid) return std::nullopt;
    if (std::any_of(bid->begin(), bid->end(), [](const json::value& b) { return isText(b, MISERE); }))
        return GameKind::Misere;
    if (std::all_of(bid->begin(), bid->end(), [](const json::value& b) { return isText(b, PASS); }))
        return GameKind::AllPass;
    return GameKind::Ordinary;
}

ReplayItem ReplayItem::read(const json::value& item) {
    ReplayItem r;
    r._day = toolkit::shownOrNull(js::get(item, "day"));

    const json::object* cards = js::get(item, "cards").if_object();
    const json::array* bid = seatEntries(item, "bid");
    const json::array* pos = seatEntries(item, "pos");
    const json::array* id = seatEntries(item, "id");
    const json::array* avatar = seatEntries(item, "avatar");
    if (!(cards && bid && pos && id && avatar)) return r;

    const auto member = [cards](std::string_view key) -> const json::value& {
        static const json::value none;
        const json::value* v = cards->if_contains(key);
        return v ? *v : none;
    };
    // The deal first: an item beyond the limits of a deal shows nothing but its title.
    std::array<QString, 3> ids;
    for (std::size_t i = 0; i < 3; ++i) {
        ids[i] = js::textOrNull((*id)[i]);
        if (ids[i].isNull()) continue;
        if (const json::array* hand = member(ids[i].toStdString()).if_array()) {
            r._players[i].dealt = cardTexts(*hand, MAX_CARDS);
            if (!r._players[i].dealt) return r;
        }
    }
    const TwoCards talon = twoCards(member("TALON"));
    const TwoCards discard = twoCards(member("DISCARD"));
    Tricks tricks = readTrickCards(member("TRIX"));
    if (!talon.withinDeal || !discard.withinDeal || !tricks.withinDeal) return r;
    r._complete = true;

    r._allPassed = gameKind(item) == GameKind::AllPass;
    r._talon = talon.cards;
    r._discard = discard.cards;
    for (std::size_t i = 0; i < 3; ++i) {
        ReplayPlayer& player = r._players[i];
        player.id = toolkit::clip(ids[i]);
        player.bid = toolkit::shownOrNull((*bid)[i]);
        player.avatar = toolkit::shownOrNull((*avatar)[i]);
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
    const json::array* winners = member("WINNER").if_array();
    if (!everyHand || !tricks.usable || !winners || tricks.cards.empty() ||
        tricks.cards.size() != winners->size())
        return r;
    r._tricks = std::move(tricks.cards);
    r.readSteps(*winners, ids);
    return r;
}

void ReplayItem::readSteps(const json::array& winners, const std::array<QString, 3>& ids) {
    _winners.reserve(winners.size());
    for (const json::value& winner : winners) {
        const QString text = js::textOrNull(winner);
        unsigned players = 0;
        // A player without a valid id never wins a trick (its seat is not drawn).
        for (std::size_t i = 0; i < 3; ++i)
            if (ids[i].size() > 1 && ids[i] == text) players |= 1u << i;
        _winners.push_back(players);
    }
    for (int p : _seats) {
        std::vector<int>& played = _played[std::size_t(p)];
        if (!played.empty()) continue; // a seat listed twice
        const QStringList& dealt = *_players[std::size_t(p)].dealt;
        std::vector<bool> gone(std::size_t(dealt.size()), false);
        for (const QStringList& trick : _tricks) {
            int card = -1;
            for (qsizetype k = dealt.size() - 1; k >= 0; --k) {
                if (gone[std::size_t(k)] || !trick.contains(dealt[k])) continue;
                gone[std::size_t(k)] = true;
                card = int(k);
                break;
            }
            played.push_back(card);
        }
    }
    _steps = int(_tricks.size());
}

ReplayStep ReplayItem::step(int c, bool forward) const {
    ReplayStep step;
    c = std::clamp(c, 0, _steps);
    step.number = c;
    if (!_drawable) return step;

    for (int p : _seats) {
        const ReplayPlayer& player = _players[std::size_t(p)];
        ReplaySeatStep seat;
        if (c == 0) {
            seat.hand = player.dealt.value_or(QStringList());
            seat.trix = u'(' + QString::number(p + 1) + u')';
            step.seats[std::size_t(p)] = std::move(seat);
            continue;
        }
        // Stepping is only offered when every seat has its hand.
        const QStringList& dealt = *player.dealt;
        const std::vector<int>& played = _played[std::size_t(p)];
        std::vector<bool> gone(std::size_t(dealt.size()), false);
        int won = 0;
        for (std::size_t t = 0; t < std::size_t(c); ++t) {
            if (played[t] >= 0) gone[std::size_t(played[t])] = true;
            if (_winners[t] & (1u << p)) ++won;
        }
        for (qsizetype k = 0; k < dealt.size(); ++k)
            if (!gone[std::size_t(k)]) seat.hand.append(dealt[k]);
        const std::size_t last = std::size_t(c - 1);
        if (forward && played[last] >= 0) seat.card = dealt[played[last]];
        seat.trix = u'[' + QString::number(won) + u']';
        if (_winners[last] & (1u << p)) seat.prev = _tricks[last];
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
