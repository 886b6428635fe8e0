// The table view against the stand-in game server: the message dispatcher's cases, the lobby in
// the view (labels, the remembered row), the states, panels and orientation.
#include "app/TrelEvent.h"
#include "renderers/MultiLine.h"
#include "support/TableFixture.h"
#include "table/Bubble.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/Score.h"
#include "table/TableItems.h"
#include "table/User.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Callout.h"
#include "toolkit/Js.h"
#include "toolkit/Sounds.h"
#include "toolkit/TextClip.h"
#include "toolkit/Vibration.h"
#include "views/game/Confirm.h"
#include "views/game/TableLists.h"

#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <boost/json.hpp>
#include <functional>

namespace json = boost::json;
using tablefixture::CountingVibration;
using tablefixture::labels;
using tablefixture::shown;
using tablefixture::strings;
using tablefixture::Table;

namespace {

// Waits until the calls deferred with QTimer::singleShot(0, …) before now have run: a call deferred
// the same way now runs after them.
bool deferredCallsRan() {
    // The context object is destroyed before ran, and a call still pending goes with it, so a wait
    // that times out and returns false leaves nothing behind that could write to the dead
    // variable.
    bool ran = false;
    QObject context;
    QTimer::singleShot(0, &context, [&ran] { ran = true; });
    return QTest::qWaitFor([&ran] { return ran; });
}

} // namespace

// Drives views::Main through a Table fixture: messages go in through the server, and the tests
// then read the view's widgets, models and static fields. The server serves the whole run, while
// init() and cleanup() give each test, and each data row, its own view.
class TestMain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void dispatcher_data();
    void dispatcher();
    void repeatedTurnKeepsBidsListOpenAndVibratesOnce();
    void stateSetter();
    void lobbyLabelsAndCounts();
    void remembersAndRestoresTheJoinedRow();
    void panels_data();
    void panels();
    void menuKeyAndOrientation();
    void backFromTheChatInput();
    void survivesValuesOfEveryType();

private:
    // The table is built on the server, so it is declared after it: members are destroyed in
    // reverse order, and the view goes before the server it talks to.
    StandinGameServer _server;
    QTemporaryDir _dir;
    std::unique_ptr<Table> _table;
};

// Runs once. If the check fails QtTest skips every test, as none could work without this setup.
void TestMain::initTestCase() {
    QVERIFY(tablefixture::setUpProgram(_server, _dir));
}

// Runs before each test and each data row. The server and the run state are reset before the new
// view connects; the static fields the tests read, such as views::Main::INDEX and Card::EVENT,
// outlive a single view. If the view does not open, the test is not run.
void TestMain::init() {
    _server.reset();
    tablefixture::resetRunState();
    _table = std::make_unique<Table>(_server);
    QVERIFY(_table->open());
}

// Also runs after a failed test, since a failed check just returns from the test function. The
// view is destroyed first and the turn cleared afterwards.
void TestMain::cleanup() {
    _table.reset();
    tablefixture::clearTurn();
}

