// A player's profile against the stand-in website: what it takes as its data, what it shows of a
// player (money, colours, city, plain text), how each kind of answer of the one-player document
// ends, the addresses it opens with awkward ids and cities, its avatar and tabs; the reader of the
// player objects; and the way from a seat at the stand-in game's table through the profile, the
// recent games, a replay and the comments to a comment writer's profile.
#include "app/Trelvan.h"
#include "app/Util.h"
#include "renderers/IconRow.h"
#include "renderers/ItemRoles.h"
#include "support/ShellStage.h"
#include "support/SignInStage.h"
#include "support/TextRows.h"
#include "table/Deck.h"
#include "table/User.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Device.h"
#include "toolkit/Js.h"
#include "views/game/Main.h"
#include "views/lists/Replay.h"
#include "views/lists/RowCollection.h"
#include "views/profile/Cards.h"
#include "views/profile/Comments.h"
#include "views/profile/Profile.h"
#include "views/profile/ProfileTabs.h"
#include "views/signin/Avatar.h"
#include "views/signin/AvatarImage.h"
#include "views/signin/DE.h"
#include "website/documents/PlayerRow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <boost/json.hpp>

namespace json = boost::json;
using signin::shown;
using standin::WebReply;

Q_DECLARE_METATYPE(standin::WebReply)

namespace {

const QString USER_PATH = QStringLiteral("/top-json.php");
const char* const ANNA = R"({"id":"VK1001","name":"Анна","city":"Сочи","money":1520,"female":true,
                             "avatar":"anna.png"})";

QColor textColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

void tap(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

class TestProfile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { _stage.close(); }

    void readPlayer_data();
    void readPlayer();
    void entryData_data();
    void entryData();
    void playerLook_data();
    void playerLook();
    void replies_data();
    void replies();
    void idTravelsAsOneValue_data();
    void idTravelsAsOneValue();
    void linksEncodeTheirValue_data();
    void linksEncodeTheirValue();
    void avatarAndTabs();
    void layoutFollowsTheShape();
    void headerTextsKeepTheirLines_data();
    void headerTextsKeepTheirLines();
    void seatToProfileToReplayToCommentsToAuthor();

private:
    views::Profile* open(const json::value& data);
    // The profile's content as a player sees it: "shown" (with an id), "loading", or "popped".
    QString outcome(views::Profile* profile) const;

    signin::Stage _stage;
};

void TestProfile::initTestCase() {
    QVERIFY(_stage.start());
    QVERIFY(_stage.site.loadFixtureDocuments());
}

void TestProfile::init() {
    _stage.reset();
    toolkit::Device::instance().setPlatform(QStringLiteral("DESKTOP"));
    Trelvan::IS_TABLET = false;
}

views::Profile* TestProfile::open(const json::value& data) {
    _stage.navigator()->pushView<views::Profile>(data, toolkit::Transition::None);
    return QTest::qWaitFor([this] { return _stage.active<views::Profile>() != nullptr; })
               ? _stage.active<views::Profile>()
               : nullptr;
}

QString TestProfile::outcome(views::Profile* profile) const {
    if (!profile || _stage.active<views::Profile>() != profile) return QStringLiteral("popped");
    const bool shown = !profile->busy()->isVisibleTo(profile) && profile->stats()->isEnabled();
    return shown ? QStringLiteral("shown") : QStringLiteral("loading");
}

void TestProfile::readPlayer_data() {
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("money");
    QTest::addColumn<bool>("female");
    QTest::newRow("top-list row") << ANNA << "VK1001" << 1520 << true;
    QTest::newRow("money negative") << R"({"id":"DE5","money":-20})"
                                    << "DE5" << -20 << false;
    QTest::newRow("money a text") << R"({"id":"DE5","money":"150"})"
                                  << "DE5" << 0 << false;
    QTest::newRow("money a fraction") << R"({"id":"DE5","money":12.5})"
                                      << "DE5" << 0 << false;
    QTest::newRow("money whole in a fraction's form") << R"({"id":"DE5","money":1.5e2})"
                                                      << "DE5" << 150 << false;
    QTest::newRow("money beyond 32 bits") << R"({"id":"DE5","money":3000000000})"
                                          << "DE5" << 0 << false;
    QTest::newRow("female a text") << R"({"id":"DE5","female":"true"})"
                                   << "DE5" << 0 << false;
    QTest::newRow("female 1") << R"({"id":"DE5","female":1})"
                              << "DE5" << 0 << false;
    QTest::newRow("id a number") << R"({"id":5,"money":7})" << QString() << 7 << false;
    QTest::newRow("not an object") << R"("VK1001")" << QString() << 0 << false;
}

