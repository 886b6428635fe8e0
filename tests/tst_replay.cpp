// The replay of a finished game on the card table: steps, the talon card of an all-pass game, the
// talon and discard callout, broken items and items beyond a deal, the largest deal, long texts, the
// inert table, the seats' profiles and the two layouts.
#include "app/Texts.h"
#include "app/TrelEvent.h"
#include "app/Trelvan.h"
#include "support/EventCounter.h"
#include "support/NavigatorWindow.h"
#include "support/ReplayFixtures.h"
#include "support/TableWindow.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/User.h"
#include "table/UserCache.h"
#include "toolkit/Callout.h"
#include "toolkit/Navigator.h"
#include "toolkit/Sounds.h"
#include "toolkit/TextBundle.h"
#include "toolkit/TextClip.h"
#include "views/lists/Replay.h"
#include "views/profile/Profile.h"

#include <QGraphicsScene>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

using replayfixture::allPass;
using replayfixture::handAfter;
using replayfixture::largestDeal;
using replayfixture::misere;
using replayfixture::texts;
using replayfixture::with;

// What the table shows: the open cards of a row, the trick cards, and which cards are in flight.
QStringList shownCards(const Deck* deck, int i) {
    // Cards are listed in row order and hidden ones are skipped, so an empty list means that
    // nothing in the row is open, not that the row has no cards.
    QStringList out;
    for (const Card* c : deck->hand(i))
        if (c->isVisible()) out << c->str();
    return out;
}

// The result has three entries in the order bottom, left, right. A hidden trick card gives an
// empty string, which keeps the later seats at their index: a lone card of the right seat reads
// "", "", card.
QStringList trickCards(const Deck* deck) {
    QStringList out;
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT})
        out << (deck->trickCard(i)->isVisible() ? deck->trickCard(i)->str() : QString());
    return out;
}

// The hands and the talon are searched along with the trick cards, so a card that flies by mistake
// shows up as an extra entry in the comparison.
QStringList flyingCards(const Deck* deck) {
    QStringList out;
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT, Deck::TABLE})
        for (const Card* c : deck->hand(i))
            if (c->isFlying()) out << c->str();
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT})
        if (deck->trickCard(i)->isFlying()) out << deck->trickCard(i)->str();
    return out;
}

// trickCards() returns three entries even when the table is bare, so its list is never empty.
// Joining the entries gives an empty text exactly when all three are hidden.
bool anyCardShown(const Deck* deck) {
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT, Deck::TABLE})
        if (!shownCards(deck, i).isEmpty()) return true;
    return !trickCards(deck).join(QString()).isEmpty();
}

// Gives the stack a bottom view, so that a replay sits at depth two and a profile opened from it
// at depth three.
class Root : public toolkit::View {};

// A phone-sized window with a navigator: a root view and the replay of an item on top.
class Stage {
public:
    NavigatorWindow window{QSize(360, 640)};

    // The window has to be exposed before a test reads geometry or sends mouse events to it, so
    // the constructor waits for that after pushing the root.
    Stage() {
        window.navigator()->pushView<Root>(nullptr, toolkit::Transition::None);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Pending events are handled before the view is returned, so that the tests see it after its
    // queued work. The result is null if the view on top is not a replay.
    views::Replay* open(const json::value& item) {
        window.navigator()->pushView<views::Replay>(item, toolkit::Transition::None);
        QCoreApplication::processEvents();
        return replay();
    }
    // Looks up the active view on each call instead of keeping a pointer. It gives null while
    // another view, such as a profile, is on top.
    views::Replay* replay() const { return qobject_cast<views::Replay*>(window.navigator()->activeView()); }
    toolkit::Navigator* navigator() const { return window.navigator(); }
};

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which then runs once
// per row. init() runs before each of those runs, so rows do not inherit static state from one
// another.
class TestReplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void steps_data();
    void steps();
    void allPassTalonCard();
    void talonAndDiscardCallout_data();
    void talonAndDiscardCallout();
    void brokenItems_data();
    void brokenItems();
    void largestDealSteps();
    void longTextsAreClipped();
    void tableIsInert();
    void seatOpensProfileAndLeavesFlag_data();
    void seatOpensProfileAndLeavesFlag();
    void layoutFollowsOrientation();
};

