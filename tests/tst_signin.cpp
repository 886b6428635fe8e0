// The sign-in views' shared design: the stored record and its account card, Reload, Play and the
// table view, the portrait and landscape arrangements, the card's texts and the menu's entries;
// driven through a real navigator in a phone-sized window. Game Center's own way in is in
// tst_gamecenter.cpp, the avatar view in tst_avatar.cpp.
#include "app/Trelvan.h"
#include "support/FakeGameCenter.h"
#include "support/SignInStage.h"
#include "support/TextRows.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Js.h"
#include "toolkit/LocalStore.h"
#include "views/game/Main.h"
#include "views/shell/MenuEntries.h"
#include "views/signin/AvatarImage.h"
#include "views/signin/DE.h"
#include "views/signin/FB.h"
#include "views/signin/GC.h"
#include "views/signin/VK.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <boost/json.hpp>

namespace json = boost::json;
using namespace signin;
using views::AvatarImage;

// Qt Test keeps column values in QVariant, so json::value must be known to the meta-type system
// before addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(json::value)

class TestSignIn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A failure here makes Qt Test skip every test function, so no test runs on a stage that did
    // not start.
    void initTestCase() { QVERIFY(_stage.start()); }
    // Qt Test calls this before each data row, not once per function, so a record left by one row
    // is not there to decide the next.
    void init() { _stage.reset(); }
    // Runs after a failed row too, so a view left open by an early return does not reach the next
    // row.
    void cleanup() { _stage.close(); }

    void recordCheck_data();
    void recordCheck();
    void saveInfoRoundTrip_data();
    void saveInfoRoundTrip();
    void cardLines_data();
    void cardLines();
    void reloadForgetsOnlyItsNetwork();

    void playCountsGamesAndOpensTable_data();
    void playCountsGamesAndOpensTable();
    void backFromTableShowsCardAfresh();

    void layoutFollowsOrientation();
    void cardTextsKeepTheirLines_data();
    void cardTextsKeepTheirLines();
    void menuOpensSignInViews();

private:
    // The website's or Game Center's view, opened over the root view.
    views::SignIn* openSignIn(const QString& key) {
        // Only "DE" is told apart; any other key opens Game Center, so a row for a further network
        // needs its own branch here.
        if (key == u"DE") return _stage.open<views::DE>();
        return _stage.open<views::GC>();
    }

    Stage _stage;
};

// --- The stored record and the card ---

void TestSignIn::recordCheck_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<json::value>("record");
    QTest::addColumn<bool>("card");
    for (const QString key : {"DE", "GC"}) {
        // Hands back the new row so that the caller can stream the three columns into it. The key
        // goes into the name, as in "GC AUTH of 31", to tell the two networks' rows apart.
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s %s", qPrintable(key), name);
        };
        json::object good = goodRecord(key);
        row("complete") << key << json::value(good) << true;
        // Each field's rows start again from the good record, so that a refusal can come only from
        // the one field that was changed.
        json::object r = good;
        // One character short here and one too many below: the two rows close in on the exact
        // length from both sides.
        r["AUTH"] = DIGEST.substr(1);
        row("AUTH of 31") << key << json::value(r) << false;
        r["AUTH"] = DIGEST + "0";
        row("AUTH of 33") << key << json::value(r) << false;
        r = good;
        r["AUTH"] = 12345678901234567.0;
        row("AUTH a number") << key << json::value(r) << false;
        r = good;
        r["ID"] = key.toStdString();
        // The ID is just the network's code with nothing after it, so a bare prefix must not pass
        // as an account.
        row("ID of 2") << key << json::value(r) << false;
        // Written out this number has seven characters, so a check of the length alone could let
        // it through; the row holds that the type counts too.
        r["ID"] = 2202123;
        row("ID a number") << key << json::value(r) << false;
        r = good;
        r["FIRST"] = "";
        row("FIRST empty") << key << json::value(r) << false;
        r.erase("FIRST");
        row("no FIRST") << key << json::value(r) << false;
        row("not an object") << key << parse(R"(["DE2202"])") << false;
    }
}

