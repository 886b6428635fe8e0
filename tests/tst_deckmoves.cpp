// How table states move the card table's fixed set of cards: only what changed moves, played cards
// and the talon fly from where they were, a skipped animation places everything at once, the local
// hand takes the talon and discards, closed hands shrink and grow, a state too large changes
// nothing, and a resize ends every flight at the new places. The layout itself is in tst_deck.cpp.
#include "app/Trelvan.h"
#include "support/DeckFixture.h"
#include "support/TableWindow.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "toolkit/LocalStore.h"

#include <QGraphicsScene>
#include <QStandardPaths>
#include <QTest>
#include <array>
#include <cmath>

using namespace deckfixture;

namespace {

// Every card's visibility, place and text, to tell what a table state moved.
struct Snapshot {
    // A hidden card's place is recorded as well, so a card that was moved while invisible also
    // counts as changed.
    struct Entry {
        bool visible;
        QPointF pos;
        qreal rotation;
        QString text;
        bool operator==(const Entry&) const = default;
    };
    QList<Entry> entries;
    // The tests index into this order: the local hand's twelve slots come first (0 to 11), then
    // left from 12, right and the table, with the three trick cards as the last three entries. The
    // values are copied, so a snapshot stays as taken while the deck's cards move on.
    explicit Snapshot(const Deck* deck) {
        for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT, Deck::TABLE})
            for (const Card* c : deck->hand(i))
                entries.append({c->isVisible(), c->pos(), c->rotation(), c->str()});
        for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT}) {
            const Card* c = deck->trickCard(i);
            entries.append({c->isVisible(), c->pos(), c->rotation(), c->str()});
        }
    }
};

// Hidden cards are asked too, so a flight still running on an invisible card is noticed.
bool anyFlying(const Deck* deck) {
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT, Deck::TABLE})
        for (const Card* c : deck->hand(i))
            if (c->isFlying()) return true;
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT})
        if (deck->trickCard(i)->isFlying()) return true;
    return false;
}

// Gives one entry per slot, with "-" for a hidden card, so a gap keeps its index. A visible back
// has an empty text and therefore differs from "-".
QStringList texts(const Deck* deck, int i) {
    QStringList list;
    for (const Card* c : deck->hand(i))
        list.append(c->isVisible() ? c->str() : QStringLiteral("-"));
    return list;
}

// Searches from the end because a closed hand loses its backs there first. The result is null when
// the whole hand is hidden; callers use it at once, so they may ask only for a hand that shows
// cards.
Card* lastVisible(const Deck* deck, int i) {
    const auto& pool = deck->hand(i);
    for (auto it = pool.rbegin(); it != pool.rend(); ++it)
        if ((*it)->isVisible()) return *it;
    return nullptr;
}

} // namespace

class TestDeckMoves : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void statesKeepCardsAndMoveOnlyWhatChanged();
    void talonFliesFromTableFrom_data();
    void talonFliesFromTableFrom();
    void skipAnimationPlacesEverythingAtOnce();
    void localHandTakesTalonAndDiscards();
    void closedHandsShrinkAndGrow();
    void oversizedStatesLeaveHandsAlone();
    void resizeEndsFlightsAtNewPlaces();
};