// Each case plays server messages to a fresh view and checks the effects named in `checks`.
void TestMain::dispatcher_data() {
    QTest::addColumn<QString>("messages"); // JSON array of server messages
    QTest::addColumn<QString>("checks");   // JSON object; see dispatcher()

    // A complete message with three seated players. The cases cut its last brace with chopped(1),
    // append further keys and close the object again, so the second closing brace after a turn is
    // the message's own. The 12 of VK123 is the countdown that the bids button shows.
    const QString game =
        R"({"users":[{"id":"VK123","pos":0,"act":12},{"id":"FB1","pos":1},{"id":"OK2","pos":2}]})";
    // Lobby and chat in one message: the two players are taken and the chat line is not. In the
    // next case the same line comes in a message of its own and is kept.
    QTest::newRow("a lobby message drops its chat line")
        << R"([{"lobby":["a","b"],"chat":{"str":"hi","id":"VK9"}}])"
        << R"({"state":"IN_LOBBY","players":2,"chat":[]})";
    // The chat is closed, so its button counts the one line that has come.
    QTest::newRow("chat alone changes no state")
        << R"([{"lobby":["a"]},{"chat":{"str":"hi","id":"VK9"}}])"
        << R"({"state":"IN_LOBBY","players":1,"chat":["hi"],"chatBtn":"1"})";
    // An empty array is still a table state; the users case further down shows that an object is
    // not.
    QTest::newRow("users [] shows the table with every seat hidden")
        << R"([{"users":[]}])"
        << R"({"state":"IN_GAME","title":"","seats":[false,false,false]})";
    // Seats are filled in array order, so VK2 replaces VK1 at pos 1. The seats run from 0 to 2,
    // and one without a player reports "X" as its id.
    QTest::newRow("a later seat of the same pos wins; pos 3 is ignored")
        << R"([{"users":[{"id":"VK1","pos":1},{"id":"VK2","pos":1},{"id":"VK3","pos":3}]}])"
        << R"({"seats":[false,true,false],"seatIds":["X","VK2","X"]})";
    // For PLAY the args serve twice: as the entries of the bids list and as the cards that may be
    // played.
    QTest::newRow("a PLAY turn offers its cards")
        << QString(R"([%1,"turn":{"event":"PLAY","args":["7♠","Д♥"]}}])").arg(game.chopped(1))
        << R"({"bids":["7♠","Д♥"],"cardEvent":"PLAY","allowed":["7♠","Д♥"],"myTurn":true,
              "bidsBtn":"12","bidsBtnShown":true})";
    // The args 7 and null become "7" and an empty label, and the aux entry follows them in the
    // same list. With a BID event there is no card event and no list of allowed cards, but it is
    // still the player's move.
    QTest::newRow("a bid turn allows no card")
        << QString(
               R"([%1,"turn":{"event":"BID","args":["6♠",7,null]},"aux":[{"event":"BACK","label":"Back"}]}])")
               .arg(game.chopped(1))
        << R"({"bids":["6♠","7","","Back"],"cardEvent":null,"allowed":null,"myTurn":true})";
    // The event is taken even though its args are unusable; with no entry to choose, the bids
    // button stays hidden.
    QTest::newRow("turn args that are not an array")
        << QString(R"([%1,"turn":{"event":"PLAY","args":"7♠"}}])").arg(game.chopped(1))
        << R"({"bids":[],"cardEvent":"PLAY","allowed":null,"bidsBtnShown":false})";
    // Two messages, the second being the same table without a turn. It must undo all that the
    // first one set, and the countdown is empty although act is still 12.
    QTest::newRow("no turn: no move, an empty countdown")
        << QString(R"([%1,"turn":{"event":"PLAY","args":["7♠"]}},%2}])").arg(game.chopped(1), game.chopped(1))
        << R"({"bids":[],"cardEvent":null,"allowed":null,"myTurn":false,"bidsBtn":"","bidsBtnShown":false})";
    // The presence of the key decides, not its value. A spectator gets no bids button, even with
    // an aux entry to offer, and cannot type in the chat.
    QTest::newRow("kib false still makes a spectator")
        << QString(R"([%1,"kib":false,"aux":[{"event":"BACK","label":"Back"}]}])").arg(game.chopped(1))
        << R"({"kib":true,"bidsBtnShown":false,"chatEnabled":false})";
    // The cards are sorted into four labels: 7♠ goes to the first, 10♥ and Д♥ are joined in the
    // last, and the null and "xx" are left out.
    QTest::newRow("cards left by suit")
        << QString(R"([%1,"left":["10♥","7♠","Д♥",null,"xx"]}])").arg(game.chopped(1))
        << R"({"left":["7♠","","","10♥Д♥"],"leftBtn":true,"title":""})";
    // The button for the cards left is hidden and the bid fills the title, just as if the key had
    // not been sent.
    QTest::newRow("left that is not an array counts as absent")
        << QString(R"([%1,"left":"10♥","bid":"Пас"}])").arg(game.chopped(1))
        << R"({"leftBtn":false,"title":"Пас","titleRed":false})";
    QTest::newRow("a red bid tints the title")
        << QString(R"([%1,"bid":"6♥","red5":77}])").arg(game.chopped(1))
        << R"({"title":"6♥","titleRed":true,"gameNumber":"#77"})";
    // The clip applies to the number alone: the # comes on top of its MAX_SHOWN digits.
    QTest::newRow("a long game number shows clipped")
        << QString(R"([%1,"red5":"%2"}])").arg(game.chopped(1), QString(5000, u'7'))
        << QString(R"({"gameNumber":"#%1"})").arg(QString(toolkit::MAX_SHOWN, u'7'));
    // The null and the 5 are skipped. VK1 is seated despite the texts given for its hand and prev,
    // and the table, bid and chat that follow are handled on their own.
    QTest::newRow("wrong types count as absent and the rest still applies")
        << R"([{"users":[null,5,{"id":"VK1","pos":0,"hand":"7♠","prev":"ab"}],"table":{"a":1},"bid":"6♠",
               "chat":{"str":"still here"}}])"
        << R"({"state":"IN_GAME","title":"6♠","seats":[true,false,false],"chat":["still here"]})";
    // With users unusable the view stays in the lobby, yet the chat line of the same message is
    // still taken, unlike one that comes with a proper lobby list.
    QTest::newRow("users that are not an array is no table state")
        << R"([{"lobby":["a"]},{"users":{"a":1},"chat":{"str":"hi"}}])"
        << R"({"state":"IN_LOBBY","chat":["hi"]})";
    QTest::newRow("a lobby that is not an array changes nothing of the players")
        << R"([{"lobby":["a","b"]},{"lobby":"c"}])"
        << R"({"state":"IN_LOBBY","players":2})";
}