void TestProfile::readPlayer() {
    QFETCH(QString, player);
    QFETCH(QString, id);
    const website::PlayerInfo info = website::readPlayer(json::parse(player.toStdString()));
    QCOMPARE(info.id, id);
    QCOMPARE(info.id.isNull(), id.isNull());
    QTEST(int(info.money), "money");
    QTEST(info.female, "female");
}

void TestProfile::entryData_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QString>("state");
    QTest::newRow("id of 4") << R"("VK10")" << true << "loading";
    QTest::newRow("id of 2") << R"("VK")" << false << "loading";
    QTest::newRow("empty text") << R"("")" << false << "loading";
    QTest::newRow("whole object") << ANNA << false << "shown";
    QTest::newRow("object without id") << R"({"name":"Анна"})" << false << "loading";
    QTest::newRow("nothing") << "null" << false << "loading";
}

// An id of 3 or more characters is looked up (the profile then holds {"id"} while it waits); a
// shorter one is no player; an object is shown at once when it has an id.
void TestProfile::entryData() {
    QFETCH(QString, data);
    QFETCH(bool, requested);
    const json::value value = json::parse(data.toStdString());
    // A queued reply lasts until a request takes it: only the case that asks queues one.
    if (requested) _stage.site.queueReply(USER_PATH, WebReply{.silent = true});
    views::Profile* profile = open(value);
    QVERIFY(profile);
    if (requested) {
        QTRY_COMPARE(_stage.site.requests(USER_PATH).size(), 1);
    } else {
        // Activated, the profile had its one chance to ask, and its request is not running:
        // nothing went out, nothing will.
        QVERIFY(profile->isActive());
        QVERIFY(!profile->isLoading());
    }
    QCOMPARE(_stage.site.requests(USER_PATH).size(), requested ? 1 : 0);
    QTEST(outcome(profile), "state");
    if (requested) {
        QCOMPARE(_stage.site.requests(USER_PATH).first().rawQuery, QStringLiteral("&id=VK10"));
        QCOMPARE(json::serialize(profile->player()), std::string(R"({"id":"VK10"})"));
    }
    if (outcome(profile) == u"loading") {
        QCOMPARE(profile->title(), QStringLiteral("Loading..."));
        QVERIFY(profile->busy()->isVisibleTo(profile));
        QCOMPARE(profile->avatar()->drawing(), signin::MALE);
        QVERIFY(profile->first()->text().isEmpty() && profile->money()->text().isEmpty());
    } else {
        QCOMPARE(profile->title(), QStringLiteral("Анна"));
        // The profile adds the full-size picture to the player it shows.
        QVERIFY(views::AvatarImage::zoomSource(js::get(profile->player(), "zoom")));
    }
    QCOMPARE(profile->tabs()->rowCount(), 9);
}

