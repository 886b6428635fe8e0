// The player's side of the table view against the stand-in game server: leaving, the misère
// questions, the chat both ways, playing a card by dragging it, and an invalid sign-in record.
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

namespace json = boost::json;
using tablefixture::labels;
using tablefixture::shown;
using tablefixture::strings;
using tablefixture::Table;

// Plays the player's part against a table view: server messages go in as JSON, simulated clicks
// and keys act on the widgets, and the commands that reach the server are compared with the
// expected strings. The server and directory live for the whole run, while the table is built
// afresh before a test and dropped after it. Tests that need another start throw that table away
// and open their own. State kept in statics, such as the allowed cards or the profile flag,
// outlives a table, so it is reset separately.
class TestMainPlay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these slots by name. The first runs once, while init and cleanup run around
    // every row of a data-driven test, so a row never meets the table of the row before it.
    void initTestCase();
    void init();
    void cleanup();

    void leaving_data();
    void leaving();
    void misereAfterYesOnly();
    void stateChangeClosesQuestionsSilently();
    void chatLines_data();
    void chatLines();
    void chatInputAndKuku();
    void chatLinesKeepTheirColour();
    void chatStaysWithinItsBounds();
    void profileGuardEndsWhenTheServerIsUnreachable();
    void invalidRecordMakesNoConnection();
    void dragPlaysACard();

private:
    // Declared before the table, so it is destroyed after it: the table is built on a reference to
    // this server.
    StandinGameServer _server;
    QTemporaryDir _dir;
    std::unique_ptr<Table> _table;
};

// A failure here stops the run before any test function starts.
void TestMainPlay::initTestCase() {
    QVERIFY(tablefixture::setUpProgram(_server, _dir));
}

void TestMainPlay::init() {
    // The server outlives a single test, so it and the run state are reset before the new table is
    // built on them.
    _server.reset();
    tablefixture::resetRunState();
    _table = std::make_unique<Table>(_server);
    QVERIFY(_table->open());
}

void TestMainPlay::cleanup() {
    // The view goes first, so none is left on the turn data when that is cleared.
    _table.reset();
    tablefixture::clearTurn();
}

// Back in its different situations: what closes, what is sent, whether the view goes.
void TestMainPlay::leaving_data() {
    QTest::addColumn<QString>("message"); // the last server message
    QTest::addColumn<QString>("before");  // "chat", "score", "left" or "" to open first
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("popped");

    // The slot takes extra members with their own leading comma: an empty string leaves the plain
    // three-player message, while ,"kib":1 turns it into the spectator's.
    const QString both = R"({"users":[{"id":"VK123","pos":0},{"id":"FB1","pos":1},{"id":"OK2","pos":2}]%1})";
    QTest::newRow("lobby: the view goes") << R"({"lobby":[]})"
                                          << "" << QStringList{} << false << true;
    QTest::newRow("game with both opponents: asks") << both.arg("") << "" << QStringList{} << true << false;
    QTest::newRow("spectator: leaves at once")
        << both.arg(R"(,"kib":1)") << "" << QStringList{"LEAVE"} << false << false;
    QTest::newRow("an empty seat: leaves at once")
        << R"({"users":[{"id":"VK123","pos":0},{"id":"FB1","pos":1}]})"
        << "" << QStringList{"LEAVE"} << false << false;
    // Three users are present here, so the dark flag alone sets this row apart from the one that
    // asks.
    QTest::newRow("a dark seat: leaves at once")
        << R"({"users":[{"id":"VK123","pos":0},{"id":"FB1","pos":1,"dark":1},{"id":"OK2","pos":2}]})"
        << "" << QStringList{"LEAVE"} << false << false;
    QTest::newRow("chat open: only the chat closes")
        << both.arg("") << "chat" << QStringList{} << false << false;
    QTest::newRow("score open: only the score closes")
        << both.arg("") << "score" << QStringList{} << false << false;
    QTest::newRow("cards left open: only they close")
        << both.arg(R"(,"left":["7♠"])") << "left" << QStringList{} << false << false;
}