void TestDeckMoves::initTestCase() {
    // Has to run before the first deck or setting is used, so that anything kept under the
    // standard paths goes to Qt's test locations and not to the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

void TestDeckMoves::init() {
    // QTest calls this before every test function and every data row, so a value set elsewhere
    // cannot change the talon's layout from one test to the next.
    Trelvan::SO().set("TALON_HIGHER", false);
}

void TestDeckMoves::statesKeepCardsAndMoveOnlyWhatChanged() {
    TableWindow window;
    QVERIFY(window.showAndWait());
    Deck* deck = window.deck;
    const qsizetype items = deck->scene()->items().size();
    // Copies of the four pools of card pointers, compared at the end together with the item count.
    const auto pools = std::array{deck->hand(0), deck->hand(1), deck->hand(2), deck->hand(3)};
    const QStringList yours = TableWindow::yourTen();

    // After the leading 0 come the local hand and its trick card, then for left and for right a
    // count of backs, the open cards and the trick card, and last the talon's count of backs, its
    // open cards and the hand it flies from, -1 for none.
    deck->updateCards(0, yours, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QVERIFY(!anyFlying(deck)); // the first state is laid out at once
    Snapshot first(deck);
    deck->updateCards(0, yours, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QVERIFY(!anyFlying(deck));
    QCOMPARE(Snapshot(deck).entries, first.entries);

    // The local player plays 9♠: its trick card flies from where the hand card lay; the hand
    // keeps a gap and nothing else moves.
    Card* played = deck->hand(Deck::YOU)[2];
    QCOMPARE(played->str(), QStringLiteral("9♠"));
    // Read before the update, which hides this card; the trick card has to start from here.
    const QPointF from = played->pos();
    QStringList less = yours;
    less.removeAll("9♠");
    deck->updateCards(0, less, "9♠", 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    Card* trick = deck->trickCard(Deck::YOU);
    QVERIFY(trick->isVisible() && trick->isFlying());
    // No events have been processed since the update, so the trick card still lies at the start of
    // its flight.
    QCOMPARE(trick->pos(), from);
    QCOMPARE(trick->flightDuration(), 400);
    QVERIFY(!played->isVisible());
    Snapshot afterPlay(deck);
    // The last three entries are trick cards, one of which did move, so the loop stops before
    // them. Entry 2 is the slot the 9♠ left.
    for (int k = 0; k < first.entries.size() - 3; ++k)
        if (k != 2) QCOMPARE(afterPlay.entries[k], first.entries[k]);

    // The opponents follow: each card starts at that opponent's last back and lands later.
    const QPointF leftBack = lastVisible(deck, Deck::LEFT)->pos();
    // The left count drops from 10 to 9, which hides the back in slot 9. That is why its place had
    // to be read before this call.
    deck->updateCards(0, less, "9♠", 9, CLOSED, "Д♠", 10, CLOSED, {}, 0, {}, -1);
    QCOMPARE(deck->trickCard(Deck::LEFT)->pos(), leftBack);
    QCOMPARE(deck->trickCard(Deck::LEFT)->flightDuration(), 700);
    QVERIFY(!deck->hand(Deck::LEFT)[9]->isVisible());
    deck->updateCards(0, less, "9♠", 9, CLOSED, "Д♠", 9, CLOSED, "Т♠", 0, {}, -1);
    // The flights last 400, 700 and 1000 ms for the local, left and right seats, so cards that set
    // off together would still land in turn, 300 ms apart.
    QCOMPARE(deck->trickCard(Deck::RIGHT)->flightDuration(), 1000);
    land(deck);
    QVERIFY(!anyFlying(deck));
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT})
        QCOMPARE(deck->trickCard(i)->pos(), exact(deck->endPlace(i)));

    // The trick is cleared at once.
    deck->updateCards(0, less, {}, 9, CLOSED, {}, 9, CLOSED, {}, 0, {}, -1);
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT})
        QVERIFY(!deck->trickCard(i)->isVisible());

    QCOMPARE(deck->scene()->items().size(), items);
    // This compares pointers in order, so a card replaced by an equal one, or moved to another
    // slot, would fail.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(deck->hand(i), pools[i]);
}

void TestDeckMoves::talonFliesFromTableFrom_data() {
    QTest::addColumn<int>("tableFrom");
    QTest::addColumn<bool>("leftOpen");
    QTest::addColumn<bool>("turnedFirst");
    QTest::newRow("from the left's last back") << Deck::LEFT << false << false;
    // An open hand has no back to fly from, so the seat's start place is used instead.
    QTest::newRow("from the left's start place, its hand open") << Deck::LEFT << true << false;
    QTest::newRow("after the table was turned") << Deck::LEFT << false << true;
    QTest::newRow("no hand: at once") << -1 << false << false;
}