// Test mode keeps the standard paths apart from the user's own files. The locale is fixed because
// the callout test compares English captions, and the zero transition time means that no test has
// to wait for a view to slide in.
void TestReplay::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    registerTexts();
    toolkit::TextBundle::instance().setLocaleChain(localeChainFor("en_US"));
    toolkit::Navigator::setTransitionDuration(0);
    Trelvan::applyScreenSize(360, 640);
}

// These are static and outlive a window: tableIsInert() leaves a card move pending and the profile
// test sets VIEWING_PROFILE. Without the reset the outcome of a test would depend on which one ran
// before it.
void TestReplay::init() {
    UserCache::reset();
    Trelvan::VIEWING_PROFILE = false;
    Card::MYTURN = false;
    Card::EVENT = QString();
    Card::ALLOWED.reset();
}

// A row moves the slider from one step to another and lists what must then be seen. Past the deal,
// the bracketed trick counts add up to the step: at step 7 they are 0 + 3 + 4. The "prev" cards
// have an order of their own: step 1 lists 9♦, 8♦, 10♦ while the seats hold 8♦, 9♦, 10♦.
void TestReplay::steps_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("table"); // the trick cards of the bottom, left and right seats
    QTest::addColumn<QStringList>("trix");
    QTest::addColumn<int>("winner"); // the seat that lists the last trick; -1 for none
    QTest::addColumn<QStringList>("prev");
    QTest::addColumn<QStringList>("sounds"); // of the misère seat
    // Matches what trickCards() gives when no trick card is visible: three empty entries, not an
    // empty list.
    const QStringList none{"", "", ""};
    const QStringList silence;
    QTest::newRow("the deal") << 0 << 0 << none << QStringList{"(1)", "(2)", "(3)"} << -1 << QStringList()
                              << silence;
    QTest::newRow("first trick") << 0 << 1 << QStringList{"8♦", "9♦", "10♦"}
                                 << QStringList{"[0]", "[0]", "[1]"} << 2 << QStringList{"9♦", "8♦", "10♦"}
                                 << silence;
    // A move back leaves the table bare, but the counts and the last trick are those of the step
    // reached: 0 + 2 + 2 = 4, with the last trick at the left seat.
    QTest::newRow("back from 5 to 4") << 5 << 4 << none << QStringList{"[0]", "[2]", "[2]"} << 1
                                      << QStringList{"10♣", "9♣", "В♣"} << silence;
    // A jump over several steps shows the trick of the step reached and none of those passed over,
    // while the counts take in all seven tricks.
    QTest::newRow("drag from 2 to 7")
        << 2 << 7 << QStringList{"8♥", "10♥", "К♥"} << QStringList{"[0]", "[3]", "[4]"} << 2
        << QStringList{"К♥", "8♥", "10♥"} << silence;
    // The bottom seat's count stands at 1 here, and this is the one row that expects a sound. The
    // next row goes on to step 10 with that count still at 1 and must stay silent.
    QTest::newRow("the misère caught")
        << 8 << 9 << QStringList{"9♠", "К♦", "8♠"} << QStringList{"[1]", "[3]", "[5]"} << 0
        << QStringList{"8♠", "9♠", "К♦"} << QStringList{User::WAGGON};
    QTest::newRow("the last trick") << 9 << 10 << QStringList{"7♥", "Т♥", "Т♠"}
                                    << QStringList{"[1]", "[4]", "[5]"} << 1 << QStringList{"7♥", "Т♥", "Т♠"}
                                    << silence;
    // Repeating a step puts no trick on the table, although arriving at step 10 from step 9 does.
    // The counts and the last trick stay as they were.
    QTest::newRow("the same step again") << 10 << 10 << none << QStringList{"[1]", "[4]", "[5]"} << 1
                                         << QStringList{"7♥", "Т♥", "Т♠"} << silence;
    // Going back to the deal brings back the labels in round brackets and clears the last trick,
    // so no count from step 9 may linger.
    QTest::newRow("back to the deal")
        << 9 << 0 << none << QStringList{"(1)", "(2)", "(3)"} << -1 << QStringList() << silence;
}