// Opens what the row names, presses Back once, then compares the four results: commands, question,
// view count and the closed part.
void TestMainPlay::leaving() {
    QFETCH(QString, message);
    QFETCH(QString, before);
    QFETCH(QStringList, sent);
    QFETCH(bool, asks);
    QFETCH(bool, popped);
    views::Main* main = _table->main;
    QVERIFY(_table->deliver(message.toStdString()));
    if (before == "chat") main->showChat();
    if (before == "score") main->showScore();
    if (before == "left") main->leftBtn()->click();
    QTest::keyClick(_table->navigator()->window(), Qt::Key_Escape); // the device's Back key
    QTRY_COMPARE(_table->commands(), sent);
    QCOMPARE(main->confirmLeave()->isOpen(), asks);
    // Two views are on the stack while the table is open. Sending LEAVE does not pop it: those
    // rows still expect 2, and the lobby row expects 1.
    QCOMPARE(_table->navigator()->length(), popped ? 1 : 2);
    if (before == "chat") QVERIFY(!shown(main->chatGroup()) && shown(main->deckComp()));
    if (before == "score") QVERIFY(!shown(main->scoreComp()));
    if (before == "left") QVERIFY(!main->leftCallout()->isOpen());
    // Nothing had been sent while the question was open, so the LEAVE found here comes from the
    // Yes.
    if (asks) {
        main->confirmLeave()->yesButton()->click();
        QTRY_COMPARE(_table->commands(), QStringList{"LEAVE"});
    }
}

void TestMainPlay::misereAfterYesOnly() {
    views::Main* main = _table->main;
    // The list takes the turn's args first and the aux entries after them: row 0 is the bid 6♠,
    // row 1 the misère.
    QVERIFY(_table->deliver(
        R"({"users":[{"id":"VK123","pos":0,"act":20}],"turn":{"event":"BID","args":["6♠"]},"aux":[{"event":"MISERE","label":"Мизер"}]})"));
    main->showBids();
    QListView* bids = main->bidsList();
    // An item view gets its mouse events through its viewport, and visualRect is in viewport
    // coordinates, so the click goes there.
    QTest::mouseClick(bids->viewport(), Qt::LeftButton, {},
                      bids->visualRect(main->args()->index(1)).center());
    QVERIFY(main->confirmMisere()->isOpen());
    QVERIFY(!shown(bids));
    // Row -1 is an invalid index: no choice lingers, and the same row is clicked again further
    // down.
    QCOMPARE(bids->currentIndex().row(), -1);
    main->confirmMisere()->noButton()->click();
    // An empty list would also match while a command was still on its way, so arrival is confirmed
    // before the comparison.
    QVERIFY(_table->commandsArrived());
    QCOMPARE(_table->commands(), QStringList{});

    // After a No the turn is still open, and the list can be shown again without a new server
    // message.
    main->showBids();
    QTest::mouseClick(bids->viewport(), Qt::LeftButton, {},
                      bids->visualRect(main->args()->index(1)).center());
    main->confirmMisere()->yesButton()->click();
    QTRY_COMPARE(_table->commands(), QStringList{"MISERE"});
    main->showBids();
    QTest::mouseClick(bids->viewport(), Qt::LeftButton, {},
                      bids->visualRect(main->args()->index(0)).center());
    // An ordinary bid goes out without a question, as the event name and its argument. The outer
    // parentheses keep the comma in the list from splitting the macro's arguments.
    QTRY_COMPARE(_table->commands(), (QStringList{"MISERE", "BID 6♠"}));
    QVERIFY(!shown(bids));
}

void TestMainPlay::stateChangeClosesQuestionsSilently() {
    views::Main* main = _table->main;
    QVERIFY(
        _table->deliver(R"({"users":[{"id":"VK123","pos":0},{"id":"FB1","pos":1},{"id":"OK2","pos":2}]})"));
    // With both opponents seated leaving asks first, so a LEAVE could come only from an answer.
    main->handleLeave();
    TrelEvent misere(TrelEvent::ACTION, TrelEvent::MISERE2);
    main->handleAction(misere, main->deckComp());
    QVERIFY(main->confirmMisere2()->isOpen());
    // The lobby message ends the table state while the questions wait. Closing them this way must
    // not count as a Yes, hence the empty command list below.
    QVERIFY(_table->deliver(R"({"lobby":[]})"));
    QVERIFY(!main->confirmLeave()->isOpen() && !main->confirmMisere2()->isOpen());
    QVERIFY(_table->commandsArrived());
    QCOMPARE(_table->commands(), QStringList{});
}