void TestMain::dispatcher() {
    QFETCH(QString, messages);
    QFETCH(QString, checks);
    views::Main* main = _table->main;
    const json::value list = json::parse(messages.toStdString());
    // Messages are delivered one after another, since several cases depend on what an earlier one
    // left behind. QVERIFY returns from the test at the first that fails.
    for (const json::value& m : list.as_array())
        QVERIFY(_table->deliver(json::serialize(m)));
    QTRY_VERIFY(_server.openConnections() == 1); // the connection stays open

    const json::value expected = json::parse(checks.toStdString());
    // Only the effects a case names are compared, so each case states what matters to it. A key
    // that no branch knows ends in QFAIL, so a misspelt check cannot pass unnoticed. For
    // "allowed", null means that there is no list at all, which is not the same as an empty one.
    for (const auto& [key, want] : expected.as_object()) {
        const QByteArray what = QByteArray("check ") + key.data();
        if (key == "state")
            QCOMPARE(main->state(), js::string(want));
        else if (key == "title")
            QCOMPARE(main->titleTxt()->text(), js::string(want));
        else if (key == "titleRed")
            QCOMPARE(main->titleTxt()->styleSheet().contains("#FF9999"), want.as_bool());
        else if (key == "players")
            QCOMPARE(main->users().size(), int(want.as_int64()));
        else if (key == "chat")
            QCOMPARE(labels(main->buffer()), strings(want));
        else if (key == "chatBtn")
            QCOMPARE(main->chatBtn()->text(), js::string(want));
        else if (key == "bids")
            QCOMPARE(labels(main->args()), strings(want));
        else if (key == "cardEvent")
            QCOMPARE(Card::EVENT, js::string(want));
        else if (key == "allowed")
            QCOMPARE(Card::ALLOWED.has_value() ? std::optional(strings(want)) : std::nullopt,
                     want.is_null() ? std::nullopt : std::optional(strings(want)));
        else if (key == "myTurn")
            QCOMPARE(Card::MYTURN, want.as_bool());
        else if (key == "bidsBtn")
            QCOMPARE(main->bidsBtn()->text(), js::string(want));
        else if (key == "bidsBtnShown")
            QCOMPARE(shown(main->bidsBtn()), want.as_bool());
        else if (key == "kib")
            QCOMPARE(main->kib(), want.as_bool());
        else if (key == "chatEnabled")
            QCOMPARE(main->chatInput()->isEnabled(), want.as_bool());
        else if (key == "leftBtn")
            QCOMPARE(shown(main->leftBtn()), want.as_bool());
        else if (key == "gameNumber")
            QCOMPARE(main->deckComp()->gameNumber(), js::string(want));
        else if (key == "left") {
            // The four labels are read in index order, so an expected list must give an empty text
            // for a suit without cards.
            QStringList got;
            for (int i = 0; i < 4; ++i)
                got << main->left(i)->text();
            QCOMPARE(got, strings(want));
        } else if (key == "seats") {
            for (int i = 0; i < 3; ++i)
                QCOMPARE(main->deckComp()->_user[std::size_t(i)]->isVisible(),
                         want.as_array().at(std::size_t(i)).as_bool());
        } else if (key == "seatIds") {
            QStringList got;
            for (const User* seat : main->deckComp()->_user)
                got << seat->userid();
            QCOMPARE(got, strings(want));
        } else
            QFAIL(what.constData());
    }
}

