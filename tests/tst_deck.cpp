// The card table's layout for a given size: where each hand, the talon and the trick lie, open
// hands in suit rows, the game number, and a tap on a seat. How table states move the cards is in
// tst_deckmoves.cpp.
#include "app/Trelvan.h"
#include "support/DeckFixture.h"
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

using namespace deckfixture;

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
    void seatTapOpensProfile_data();
    void seatTapOpensProfile();
};

void TestDeck::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
}

void TestDeck::init() {
    Trelvan::SO().set("TALON_HIGHER", false);
    User::CACHED_USERS.clear();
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