void TestReplay::steps() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, table);
    QFETCH(int, winner);
    QFETCH(QStringList, prev);
    Stage stage;
    views::Replay* replay = stage.open(misere());
    QVERIFY(replay);
    Deck* deck = replay->deck();
    QCOMPARE(replay->slider()->maximum(), 10);
    QVERIFY(!replay->slider()->isHidden());
    // Counted before any move and compared at the end, so a step that adds graphics items instead
    // of reusing the existing ones is noticed.
    const qsizetype items = deck->scene()->items().size();

    // A row that starts at the deal needs no first move, since the slider already stands at 0. In
    // the other rows no events are processed between the two moves, so the second has to replace
    // whatever the first left on the table.
    if (from > 0) {
        deck->skipAnimation();
        replay->slider()->setValue(from);
    }
    // The spy starts after the move to the starting step, so that sounds of that move are not
    // counted.
    QSignalSpy sounds(&toolkit::Sounds::instance(), &toolkit::Sounds::played);
    // QSlider emits no valueChanged when it is set to the value it already has, so the repeated
    // step has to be passed to the replay directly.
    if (to == from)
        replay->updateDeck(to); // the slider reports the same value again
    else
        replay->slider()->setValue(to);

    QCOMPARE(deck->gameNumber(), "#" + QString::number(to));
    QCOMPARE(trickCards(deck), table);
    // Only the trick cards of a forward move fly in; the hands and the talon never move.
    QStringList flying = flyingCards(deck);
    // Both lists are sorted because what matters is which cards fly, not the order in which they
    // were found.
    flying.sort();
    QStringList expectedFlying = to > from ? table : QStringList();
    expectedFlying.sort();
    QCOMPARE(flying, expectedFlying);
    const json::value item = misere();
    for (int i = 0; i < 3; ++i) {
        const User* seat = deck->_user[std::size_t(i)];
        QVERIFY(seat->isVisible());
        QCOMPARE(shownCards(deck, i), handAfter(item, i, to));
        // Empty entries in the seat's list stand for no card and are dropped before comparing.
        // With winner -1 no index matches, so all three seats must then list nothing.
        QStringList shownPrev = seat->prev();
        shownPrev.removeAll(QString());
        QCOMPARE(shownPrev, i == winner ? prev : QStringList());
    }
    QStringList labels;
    for (const User* seat : deck->_user)
        labels << seat->trix();
    // QTEST compares with the column of the current row by its name, which is why "trix" and
    // "sounds" are not fetched above.
    QTEST(labels, "trix");
    QStringList played;
    for (const QList<QVariant>& call : sounds)
        played << call.at(0).toString();
    QTEST(played, "sounds");
    QVERIFY(shownCards(deck, Deck::TABLE).isEmpty());
    QCOMPARE(deck->scene()->items().size(), items); // the table's own cards, never new ones
}

// The two talon cards come out one per step: 7♦ with the first trick, 8♣ with the second, none
// with the third. Step 1 is visited twice, forwards and then backwards, because the direction
// decides whether its talon card and trick are shown.
void TestReplay::allPassTalonCard() {
    Stage stage;
    views::Replay* replay = stage.open(allPass());
    Deck* deck = replay->deck();
    replay->slider()->setValue(1);
    QCOMPARE(shownCards(deck, Deck::TABLE), QStringList{"7♦"});
    QCOMPARE(trickCards(deck), (QStringList{"8♦", "9♦", "В♦"}));
    replay->slider()->setValue(2);
    QCOMPARE(shownCards(deck, Deck::TABLE), QStringList{"8♣"});
    replay->slider()->setValue(3);
    QVERIFY(shownCards(deck, Deck::TABLE).isEmpty());
    replay->slider()->setValue(1); // stepping back shows no talon card
    QVERIFY(shownCards(deck, Deck::TABLE).isEmpty());
    QCOMPARE(trickCards(deck), (QStringList{"", "", ""}));
}