void TestDeckMoves::talonFliesFromTableFrom() {
    QFETCH(int, tableFrom);
    QFETCH(bool, leftOpen);
    QFETCH(bool, turnedFirst);
    TableWindow window;
    QVERIFY(window.showAndWait());
    Deck* deck = window.deck;
    // A closed hand is given by its count and an open one by its list, with the count at 0.
    const int leftCount = leftOpen ? 0 : 10;
    const QStringList leftCards = leftOpen ? QStringList{"7♣", "8♣"} : CLOSED;
    deck->updateCards(0, TableWindow::yourTen(), {}, leftCount, leftCards, {}, 10, CLOSED, {}, 0, {}, -1);
    if (turnedFirst) {
        window.resize(640, 360);
        // The new size reaches the deck through events, so the test waits for it here. The start
        // is read only afterwards, because the new layout moves the backs.
        QTRY_COMPARE(deck->viewport()->size(), QSize(640, 360));
    }
    const QPointF start =
        leftOpen ? exact(deck->startPlace(Deck::LEFT)) : lastVisible(deck, Deck::LEFT)->pos();

    deck->updateCards(0, TableWindow::yourTen(), {}, leftCount, leftCards, {}, 10, CLOSED, {}, 2, {},
                      tableFrom);
    const auto& talon = deck->hand(Deck::TABLE);
    QVERIFY(talon[0]->isVisible() && talon[1]->isVisible());
    // A talon given only as a count shows backs, which carry no text.
    QVERIFY(talon[0]->str().isNull());
    if (tableFrom >= 0) {
        for (const Card* card : talon) {
            QVERIFY(card->isFlying());
            QCOMPARE(card->flightDuration(), Deck::TALON_MS);
            // Both cards leave from the same point, though they land on two different places.
            QCOMPARE(card->pos(), start);
        }
        land(deck);
        QVERIFY(!talon[0]->isFlying() && !talon[1]->isFlying());
    } else {
        QVERIFY(!talon[0]->isFlying());
    }
    // They land on the talon places of the table's current size.
    QCOMPARE(talon[0]->pos(), truncated(deck->endPlace(Deck::TABLE)));
    // The table's end and start places serve as the two talon places: card 0 takes the end place,
    // card 1 the start place.
    QCOMPARE(talon[1]->pos(), truncated(deck->startPlace(Deck::TABLE)));
}

