// A player's recent games, and what they share with the comments about the player, against the
// stand-in website: the games' filter boxes, both lists' labels by the window's shape, how every
// kind of answer ends, ids that ask nothing, and the replay that a game opens. What only the
// comments do is in tst_comments.cpp.
#include "app/Trelvan.h"
#include "support/PlayerListFixture.h"
#include "support/ShellStage.h"
#include "toolkit/BusyIndicator.h"
#include "views/lists/Replay.h"
#include "views/lists/RowCollection.h"
#include "views/profile/Cards.h"
#include "views/profile/Comments.h"
#include "views/profile/FilterRow.h"
#include "website/documents/ReplayItem.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QToolButton>
#include <boost/json.hpp>

namespace json = boost::json;
using namespace playerlists;
using standin::WebReply;

Q_DECLARE_METATYPE(standin::WebReply)

namespace {

const QString CARDS_PATH = QStringLiteral("/cards-json.php");

// Recent games by their kind: misère, all-pass and ordinary games, bids that only look like a
// misère, and rows that are no game.
const QByteArray GAMES = R"({"data":[
    {"rid":0,"bid":["Мизер","Пас","Пас"]},
    {"rid":1,"bid":["Пас","Пас","Пас"]},
    {"rid":2,"bid":["6♠","Вист","Пас"]},
    {"rid":3,"bid":["мизер","Пас","Пас"]},
    {"rid":4,"bid":["Мизер ","Пас","Пас"]},
    {"rid":5,"bid":["Пас","Пас",null]},
    {"rid":6,"bid":["Пас","Пас"]},
    {"rid":7,"bid":["Пас","Пас","Пас","Пас"]},
    {"rid":8,"bid":"Мизер"},
    {"rid":9},
    7,
    "Мизер"]})";

} // namespace

class TestProfileLists : public QObject, protected PlayerListFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startSuite(); }
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void gameFilter_data();
    void gameFilter();
    void labelsByShape_data();
    void labelsByShape();
    void replies_data();
    void replies();
    void unusableIdAsksNothing_data();
    void unusableIdAsksNothing();
    void gameOpensItsReplay();
};

void TestProfileLists::gameFilter_data() {
    QTest::addColumn<bool>("pass");
    QTest::addColumn<bool>("misere");
    QTest::addColumn<bool>("usual");
    QTest::addColumn<QString>("shown");
    QTest::newRow("all checked") << true << true << true << "0 1 2 3 4 5";
    QTest::newRow("all-pass off") << false << true << true << "0 2 3 4 5";
    QTest::newRow("misère off") << true << false << true << "1 2 3 4 5";
    QTest::newRow("ordinary off") << true << true << false << "0 1";
    QTest::newRow("only misère") << false << true << false << "0";
    QTest::newRow("none checked") << false << false << false << "";
}

// Only a bid of exactly "Мизер" makes a misère game and three exact "Пас" an all-pass game; rows
// without three bids, or that are no object, are never shown. The boxes act on the loaded rows.
void TestProfileLists::gameFilter() {
    QFETCH(bool, pass);
    QFETCH(bool, misere);
    QFETCH(bool, usual);
    QFETCH(QString, shown);
    _stage.site.setDocument("/cards-json.php?id=VK1001", GAMES);
    auto* cards = open<views::Cards>(json::string("VK1001"));
    QVERIFY(cards);
    QTRY_VERIFY(!cards->busy()->isVisibleTo(cards));
    QCOMPARE(int(cards->rows().size()), 12);
    QCOMPARE(shownRows(cards), rowList("0 1 2 3 4 5"));
    QVERIFY(cards->pass()->isChecked() && cards->misere()->isChecked() && cards->usual()->isChecked());
    for (const auto& [box, checked] :
         {std::pair{cards->pass(), pass}, {cards->misere(), misere}, {cards->usual(), usual}})
        if (!checked) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCOMPARE(shownRows(cards), rowList(shown));
    // Checked again, the rows come back; no box ever asks the website again.
    for (QCheckBox* box : {cards->pass(), cards->misere(), cards->usual()})
        if (!box->isChecked()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCOMPARE(shownRows(cards), rowList("0 1 2 3 4 5"));
    QCOMPARE(_stage.site.requests(CARDS_PATH).size(), 1);
    QCOMPARE(cards->list()->model()->rowCount(), 6);
}

void TestProfileLists::labelsByShape_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<QString>("show");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QStringList>("comments");
    const QStringList shortCards{"Pas.", "mis.", "nrm."};
    const QStringList longCards{"passed", "misere", "normal"};
    const QStringList shortComments{"Good 2", "bad 2", "unr. 2"};
    const QStringList longComments{"Good 2", "bad 2", "unrated 2"};
    QTest::newRow("phone, portrait") << QSize(480, 800) << false << "" << shortCards << shortComments;
    QTest::newRow("phone, landscape") << QSize(800, 480) << false << "Show:" << longCards << longComments;
    QTest::newRow("phone, square") << QSize(600, 600) << false << "Show:" << longCards << longComments;
    QTest::newRow("tablet, portrait") << QSize(480, 800) << true << "Show:" << longCards << longComments;
}