void TestMain::repeatedTurnKeepsBidsListOpenAndVibratesOnce() {
    views::Main* main = _table->main;
    const std::string turn =
        R"({"users":[{"id":"VK123","pos":0,"act":30}],"turn":{"event":"BID","args":["6♠","6♣"]}})";
    // The first delivery is the start of the turn and causes the one vibration counted below.
    QVERIFY(_table->deliver(turn));
    main->showBids();
    // Selecting the second entry makes a rebuilt list noticeable: a model reset on the repeated
    // message would lose the current row even if the list stayed open.
    main->bidsList()->setCurrentIndex(main->args()->index(1));
    QVERIFY(_table->deliver(turn));
    QVERIFY(shown(main->bidsList()));
    QCOMPARE(main->bidsList()->currentIndex().row(), 1);
    QCOMPARE(CountingVibration::count, 1);
    // New choices close the open list.
    QVERIFY(_table->deliver(
        R"({"users":[{"id":"VK123","pos":0,"act":30}],"turn":{"event":"BID","args":["7♠"]}})"));
    QVERIFY(!shown(main->bidsList()));
    // Changed choices belong to the same turn, so the count stays at 1.
    QCOMPARE(CountingVibration::count, 1);
    // A state without a turn lets the next turn vibrate again.
    QVERIFY(_table->deliver(R"({"users":[{"id":"VK123","pos":0}]})"));
    // The same text as at the start, which did not vibrate when it was repeated, now does: a state
    // without a turn came in between.
    QVERIFY(_table->deliver(turn));
    QCOMPARE(CountingVibration::count, 2);
}

void TestMain::stateSetter() {
    views::Main* main = _table->main;
    // No message has been delivered yet, so this is the state in which a newly opened view waits.
    QCOMPARE(main->state(), views::Main::STATE_CONNECTING);
    QVERIFY(shown(main->busy()) && shown(main->logo()) && shown(main->backBtn()));
    QCOMPARE(main->titleTxt()->text(), QString("Connecting"));

    QVERIFY(_table->deliver(R"({"lobby":["a"],"games":{"1":["a"]}})")); // only "lobby" applies
    // The tables have to come in a message of their own, because the lobby key kept the previous
    // one from being read for games.
    QVERIFY(_table->deliver(R"({"games":{"1":["a"],"2":[]}})"));
    QCOMPARE(main->state(), views::Main::STATE_IN_LOBBY);
    QVERIFY(renderers::MultiLine::IN_LOBBY);
    QVERIFY(shown(main->lobbyGroup()) && shown(main->chatBtn()) && !shown(main->busy()));
    QCOMPARE(main->games()->allCount(), 2);

    QVERIFY(_table->deliver(R"({"users":[{"id":"VK123","pos":0}]})"));
    QCOMPARE(main->state(), views::Main::STATE_IN_GAME);
    QCOMPARE(main->titleTxt()->text(), QString(""));
    // Entering a table empties both lobby models, so coming back depends on new lists from the
    // server.
    QCOMPARE(main->games()->allCount(), 0);
    QCOMPARE(main->users().size(), 0);
    QVERIFY(!renderers::MultiLine::IN_LOBBY);
    // The widgets have different types, and a braced list in a loop needs a single one, hence the
    // casts to QWidget.
    for (QWidget* w : {static_cast<QWidget*>(main->backBtn()), static_cast<QWidget*>(main->chatBtn()),
                       static_cast<QWidget*>(main->scoreBtn()), static_cast<QWidget*>(main->deckComp())})
        QVERIFY(shown(w));
    QVERIFY(!shown(main->lobbyGroup()));

    // A second table state keeps an open score sheet open.
    main->showScore();
    QVERIFY(_table->deliver(R"({"users":[{"id":"VK123","pos":0}],"bid":"Пас"})"));
    QVERIFY(shown(main->scoreComp()));
    QCOMPARE(main->titleTxt()->text(), QString("Пас"));

    // A lost connection shows the busy indicator and the logo again.
    _server.reset();
    // The view learns of the lost connection through the event loop, so the state is waited for.
    // The score sheet opened above has to close with the table.
    QTRY_COMPARE(main->state(), views::Main::STATE_CONNECTING);
    QVERIFY(shown(main->busy()) && shown(main->logo()) && !shown(main->scoreComp()));
}

