// A player's recent games and the comments about the player, against the stand-in website: what
// each list shows of its document, the filter boxes and their labels, how every kind of answer
// ends, the comments' cookie, and what a tap on a row opens; and the comments' reader.
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/ShellStage.h"
#include "support/SignInStage.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Js.h"
#include "toolkit/TextBundle.h"
#include "views/lists/Replay.h"
#include "views/profile/Cards.h"
#include "views/profile/Comments.h"
#include "views/profile/FilterRow.h"
#include "views/profile/Profile.h"
#include "website/Request.h"
#include "website/documents/Comments.h"
#include "website/documents/ReplayItem.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <boost/json.hpp>

namespace json = boost::json;
using standin::WebReply;
using website::Face;
using website::Rating;

Q_DECLARE_METATYPE(standin::WebReply)
Q_DECLARE_METATYPE(website::Rating)
Q_DECLARE_METATYPE(website::Face)

namespace {

const QString CARDS_PATH = QStringLiteral("/cards-json.php");
const QString COMMENTS_PATH = QStringLiteral("/com-json.php");
const std::string DIGEST = "0123456789abcdef0123456789abcdef";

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

// Comments of every rating, loosely compared, with both genders.
const QByteArray COMMENTS = R"({"data":[
    {"day":"d0","about":"good","nice":true,"author":"VK1","female":true},
    {"day":"d1","about":"one","nice":1,"author":"VK2","female":0},
    {"day":"d2","about":"bad","nice":false,"author":"VK3","female":"0"},
    {"day":"d3","about":"empty text","nice":"","author":"VK4"},
    {"day":"d4","about":"unrated","nice":null,"author":"VK5","female":false},
    {"day":"d5","about":"absent","author":"VK6","female":1},
    {"day":"d6","about":"unmatched","nice":"yes","author":"VK7"},
    {"day":"d7","about":"two","nice":2,"author":"VK8"}]})";

// The rows that a list shows now, in order, by their numbers: a game's "rid", a comment's "day"
// after its "d".
QList<int> shownRows(const views::FilteredPlayerList* view) {
    QList<int> rows;
    const views::RowCollection* shown = view->collection();
    for (int position = 0; position < shown->rowCount(); ++position) {
        const json::value& row = shown->row(position);
        const json::value& rid = js::get(row, "rid");
        rows << (rid.is_null() ? js::string(js::get(row, "day")).mid(1).toInt() : js::toInt32(rid));
    }
    return rows;
}

QList<int> rowList(const QString& text) {
    QList<int> rows;
    for (const QString& n : text.split(u' ', Qt::SkipEmptyParts))
        rows << n.toInt();
    return rows;
}

} // namespace

class TestProfileLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void gameFilter_data();
    void gameFilter();
    void labelsByShape_data();
    void labelsByShape();
    void replies_data();
    void replies();
    void unusableIdAsksNothing_data();
    void unusableIdAsksNothing();
    void gameOpensItsReplay();

    void unescape_data();
    void unescape();
    void commentItems_data();
    void commentItems();
    void ratingsCountsAndBoxes_data();
    void ratingsCountsAndBoxes();
    void countsKeepTheWindowSize_data();
    void countsKeepTheWindowSize();
    void cookie_data();
    void cookie();
    void authorTap_data();
    void authorTap();

private:
    template <class V> V* open(const json::value& data);

    signin::Stage _stage;
};

void TestProfileLists::initTestCase() {
    QVERIFY(_stage.start());
}

void TestProfileLists::init() {
    _stage.reset();
    Trelvan::IS_TABLET = false;
}

void TestProfileLists::cleanup() {
    _stage.close();
    Trelvan::IS_TABLET = false;
}

template <class V> V* TestProfileLists::open(const json::value& data) {
    _stage.navigator()->pushView<V>(data, toolkit::Transition::None);
    return QTest::qWaitFor([this] { return _stage.active<V>() != nullptr; }) ? _stage.active<V>() : nullptr;
}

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

void TestProfileLists::unescape_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("markup") << "&lt;b&gt;bold&lt;/b&gt;"
                            << "<b>bold</b>";
    QTest::newRow("every occurrence") << "&lt;&lt;&gt;&gt; &quot;a&quot; &quot;b&quot;"
                                      << "<<>> \"a\" \"b\"";
    QTest::newRow("upper case stays") << "&LT;&GT;&QUOT;"
                                      << "&LT;&GT;&QUOT;";
    QTest::newRow("ampersand stays") << "Tom &amp; Jerry &amp;lt;"
                                     << "Tom &amp; Jerry &amp;lt;";
    QTest::newRow("numeric references stay") << "&#60;&#x3C;"
                                             << "&#60;&#x3C;";
    QTest::newRow("plain") << "Спасибо за игру"
                           << "Спасибо за игру";
}

void TestProfileLists::unescape() {
    QFETCH(QString, text);
    QTEST(website::unescapeComment(text), "shown");
}