void TestProfile::playerLook_data() {
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QColor>("moneyColour"); // invalid: the view's text colour
    QTest::addColumn<QColor>("nameColour");
    QTest::addColumn<QString>("city");
    const QColor none;
    QTest::newRow("money 150, VK") << R"({"id":"VK1","name":"A","money":150,"city":"Сочи"})"
                                   << "150$" << QColor(0x008000) << QColor(0x336699) << "Сочи";
    QTest::newRow("money -20, OK") << R"({"id":"OK1","name":"A","money":-20,"city":"Ob"})"
                                   << "-20$" << QColor(0xFF0000) << QColor(0xBB6600) << "Ob";
    QTest::newRow("money 0, DE") << R"({"id":"DE1","name":"A","money":0})"
                                 << "" << none << QColor(0x333333) << "";
    QTest::newRow("money a text") << R"({"id":"GC1","money":"150"})"
                                  << "" << none << QColor(0x660000) << "";
    QTest::newRow("money 12.5") << R"({"id":"GG1","money":12.5})"
                                << "" << none << QColor(0x990000) << "";
    QTest::newRow("no money, unknown network") << R"({"id":"XX1","name":"A","city":"B"})"
                                               << "" << none << none << "";
    QTest::newRow("city a number") << R"({"id":"MR1","city":77})"
                                   << "" << none << QColor(0x006600) << "";
    // Markup from the website is shown as the characters it is made of.
    QTest::newRow("markup") << R"({"id":"FB1","name":"<b>Dana</b> & co","city":"<i>Wien</i> &amp;"})"
                            << "" << none << QColor(0x000099) << "<i>Wien</i> &amp;";
}

void TestProfile::playerLook() {
    QFETCH(QString, player);
    QFETCH(QColor, moneyColour);
    QFETCH(QColor, nameColour);
    QFETCH(QString, city);
    const json::value data = json::parse(player.toStdString());
    views::Profile* profile = open(data);
    QVERIFY(profile);
    const QColor plain = profile->palette().color(QPalette::WindowText);
    QCOMPARE(outcome(profile), QStringLiteral("shown"));
    QTEST(profile->money()->text(), "money");
    if (moneyColour.isValid()) QCOMPARE(textColour(profile->money()), moneyColour);
    QVERIFY(profile->money()->font().bold());
    QCOMPARE(textColour(profile->first()), nameColour.isValid() ? nameColour : plain);
    QVERIFY(profile->first()->font().underline());
    const QString name = js::string(js::get(data, "name"));
    QCOMPARE(profile->first()->text(), name);
    QCOMPARE(profile->title(), name);
    QCOMPARE(profile->city()->text(), city);
    QCOMPARE(profile->city()->font().underline(), !city.isEmpty());
    if (!city.isEmpty()) QCOMPARE(textColour(profile->city()), QColor(0x0000FF));
    for (const QLabel* label : {profile->first(), profile->money(), profile->city()})
        QCOMPARE(label->textFormat(), Qt::PlainText);

    // A city of fewer than two characters does nothing on a tap; a name always opens the page.
    tap(profile->city());
    QCOMPARE(_stage.opened.size(), city.isEmpty() ? 0 : 1);
    tap(profile->first());
    QCOMPARE(_stage.opened.size(), city.isEmpty() ? 1 : 2);
}

void TestProfile::replies_data() {
    QTest::addColumn<WebReply>("reply");
    QTest::addColumn<QString>("state");
    const QByteArray row = R"({"id":"VK1001","name":"Анна"})";
    QTest::newRow("one row") << WebReply{.body = "{\"data\":[" + row + "]}"} << "shown";
    QTest::newRow("no row") << WebReply{.body = R"({"data":[]})"} << "loading";
    QTest::newRow("empty data, a row under aaData")
        << WebReply{.body = "{\"data\":[],\"aaData\":[" + row + "]}"} << "loading";
    QTest::newRow("data null, a row under aaData")
        << WebReply{.body = "{\"data\":null,\"aaData\":[" + row + "]}"} << "shown";
    QTest::newRow("two rows") << WebReply{.body = "{\"data\":[" + row + "," + row + "]}"} << "loading";
    QTest::newRow("no envelope") << WebReply{.body = "{}"} << "loading";
    QTest::newRow("a row without an id")
        << WebReply{.body = R"({"data":[{"id":7,"name":"X"}]})"} << "loading";
    QTest::newRow("not JSON") << WebReply{.body = "<html>busy</html>", .contentType = "text/html"}
                              << "popped";
    QTest::newRow("JSON null") << WebReply{.body = "null"} << "popped";
    QTest::newRow("a null row") << WebReply{.body = R"({"data":[null]})"} << "popped";
    QTest::newRow("HTTP error") << WebReply{.status = 500, .body = "{\"data\":[" + row + "]}"} << "popped";
}