void TestMain::lobbyLabelsAndCounts() {
    views::Main* main = _table->main;
    QVERIFY(_table->deliver(R"({"lobby":["a","b","c"]})"));
    // Table 5 is no array and is dropped. With 7 added next there are four tables: 4 and 9 vacant,
    // 2 and 7 full. Removing "b" leaves two of the three players for the title.
    QVERIFY(_table->deliver(R"({"games":{"4":["a"],"2":["a","b","c"],"9":[],"5":"x"}})"));
    QVERIFY(_table->deliver(R"({"games+":{"7":["b","c","d"]}})"));
    QVERIFY(_table->deliver(R"({"lobby-":"b"})"));
    QCOMPARE(main->titleTxt()->text(), QString("Lobby: 2"));
    // A phone held upright: short labels, no label before the filters.
    QCOMPARE(main->radioLabel()->text(), QString(""));
    QCOMPARE(main->allBtn()->text(), QString("All 4"));
    QCOMPARE(main->vacBtn()->text(), QString("Vac. 2"));
    QCOMPARE(main->fullBtn()->text(), QString("Full 2"));

    // The filter shows 4 and 9. When 4 then fills up its row goes, which leaves one row and a
    // vacant count of 1.
    main->vacBtn()->click();
    QCOMPARE(main->lobbyList()->model()->rowCount(), 2);
    QVERIFY(_table->deliver(R"({"games*":{"4":["a","b","c"]}})"));
    QCOMPARE(main->lobbyList()->model()->rowCount(), 1);
    QCOMPARE(main->vacBtn()->text(), QString("Vac. 1"));
    main->fullBtn()->click();
    // Table 4 comes first although it filled up last: it was still shown when it was replaced, so
    // it kept its place in the array.
    QCOMPARE(labels(main->lobbyList()->model()), (QStringList{"4", "2", "7"}));

    // Turned to landscape: the long labels.
    _table->navigator()->resize(640, 360);
    // The resize reaches the layout through events, so it is waited for. Just the wording changes;
    // the counts, 1 vacant and 3 full, are those reached above.
    QTRY_COMPARE(main->layoutState(), views::Main::LANDSCAPE);
    QCOMPARE(main->radioLabel()->text(), QString("Tables:"));
    QCOMPARE(main->vacBtn()->text(), QString("Vacant 1"));
    QCOMPARE(main->fullBtn()->text(), QString("Full 3"));
}

void TestMain::remembersAndRestoresTheJoinedRow() {
    views::Main* main = _table->main;
    // Builds an object with the ids 1 to 12, one player each, and cuts the last comma, which JSON
    // does not allow. Row 7 therefore holds id 8.
    QString many = "{";
    for (int i = 1; i <= 12; ++i)
        many += QString(R"("%1":["p%1"],)").arg(i);
    many.chop(1);
    many += "}";
    QVERIFY(_table->deliver(QString(R"({"games":%1})").arg(many).toStdString()));
    QVERIFY(deferredCallsRan()); // the reset's own deferred restore runs first
    QListView* list = main->lobbyList();
    // The row must be inside the viewport before its rectangle is used, or the click would miss
    // it.
    list->scrollTo(main->games()->index(7));
    const QRect row = list->visualRect(main->games()->index(7));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    // The row index and the id differ by one here, so sending the index instead of the id would
    // give JOIN 7.
    QTRY_COMPARE(_table->commands(), QStringList{"JOIN 8"});
    QCOMPARE(views::Main::INDEX, 7);

    // A reset with too few rows keeps the row; one with enough scrolls to it and forgets it.
    QVERIFY(_table->deliver(R"({"games":{"1":[],"2":[]}})"));
    // Without this wait the next check would pass simply because the restore had not been tried
    // yet.
    QVERIFY(deferredCallsRan());
    QCOMPARE(views::Main::INDEX, 7);
    // Moves away from row 7, so that finding it in view at the end can only come from the restore.
    list->scrollToTop();
    QVERIFY(_table->deliver(QString(R"({"games":%1})").arg(many).toStdString()));
    QTRY_COMPARE(views::Main::INDEX, -1);
    QVERIFY(list->viewport()->rect().intersects(list->visualRect(main->games()->index(7))));
}

void TestMain::panels_data() {
    QTest::addColumn<bool>("tablet");
    QTest::newRow("phone") << false;
    QTest::newRow("tablet") << true;
}

