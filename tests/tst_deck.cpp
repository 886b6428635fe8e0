// The card table: its layout for a given size, and how table states move its fixed set of cards.
#include "app/Trelvan.h"
#include "support/TableWindow.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/TableItems.h"
#include "table/User.h"
#include "toolkit/Js.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"

#include <QGraphicsScene>
#include <QStandardPaths>
#include <QTest>
#include <boost/json.hpp>
#include <cmath>
#include <memory>

namespace {

const QStringList CLOSED; // no list: a closed or hidden hand

// Every card's visibility, place and text, to tell what a table state moved.
struct Snapshot {
    struct Entry {
        bool visible;
        QPointF pos;
        qreal rotation;
        QString text;
        bool operator==(const Entry&) const = default;
    };
    QList<Entry> entries;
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

bool anyFlying(const Deck* deck) {
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT, Deck::TABLE})
        for (const Card* c : deck->hand(i))
            if (c->isFlying()) return true;
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT})
        if (deck->trickCard(i)->isFlying()) return true;
    return false;
}

// Lands every card in flight at once, where its flight ends.
void land(Deck* deck) {
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT, Deck::TABLE})
        for (Card* c : deck->hand(i))
            c->flight().finish();
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT})
        deck->trickCard(i)->flight().finish();
}

QStringList texts(const Deck* deck, int i) {
    QStringList list;
    for (const Card* c : deck->hand(i))
        list.append(c->isVisible() ? c->str() : QStringLiteral("-"));
    return list;
}

Card* lastVisible(const Deck* deck, int i) {
    const auto& pool = deck->hand(i);
    for (auto it = pool.rbegin(); it != pool.rend(); ++it)
        if ((*it)->isVisible()) return *it;
    return nullptr;
}

// A place as Card::place puts a card there (whole pixels), and as a flight ends there.
QPointF truncated(const Deck::Place& p) {
    return QPointF(std::trunc(p.x), std::trunc(p.y));
}
QPointF exact(const Deck::Place& p) {
    return QPointF(p.x, p.y);
}

const QStringList TWELVE{"7♠", "8♠", "9♠", "В♠", "Д♦", "К♦", "Т♦", "10♣", "В♣", "Д♥", "К♥", "Т♥"};

} // namespace

class TestDeck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void placesOnA480x320Table_data();
    void placesOnA480x320Table();
    void sizesOnA480x320Table();
    void talonPlaces_data();
    void talonPlaces();
    void openOpponentHandLiesInSuitRows();
    void openRowsLieOverTheRowsAbove();
    void gameNumber_data();
    void gameNumber();

    void statesKeepCardsAndMoveOnlyWhatChanged();
    void talonFliesFromTableFrom_data();
    void talonFliesFromTableFrom();
    void skipAnimationPlacesEverythingAtOnce();
    void localHandTakesTalonAndDiscards();
    void closedHandsShrinkAndGrow();
    void oversizedStatesLeaveHandsAlone();
    void resizeEndsFlightsAtNewPlaces();
    void seatTapOpensProfile_data();
    void seatTapOpensProfile();

private:
    // A table laid out for 480 × 320 without being shown, with a full first state.
    std::unique_ptr<Deck> table480x320();
};

void TestDeck::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
}

void TestDeck::init() {
    Trelvan::SO().set("TALON_HIGHER", false);
    User::CACHED_USERS.clear();
}