// A stored record shows the card only when it passes the check; otherwise the view is signed out
// (the website form, or Game Center asked at once) and the record stays stored.
void TestSignIn::recordCheck() {
    // The record is stored before the view is opened, because the view chooses between card and
    // signed-out state as it opens.
    QFETCH(QString, key);
    QFETCH(json::value, record);
    QFETCH(bool, card);
    Trelvan::SO().set(key.toStdString(), record);
    views::SignIn* view = openSignIn(key);

    QCOMPARE(shown(view->play()), card);
    QCOMPARE(shown(view->reloadButton()), card);
    // The two views are signed out differently: the website's waits with its form, while Game
    // Center shows the busy sign and has asked exactly once.
    if (auto* de = qobject_cast<views::DE*>(view)) {
        QCOMPARE(shown(de->form()), !card);
        QCOMPARE(shown(de->info()), card);
        // Holds for both outcomes: neither the card nor the empty form sends anything until the
        // player acts.
        QVERIFY(_stage.site.requests(AUTH_PATH).isEmpty());
    } else {
        QCOMPARE(shown(view->busy()), !card);
        QCOMPARE(FakeGameCenter::installed()->authenticateCalls(), card ? 0 : 1);
    }
    // Compares the whole value, so a refused record may be neither removed nor repaired.
    QVERIFY(js::deepEquals(Trelvan::SO().get(key.toStdString()), record));
    // Showing a stored record never makes it the run's signed-in player.
    QVERIFY(Trelvan::ID.isNull());
}

void TestSignIn::saveInfoRoundTrip_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<json::value>("answer");
    QTest::addColumn<json::value>("expected");
    // The answer's small-letter names become capital ones in the record, and a DE id is stored as
    // it came, with no second prefix.
    QTest::newRow("DE") << "DE" << json::value(accountReply())
                        << parse(R"({"ID":"DE1001","AUTH":"fedcba9876543210fedcba9876543210","FIRST":"Anna",
                                     "LAST":"","FEMALE":true,"AVATAR":"","CITY":"Sochi"})");
    // The answer has no last name and no city: LAST is stored as an empty text, while CITY is left
    // out altogether. "yes" and 5 keep their types, since judging them is left to the card.
    json::object odd{{"id", "DE77"}, {"auth", DIGEST}, {"first", "Ola"}, {"female", "yes"}, {"avatar", 5}};
    QTest::newRow("DE values as sent, no city") << "DE" << json::value(odd)
                                                << json::value({{"ID", "DE77"},
                                                                {"AUTH", DIGEST},
                                                                {"FIRST", "Ola"},
                                                                {"LAST", ""},
                                                                {"FEMALE", "yes"},
                                                                {"AVATAR", 5}});
    // Game Center's answer brings no auth, so the expected one is computed from the bare id
    // "0123", before "GC" is put in front. The leading zero must survive, giving "GC0123".
    const std::string hash = Trelvan::GENERATE_HASH(QStringLiteral("0123")).toStdString();
    QTest::newRow("GC") << "GC" << parse(R"({"id":"0123","first":"Ann"})")
                        << json::value({{"ID", "GC0123"}, {"AUTH", hash}, {"FIRST", "Ann"}});
}

// saveInfo stores the record under the view's code, flushed, and makes it the run's player.
void TestSignIn::saveInfoRoundTrip() {
    QFETCH(QString, key);
    QFETCH(json::value, answer);
    QFETCH(json::value, expected);
    // Game Center without a record would be asked at once: give it one to show first.
    Trelvan::SO().set("GC", goodRecord("GC"));
    views::SignIn* view = openSignIn(key);

    QVERIFY(view->saveInfo(answer));
    // Reads the store's file rather than the copy in memory, so a save that was not flushed fails
    // here.
    QVERIFY(js::deepEquals(storedOnDisk(qPrintable(key)), expected));
    // The run's ID is the stored one with its prefix: "GC0123" for the Game Center row, not
    // "0123".
    QCOMPARE(Trelvan::ID, js::string(js::get(expected, "ID")));
    QCOMPARE(Trelvan::AUTH, js::string(js::get(expected, "AUTH")));
    QCOMPARE(Trelvan::FIRST, js::string(js::get(expected, "FIRST")));
}