// The two rows of the callout are hidden independently of each other, and the button is hidden
// when neither has cards to show.
void TestReplay::talonAndDiscardCallout_data() {
    QTest::addColumn<json::value>("item");
    QTest::addColumn<QStringList>("talon");   // empty: the row is hidden
    QTest::addColumn<QStringList>("discard"); // empty: the row is hidden
    const json::value m = misere();
    QTest::newRow("both") << m << QStringList{"9♥", "Т♦"} << QStringList{"Т♦", "К♠"};
    QTest::newRow("two red talon cards")
        << with(m, "/cards/TALON", R"(["10♥","В♦"])") << QStringList{"10♥", "В♦"} << QStringList{"Т♦", "К♠"};
    // A talon of one card counts as no talon: its row is hidden, while the discard beside it is
    // still shown.
    QTest::newRow("discard only") << with(m, "/cards/TALON", R"(["9♥"])") << QStringList()
                                  << QStringList{"Т♦", "К♠"};
    QTest::newRow("talon only") << allPass() << QStringList{"7♦", "8♣"} << QStringList();
    QTest::newRow("neither") << with(with(m, "/cards/TALON", nullptr), "/cards/DISCARD", "[]")
                             << QStringList() << QStringList();
}

void TestReplay::talonAndDiscardCallout() {
    QFETCH(QStringList, talon);
    QFETCH(QStringList, discard);
    QFETCH(json::value, item);
    Stage stage;
    views::Replay* replay = stage.open(item);
    const bool any = !talon.isEmpty() || !discard.isEmpty();
    QCOMPARE(!replay->talonBtn()->isHidden(), any);
    QCOMPARE(!replay->talonGrp()->isHidden(), !talon.isEmpty());
    QCOMPARE(!replay->discardGrp()->isHidden(), !discard.isEmpty());
    // Checks a label's text together with its ink, read from the palette: a text with ♥ or ♦ is
    // pure red and any other black, so "Т♦" is red and "К♠" black.
    const auto check = [](QLabel* label, const QString& text) {
        QCOMPARE(label->text(), text);
        const QColor ink = label->palette().color(QPalette::WindowText);
        QCOMPARE(ink, text.contains(u'♥') || text.contains(u'♦') ? QColor(0xFF0000) : QColor(Qt::black));
    };
    for (int i = 0; i < talon.size(); ++i)
        check(replay->talon(i), talon.at(i));
    for (int i = 0; i < discard.size(); ++i)
        check(replay->discard(i), discard.at(i));
    // With neither row there is no visible button to press, so the callout is not opened.
    if (!any) return;

    replay->talonBtn()->click();
    QVERIFY(replay->callout()->isOpen());
    QVERIFY(replay->callout()->isVisible());
    // findChildren() also returns the labels of a hidden row. isVisibleTo() leaves those out, so a
    // caption that is found is one the user can see.
    const QList<QLabel*> captions = replay->callout()->findChildren<QLabel*>();
    QStringList words;
    for (QLabel* label : captions)
        if (label->isVisibleTo(replay->callout())) words << label->text();
    if (!talon.isEmpty()) QVERIFY(words.contains("Talon:"));
    if (!discard.isEmpty()) QVERIFY(words.contains("Discarded:"));
    // Below the button, inside the window.
    const QPoint button = replay->talonBtn()->mapTo(&stage.window, QPoint(0, replay->talonBtn()->height()));
    // The callout's frame may start up to 8 pixels above the button's lower edge, and the next
    // check lets it reach up to 8 pixels past the window on each side.
    QVERIFY(replay->callout()->geometry().top() >= button.y() - 8);
    QVERIFY(stage.window.rect().contains(replay->callout()->geometry().adjusted(8, 8, -8, -8)));
}