void TestMainPlay::chatLines_data() {
    QTest::addColumn<QString>("chat");
    QTest::addColumn<QString>("line"); // the listed line; "" for none
    QTest::addColumn<int>("bubble");   // the seat whose bubble shows the text, -1 for none
    QTest::addColumn<bool>("kuku");
    // An empty name adds no prefix to the line, unlike the named row below.
    QTest::newRow("kuku from the left seat")
        << R"({"str":"Ку-ку!","type":"server","pos":1,"name":"","id":"VK9"})"
        << "Ку-ку!" << 1 << true;
    QTest::newRow("with a name") << R"({"str":"hi","name":"Ann","pos":2})"
                                 << "<Ann> hi" << 2 << false;
    // The greeting is recognised anywhere in the text, not just when it is the whole line.
    QTest::newRow("kuku among other words") << R"({"str":"well Ку-ку! then","pos":0})"
                                            << "well Ку-ку! then" << 0 << true;
    // Seats run from 0 to 2, so position 7 has no bubble although the line is still listed.
    QTest::newRow("markup stays text") << R"({"str":"<b>x</b> & y","pos":7})"
                                       << "<b>x</b> & y" << -1 << false;
    QTest::newRow("a card line leaves no trace") << R"({"str":"7♠","type":"card","pos":0})"
                                                 << "" << -1 << false;
    QTest::newRow("an empty line leaves no trace") << R"({"str":"","pos":0})"
                                                   << "" << -1 << false;
    QTest::newRow("a line without str") << R"({"pos":0,"name":"x"})"
                                        << "" << -1 << false;
    QTest::newRow("negative pos: no bubble") << R"({"str":"hey","pos":-1})"
                                             << "hey" << -1 << false;
}

void TestMainPlay::chatLines() {
    QFETCH(QString, chat);
    QFETCH(QString, line);
    QFETCH(int, bubble);
    QFETCH(bool, kuku);
    views::Main* main = _table->main;
    // The spy must exist before the chat is delivered, or it would miss the signal.
    QSignalSpy sounds(&toolkit::Sounds::instance(), &toolkit::Sounds::played);
    QVERIFY(_table->deliver(R"({"users":[{"id":"VK123","pos":0}]})"));
    QVERIFY(_table->deliver(QString(R"({"chat":%1})").arg(chat).toStdString()));
    QCOMPARE(labels(main->buffer()), line.isEmpty() ? QStringList{} : QStringList{line});
    // The chat has not been opened here, so one listed line puts "1" on the button; a dropped line
    // leaves it empty.
    QCOMPARE(main->chatBtn()->text(), line.isEmpty() ? QString("") : QString("1"));
    QCOMPARE(sounds.count(), kuku ? 1 : 0);
    if (kuku) QCOMPARE(sounds.at(0).at(0).toString(), views::Main::KUKU);
    // All three bubbles are checked, so a text at a wrong seat shows up too. The bubble holds the
    // bare str: for Ann the list has "<Ann> hi" and the bubble "hi".
    for (int i = 0; i < 3; ++i) {
        const Bubble* b = main->deckComp()->_bubble[std::size_t(i)];
        QCOMPARE(b->isVisible(), i == bubble);
        if (i == bubble) QCOMPARE(b->plainText(), js::string(json::parse(chat.toStdString()).at("str")));
    }
}

// Sending is tried on both sides of the length limit: 1001 characters stay in the input, 1000 go
// out and clear it.
void TestMainPlay::chatInputAndKuku() {
    views::Main* main = _table->main;
    QVERIFY(_table->deliver(R"({"lobby":[]})"));
    main->showChat();
    QLineEdit* input = main->chatInput();
    input->setText(QString(1001, 'x'));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(input->text().size(), 1001); // too long: kept, not sent
    input->setText(QString(1000, 'y'));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(input->text(), QString(""));
    QTest::keyClick(input, Qt::Key_Return); // empty: nothing
    // A single command after three Return presses shows that neither the long text nor the empty
    // one was sent.
    QTRY_COMPARE(_table->commands(), QStringList{"CHAT " + QString(1000, 'y')});

    // Lists a line first, so that the row count of 0 after the click shows a buffer that was
    // emptied.
    QVERIFY(_table->deliver(R"({"chat":{"str":"a"}})"));
    main->kukuBtn()->click();
    // A phone closes the chat and empties it at once, before the stand-in sends the line back.
    QVERIFY(!shown(main->chatGroup()));
    QCOMPARE(main->buffer()->rowCount(), 0);
    QTRY_COMPARE(_table->commands().size(), 2);
    QCOMPARE(_table->commands().last(), QString("CHAT Ку-ку!"));
}