void TestSignIn::cardLines_data() {
    QTest::addColumn<QString>("key");
    // Holds only the fields that differ from the good record; "{}" leaves it as it is.
    QTest::addColumn<json::value>("changes");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("drawing");
    QTest::newRow("male with city") << "DE" << parse("{}") << "Gender: male"
                                    << "City: Berlin" << MALE;
    QTest::newRow("female, no picture") << "DE" << parse(R"({"FEMALE":true})") << "Gender: female"
                                        << "City: Berlin" << FEMALE;
    // Only a Boolean picks the female drawing; any true-like value says female.
    QTest::newRow("female as 1") << "DE" << parse(R"({"FEMALE":1})") << "Gender: female"
                                 << "City: Berlin" << MALE;
    // The blank after the colon stays when there is no city. The comparison is exact, and the Game
    // Center row expects "City:" without it.
    QTest::newRow("no city") << "DE" << parse(R"({"CITY":null})") << "Gender: male"
                             << "City: " << MALE;
    // A picture that cannot be used falls back to the drawing for the record's gender, here the
    // female one.
    QTest::newRow("picture not a text")
        << "DE" << parse(R"({"AVATAR":12345,"FEMALE":true})") << "Gender: female"
        << "City: Berlin" << FEMALE;
    QTest::newRow("picture too short") << "DE" << parse(R"({"AVATAR":"a.pn"})") << "Gender: male"
                                       << "City: Berlin" << MALE;
    // A city that is not a text counts as no city.
    QTest::newRow("city a number") << "DE" << parse(R"({"CITY":12345})") << "Gender: male"
                                   << "City: " << MALE;
    QTest::newRow("city an object") << "DE" << parse(R"({"CITY":{"name":"Sochi"}})") << "Gender: male"
                                    << "City: " << MALE;
    QTest::newRow("city in markup is text") << "DE" << parse(R"({"CITY":"<b>Sochi</b>"})") << "Gender: male"
                                            << "City: <b>Sochi</b>" << MALE;
    // Game Center fills the first name only and always shows the male drawing.
    QTest::newRow("Game Center") << "GC" << parse(R"({"FEMALE":true,"AVATAR":"http://pics.test/a.png"})")
                                 << "Gender:"
                                 << "City:" << MALE;
}

void TestSignIn::cardLines() {
    QFETCH(QString, key);
    QFETCH(json::value, changes);
    QFETCH(QString, gender);
    QFETCH(QString, city);
    QFETCH(QString, drawing);
    json::object record = goodRecord(key);
    // Overwrites a field that exists and adds one that does not. A null in the changes is stored
    // as null; it does not remove the field.
    for (const auto& [k, v] : changes.as_object())
        record[k] = v;
    Trelvan::SO().set(key.toStdString(), record);
    views::SignIn* view = openSignIn(key);

    QCOMPARE(view->desc()->text(), QStringLiteral("Your data -"));
    QCOMPARE(view->first()->text(), QStringLiteral("First name: Boris"));
    QCOMPARE(view->gender()->text(), gender);
    QCOMPARE(view->city()->text(), city);
    QCOMPARE(view->play()->text(), QStringLiteral("Play"));
    QCOMPARE(view->avatar()->drawing(), drawing);
    // The view's record also carries a zoom entry, which must lead to the same drawing as the card
    // shows. The optional is tested before it is dereferenced below.
    const std::optional<AvatarSource> zoom = AvatarImage::zoomSource(js::get(view->record(), "zoom"));
    QVERIFY(zoom && zoom->isDrawing());
    QCOMPARE(zoom->drawing, drawing);
}

// Two networks are stored but only one view is open, so the VK record shows that Reload clears by
// the view's own code.
void TestSignIn::reloadForgetsOnlyItsNetwork() {
    Trelvan::SO().set("DE", goodRecord("DE"));
    Trelvan::SO().set("VK", goodRecord("VK"));
    auto* de = _stage.open<views::DE>();
    // The click is delivered within this call, so the results can be checked at once without
    // waiting.
    QTest::mouseClick(de->reloadButton(), Qt::LeftButton);

    QVERIFY(storedOnDisk("DE").is_null());
    QVERIFY(!storedOnDisk("VK").is_null());
    // The view must drop its own copy as well as the stored one, or the card could still be filled
    // from it.
    QVERIFY(de->record().is_null());
    QVERIFY(shown(de->form()));
    QVERIFY(!shown(de->play()));
    QVERIFY(!shown(de->info()));
}

// --- Play ---

void TestSignIn::playCountsGamesAndOpensTable_data() {
    // A null here means that no count is stored at all, not that null is stored.
    QTest::addColumn<json::value>("stored");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("first game") << json::value() << qint64(1);
    QTest::newRow("100") << json::value(100) << qint64(101);
    // The text is read as a number before adding: 12 + 1 = 13, not "121".
    QTest::newRow("text 12") << json::value("12") << qint64(13);
    // 2.7 is cut to 2 and then counted up to 3; rounding first would give 4.
    QTest::newRow("fraction cut off") << json::value(2.7) << qint64(3);
    QTest::newRow("not a number") << json::value("many") << qint64(1);
    // Although true often converts to 1, it counts as no games here, so the result is 1 and not 2.
    QTest::newRow("a Boolean") << json::value(true) << qint64(1);
}

void TestSignIn::playCountsGamesAndOpensTable() {
    QFETCH(json::value, stored);
    QFETCH(qint64, expected);
    if (!stored.is_null()) Trelvan::SO().set("NGAMES", stored);
    Trelvan::SO().set("DE", goodRecord("DE"));
    auto* de = _stage.open<views::DE>();
    // A copy taken before the click, to compare with what the table view receives once this view
    // is covered.
    const json::value record = de->record();
    QTest::mouseClick(de->play(), Qt::LeftButton);

    // Count and last network are written during the click itself, so they are checked before
    // waiting for the table view.
    QCOMPARE(js::toNumber(storedOnDisk("NGAMES")), double(expected));
    QCOMPARE(js::string(storedOnDisk("LAST_KEY")), QStringLiteral("DE"));
    QTRY_VERIFY(_stage.active<views::Main>());
    // The root view, the sign-in view and the table view: Play pushes on top and replaces nothing.
    QCOMPARE(_stage.navigator()->length(), 3);
    QVERIFY(js::deepEquals(_stage.active<views::Main>()->data(), record));
    // Pins a known value, because two equally empty records would also pass the comparison above.
    QCOMPARE(js::string(js::get(_stage.active<views::Main>()->data(), "ID")), QStringLiteral("DE2202"));
}

void TestSignIn::backFromTableShowsCardAfresh() {
    Trelvan::SO().set("DE", goodRecord("DE"));
    QTest::mouseClick(_stage.open<views::DE>()->play(), Qt::LeftButton);
    QTRY_VERIFY(_stage.active<views::Main>());
    // Meanwhile the stored record changed: coming back reads it again.
    Trelvan::SO().set("DE", goodRecord("DE", "Boris II"));
    _stage.navigator()->popView(toolkit::Transition::None);
    QTRY_VERIFY(_stage.active<views::DE>());
    // Asks the stage for the view again instead of relying on a pointer from before the table view
    // was opened.
    auto* de = _stage.active<views::DE>();
    QVERIFY(shown(de->play()) && shown(de->info()));
    QCOMPARE(de->first()->text(), QStringLiteral("First name: Boris II"));
}

// --- Arrangement, texts and the menu ---

// Portrait stands the content one under the other, centred across; landscape side by side.
void TestSignIn::layoutFollowsOrientation() {
    Trelvan::SO().set("GC", goodRecord("GC"));
    auto* gc = _stage.open<views::GC>();
    QCOMPARE(gc->layoutState(), views::SignIn::PORTRAIT);
    QVERIFY(gc->info()->y() > gc->avatarGroup()->y());
    // One pixel of slack for whole-number halving: in a width of 480 the middle is 240, while a
    // group 200 wide at x = 140 covers 140 to 339 and has its centre at 239.
    QVERIFY(qAbs(gc->avatarGroup()->geometry().center().x() - gc->width() / 2) <= 1);
    QCOMPARE(gc->avatar()->size(), QSize(int(Trelvan::AVATAR_WIDTH()), int(Trelvan::AVATAR_HEIGHT())));
    _stage.window()->resize(800, 480);
    QTRY_COMPARE(gc->layoutState(), views::SignIn::LANDSCAPE);
    // Layouts move their widgets when a posted LayoutRequest arrives, which may be after the state
    // has changed. Sending it now keeps the checks below from reading the old positions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(gc->info()->x() > gc->avatarGroup()->x());
    QVERIFY(gc->play()->x() > gc->info()->x());

    _stage.navigator()->popView(toolkit::Transition::None);
    auto* de = _stage.open<views::DE>();
    // The window is still 800 by 480, so this view has to start in landscape without seeing a
    // resize.
    QTRY_COMPARE(de->layoutState(), views::SignIn::LANDSCAPE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const auto centre = [](const QWidget* w) { return w->geometry().center(); };
    // The two buttons go against the content around them: one above the other in landscape, side
    // by side in portrait.
    QVERIFY(qAbs(centre(de->registerButton()).x() - centre(de->fetchButton()).x()) <= 1);
    QVERIFY(de->registerButton()->y() > de->fetchButton()->y());
    _stage.window()->resize(480, 800);
    QTRY_COMPARE(de->layoutState(), views::SignIn::PORTRAIT);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(de->registerButton()->x() > de->fetchButton()->x());
    QVERIFY(qAbs(centre(de->registerButton()).y() - centre(de->fetchButton()).y()) <= 1);

    // A new size class resizes the card's picture at once.
    Trelvan::applyScreenSize(900, 1600);
    // Checked without waiting or handling events, so the resize must happen inside
    // applyScreenSize.
    QCOMPARE(de->avatar()->size(), QSize(200, 160));
    // The size class belongs to the whole program, not to the view, so it is put back for the
    // tests that follow.
    Trelvan::applyScreenSize(480, 800);
}

void TestSignIn::cardTextsKeepTheirLines_data() {
    textrows::addRows();
}

// The card's lines show a first name and a city whole where they fit, on two lines with the room
// they need, or elided on the second; none is cut, Play stays in view, and no text changes the
// window's size, on a phone or a tablet, upright or turned.
void TestSignIn::cardTextsKeepTheirLines() {
    QFETCH(QString, text);
    QFETCH(QSize, window);
    QFETCH(bool, whole);
    // Nothing reads this variable, but it keeps the returned object alive until the function ends,
    // early returns included.
    const auto restore = textrows::useWindow(_stage.window(), window);
    json::object record = goodRecord("DE");
    // Both lines get the same text, so one row tries each of them and their combined height.
    record["FIRST"] = text.toStdString();
    record["CITY"] = text.toStdString();
    Trelvan::SO().set("DE", record);
    views::SignIn* view = openSignIn("DE");
    QVERIFY(view);
    // The labels' room depends on the arrangement, so measuring has to wait until the one for this
    // window is in place.
    QTRY_COMPARE(view->layoutState(), textrows::layoutStateFor(window));
    for (QLabel* label : {view->first(), view->city()}) {
        textrows::verifyLines(label, view, whole);
        // A failed check inside the helper only leaves the helper; without this the loop would go
        // on and report further failures.
        if (QTest::currentTestFailed()) return;
    }
    // The whole button must lie within the view, so longer texts may not push even its edge out.
    QVERIFY(view->rect().contains(view->play()->geometry()));
    QCOMPARE(_stage.window()->size(), window);
}

void TestSignIn::menuOpensSignInViews() {
    using views::MenuEntries;
    // The first call picks the factory and the second builds the view. No navigator takes these
    // views, so the unique_ptr has to delete them.
    std::unique_ptr<toolkit::View> de(MenuEntries::factory(MenuEntries::Target::DE)());
    std::unique_ptr<toolkit::View> gc(MenuEntries::factory(MenuEntries::Target::GC)());
    std::unique_ptr<toolkit::View> vk(MenuEntries::factory(MenuEntries::Target::VK)());
    std::unique_ptr<toolkit::View> fb(MenuEntries::factory(MenuEntries::Target::FB)());
    // The cast gives null for a view of another class, so a target wired to the wrong view fails
    // here.
    QVERIFY(qobject_cast<views::DE*>(de.get()));
    QVERIFY(qobject_cast<views::GC*>(gc.get()));
    QVERIFY(qobject_cast<views::VK*>(vk.get()));
    QVERIFY(qobject_cast<views::FB*>(fb.get()));
}

// The views are widgets and need a full QApplication, which this macro creates.
QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