// Short labels on a phone held upright, long ones otherwise; the comments' labels count every
// loaded comment of their kind.
void TestProfileLists::labelsByShape() {
    QFETCH(QSize, size);
    QFETCH(bool, tablet);
    QFETCH(QString, show);
    Trelvan::IS_TABLET = tablet;
    _stage.site.setDocument("/cards-json.php?id=VK1001", GAMES);
    _stage.site.setDocument("/com-json.php?id=VK1001", COMMENTS);
    _stage.window()->resize(size);
    const auto labels = [](const views::FilteredPlayerList* view) {
        return QStringList{view->group()->box(0)->text(), view->group()->box(1)->text(),
                           view->group()->box(2)->text()};
    };
    auto* cards = open<views::Cards>(json::string("VK1001"));
    QVERIFY(cards);
    QTRY_VERIFY(!cards->busy()->isVisibleTo(cards));
    QTEST(labels(cards), "cards");
    QCOMPARE(cards->group()->showLabel()->text(), show);
    QCOMPARE(cards->group()->showLabel()->isVisibleTo(cards), !show.isEmpty());
    QCOMPARE(cards->title(), QStringLiteral("Protocols"));
    cards->backButton()->click();

    auto* comments = open<views::Comments>(json::string("VK1001"));
    QVERIFY(comments);
    QTRY_VERIFY(!comments->busy()->isVisibleTo(comments));
    QTEST(labels(comments), "comments");
    QVERIFY(!comments->group()->showLabel()->isVisibleTo(comments));
    QCOMPARE(comments->title(), QStringLiteral("Comments"));
}

void TestProfileLists::replies_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<WebReply>("reply");
    QTest::addColumn<int>("rows"); // -1: the view pops itself
    for (const QString& path : {CARDS_PATH, COMMENTS_PATH}) {
        const QByteArray row = path == CARDS_PATH ? R"({"bid":["Пас","Пас","Пас"]})" : R"({"about":"x"})";
        const auto tag = [&path](const char* name) {
            return QByteArray(path == CARDS_PATH ? "games: " : "comments: ") + name;
        };
        QTest::newRow(tag("one row")) << path << WebReply{.body = "{\"data\":[" + row + "]}"} << 1;
        QTest::newRow(tag("empty data wins over aaData"))
            << path << WebReply{.body = "{\"data\":[],\"aaData\":[" + row + "]}"} << 0;
        QTest::newRow(tag("data a text, aaData"))
            << path << WebReply{.body = "{\"data\":\"x\",\"aaData\":[" + row + "," + row + "]}"} << 2;
        QTest::newRow(tag("empty object")) << path << WebReply{.body = "{}"} << 0;
        QTest::newRow(tag("empty aaData")) << path << WebReply{.body = R"({"aaData":[]})"} << 0;
        QTest::newRow(tag("not JSON"))
            << path << WebReply{.body = "<html>", .contentType = "text/html"} << -1;
        QTest::newRow(tag("JSON null")) << path << WebReply{.body = "null"} << -1;
        QTest::newRow(tag("a null row")) << path << WebReply{.body = "{\"data\":[" + row + ",null]}"} << -1;
        QTest::newRow(tag("HTTP error")) << path << WebReply{.status = 404, .body = "{\"data\":[]}"} << -1;
    }
}