void TestProfile::replies() {
    QFETCH(WebReply, reply);
    QFETCH(QString, state);
    _stage.site.queueReply(USER_PATH, reply);
    const QPointer<views::Profile> profile = open(json::string("VK1001"));
    QVERIFY(profile);
    QTRY_COMPARE(_stage.site.requests(USER_PATH).size(), 1);
    QTRY_COMPARE(outcome(profile), state);
    // "loading" holds before the reply arrives too: wait until the row has been read.
    if (QTest::currentDataTag() == QByteArray("a row without an id"))
        QTRY_COMPARE(js::string(js::get(profile->player(), "name")), QStringLiteral("X"));
    // The state holds once nothing more can come: the request has ended, or the popped profile is
    // gone with it.
    if (state == u"popped") {
        QTRY_VERIFY(!profile);
        QVERIFY(!_stage.active<views::Profile>());
        return;
    }
    QTRY_VERIFY(!profile->isLoading());
    QCOMPARE(outcome(profile), state);
    if (state == u"shown") QCOMPARE(profile->title(), QStringLiteral("Анна"));
}

void TestProfile::idTravelsAsOneValue_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("rawQuery");
    QTest::newRow("letters and digits") << "VK1001"
                                        << "&id=VK1001";
    QTest::newRow("ampersand") << "A&B"
                               << "&id=A%26B";
    QTest::newRow("hash, non-ASCII") << "Х#1"
                                     << "&id=%D0%A5%231";
    QTest::newRow("plus and blank") << "DE+1 2"
                                    << "&id=DE%2B1%202";
}

void TestProfile::idTravelsAsOneValue() {
    QFETCH(QString, id);
    _stage.site.queueReply(USER_PATH, WebReply{.body = R"({"data":[]})"});
    QVERIFY(open(json::string(id.toStdString())));
    QTRY_COMPARE(_stage.site.requests(USER_PATH).size(), 1);
    const standin::WebRequest request = _stage.site.requests(USER_PATH).first();
    QTEST(request.rawQuery, "rawQuery");
    QCOMPARE(request.query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded), id);
}

void TestProfile::linksEncodeTheirValue_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("ampersand") << "A&B" << QByteArray("A%26B");
    QTest::newRow("hash, non-ASCII") << "Х#1" << QByteArray("%D0%A5%231");
    QTest::newRow("plus") << "1+1" << QByteArray("1%2B1");
    QTest::newRow("blank, slash, question mark")
        << "St. Pölten / ?" << QByteArray("St.%20P%C3%B6lten%20%2F%20%3F");
}

// The player's page gets the id and the map search the city, each as one value: "&", "#", "+" or
// "?" can neither end it nor start another.
void TestProfile::linksEncodeTheirValue() {
    QFETCH(QString, value);
    QFETCH(QByteArray, encoded);
    json::object player{{"id", value.toStdString()}, {"city", value.toStdString()}};
    views::Profile* profile = open(player);
    QVERIFY(profile);
    tap(profile->first());
    tap(profile->city());
    toolkit::Device::instance().setPlatform(QStringLiteral("AND 11,1,0"));
    tap(profile->city());
    QCOMPARE(_stage.opened.size(), 3);
    QCOMPARE(_stage.opened[0].toEncoded(), (Util::MAIN_SITE() + u'/').toUtf8() + encoded);
    QCOMPARE(_stage.opened[1].toEncoded(), views::Profile::GMAPS().toUtf8() + encoded);
    QCOMPARE(_stage.opened[2].toEncoded(), QByteArray("geo:0,0?q=") + encoded);
    QCOMPARE(QUrlQuery(_stage.opened[2]).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), value);
}