// Damage has graded results. An item may lose its seats and cards but keep its title, or keep the
// deal and lose the slider, which gives "#0" without steps. An empty game number stands for no
// cards drawn at all.
void TestReplay::brokenItems_data() {
    QTest::addColumn<json::value>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<bool>>("seats");
    QTest::addColumn<bool>("slider");
    QTest::addColumn<QString>("gameNumber");
    const json::value m = misere();
    const QString day = "12 марта, 21:47";
    const QList<bool> noSeats{false, false, false};
    const QList<bool> allSeats{true, true, true};
    QTest::newRow("not an object") << json::value(42) << QString() << noSeats << false << QString();
    QTest::newRow("no cards") << with(m, "/cards", nullptr) << day << noSeats << false << QString();
    QTest::newRow("two positions") << with(m, "/pos", "[0,1]") << day << noSeats << false << QString();
    QTest::newRow("no day") << with(with(m, "/day", nullptr), "/bid", "{}") << QString() << noSeats << false
                            << QString();
    // A position outside the three seats spoils the deal but not the seat that can still be
    // placed: one seat is visible, with no cards and no game number.
    QTest::newRow("pos 3 second") << with(m, "/pos", "[1,3,0]") << day << QList<bool>{false, true, false}
                                  << false << QString();
    QTest::newRow("no TRIX") << with(m, "/cards/TRIX", nullptr) << day << allSeats << false << "#0";
    QTest::newRow("WINNER shorter") << with(m, "/cards/WINNER", R"(["OK3303"])") << day << allSeats << false
                                    << "#0";
    // A null in place of a trick costs the item its steps, but the deal is still drawn. Compare
    // the last row, where one overlong card text inside a trick rejects seats and cards as well.
    QTest::newRow("a trick not an array")
        << with(m, "/cards/TRIX/4", "null") << day << allSeats << false << "#0";
    QTest::newRow("a missing hand") << with(m, "/cards/DE2202", nullptr) << day << allSeats << false << "#0";
    QTest::newRow("pos in another order") << with(m, "/pos", "[2,0,1]") << day << allSeats << true << "#0";
    // The hand lists the 32 cards of the deck and then 7♠ again, which makes 33. The whole item is
    // refused, not just this hand or its last card.
    QTest::newRow("a hand past the deal")
        << with(m, "/cards/DE2202", R"(["7♠","8♠","9♠","10♠","В♠","Д♠","К♠","Т♠","7♣","8♣","9♣","10♣",
            "В♣","Д♣","К♣","Т♣","7♦","8♦","9♦","10♦","В♦","Д♦","К♦","Т♦","7♥","8♥","9♥","10♥","В♥","Д♥",
            "К♥","Т♥","7♠"])")
        << day << noSeats << false << QString();
    QTest::newRow("a card text past the deal")
        << with(m, "/cards/TRIX/2/1", R"("7♠ and a bit more")") << day << noSeats << false << QString();
}

void TestReplay::brokenItems() {
    QFETCH(json::value, item);
    QFETCH(QList<bool>, seats);
    QFETCH(QString, gameNumber);
    Stage stage;
    views::Replay* replay = stage.open(item);
    QVERIFY(replay);
    QTEST(replay->title(), "title");
    Deck* deck = replay->deck();
    // Visibility is checked seat by seat, since a row may fill one seat and leave the other two
    // empty.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(deck->_user[std::size_t(i)]->isVisible(), seats.at(i));
    QTEST(!replay->slider()->isHidden(), "slider");
    // The talon and the discard belong to an item whose seats can be filled.
    QCOMPARE(!replay->talonBtn()->isHidden(), seats.contains(true));
    QCOMPARE(deck->gameNumber(), gameNumber);
    QCOMPARE(anyCardShown(deck), !gameNumber.isEmpty());
    // Rows without a deal stop here. This is also needed for the item that is the number 42, on
    // which the lookups below would throw.
    if (gameNumber.isEmpty()) return;
    // Whatever is drawn is the deal: every seat's own cards, at its own index.
    for (int i = 0; i < 3; ++i) {
        // The expected cards follow the order of "id", not that of "pos", so the row with
        // positions 2, 0, 1 must still show the first id at index 0. A hand missing from the item
        // gives a null pointer and is expected as an empty row.
        const json::value* hand =
            item.at("cards").as_object().if_contains(item.at("id").at(std::size_t(i)).as_string());
        QCOMPARE(shownCards(deck, i), hand ? texts(*hand) : QStringList());
        QCOMPARE(deck->_user[std::size_t(i)]->userid(),
                 QString::fromStdString(std::string(item.at("id").at(std::size_t(i)).as_string())));
    }
}