void TestDeckMoves::skipAnimationPlacesEverythingAtOnce() {
    TableWindow window;
    QVERIFY(window.showAndWait());
    Deck* deck = window.deck;
    const QStringList yours = TableWindow::yourTen();
    deck->updateCards(0, yours, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    // Has to come before the state it applies to. That state puts down two trick cards and a talon
    // from the left hand, all of which would otherwise fly.
    deck->skipAnimation();
    deck->updateCards(0, yours.mid(1), "7♠", 9, CLOSED, "8♥", 10, CLOSED, {}, 2, {}, Deck::LEFT);
    QVERIFY(!anyFlying(deck));
    // Cards placed at once lie on truncated coordinates, while a trick card that has flown ends on
    // the exact ones.
    QCOMPARE(deck->trickCard(Deck::YOU)->pos(), truncated(deck->endPlace(Deck::YOU)));
    QCOMPARE(deck->trickCard(Deck::LEFT)->pos(), truncated(deck->endPlace(Deck::LEFT)));
    QCOMPARE(deck->hand(Deck::TABLE)[0]->pos(), truncated(deck->endPlace(Deck::TABLE)));
    // Only the next state: the one after it animates again.
    deck->updateCards(0, yours.mid(2), "7♠", 9, CLOSED, "8♥", 9, CLOSED, "9♥", 2, {}, -1);
    QVERIFY(deck->trickCard(Deck::RIGHT)->isFlying());
}

void TestDeckMoves::localHandTakesTalonAndDiscards() {
    // A deck of known size, so that places can be written as numbers.
    auto deck = table480x320();
    const QStringList ten = TableWindow::yourTen();
    deck->updateCards(0, ten, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QCOMPARE(texts(deck.get(), Deck::YOU), (ten + QStringList{"-", "-"}));

    // The two talon cards are new: the hand is laid out again in list order.
    QStringList twelve = ten;
    // Inserted in the middle on purpose: filling just the two hidden slots at the end would show
    // the new cards out of order.
    twelve.insert(4, "10♠");
    twelve.append("К♥");
    deck->updateCards(0, twelve, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QCOMPARE(texts(deck.get(), Deck::YOU), twelve);
    // Kept to show that a single discard does not space the hand anew.
    const QPointF slot11 = deck->hand(Deck::YOU)[11]->pos();

    // The first discard leaves a gap; the second closes the hand up from its list.
    QStringList eleven = twelve;
    eleven.removeAt(1);
    deck->updateCards(0, eleven, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QCOMPARE(texts(deck.get(), Deck::YOU)[1], QStringLiteral("-"));
    QCOMPARE(deck->hand(Deck::YOU)[11]->pos(), slot11);
    QStringList tenAgain = eleven;
    // Index 5 of the eleven was index 6 of the twelve, as slot 1 is already a gap. The ten cards
    // left then fill slots 0 to 9, and slots 10 and 11 are hidden.
    tenAgain.removeAt(5);
    deck->updateCards(0, tenAgain, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QCOMPARE(texts(deck.get(), Deck::YOU), (tenAgain + QStringList{"-", "-"}));
    QCOMPARE(deck->hand(Deck::YOU)[0]->pos(), QPointF(40, 267));
}

void TestDeckMoves::closedHandsShrinkAndGrow() {
    auto deck = table480x320();
    const QStringList yours = TWELVE;
    // The fixture already shows twelve own cards and ten backs for each opponent, so this is also
    // the state the deck must return to.
    const Snapshot before(deck.get());
    deck->updateCards(0, yours, {}, 9, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QVERIFY(!deck->hand(Deck::LEFT)[9]->isVisible());
    // The left hand starts at entry 12, after the twelve slots of the local hand.
    for (int slot = 0; slot < 9; ++slot)
        QCOMPARE(Snapshot(deck.get()).entries[12 + slot], before.entries[12 + slot]);

    deck->updateCards(0, yours, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QVERIFY(deck->hand(Deck::LEFT)[9]->isVisible());
    QCOMPARE(Snapshot(deck.get()).entries, before.entries);

    // Shown cards replace the backs, in suit rows.
    deck->updateCards(0, yours, {}, 0, {"7♦", "8♦"}, {}, 10, CLOSED, {}, 0, {}, -1);
    QCOMPARE(texts(deck.get(), Deck::LEFT).mid(0, 3), (QStringList{"7♦", "8♦", "-"}));
    // The table is eleven rows high, and this suit row lies at 4.5 of them: 4.5 * 320 / 11 is
    // 130.9, truncated to 130.
    QCOMPARE(deck->hand(Deck::LEFT)[0]->y(), std::trunc(4.5 * 320 / 11));
    // And closed again: the open cards go, the backs come.
    deck->updateCards(0, yours, {}, 3, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    // The three visible backs have a null text, which QString compares as equal to "".
    QCOMPARE(texts(deck.get(), Deck::LEFT).mid(0, 4), (QStringList{"", "", "", "-"}));
}

void TestDeckMoves::oversizedStatesLeaveHandsAlone() {
    auto deck = table480x320();
    deck->updateCards(0, TWELVE, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {"7♥", "8♥"}, -1);
    const Snapshot before(deck.get());
    deck->updateCards(0, TWELVE + QStringList{"10♥"}, {}, 13, CLOSED, {}, 10, CLOSED, {}, 0,
                      {"7♥", "8♥", "9♥"}, -1);
    // The local hand went from 12 to 13 cards, the left from 10 to 13 and the talon from 2 to 3.
    // None of them is filled as far as it would go; the earlier state stays.
    QCOMPARE(Snapshot(deck.get()).entries, before.entries);
}

void TestDeckMoves::resizeEndsFlightsAtNewPlaces() {
    TableWindow window;
    QVERIFY(window.showAndWait());
    Deck* deck = window.deck;
    deck->updateCards(0, TableWindow::yourTen(), {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    deck->updateCards(0, TableWindow::yourTen().mid(1), "7♠", 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QVERIFY(deck->trickCard(Deck::YOU)->isFlying());
    window.resize(640, 360);
    QTRY_COMPARE(deck->viewport()->size(), QSize(640, 360));
    QVERIFY(!anyFlying(deck));
    // The middle of the new table, half of 640 by 360.
    QCOMPARE(deck->trickCard(Deck::YOU)->pos(), QPointF(320, 180));
    // A card may be two of sixteen columns wide (80) and two of eleven rows high (65.5). The
    // smaller of the two ratios wins, so that it fits both ways.
    QCOMPARE(Card::SCALE, std::min(2 * 640.0 / 16 / Card::W, 2 * 360.0 / 11 / Card::H));
}

// Cards and scenes need a GUI application, which this macro creates before it runs the slots.
QTEST_MAIN(TestDeckMoves)
#include "tst_deckmoves.moc"