std::unique_ptr<Deck> TestDeck::table480x320() {
    auto deck = std::make_unique<Deck>();
    deck->updateCards(0, TWELVE, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    deck->updateDisplayList(480, 320);
    return deck;
}

void TestDeck::placesOnA480x320Table_data() {
    QTest::addColumn<int>("hand");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<qreal>("rotation");
    QTest::newRow("your slot 0") << Deck::YOU << 0 << QPointF(40, 267) << qreal(-20);
    QTest::newRow("your slot 5") << Deck::YOU << 5 << QPointF(225, 247) << qreal(0);
    QTest::newRow("your slot 11") << Deck::YOU << 11 << QPointF(446, 268) << qreal(24);
    QTest::newRow("left row 0 first") << Deck::LEFT << 0 << QPointF(33, 101) << qreal(0);
    QTest::newRow("left row 0 last") << Deck::LEFT << 2 << QPointF(81, 101) << qreal(0);
    QTest::newRow("left row 1 first") << Deck::LEFT << 3 << QPointF(28, 130) << qreal(0);
    QTest::newRow("left row 2 first") << Deck::LEFT << 7 << QPointF(33, 160) << qreal(0);
    QTest::newRow("right last slot at the edge") << Deck::RIGHT << 9 << QPointF(446, 160) << qreal(0);
    QTest::newRow("right row 1 from the edge") << Deck::RIGHT << 6 << QPointF(451, 130) << qreal(0);
    QTest::newRow("right slot 0") << Deck::RIGHT << 0 << QPointF(398, 101) << qreal(0);
}

void TestDeck::placesOnA480x320Table() {
    QFETCH(int, hand);
    QFETCH(int, slot);
    auto deck = table480x320();
    const Card* card = deck->hand(hand).at(slot);
    QVERIFY(card->isVisible());
    QTEST(card->pos(), "pos");
    QTEST(card->rotation(), "rotation");
    QCOMPARE(card->scale(), Card::SCALE);
}

void TestDeck::sizesOnA480x320Table() {
    auto deck = table480x320();
    QVERIFY(qAbs(Card::SCALE - 0.387878) < 1e-5);
    for (const User* seat : deck->_user)
        QCOMPARE(seat->size(), QSizeF(225, 320.0 / 5));
    QCOMPARE(deck->_user[Deck::YOU]->pos(), QPointF(127.5, 256));
    QCOMPARE(deck->_user[Deck::RIGHT]->pos(), QPointF(255, 0));
    const QRectF zone = deck->middle()->sceneBoundingRect();
    QVERIFY(qAbs(zone.x() - 230.303) < 1e-3 && qAbs(zone.y() - 43.636) < 1e-3);
    QVERIFY(qAbs(zone.width() - 19.394) < 1e-3 && qAbs(zone.height() - 101.818) < 1e-3);
    QCOMPARE(Card::MIDDLE.data(), deck->middle());
    QCOMPARE(deck->endPlace(Deck::YOU).x, 240.0);
    QCOMPARE(deck->endPlace(Deck::YOU).y, 160.0);
    QCOMPARE(deck->startPlace(Deck::YOU).y, 310.0);
    QCOMPARE(deck->startPlace(Deck::LEFT).x, deck->endPlace(Deck::LEFT).x - 150);
    // Hidden trick cards stand at their places too.
    QCOMPARE(deck->trickCard(Deck::YOU)->pos(), QPointF(240, 160));
}

void TestDeck::talonPlaces_data() {
    QTest::addColumn<bool>("higher");
    QTest::addColumn<double>("slot0Y");
    QTest::addColumn<double>("slot1Y");
    const double hs = Card::H * (2 * 320.0 / 11 / Card::H);
    QTest::newRow("at mid-height") << false << 160 - 0.75 * hs << 160 - hs / 2;
    QTest::newRow("higher") << true << 320.0 / 3 - 0.75 * hs << 320.0 / 3 - hs / 2;
}

void TestDeck::talonPlaces() {
    QFETCH(bool, higher);
    QFETCH(double, slot0Y);
    QFETCH(double, slot1Y);
    Trelvan::SO().set("TALON_HIGHER", higher);
    auto deck = std::make_unique<Deck>();
    QCOMPARE(deck->talonHigher(), higher);
    deck->updateCards(0, TWELVE, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {"Т♠", "7♥"}, -1);
    deck->updateDisplayList(480, 320);
    QVERIFY(qAbs(deck->endPlace(Deck::TABLE).y - slot0Y) < 1e-9);
    QVERIFY(qAbs(deck->startPlace(Deck::TABLE).y - slot1Y) < 1e-9);
    QCOMPARE(deck->hand(Deck::TABLE)[0]->pos(), truncated(deck->endPlace(Deck::TABLE)));
    QCOMPARE(deck->hand(Deck::TABLE)[1]->pos(), truncated(deck->startPlace(Deck::TABLE)));
    QCOMPARE(deck->hand(Deck::TABLE)[1]->str(), QStringLiteral("7♥"));
    QCOMPARE(deck->endPlace(Deck::YOU).y, 160.0); // the trick does not move
}

void TestDeck::openOpponentHandLiesInSuitRows() {
    auto deck = std::make_unique<Deck>();
    deck->updateCards(0, TWELVE, {}, 0, {"7♥", "8♥", "Д♥", "Т♥", "9♣"}, {}, 0, {"7♠", "Т♦"}, {}, 0, {}, -1);
    deck->updateDisplayList(480, 320);
    const double b = 320.0 / 11;
    for (int slot = 0; slot < 4; ++slot)
        QCOMPARE(deck->hand(Deck::LEFT)[slot]->y(), std::trunc(6.5 * b));
    QCOMPARE(deck->hand(Deck::LEFT)[0]->x(), 28.0); // rows 1 and 3 begin nearer the edge
    QCOMPARE(deck->hand(Deck::LEFT)[3]->x(), 100.0);
    QCOMPARE(deck->hand(Deck::LEFT)[4]->y(), std::trunc(5.5 * b));
    QCOMPARE(deck->hand(Deck::RIGHT)[0]->y(), std::trunc(3.5 * b));
    QCOMPARE(deck->hand(Deck::RIGHT)[1]->y(), std::trunc(4.5 * b));
    QCOMPARE(deck->hand(Deck::RIGHT)[1]->x(), 451.0);
}

// A card is taller than the gap between two rows, so each row must lie over the row above it for
// every card to show its corner, in whatever order the hand is listed: here the right-hand hand of
// the day's first misère, its clubs listed before its diamonds and hearts, and a left hand listed
// from the bottom row up. The corner of every open card is the topmost thing at its place, also
// after a card was picked up and put back.
void TestDeck::openRowsLieOverTheRowsAbove() {
    TableWindow window;
    QVERIFY(window.showAndWait());
    Deck* deck = window.deck;
    const QStringList left{"7♥", "К♥", "8♣", "Т♣", "9♦", "Д♦", "10♠", "В♠"};
    const QStringList right{"7♠", "10♠", "Т♠", "7♣", "В♣", "Д♣", "8♦", "Д♦", "К♦", "Д♥"};
    deck->updateCards(0, TableWindow::yourTen(), {}, 0, left, {}, 0, right, {}, 0, {}, -1);
    const auto corner = [](const Card* card) { return card->sceneBoundingRect().topLeft() + QPointF(3, 3); };
    const auto covered = [&] {
        QStringList cards;
        for (int i : {Deck::LEFT, Deck::RIGHT})
            for (const Card* card : deck->hand(i))
                if (card->isVisible() && deck->scene()->itemAt(corner(card), QTransform()) != card)
                    cards.append(card->str());
        return cards.join(u' ');
    };
    QCOMPARE(covered(), QString());

    Card* clubs = deck->hand(Deck::RIGHT)[4];
    QCOMPARE(clubs->str(), QStringLiteral("В♣"));
    window.press(corner(clubs));
    window.release(corner(clubs));
    land(deck);
    QCOMPARE(covered(), QString());
}

void TestDeck::gameNumber_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("label");
    QTest::newRow("17") << "17"
                        << "#17";
    QTest::newRow("null") << QString() << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDeck::gameNumber() {
    Deck deck;
    deck.setGameNumber("5");
    QFETCH(QString, number);
    deck.setGameNumber(number);
    QTEST(deck.gameNumber(), "label");
}

void TestDeck::statesKeepCardsAndMoveOnlyWhatChanged() {
    TableWindow window;
    QVERIFY(window.showAndWait());
    Deck* deck = window.deck;
    const qsizetype items = deck->scene()->items().size();
    const auto pools = std::array{deck->hand(0), deck->hand(1), deck->hand(2), deck->hand(3)};
    const QStringList yours = TableWindow::yourTen();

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
    const QPointF from = played->pos();
    QStringList less = yours;
    less.removeAll("9♠");
    deck->updateCards(0, less, "9♠", 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    Card* trick = deck->trickCard(Deck::YOU);
    QVERIFY(trick->isVisible() && trick->isFlying());
    QCOMPARE(trick->pos(), from);
    QCOMPARE(trick->flightDuration(), 400);
    QVERIFY(!played->isVisible());
    Snapshot afterPlay(deck);
    for (int k = 0; k < first.entries.size() - 3; ++k)
        if (k != 2) QCOMPARE(afterPlay.entries[k], first.entries[k]);

    // The opponents follow: each card starts at that opponent's last back and lands later.
    const QPointF leftBack = lastVisible(deck, Deck::LEFT)->pos();
    deck->updateCards(0, less, "9♠", 9, CLOSED, "Д♠", 10, CLOSED, {}, 0, {}, -1);
    QCOMPARE(deck->trickCard(Deck::LEFT)->pos(), leftBack);
    QCOMPARE(deck->trickCard(Deck::LEFT)->flightDuration(), 700);
    QVERIFY(!deck->hand(Deck::LEFT)[9]->isVisible());
    deck->updateCards(0, less, "9♠", 9, CLOSED, "Д♠", 9, CLOSED, "Т♠", 0, {}, -1);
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
    for (int i = 0; i < 4; ++i)
        QCOMPARE(deck->hand(i), pools[i]);
}

void TestDeck::talonFliesFromTableFrom_data() {
    QTest::addColumn<int>("tableFrom");
    QTest::addColumn<bool>("leftOpen");
    QTest::addColumn<bool>("turnedFirst");
    QTest::newRow("from the left's last back") << Deck::LEFT << false << false;
    QTest::newRow("from the left's start place, its hand open") << Deck::LEFT << true << false;
    QTest::newRow("after the table was turned") << Deck::LEFT << false << true;
    QTest::newRow("no hand: at once") << -1 << false << false;
}

void TestDeck::talonFliesFromTableFrom() {
    QFETCH(int, tableFrom);
    QFETCH(bool, leftOpen);
    QFETCH(bool, turnedFirst);
    TableWindow window;
    QVERIFY(window.showAndWait());
    Deck* deck = window.deck;
    const int leftCount = leftOpen ? 0 : 10;
    const QStringList leftCards = leftOpen ? QStringList{"7♣", "8♣"} : CLOSED;
    deck->updateCards(0, TableWindow::yourTen(), {}, leftCount, leftCards, {}, 10, CLOSED, {}, 0, {}, -1);
    if (turnedFirst) {
        window.resize(640, 360);
        QTRY_COMPARE(deck->viewport()->size(), QSize(640, 360));
    }
    const QPointF start =
        leftOpen ? exact(deck->startPlace(Deck::LEFT)) : lastVisible(deck, Deck::LEFT)->pos();

    deck->updateCards(0, TableWindow::yourTen(), {}, leftCount, leftCards, {}, 10, CLOSED, {}, 2, {},
                      tableFrom);
    const auto& talon = deck->hand(Deck::TABLE);
    QVERIFY(talon[0]->isVisible() && talon[1]->isVisible());
    QVERIFY(talon[0]->str().isNull());
    if (tableFrom >= 0) {
        for (const Card* card : talon) {
            QVERIFY(card->isFlying());
            QCOMPARE(card->flightDuration(), Deck::TALON_MS);
            QCOMPARE(card->pos(), start);
        }
        land(deck);
        QVERIFY(!talon[0]->isFlying() && !talon[1]->isFlying());
    } else {
        QVERIFY(!talon[0]->isFlying());
    }
    // They land on the talon places of the table's current size.
    QCOMPARE(talon[0]->pos(), truncated(deck->endPlace(Deck::TABLE)));
    QCOMPARE(talon[1]->pos(), truncated(deck->startPlace(Deck::TABLE)));
}

void TestDeck::skipAnimationPlacesEverythingAtOnce() {
    TableWindow window;
    QVERIFY(window.showAndWait());
    Deck* deck = window.deck;
    const QStringList yours = TableWindow::yourTen();
    deck->updateCards(0, yours, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    deck->skipAnimation();
    deck->updateCards(0, yours.mid(1), "7♠", 9, CLOSED, "8♥", 10, CLOSED, {}, 2, {}, Deck::LEFT);
    QVERIFY(!anyFlying(deck));
    QCOMPARE(deck->trickCard(Deck::YOU)->pos(), truncated(deck->endPlace(Deck::YOU)));
    QCOMPARE(deck->trickCard(Deck::LEFT)->pos(), truncated(deck->endPlace(Deck::LEFT)));
    QCOMPARE(deck->hand(Deck::TABLE)[0]->pos(), truncated(deck->endPlace(Deck::TABLE)));
    // Only the next state: the one after it animates again.
    deck->updateCards(0, yours.mid(2), "7♠", 9, CLOSED, "8♥", 9, CLOSED, "9♥", 2, {}, -1);
    QVERIFY(deck->trickCard(Deck::RIGHT)->isFlying());
}

void TestDeck::localHandTakesTalonAndDiscards() {
    auto deck = table480x320();
    const QStringList ten = TableWindow::yourTen();
    deck->updateCards(0, ten, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QCOMPARE(texts(deck.get(), Deck::YOU), (ten + QStringList{"-", "-"}));

    // The two talon cards are new: the hand is laid out again in list order.
    QStringList twelve = ten;
    twelve.insert(4, "10♠");
    twelve.append("К♥");
    deck->updateCards(0, twelve, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QCOMPARE(texts(deck.get(), Deck::YOU), twelve);
    const QPointF slot11 = deck->hand(Deck::YOU)[11]->pos();

    // The first discard leaves a gap; the second closes the hand up from its list.
    QStringList eleven = twelve;
    eleven.removeAt(1);
    deck->updateCards(0, eleven, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QCOMPARE(texts(deck.get(), Deck::YOU)[1], QStringLiteral("-"));
    QCOMPARE(deck->hand(Deck::YOU)[11]->pos(), slot11);
    QStringList tenAgain = eleven;
    tenAgain.removeAt(5);
    deck->updateCards(0, tenAgain, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QCOMPARE(texts(deck.get(), Deck::YOU), (tenAgain + QStringList{"-", "-"}));
    QCOMPARE(deck->hand(Deck::YOU)[0]->pos(), QPointF(40, 267));
}

void TestDeck::closedHandsShrinkAndGrow() {
    auto deck = table480x320();
    const QStringList yours = TWELVE;
    const Snapshot before(deck.get());
    deck->updateCards(0, yours, {}, 9, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QVERIFY(!deck->hand(Deck::LEFT)[9]->isVisible());
    for (int slot = 0; slot < 9; ++slot)
        QCOMPARE(Snapshot(deck.get()).entries[12 + slot], before.entries[12 + slot]);

    deck->updateCards(0, yours, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QVERIFY(deck->hand(Deck::LEFT)[9]->isVisible());
    QCOMPARE(Snapshot(deck.get()).entries, before.entries);

    // Shown cards replace the backs, in suit rows.
    deck->updateCards(0, yours, {}, 0, {"7♦", "8♦"}, {}, 10, CLOSED, {}, 0, {}, -1);
    QCOMPARE(texts(deck.get(), Deck::LEFT).mid(0, 3), (QStringList{"7♦", "8♦", "-"}));
    QCOMPARE(deck->hand(Deck::LEFT)[0]->y(), std::trunc(4.5 * 320 / 11));
    // And closed again: the open cards go, the backs come.
    deck->updateCards(0, yours, {}, 3, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QCOMPARE(texts(deck.get(), Deck::LEFT).mid(0, 4), (QStringList{"", "", "", "-"}));
}

void TestDeck::oversizedStatesLeaveHandsAlone() {
    auto deck = table480x320();
    deck->updateCards(0, TWELVE, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {"7♥", "8♥"}, -1);
    const Snapshot before(deck.get());
    deck->updateCards(0, TWELVE + QStringList{"10♥"}, {}, 13, CLOSED, {}, 10, CLOSED, {}, 0,
                      {"7♥", "8♥", "9♥"}, -1);
    QCOMPARE(Snapshot(deck.get()).entries, before.entries);
}

void TestDeck::resizeEndsFlightsAtNewPlaces() {
    TableWindow window;
    QVERIFY(window.showAndWait());
    Deck* deck = window.deck;
    deck->updateCards(0, TableWindow::yourTen(), {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    deck->updateCards(0, TableWindow::yourTen().mid(1), "7♠", 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    QVERIFY(deck->trickCard(Deck::YOU)->isFlying());
    window.resize(640, 360);
    QTRY_COMPARE(deck->viewport()->size(), QSize(640, 360));
    QVERIFY(!anyFlying(deck));
    QCOMPARE(deck->trickCard(Deck::YOU)->pos(), QPointF(320, 180));
    QCOMPARE(Card::SCALE, std::min(2 * 640.0 / 16 / Card::W, 2 * 360.0 / 11 / Card::H));
}

void TestDeck::seatTapOpensProfile_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("cached");
    QTest::newRow("cached player") << "VK42" << true;
    // Only the id: the profile looks the player up itself.
    QTest::newRow("not yet cached") << "FB7" << false;
}

void TestDeck::seatTapOpensProfile() {
    QFETCH(QString, id);
    QFETCH(bool, cached);
    toolkit::Navigator::setTransitionDuration(0);
    if (cached) User::CACHED_USERS.insert(id, boost::json::parse(R"({"id":"VK42","name":"Анна"})"));
    toolkit::Navigator navigator;
    QPointer<Deck> deck;
    navigator.pushView([&deck] {
        auto* view = new toolkit::View;
        auto* layout = new QVBoxLayout(view);
        deck = new Deck(view);
        // The view that the table's owner registers for a seat tap (the profile, in the client).
        deck->setProfileView([] { return new toolkit::View; });
        layout->addWidget(deck);
        return view;
    });
    navigator.resize(360, 640);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    QVERIFY(deck);

    User* seat = deck->_user[Deck::LEFT];
    seat->setUserid("X"); // no player: taps do nothing
    deck->toggleInfo(seat);
    QCOMPARE(navigator.length(), 1);

    seat->setUserid(id);
    Trelvan::VIEWING_PROFILE = false;
    const QPoint centre = deck->mapFromScene(seat->sceneBoundingRect().center());
    QTest::mouseClick(deck->viewport(), Qt::LeftButton, {}, centre);
    QTRY_COMPARE(navigator.length(), 2);
    QVERIFY(Trelvan::VIEWING_PROFILE);
    const boost::json::value& data = navigator.activeView()->data();
    QCOMPARE(data.is_object(), cached);
    QCOMPARE(cached ? js::string(js::get(data, "name")) : js::string(data), cached ? QString("Анна") : id);
    QTRY_VERIFY(!deck); // the table view is gone while the profile is on top
}

QTEST_MAIN(TestDeck)
#include "tst_deck.moc"