void TestReplay::largestDealSteps() {
    // Trick t holds card t of each hand; the table holds up to twelve cards a hand.
    const json::value item = largestDeal();
    Stage stage;
    views::Replay* replay = stage.open(item);
    QVERIFY(replay);
    // The slider has to reach the very last trick that an item may hold, so the limit is compared
    // with the constant and not with a number.
    QCOMPARE(replay->slider()->maximum(), int(website::ReplayItem::MAX_TRICKS));
    Deck* deck = replay->deck();
    deck->skipAnimation();
    // Step 19 comes first so that step 20 is a single move forward, the kind that puts its trick
    // on the table.
    replay->slider()->setValue(19);
    replay->slider()->setValue(20);
    QCOMPARE(deck->gameNumber(), QStringLiteral("#20"));
    QStringList table;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(shownCards(deck, i), handAfter(item, i, 20));
        // The hand at step 0 is the full deal, and the trick of step 20 is its twentieth card,
        // hence index 19.
        table << handAfter(item, i, 0).at(19);
    }
    QCOMPARE(trickCards(deck), table);
    QCOMPARE(deck->_user[1]->trix(), QStringLiteral("[7]"));
    // After the last trick all cards have been played, so each hand must be empty.
    replay->slider()->setValue(replay->slider()->maximum());
    for (int i = 0; i < 3; ++i)
        QVERIFY(shownCards(deck, i).isEmpty());
}

void TestReplay::longTextsAreClipped() {
    // The letter takes two bytes in the UTF-8 text of the item but one QChar here. The expected
    // text is cut by QChar, so a cut counted in bytes would come out too short and fail.
    const QString longText(1000000, QChar(u'д'));
    json::value item = misere();
    item.as_object()["day"] = longText.toStdString();
    item.at("bid").as_array().at(1) = longText.toStdString();
    Stage stage;
    views::Replay* replay = stage.open(item);
    QVERIFY(replay);
    QCOMPARE(replay->title(), longText.left(toolkit::MAX_SHOWN));
    QCOMPARE(replay->deck()->_user[1]->bid(), longText.left(toolkit::MAX_SHOWN));
    // An overlong title or bid is no reason to refuse the item: its steps stay available, and the
    // window must not grow to fit the text.
    QCOMPARE(replay->slider()->maximum(), 10);
    QCOMPARE(stage.window.size(), QSize(360, 640));
}