void TestMain::panels() {
    QFETCH(bool, tablet);
    // Set after init() has opened the view, so the test relies on the flag being read when a panel
    // opens.
    Trelvan::IS_TABLET = tablet;
    views::Main* main = _table->main;
    QVERIFY(_table->deliver(R"({"users":[{"id":"VK123","pos":0}],"chat":{"str":"one"}})"));
    main->chatBtn()->click();
    QVERIFY(shown(main->chatGroup()));
    QCOMPARE(shown(main->deckComp()), tablet); // a phone gives the panel the whole view
    // No turn was sent, so this button is hidden, but click() just needs it to be enabled. Opening
    // the bids list has to close the chat, as one panel shows at a time.
    main->bidsBtn()->click();
    QVERIFY(shown(main->bidsList()) && !shown(main->chatGroup()));
    QCOMPARE(labels(main->buffer()), QStringList{"one"}); // hidden by another panel: lines kept
    // A second press closes the list, and the card table comes back on a phone too, where the
    // panel had covered it.
    main->bidsBtn()->click();
    QVERIFY(!shown(main->bidsList()) && shown(main->deckComp()));
    // Opened and closed with its own button, in contrast to being hidden by another panel above;
    // this is the way that drops the lines.
    main->chatBtn()->click();
    main->chatBtn()->click();
    QVERIFY(!shown(main->chatGroup()));
    QCOMPARE(main->buffer()->rowCount(), 0); // closing the chat empties it
    QCOMPARE(main->chatBtn()->text(), QString(""));
}

void TestMain::menuKeyAndOrientation() {
    views::Main* main = _table->main;
    QVERIFY(_table->deliver(R"({"lobby":[]})"));
    QTest::keyClick(_table->navigator()->window(), Qt::Key_F2); // the device's Menu key
    // In the lobby the key must not open the score sheet; at a table it opens it and, pressed
    // again, closes it.
    QVERIFY(!shown(main->scoreComp()));
    QVERIFY(_table->deliver(R"({"users":[{"id":"VK123","pos":0}],"bid":"Мизер"})"));
    QTest::keyClick(_table->navigator()->window(), Qt::Key_F2);
    QVERIFY(shown(main->scoreComp()));
    QTest::keyClick(_table->navigator()->window(), Qt::Key_F2);
    QVERIFY(!shown(main->scoreComp()));

    // Turning a phone upright during a misère empties the title; a square view is landscape.
    _table->navigator()->resize(640, 360);
    // The view has to be in landscape first, since it is the change to upright that empties the
    // title; the bid is still there until then.
    QTRY_COMPARE(main->layoutState(), views::Main::LANDSCAPE);
    QCOMPARE(main->titleTxt()->text(), QString("Мизер"));
    _table->navigator()->resize(360, 640);
    QTRY_COMPARE(main->layoutState(), views::Main::PORTRAIT);
    QCOMPARE(main->titleTxt()->text(), QString(""));
    // The view itself is resized here, not its navigator, and the new layout is read at once
    // without waiting.
    main->resize(600, 600);
    QCOMPARE(main->layoutState(), views::Main::LANDSCAPE);
}

// Back with the focus in the chat input: the first closes the chat, the next leaves the lobby;
// the input keeps every other key.
void TestMain::backFromTheChatInput() {
    views::Main* main = _table->main;
    QVERIFY(_table->deliver(R"({"lobby":[]})"));
    main->chatBtn()->click();
    QLineEdit* input = main->chatInput();
    input->setFocus();
    QTest::keyClicks(input, "hi");
    QCOMPARE(input->text(), QString("hi"));
    // Escape stands for Back and is sent to the input, which must pass it on instead of keeping it
    // as it kept the letters. The length of 2 shows that the view was not left.
    QTest::keyClick(input, Qt::Key_Escape);
    QVERIFY(!shown(main->chatGroup()));
    QCOMPARE(_table->navigator()->length(), 2);
    // With the input hidden the key now goes to the window, and the view is taken off the
    // navigator. The last check shows that neither the typed text nor leaving sent a command.
    QTest::keyClick(_table->navigator()->window(), Qt::Key_Escape);
    QCOMPARE(_table->navigator()->length(), 1);
    QVERIFY(_table->commands().isEmpty());
}