void TestProfileLists::commentItems_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("about");
    QTest::addColumn<Rating>("rating");
    QTest::addColumn<Face>("face");
    QTest::newRow("good, female") << R"({"about":"a","nice":true,"female":true})"
                                  << "a" << Rating::Good << Face::FemaleHappy;
    QTest::newRow("1 is good") << R"({"about":"a","nice":1,"female":1})"
                               << "a" << Rating::Good << Face::FemaleHappy;
    QTest::newRow("\"1\" is good") << R"({"about":"a","nice":"1"})"
                                   << "a" << Rating::Good << Face::MaleHappy;
    QTest::newRow("bad, male") << R"({"about":"a","nice":false,"female":false})"
                               << "a" << Rating::Bad << Face::MaleSad;
    QTest::newRow("0 is bad") << R"({"about":"a","nice":0,"female":0})"
                              << "a" << Rating::Bad << Face::MaleSad;
    QTest::newRow("empty text is bad") << R"({"about":"a","nice":"","female":"0"})"
                                       << "a" << Rating::Bad << Face::FemaleSad;
    QTest::newRow("null is unrated") << R"({"about":"a","nice":null,"female":null})"
                                     << "a" << Rating::Unrated << Face::MaleHappy;
    QTest::newRow("absent is unrated") << R"({"about":"a","female":"yes"})"
                                       << "a" << Rating::Unrated << Face::FemaleHappy;
    QTest::newRow("another text") << R"({"about":"a","nice":"yes"})"
                                  << "a" << Rating::Unmatched << Face::MaleSad;
    QTest::newRow("another number") << R"({"about":"a","nice":2,"female":true})"
                                    << "a" << Rating::Unmatched << Face::FemaleSad;
    QTest::newRow("about absent") << R"({"nice":true})"
                                  << "undefined" << Rating::Good << Face::MaleHappy;
    QTest::newRow("about null") << R"({"about":null})"
                                << "null" << Rating::Unrated << Face::MaleHappy;
    QTest::newRow("about a number") << R"({"about":12.5})"
                                    << "12.5" << Rating::Unrated << Face::MaleHappy;
    QTest::newRow("row a text") << R"("x")"
                                << "undefined" << Rating::Unrated << Face::MaleHappy;
}

void TestProfileLists::commentItems() {
    QFETCH(QString, row);
    const website::Comment comment = website::readComment(json::parse(row.toStdString()));
    QTEST(comment.about, "about");
    QTEST(comment.rating, "rating");
    QTEST(comment.face, "face");
}

void TestProfileLists::ratingsCountsAndBoxes_data() {
    QTest::addColumn<bool>("good");
    QTest::addColumn<bool>("bad");
    QTest::addColumn<bool>("without");
    QTest::addColumn<QString>("shown");
    QTest::newRow("all checked") << true << true << true << "0 1 2 3 4 5";
    QTest::newRow("good off") << false << true << true << "2 3 4 5";
    QTest::newRow("bad off") << true << false << true << "0 1 4 5";
    QTest::newRow("unrated off") << true << true << false << "0 1 2 3";
    QTest::newRow("none checked") << false << false << false << "";
}

// The boxes show and hide comments by rating; an unmatched rating is never shown; the counts take
// every loaded comment, whatever the boxes show.
void TestProfileLists::ratingsCountsAndBoxes() {
    QFETCH(bool, good);
    QFETCH(bool, bad);
    QFETCH(bool, without);
    QFETCH(QString, shown);
    _stage.window()->resize(800, 480);
    _stage.site.setDocument("/com-json.php?id=VK1001", COMMENTS);
    auto* comments = open<views::Comments>(json::string("VK1001"));
    QVERIFY(comments);
    QTRY_VERIFY(!comments->busy()->isVisibleTo(comments));
    QCOMPARE(int(comments->rows().size()), 8);
    for (const auto& [box, checked] :
         {std::pair{comments->good(), good}, {comments->bad(), bad}, {comments->without(), without}})
        if (!checked) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCOMPARE(shownRows(comments), rowList(shown));
    QCOMPARE(comments->good()->text(), QStringLiteral("Good 2"));
    QCOMPARE(comments->bad()->text(), QStringLiteral("bad 2"));
    QCOMPARE(comments->without()->text(), QStringLiteral("unrated 2"));
    QCOMPARE(_stage.site.requests(COMMENTS_PATH).size(), 1);
}

void TestProfileLists::countsKeepTheWindowSize_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("counts"); // good, bad, unrated
    for (const char* locale : {"ru_RU", "en_US", "de_DE"})
        for (const QSize size : {QSize(360, 640), QSize(640, 360)})
            for (const QList<int>& counts : {QList<int>{20, 0, 0}, {1200, 1000, 600}, {20000, 20000, 20000}})
                QTest::addRow("%s, %dx%d, %d/%d/%d", locale, size.width(), size.height(), counts[0],
                              counts[1], counts[2])
                    << locale << size << counts;
}

