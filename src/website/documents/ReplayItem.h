#pragma once

// A replay item: one finished game as the website lists it in "/mis-json.php" and
// "/cards-json.php" (its players, their bids, tricks and money, the seats, and under "cards" the
// dealt hands, the talon, the discard and the tricks with their winners). The reader checks what
// the replay relies on once, and then answers what the card table shows after any number of tricks.
// Texts that a view shows (the day, the ids, the bids, the avatars) are clipped to
// toolkit::MAX_SHOWN as they are read.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <boost/json/array.hpp>
#include <boost/json/value.hpp>
#include <optional>
#include <vector>

namespace website {

// How a game is sorted by its three bids: one "Мизер" makes a misère game, three "Пас" an
// all-pass game, anything else an ordinary one.
enum class GameKind { Ordinary, AllPass, Misere };

// The kind of an item; none when its "bid" is not an array of exactly three entries.
std::optional<GameKind> gameKind(const boost::json::value& item);

// What one seat shows after a step.
struct ReplaySeatStep {
    QStringList hand; // the cards still held, in dealt order
    QString card;     // the seat's card of the last trick, put on the table; empty for none
    QString trix;     // "(1)", "(2)", "(3)" before the first trick, then "[n]", the tricks won
    QStringList prev; // the last trick's cards when this seat won it, else empty
};

// What the card table shows after the first `number` tricks.
struct ReplayStep {
    int number = 0;
    // By seat index (bottom, left, right); none for a seat that the item does not fill.
    std::array<std::optional<ReplaySeatStep>, 3> seats;
    // A talon card that one of the first two tricks of an all-pass game took, at most one.
    QStringList talon;
};

// One player of the item; player i always sits at seat i.
struct ReplayPlayer {
    QString id;                       // null when "id" holds no text
    QString bid;                      // the entry of "bid" as text; null when it is missing or null
    QString avatar;                   // null when the item gives none
    std::optional<QStringList> dealt; // the player's hand under "cards"; none when it is missing
};

class ReplayItem {
public:
    // The most that a deal can hold, with room to spare: a deal has 32 cards (three hands of ten and
    // a talon of two), a game ten tricks of three cards (four when a trick of an all-pass game takes
    // a talon card), and a card's text is two or three characters. An item with a longer hand,
    // trick, list of tricks or card text, anywhere in its deal, is not one the website records: it
    // shows its title only, as an item without its deal does.
    static constexpr qsizetype MAX_CARDS = 32; // in a player's hand, and in one trick
    static constexpr qsizetype MAX_TRICKS = 32;
    static constexpr qsizetype MAX_CARD_TEXT = 16;

    // Reads an item; anything that is not one reads as an item that shows nothing but its title.
    static ReplayItem read(const boost::json::value& item);

    // "day" as text; null when it is missing or null.
    const QString& day() const { return _day; }
    // The item has "cards" within the limits of a deal and three-entry "bid", "pos", "id" and
    // "avatar": its seats are filled.
    bool complete() const { return _complete; }
    bool allPassed() const { return _allPassed; }
    // The two cards of "TALON" and of "DISCARD", each only when it holds exactly two.
    const std::optional<std::array<QString, 2>>& talon() const { return _talon; }
    const std::optional<std::array<QString, 2>>& discard() const { return _discard; }

    const ReplayPlayer& player(int i) const { return _players.at(std::size_t(i)); }
    // The seats to fill, in the order of "pos", up to a value that is no seat index.
    const QList<int>& seats() const { return _seats; }
    // Every "pos" value is a seat index: the deal and the steps can be drawn.
    bool drawable() const { return _drawable; }
    // The last step: the number of tricks when every listed player has a hand and the tricks and
    // their winners agree, else 0 (only the deal can be shown).
    int steps() const { return _steps; }

    // The table after the first c tricks (c is clamped to 0 .. steps()). Moving forward puts the
    // seats' cards of trick c - 1 on the table, and in an all-pass game onto step 1 or 2 the trick's
    // talon card; any other move shows neither. The work is one pass over the hands and the tricks
    // before c, whatever the cards' texts.
    ReplayStep step(int c, bool forward) const;

private:
    // Who won each trick of _tricks, by the players' ids as the item has them, and which card each
    // listed seat put into it.
    void readSteps(const boost::json::array& winners, const std::array<QString, 3>& ids);

    QString _day;
    bool _complete = false;
    bool _allPassed = false;
    bool _drawable = false;
    int _steps = 0;
    std::optional<std::array<QString, 2>> _talon;
    std::optional<std::array<QString, 2>> _discard;
    std::array<ReplayPlayer, 3> _players;
    QList<int> _seats;
    std::vector<QStringList> _tricks;
    // By trick: one bit per player, set for the players whose id won it.
    std::vector<unsigned> _winners;
    // By player and trick: the position in the dealt hand of the card that the player put into the
    // trick, or -1 for none. A trick takes the last card of the hand (less the cards of the tricks
    // before it) that it holds, so that the positions are known once, when the item is read.
    std::array<std::vector<int>, 3> _played;
};

} // namespace website