// Every value of a full table state, lobby and chat message replaced in turn by a value of each
// kind: the view applies what it can and never throws.
void TestMain::survivesValuesOfEveryType() {
    views::Main* main = _table->main;
    // Fourteen values, among them ones that a type check alone would let through: a negative
    // number, a fraction, one far beyond the integer range, and arrays with unsuitable elements.
    const json::array kinds =
        json::parse(R"([null,true,0,-1,3.5,1e300,"","x","7♠",[],[null],[1,"a"],{},{"a":1}])").as_array();
    const char* samples[] = {
        R"({"users":[{"id":"VK123","pos":0,"ncards":0,"hand":["7♠","Д♥"],"card":"8♣","prev":["9♠","10♠"],
            "act":12,"bid":"6♠","trix":1,"dark":0,"money":[1,2],"pool":[2],"mount":[1],"whist1":[3],"whist2":[]},
            {"id":"FB1","pos":1,"ncards":2},{"id":"OK2","pos":"2","ncards":2,"prev":["7♥","8♥"]}],
           "ntable":2,"table":["Т♦"],"pass":1,"turn":{"event":"PLAY","args":["7♠","Д♥"]},
           "aux":[{"event":"MISERE","label":"Мизер"}],"kib":1,"bid":"6♥","left":["7♠","Д♥"],"red5":5,
           "chat":{"str":"Ку-ку!","type":"server","pos":1,"name":"A","id":"VK1"}})",
        R"({"games":{"1":["a","b"],"2":[]}})",
        R"({"games*":{"1":["a","b","c"]}})",
        R"({"lobby+":["a","b"]})",
    };
    int applied = 0;
    for (const char* sample : samples) {
        const json::value original = json::parse(sample);
        // Every place in the message, as a path of keys and indices.
        std::vector<std::vector<json::value>> paths;
        // A std::function, so that the lambda can call itself by name. The root is left out, so a
        // message always stays an object. For the games sample it finds five places: games, its
        // table 1, the two players there and table 2, which makes 5 × 14 = 70 messages.
        std::function<void(const json::value&, std::vector<json::value>)> walk =
            [&](const json::value& v, std::vector<json::value> path) {
                if (!path.empty()) paths.push_back(path);
                if (const json::object* o = v.if_object())
                    for (const auto& kv : *o) {
                        // Each child gets its own copy of the path, so siblings do not see one
                        // another's steps. Keys are stored as texts and indices as integers, which
                        // is how the replay below tells them apart.
                        auto next = path;
                        next.emplace_back(json::string(kv.key()));
                        walk(kv.value(), next);
                    }
                if (const json::array* a = v.if_array())
                    for (std::size_t i = 0; i < a->size(); ++i) {
                        auto next = path;
                        next.emplace_back(std::int64_t(i));
                        walk((*a)[i], next);
                    }
            };
        walk(original, {});
        for (const auto& path : paths) {
            for (const json::value& kind : kinds) {
                // Starts from a fresh copy each time, so exactly one value differs from the sample
                // and a failure points to it.
                json::value message = original;
                json::value* at = &message;
                // Follows the path down to the place to be replaced. Every step exists in the
                // copy, so the lookup by key finds its entry and does not insert one.
                for (const json::value& step : path)
                    at = step.is_string() ? &at->as_object()[step.as_string()]
                                          : &at->as_array()[std::size_t(step.as_int64())];
                *at = kind;
                main->deckComp()->skipAnimation();
                try {
                    // Calls the view directly instead of going through the server, so that an
                    // exception arrives in this catch and the failure can quote the message that
                    // caused it.
                    main->update(message);
                } catch (const std::exception& e) {
                    QFAIL(qPrintable(QString("%1 threw %2")
                                         .arg(QString::fromStdString(json::serialize(message)), e.what())));
                }
                ++applied;
            }
            // Done once for each place, after its fourteen values, so work the updates have posted
            // runs while the test goes on instead of piling up.
            QCoreApplication::sendPostedEvents(); // the card table's and score sheet's passes
        }
    }
    // Guards against a walk that finds too little and so passes without testing: at fourteen
    // values for each place, more than 500 needs at least 36 places.
    QVERIFY(applied > 500);
    QVERIFY(_table->deliver(R"({"users":[{"id":"VK123","pos":0}],"bid":"Пас"})")); // still applying messages
    QCOMPARE(main->titleTxt()->text(), QString("Пас"));
}

// Widgets need a full QApplication, which this main creates, unlike the one for the plain lobby
// models.
QTEST_MAIN(TestMain)
#include "tst_main.moc"