void TestReplay::tableIsInert() {
    // The table view leaves the local player's card move pending when a profile opens over it.
    const auto pendingMove = [](const QStringList& cards) {
        // These three static values together describe a card the local player may play now. They
        // are shared by all tables, so they apply to the replay's table just as they do to the
        // live one.
        Card::MYTURN = true;
        Card::EVENT = QStringLiteral("PLAY");
        Card::ALLOWED = cards;
    };
    // The positions are mapped from the scene to the viewport, which is the widget that receives
    // the mouse. The pointer goes through the midpoint before the target, so the table sees a drag
    // in progress and not just one jump.
    const auto dragToMiddle = [](Deck* deck, Card* card) {
        const QPoint from = deck->mapFromScene(card->scenePos());
        const QPoint to = deck->mapFromScene(deck->middle()->sceneBoundingRect().center());
        QTest::mousePress(deck->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(deck->viewport(), (from + to) / 2);
        QTest::mouseMove(deck->viewport(), to);
        QTest::mouseRelease(deck->viewport(), Qt::LeftButton, {}, to);
    };
    // Counts the command events that reach any object.
    EventCounter commands(TrelEvent::Type);
    // A filter on the application object sees events for all objects of its thread, so a command
    // counts whichever object it is sent to.
    qApp->installEventFilter(&commands);

    // On a live table this drag plays the card.
    TableWindow live;
    QVERIFY(live.showAndWait());
    live.deck->skipAnimation();
    live.deck->updateCards(0, TableWindow::yourTen(), {}, 10, {}, {}, 10, {}, {}, 0, {}, -1);
    pendingMove(TableWindow::yourTen());
    dragToMiddle(live.deck, live.deck->hand(Deck::YOU)[3]);
    // This is the control for the second half: the same drag on a live table does send a command.
    // Without it, a count of zero on the replay could just mean that the drag had missed the card.
    QCOMPARE(live.actions.size(), 1);
    QVERIFY(commands.count > 0);

    commands.count = 0;
    Stage stage;
    views::Replay* replay = stage.open(misere());
    Deck* deck = replay->deck();
    // Set after the replay is open, and with the bottom seat's own hand, so that neither the turn
    // nor the list of allowed cards can be what holds the card back.
    pendingMove(texts(misere().at("cards").at("VK1001")));
    Card* card = deck->hand(Deck::YOU)[3];
    // The position is taken before the drag, because an inert card must end up exactly where it
    // was, at its normal scale and still visible.
    const QPointF home = card->pos();
    dragToMiddle(deck, card);
    QCOMPARE(commands.count, 0);
    QCOMPARE(card->pos(), home);
    QCOMPARE(card->scale(), Card::SCALE);
    QVERIFY(card->isVisible());
    qApp->removeEventFilter(&commands);
}

// The flag is tried with both values because the replay must leave it alone. With one row, code
// that set it to that very value would pass unnoticed.
void TestReplay::seatOpensProfileAndLeavesFlag_data() {
    QTest::addColumn<bool>("viewingProfile");
    QTest::newRow("reached from a list") << false;
    QTest::newRow("reached from a table's profile") << true;
}

void TestReplay::seatOpensProfileAndLeavesFlag() {
    QFETCH(bool, viewingProfile);
    Trelvan::VIEWING_PROFILE = viewingProfile;
    Stage stage;
    views::Replay* replay = stage.open(misere());
    // Leaves the deal first, so that finding the slider at 0 after the return shows a real
    // restart.
    replay->slider()->setValue(6);
    Deck* deck = replay->deck();
    const User* seat = deck->_user[Deck::LEFT];
    QTest::mouseClick(deck->viewport(), Qt::LeftButton, {},
                      deck->mapFromScene(seat->sceneBoundingRect().center()));
    // The stack is then root, replay and profile. The check is retried because the view may open
    // only after the click has returned.
    QTRY_COMPARE(stage.navigator()->length(), 3);
    auto* profile = qobject_cast<views::Profile*>(stage.navigator()->activeView());
    QVERIFY(profile);
    QCOMPARE(profile->data(), boost::json::value("DE2202"));
    QCOMPARE(Trelvan::VIEWING_PROFILE, viewingProfile);

    // Back from the profile, the replay starts again at the deal.
    profile->popSelf();
    // replay() gives null as long as the profile is on top. The pointer is then fetched anew, so
    // the checks below do not rely on the earlier one still being the active view.
    QTRY_VERIFY(stage.replay());
    replay = stage.replay();
    QCOMPARE(replay->slider()->value(), 0);
    QCOMPARE(replay->deck()->gameNumber(), "#0");
    QCOMPARE(Trelvan::VIEWING_PROFILE, viewingProfile);
}

void TestReplay::layoutFollowsOrientation() {
    Stage stage;
    views::Replay* replay = stage.open(misere());
    const QRect table = replay->deck()->geometry();
    QRect slider = replay->slider()->geometry();
    QCOMPARE(replay->layoutState(), views::Replay::PORTRAIT);
    QCOMPARE(replay->slider()->orientation(), Qt::Horizontal);
    // QRect::bottom() is the last row inside the rectangle, so a slider directly below the table
    // has a top one greater and passes.
    QVERIFY(slider.top() >= table.bottom());
    QCOMPARE(slider.width(), replay->width());
    // The slider is a fifth as high as the table. Multiplying a rounded height by five also
    // multiplies its rounding error, hence the margin: 107 against 533 gives 535 - 533 = 2.
    QVERIFY(qAbs(slider.height() * 5 - table.height()) <= 5);

    // Swapping the sides makes the window wider than high. The new layout may arrive with later
    // events, so the next checks are retried and the slider's geometry is read again afterwards.
    stage.window.resize(640, 360);
    QTRY_COMPARE(replay->layoutState(), views::Replay::LANDSCAPE);
    QTRY_VERIFY(replay->slider()->geometry().left() >= replay->deck()->geometry().right());
    slider = replay->slider()->geometry();
    QCOMPARE(replay->slider()->orientation(), Qt::Vertical);
    QCOMPARE(slider.height(), replay->height());
    // The same one-to-five ratio as in portrait, now measured across, since the slider stands
    // beside the table.
    QVERIFY(qAbs(slider.width() * 5 - replay->deck()->width()) <= 5);
    // Turned a quarter clockwise: the deal is at the top.
    QVERIFY(replay->slider()->invertedAppearance());
}

// QTEST_MAIN supplies main() with an application object. The test class is declared in a source
// file and uses Q_OBJECT, so its generated moc code has to be included after it.
QTEST_MAIN(TestReplay)
#include "tst_replay.moc"