// However many comments of each kind the website sends, the filter row keeps to the window's
// width: the window keeps its size, on the comments and on every view after them, and the three
// boxes show their whole labels inside the row.
void TestProfileLists::countsKeepTheWindowSize() {
    QFETCH(QString, locale);
    QFETCH(QSize, size);
    QFETCH(QList<int>, counts);
    toolkit::TextBundle::instance().setLocaleChain(localeChainFor(locale));
    const QByteArray rows[]{R"({"nice":true},)", R"({"nice":false},)", "{},"};
    QByteArray body = R"({"data":[)";
    for (int kind = 0; kind < 3; ++kind)
        body += rows[kind].repeated(counts[kind]);
    body.chop(1);
    body += "]}";
    _stage.site.setDocument("/com-json.php?id=VK1001", body);
    QWidget* window = _stage.window();
    window->resize(size);
    auto* comments = open<views::Comments>(json::string("VK1001"));
    QVERIFY(comments);
    QTRY_VERIFY(!comments->busy()->isVisibleTo(comments));
    QCOMPARE(comments->good()->text().section(u' ', -1).toInt(), counts[0]);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(window->size(), size);
    views::FilterRow* row = comments->group();
    QCOMPARE(row->width(), size.width());
    for (QCheckBox* box : {comments->good(), comments->bad(), comments->without()}) {
        QVERIFY(row->rect().contains(QRect(box->mapTo(row, QPoint()), box->size())));
        QVERIFY(box->width() >= box->sizeHint().width());
    }
    _stage.navigator()->popView(toolkit::Transition::None);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(window->size(), size);
}

void TestProfileLists::cookie_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("auth");
    QTest::addColumn<QByteArray>("cookie"); // empty: no header of the client's own
    const QString digest = QString::fromStdString(DIGEST);
    QTest::newRow("signed in") << "VK1001" << digest << ("trel_id=VK1001; trel_auth=" + digest).toLatin1();
    QTest::newRow("nobody signed in") << QString() << QString() << QByteArray();
    QTest::newRow("no digest") << "VK1001" << QString() << QByteArray();
    QTest::newRow("no id") << QString() << digest << QByteArray();
    QTest::newRow("id of 2") << "VK" << digest << QByteArray();
    QTest::newRow("semicolon in the id") << "VK1; admin=1" << digest << QByteArray();
    QTest::newRow("comma in the id") << "VK1,2" << digest << QByteArray();
    QTest::newRow("line break in the id") << "VK1\r\nX-Evil: 1" << digest << QByteArray();
    QTest::newRow("non-ASCII id") << "VKЁ1" << digest << QByteArray();
    QTest::newRow("digest of 31") << "VK1001" << digest.left(31) << QByteArray();
    QTest::newRow("digest not hexadecimal") << "VK1001" << QString(32, u';') << QByteArray();
}

// The signed-in player's id and digest are the request's only cookies, and only when they are fit
// for the header; otherwise the request carries no cookie of the client's own.
void TestProfileLists::cookie() {
    QFETCH(QString, id);
    QFETCH(QString, auth);
    QFETCH(QByteArray, cookie);
    Trelvan::ID = id;
    Trelvan::AUTH = auth;
    // A cookie the shared store holds for the website stays out of a request with the client's own.
    QNetworkCookie stored("stored", "1");
    stored.setDomain(QStringLiteral("127.0.0.1"));
    stored.setPath(QStringLiteral("/"));
    website::network().cookieJar()->insertCookie(stored);
    QVERIFY(open<views::Comments>(json::string("VK1001")));
    QTRY_COMPARE(_stage.site.requests(COMMENTS_PATH).size(), 1);
    const QByteArray sent = _stage.site.requests(COMMENTS_PATH).first().header("Cookie");
    if (cookie.isEmpty())
        QVERIFY(!sent.contains("trel_"));
    else
        QCOMPARE(sent, cookie);
    website::network().cookieJar()->deleteCookie(stored);
}

void TestProfileLists::authorTap_data() {
    QTest::addColumn<QString>("author");
    QTest::addColumn<bool>("opens");
    QTest::newRow("an id") << R"("DE2202")" << true;
    QTest::newRow("empty") << R"("")" << false;
    QTest::newRow("null") << "null" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("false") << "false" << false;
}

void TestProfileLists::authorTap() {
    QFETCH(QString, author);
    QFETCH(bool, opens);
    _stage.site.setDocument("/com-json.php?id=VK1001",
                            "{\"data\":[{\"day\":\"d\",\"about\":\"a\",\"author\":" + author.toUtf8() +
                                "}]}");
    auto* comments = open<views::Comments>(json::string("VK1001"));
    QVERIFY(comments);
    QTRY_COMPARE(comments->collection()->rowCount(), 1);
    // The row's tap is handled, and the profile pushed, before the click returns.
    QSignalSpy tapped(comments->list(), &QListView::clicked);
    shell::tap(comments->list(), 0);
    QCOMPARE(tapped.count(), 1);
    auto* profile = _stage.active<views::Profile>();
    QCOMPARE(profile != nullptr, opens);
    if (!opens) return;
    QCOMPARE(profile->data(), json::parse(author.toStdString()));
    // Back from the writer's profile, the comments load again.
    profile->backButton()->click();
    QTRY_VERIFY(_stage.active<views::Comments>());
    QTRY_COMPARE(_stage.site.requests(COMMENTS_PATH).size(), 2);
}

QTEST_MAIN(TestProfileLists)
#include "tst_profilelists.moc"