// The picture opens the full-size avatar with what the profile holds; the tabs wait for the player,
// then open their registered views with the player's id, and a tab without a view does nothing.
void TestProfile::avatarAndTabs() {
    _stage.site.queueReply(USER_PATH, WebReply{.silent = true});
    views::Profile* profile = open(json::string("VK1001"));
    QVERIFY(profile);
    shell::tap(profile->stats(), 7);
    tap(profile->first());
    QCOMPARE(_stage.navigator()->length(), 2);
    QVERIFY(_stage.opened.isEmpty());
    tap(profile->avatarBox());
    auto* avatar = _stage.active<views::Avatar>();
    QVERIFY(avatar);
    QCOMPARE(avatar->title(), QString());
    QVERIFY(avatar->image()->drawing().isEmpty() && avatar->image()->image().isNull());
    avatar->backButton()->click();

    profile = open(json::parse(ANNA));
    tap(profile->avatarBox());
    avatar = _stage.active<views::Avatar>();
    QVERIFY(avatar);
    QCOMPARE(avatar->title(), QStringLiteral("Анна"));
    QTRY_VERIFY(!avatar->image()->image().isNull());
    avatar->backButton()->click();
    QTRY_VERIFY(_stage.active<views::Profile>());
    profile = _stage.active<views::Profile>();

    const toolkit::ViewFactory matches = views::ProfileTabs::factory(views::ProfileTabs::Tab::Matches);
    views::ProfileTabs::setFactory(views::ProfileTabs::Tab::Matches, {});
    shell::tap(profile->stats(), 0);
    views::ProfileTabs::setFactory(views::ProfileTabs::Tab::Matches, matches);
    QCOMPARE(_stage.active<views::Profile>(), profile);
    // A registered chart opens with the player's id.
    shell::tap(profile->stats(), 0);
    QTRY_VERIFY(!_stage.active<views::Profile>());
    QCOMPARE(_stage.navigator()->activeView()->data(), json::value("VK1001"));
    _stage.navigator()->popView(toolkit::Transition::None);
    QTRY_VERIFY(_stage.active<views::Profile>());
    profile = _stage.active<views::Profile>();

    QStringList labels;
    for (int row = 0; row < profile->tabs()->rowCount(); ++row)
        labels << profile->tabs()->index(row, 0).data().toString();
    QCOMPARE(labels, (QStringList{"Matches", "Money ", "Normal", "Passed ", "Misere", "Catching",
                                  "Communication", "Comments", "Protocols"}));
    shell::tap(profile->stats(), 7);
    auto* comments = _stage.active<views::Comments>();
    QVERIFY(comments);
    QCOMPARE(comments->data(), json::value("VK1001"));
    comments->backButton()->click();
    QTRY_VERIFY(_stage.active<views::Profile>());
    QCOMPARE(_stage.active<views::Profile>()->title(), QStringLiteral("Анна"));
}

void TestProfile::layoutFollowsTheShape() {
    views::Profile* profile = open(json::parse(ANNA));
    QVERIFY(profile);
    QCOMPARE(profile->layoutState(), views::Profile::PORTRAIT);
    QVERIFY(profile->stats()->geometry().top() > profile->avatarBox()->geometry().bottom());
    _stage.window()->resize(800, 480);
    QTRY_COMPARE(profile->layoutState(), views::Profile::LANDSCAPE);
    QTRY_VERIFY(profile->stats()->geometry().left() > profile->avatarBox()->geometry().right());
    QCOMPARE(profile->avatarBox()->size(),
             QSize(int(Trelvan::AVATAR_WIDTH()), int(Trelvan::AVATAR_HEIGHT())));
}

void TestProfile::headerTextsKeepTheirLines_data() {
    textrows::addRows();
}

// A name or city too wide for its line goes on a second one with the room it needs, and the rest
// of a longer one is elided there: no line is cut, none runs under the tabs, and no text changes
// the window's size, on a phone or a tablet, upright or turned.
void TestProfile::headerTextsKeepTheirLines() {
    QFETCH(QString, text);
    QFETCH(QSize, window);
    QFETCH(bool, whole);
    const auto restore = textrows::useWindow(_stage.window(), window);
    views::Profile* profile =
        open(json::object{{"id", "OK2002"}, {"name", text.toStdString()}, {"city", text.toStdString()}});
    QVERIFY(profile);
    QTRY_COMPARE(profile->layoutState(), textrows::layoutStateFor(window));
    for (QLabel* label : {profile->first(), profile->city()}) {
        textrows::verifyLines(label, profile, whole);
        if (QTest::currentTestFailed()) return;
        QVERIFY(
            !QRect(label->mapTo(profile, QPoint()), label->size()).intersects(profile->stats()->geometry()));
    }
    QCOMPARE(_stage.window()->size(), window);
}