void TestProfileLists::replies() {
    QFETCH(QString, path);
    QFETCH(WebReply, reply);
    QFETCH(int, rows);
    _stage.site.queueReply(path, reply);
    views::FilteredPlayerList* view = nullptr;
    if (path == CARDS_PATH)
        view = open<views::Cards>(json::string("VK1001"));
    else
        view = open<views::Comments>(json::string("VK1001"));
    QVERIFY(view);
    QTRY_COMPARE(_stage.site.requests(path).size(), 1);
    if (rows < 0) {
        QTRY_VERIFY(_stage.navigator()->activeView() != view);
        QCOMPARE(_stage.navigator()->length(), 1);
        return;
    }
    QTRY_VERIFY(!view->busy()->isVisibleTo(view));
    QCOMPARE(view->collection()->rowCount(), rows);
    QCOMPARE(_stage.navigator()->activeView(), view);
}

void TestProfileLists::unusableIdAsksNothing_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("asked");
    QTest::newRow("3 characters") << R"("VK1")" << true;
    QTest::newRow("2 characters") << R"("VK")" << false;
    QTest::newRow("empty") << R"("")" << false;
    QTest::newRow("a number") << "1001" << false;
    QTest::newRow("an object") << R"({"id":"VK1001"})" << false;
}

void TestProfileLists::unusableIdAsksNothing() {
    QFETCH(QString, data);
    QFETCH(bool, asked);
    const json::value value = json::parse(data.toStdString());
    // Answers that pop nothing, so that the comments stay over the games.
    _stage.site.setDocument("/cards-json.php?id=VK1", "{}");
    _stage.site.setDocument("/com-json.php?id=VK1", "{}");
    // A request that went out has reached the website by the time it has ended.
    auto* cards = open<views::Cards>(value);
    QVERIFY(cards);
    QTRY_VERIFY(!cards->isLoading());
    auto* comments = open<views::Comments>(value);
    QVERIFY(comments);
    QTRY_VERIFY(!comments->isLoading());
    QCOMPARE(_stage.site.requests(COMMENTS_PATH).size(), asked ? 1 : 0);
    QCOMPARE(_stage.site.requests(CARDS_PATH).size(), asked ? 1 : 0);
    if (!asked) {
        QVERIFY(comments->busy()->isVisibleTo(comments));
        QCOMPARE(comments->collection()->rowCount(), 0);
        QCOMPARE(comments->good()->text(), QStringLiteral("Good 0"));
    }
}

// A tap opens the replay with the row object as the website sent it; back, the list loads again.
void TestProfileLists::gameOpensItsReplay() {
    QVERIFY(_stage.site.loadFixtureDocuments());
    auto* cards = open<views::Cards>(json::string("VK1001"));
    QVERIFY(cards);
    QTRY_VERIFY(cards->collection()->rowCount() > 2);
    // The player hides the all-pass games; the box stays so across the replay.
    cards->pass()->click();
    const int shown = cards->collection()->rowCount();
    QVERIFY(std::size_t(shown) < cards->rows().size());
    shell::tap(cards->list(), 1);
    QTRY_VERIFY(_stage.active<views::Replay>());
    auto* replay = _stage.active<views::Replay>();
    QVERIFY(website::gameKind(replay->data()) != website::GameKind::AllPass);
    QVERIFY(replay->item().steps() == 10);
    _stage.navigator()->popView(toolkit::Transition::None);
    QTRY_VERIFY(_stage.active<views::Cards>());
    cards = _stage.active<views::Cards>();
    QTRY_COMPARE(_stage.site.requests(CARDS_PATH).size(), 2);
    QVERIFY(!cards->pass()->isChecked());
    QVERIFY(cards->misere()->isChecked() && cards->usual()->isChecked());
    QTRY_COMPARE(cards->collection()->rowCount(), shown);
}

QTEST_MAIN(TestProfileLists)
#include "tst_profilelists.moc"