void TestMainPlay::chatLinesKeepTheirColour() {
    views::Main* main = _table->main;
    QVERIFY(_table->deliver(R"({"lobby":[]})"));
    // The first two letters of the id choose the lobby colour: "OK42" gives the entry for "OK".
    QVERIFY(_table->deliver(R"({"chat":{"str":"hello","id":"OK42"}})"));
    // One message both moves the player to the table and brings the line, which is coloured as a
    // table line. It holds a red and a black suit and is expected in red.
    QVERIFY(_table->deliver(R"({"users":[{"id":"VK123","pos":0}],"chat":{"str":"10♥ or 7♠","id":"OK42"}})"));
    QVERIFY(_table->deliver(R"({"users":[{"id":"VK123","pos":0}],"chat":{"str":"7♠","id":"OK42"}})"));
    // Reads the colour from the model on every call, so the same rows can be compared again after
    // the state changes.
    const auto colour = [main](int row) {
        return main->buffer()->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
    };
    // The lobby line keeps its network's colour at the table; table lines are red or black.
    QCOMPARE(labels(main->buffer()), (QStringList{"hello", "10♥ or 7♠", "7♠"}));
    QCOMPARE(colour(0), Util::COLORS().value("OK"));
    QCOMPARE(colour(1), QColor(0xFF0000));
    QCOMPARE(colour(2), QColor(Qt::black));
    // Back in the lobby, the table's lines stay red and black.
    QVERIFY(_table->deliver(R"({"lobby":[]})"));
    QCOMPARE(colour(1), QColor(0xFF0000));
    QCOMPARE(colour(2), QColor(Qt::black));
}

void TestMainPlay::chatStaysWithinItsBounds() {
    views::Main* main = _table->main;
    // A text far longer than any chat line is clipped before a row, a bubble or the title shows it.
    const QString huge(100000, u'ж');
    // Both %1 places are filled by the single arg call, so one message drives the title, the row
    // and the bubble.
    QVERIFY(_table->deliver(QString(R"({"users":[{"id":"VK123","pos":0}],"bid":"%1",
                                        "chat":{"str":"%1","name":"Ann","pos":0}})")
                                .arg(huge)
                                .toStdString()));
    // The clip counts the prefix: "<Ann> " takes 6 characters, leaving MAX_SHOWN - 6 for the text,
    // while the bubble shows MAX_SHOWN characters of the text itself.
    QCOMPARE(main->buffer()->at(0).label, ("<Ann> " + huge).left(toolkit::MAX_SHOWN));
    QCOMPARE(main->deckComp()->_bubble[0]->plainText(), huge.left(toolkit::MAX_SHOWN));
    QCOMPARE(main->titleTxt()->text(), huge.left(toolkit::MAX_SHOWN));

    // The buffer keeps the latest lines only, whether or not the panel is open.
    views::ChatModel lines;
    for (int i = 0; i < views::ChatModel::MAX_LINES + 5; ++i)
        lines.append({QString(), QString::number(i), QColor()});
    QCOMPARE(lines.length(), views::ChatModel::MAX_LINES);
    QCOMPARE(lines.at(0).label, QString("5"));
    QCOMPARE(lines.at(lines.length() - 1).label, QString::number(views::ChatModel::MAX_LINES + 4));
}