// The local run's way through the profile: signed in with the test account and seated at the
// stand-in game's table, a tap on a seat opens that player's profile, whose recent games open a
// replay; back from it, the comments open their writer's profile, looked up by id.
void TestProfile::seatToProfileToReplayToCommentsToAuthor() {
    auto* de = _stage.open<views::DE>();
    QVERIFY(de);
    de->username()->setText(QStringLiteral("tester"));
    de->password()->setText(QStringLiteral("trelvan"));
    de->fetchButton()->click();
    QTRY_VERIFY(shown(de->play()));
    de->play()->click();
    QTRY_VERIFY(_stage.active<views::Main>());
    views::Main* main = _stage.active<views::Main>();
    QTRY_COMPARE(main->games()->rowCount(), 4);
    QListView* lobby = main->lobbyList();
    QTest::mouseClick(lobby->viewport(), Qt::LeftButton, {},
                      lobby->visualRect(main->games()->index(0)).center());
    QTRY_COMPARE(main->state(), views::Main::STATE_IN_GAME);

    Deck* deck = main->deckComp();
    User* seat = deck->_user[Deck::LEFT];
    QTRY_COMPARE(seat->userid(), QStringLiteral("VK1001"));
    QTest::mouseClick(deck->viewport(), Qt::LeftButton, {},
                      deck->mapFromScene(seat->sceneBoundingRect().center()));
    QTRY_VERIFY(_stage.active<views::Profile>());
    views::Profile* profile = _stage.active<views::Profile>();
    QTRY_COMPARE(profile->title(), QStringLiteral("Анна"));
    QCOMPARE(profile->city()->text(), QStringLiteral("Сочи"));

    shell::tap(profile->stats(), 8);
    QTRY_VERIFY(_stage.active<views::Cards>());
    views::Cards* cards = _stage.active<views::Cards>();
    QCOMPARE(cards->data(), json::value("VK1001"));
    QTRY_COMPARE(cards->collection()->rowCount(), 6);
    shell::tap(cards->list(), 0);
    QTRY_VERIFY(_stage.active<views::Replay>());
    views::Replay* replay = _stage.active<views::Replay>();
    QCOMPARE(replay->item().steps(), 10);
    replay->slider()->setValue(10);
    _stage.navigator()->popView(toolkit::Transition::None);
    QTRY_VERIFY(_stage.active<views::Cards>());
    _stage.active<views::Cards>()->backButton()->click();

    QTRY_VERIFY(_stage.active<views::Profile>());
    profile = _stage.active<views::Profile>();
    QTRY_VERIFY(profile->stats()->isEnabled());
    shell::tap(profile->stats(), 7);
    QTRY_VERIFY(_stage.active<views::Comments>());
    views::Comments* comments = _stage.active<views::Comments>();
    QTRY_COMPARE(comments->collection()->rowCount(), 6);
    QCOMPARE(comments->collection()
                 ->index(2)
                 .data(renderers::CommentRowRole)
                 .value<renderers::IconRow::Row>()
                 .message.text(),
             QStringLiteral("<b>Долго думает</b> &amp; уходит посреди пули"));
    shell::tap(comments->list(), 0);
    QTRY_VERIFY(_stage.active<views::Profile>());
    profile = _stage.active<views::Profile>();
    QCOMPARE(profile->data(), json::value("DE2202"));
    QTRY_COMPARE(profile->title(), QStringLiteral("Boris"));
    QCOMPARE(profile->money()->text(), QStringLiteral("-340$"));
    QCOMPARE(_stage.site.requests(USER_PATH).last().rawQuery, QStringLiteral("&id=DE2202"));
    QCOMPARE(_stage.navigator()->length(), 6); // root, sign-in, table, profile, comments, profile
}

QTEST_MAIN(TestProfile)
#include "tst_profile.moc"
