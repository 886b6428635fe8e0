// A player's profile as a player sees it, against the stand-in website: what it shows of a player
// (money, colours, city, plain text), the addresses it opens with awkward ids and cities, its
// avatar and tabs, its arrangement, long header texts and names that arrive after its first layout
// from the weekly top; and the way from a seat at the stand-in game's table through the profile,
// the recent games, a replay and the comments to a comment writer's profile. What the profile
// takes as its data and how each answer of the one-player document ends is in
// tst_profiledocument.cpp.
#include "app/Trelvan.h"
#include "app/Util.h"
#include "renderers/IconRow.h"
#include "renderers/ItemRoles.h"
#include "support/ProfileFixture.h"
#include "support/ShellStage.h"
#include "support/TextRows.h"
#include "table/Deck.h"
#include "table/User.h"
#include "toolkit/Device.h"
#include "toolkit/Js.h"
#include "views/game/Main.h"
#include "views/lists/LoadTop.h"
#include "views/lists/Replay.h"
#include "views/lists/RowCollection.h"
#include "views/lists/Top.h"
#include "views/profile/Cards.h"
#include "views/profile/Comments.h"
#include "views/profile/Profile.h"
#include "views/profile/ProfileTabs.h"
#include "views/signin/Avatar.h"
#include "views/signin/AvatarImage.h"
#include "views/signin/DE.h"

#include <QFile>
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
using namespace profilefixture;
using signin::shown;
using standin::WebReply;

namespace {

QColor textColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

void tap(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The row of the stand-in website's weekly top at a position ("pos").
json::value topRow(int position) {
    QFile file(QStringLiteral(TRELVAN_FIXTURES "/website/documents/top.json"));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    const json::value top = json::parse(file.readAll().toStdString());
    for (const json::value& row : top.at("data").as_array())
        if (js::get(row, "pos") == json::value(position)) return row;
    return nullptr;
}

} // namespace

class TestProfile : public QObject, protected ProfileFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startSuite(); }
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void playerLook_data();
    void playerLook();
    void linksEncodeTheirValue_data();
    void linksEncodeTheirValue();
    void avatarAndTabs();
    void layoutFollowsTheShape();
    void headerTextsKeepTheirLines_data();
    void headerTextsKeepTheirLines();
    void nameFromTheTopKeepsItsLines_data();
    void nameFromTheTopKeepsItsLines();
    void seatToProfileToReplayToCommentsToAuthor();
};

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

void TestProfile::nameFromTheTopKeepsItsLines_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("byId");
    const QList<QPair<int, QString>> players = {{7, QStringLiteral("Frank Miller")},
                                                {11, QStringLiteral("Klaus-Dieter")}};
    for (const auto& [position, name] : players) {
        for (const QSize size : {QSize(360, 640), QSize(480, 800), QSize(1080, 1920), QSize(640, 360)})
            QTest::addRow("row %d, %d x %d", position, size.width(), size.height())
                << position << name << size << size << false;
        // The client sizes itself once, for the window it starts in.
        QTest::addRow("row %d, 1080 x 1920 grown from 480 x 800", position)
            << position << name << QSize(1080, 1920) << QSize(480, 800) << false;
        QTest::addRow("row %d by id, 360 x 640", position)
            << position << name << QSize(360, 640) << QSize(360, 640) << true;
    }
}

// A name that reaches the profile after its first layout, tapped in the stand-in website's weekly
// top (the profile slides in laid out empty and shows the row once it is on top) or looked up by
// its id: it keeps the whole lines it needs, one when one line of the column holds it, and neither
// it nor the city runs under the avatar or the tabs or out of the text column.
void TestProfile::nameFromTheTopKeepsItsLines() {
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QSize, window);
    QFETCH(QSize, screen);
    QFETCH(bool, byId);
    const json::value row = topRow(position);
    QCOMPARE(js::toQString(js::get(row, "name")), name);
    const auto restore = textrows::useWindow(_stage.window(), screen);
    _stage.window()->resize(window);
    toolkit::Navigator::setTransitionDuration(20);
    const auto noSlides = qScopeGuard([] { toolkit::Navigator::setTransitionDuration(0); });
    if (byId) {
        // The answer comes once the profile has slid in, laid out without a player.
        const std::string answer = json::serialize(json::object{{"data", json::array{row}}});
        _stage.site.queueReply(USER_PATH,
                               WebReply{.body = QByteArray::fromStdString(answer), .delayMs = 100});
        _stage.navigator()->pushView<views::Profile>(js::get(row, "id"));
    } else {
        _stage.navigator()->pushView<views::LoadTop>();
        QTRY_VERIFY(_stage.active<views::Top>() && !_stage.navigator()->isTransitionRunning());
        views::Top* top = _stage.active<views::Top>();
        const QModelIndex index = top->collection()->index(position - 1);
        top->list()->scrollTo(index);
        QTest::mouseClick(top->list()->viewport(), Qt::LeftButton, {},
                          top->list()->visualRect(index).center());
    }
    QTRY_VERIFY(_stage.active<views::Profile>() && outcome(_stage.active<views::Profile>()) == "shown");
    views::Profile* profile = _stage.active<views::Profile>();
    QCOMPARE(profile->first()->text(), name);
    QTRY_COMPARE(profile->layoutState(), textrows::layoutStateFor(window));
    for (QLabel* label : {profile->first(), profile->city()}) {
        textrows::verifyLines(label, profile, true);
        if (QTest::currentTestFailed()) return;
        const QRect shown(label->mapTo(profile, QPoint()), label->size());
        QVERIFY(!shown.intersects(profile->avatarBox()->geometry()));
        QVERIFY(!shown.intersects(profile->stats()->geometry()));
    }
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