// Back from a profile, Back at first only restores the title; once the connection has failed the
// player can leave again instead of being held in a view that cannot connect.
void TestMainPlay::profileGuardEndsWhenTheServerIsUnreachable() {
    // The flag is static and has to be set before the new view opens, so the table made by init is
    // dropped first.
    _table.reset();
    Trelvan::VIEWING_PROFILE = true;
    _table = std::make_unique<Table>(_server);
    QVERIFY(_table->open(tablefixture::record(), false));
    views::Main* main = _table->main;
    QVERIFY(!shown(main->backBtn()));
    main->handleLeave();
    QCOMPARE(_table->navigator()->length(), 2);
    QCOMPARE(main->titleTxt()->text(), QString("Connecting"));

    // Calls the error handler directly, so the outcome does not depend on how long a real
    // connection takes to fail.
    main->connection()->handleTcpError(); // the attempt failed
    QVERIFY(!Trelvan::VIEWING_PROFILE);
    QVERIFY(shown(main->backBtn()));
    main->backBtn()->click();
    QTRY_COMPARE(_table->navigator()->length(), 1);
}

void TestMainPlay::invalidRecordMakesNoConnection() {
    _table.reset();
    // Reset after the first table is gone, so that the connection made by init is not counted in
    // the final check.
    _server.reset();
    _table = std::make_unique<Table>(_server);
    json::object record = tablefixture::record();
    // Nothing but AUTH differs from the fixture's usual record, so the refusal below is due to it
    // alone.
    record["AUTH"] = "0123456789abcdef0123456789abcde"; // 31 characters
    QVERIFY(_table->open(record, false));
    views::Main* main = _table->main;
    QVERIFY(main->state().isNull());
    QVERIFY(!main->connection()->timer().isActive());
    QVERIFY(shown(main->backBtn()));
    main->backBtn()->click(); // the player leaves with the back control
    QTRY_COMPARE(_table->navigator()->length(), 1);
    // Counted after the view has left, which covers its whole life.
    QCOMPARE(_server.acceptedListeners().size(), 0);
}

// The player drags an allowed card from the hand onto the table: "PLAY" goes out with the card.
void TestMainPlay::dragPlaysACard() {
    views::Main* main = _table->main;
    QVERIFY(_table->deliver(R"({"users":[{"id":"VK123","pos":0,"act":20,"hand":["7♠","Д♥","8♣"]},
        {"id":"FB1","pos":1,"ncards":3},{"id":"OK2","pos":2,"ncards":3}],"turn":{"event":"PLAY","args":["7♠","Д♥"]}})"));
    Deck* deck = main->deckComp();
    // Delivers the pending layout requests now; otherwise the cards could still move after their
    // positions are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // laid out
    Card* card = nullptr;
    // The hand can hold cards that are not visible, so both visibility and text are matched. With
    // no match the pointer stays null and the check below stops before it is used.
    for (Card* c : deck->hand(Deck::YOU))
        if (c->isVisible() && c->str() == "7♠") card = c;
    QVERIFY(card);
    // Both points are in viewport coordinates, the same ones the mouse events below use.
    const QPoint from = deck->mapFromScene(card->scenePos());
    const QPoint to = deck->mapFromScene(deck->middle()->sceneBoundingRect().center());
    QTest::mousePress(deck->viewport(), Qt::LeftButton, {}, from);
    // Moves in five steps as a real drag would, multiplying before dividing: a distance of 100
    // gives 20, 40, 60, 80 and 100, so the last move lands exactly on the target.
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(deck->viewport(), from + (to - from) * step / 5);
    QTest::mouseRelease(deck->viewport(), Qt::LeftButton, {}, to);
    QTRY_COMPARE(_table->commands(), QStringList{"PLAY 7♠"});
    QVERIFY(!Card::ALLOWED); // no second card before the server answers

    // The same move from the bids list.
    Card::ALLOWED = QStringList{"7♠", "Д♥"};
    // Playing the first card cleared the allowed list and the server has sent no new turn, which
    // is why it is filled by hand. The rows still follow the turn's args, so row 1 is Д♥.
    main->showBids();
    QListView* bids = main->bidsList();
    QTest::mouseClick(bids->viewport(), Qt::LeftButton, {},
                      bids->visualRect(main->args()->index(1)).center());
    QTRY_COMPARE(_table->commands(), (QStringList{"PLAY 7♠", "PLAY Д♥"}));
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestMainPlay)
#include "tst_mainplay.moc"
