// The social sign-in views (VKontakte, Facebook) against the stand-in identity providers, with the
// real web engine offscreen: the authorisation page, the redirect that ends it (never loaded),
// the profile request, the record and the card, Back with the page open, a reply that arrives
// after the player has left, the failures, and the settings that open no page. What a provider
// reads and builds apart from the views is tested in tst_providers.
#include "app/Config.h"
#include "app/Trelvan.h"
#include "app/Util.h"
#include "support/SignInStage.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Js.h"
#include "toolkit/LocalStore.h"
#include "toolkit/WebView.h"
#include "views/game/Main.h"
#include "views/signin/AvatarImage.h"
#include "views/signin/FB.h"
#include "views/signin/VK.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <boost/json.hpp>

namespace json = boost::json;
using namespace signin;
using standin::AuthMode;
using standin::WebReply;

Q_DECLARE_METATYPE(json::value)
Q_DECLARE_METATYPE(standin::WebReply)

namespace {
// The first start of the web engine takes a while on a loaded machine.
constexpr int PAGE_TIMEOUT = 30000;
} // namespace

class TestOAuth : public QObject {
    Q_OBJECT
public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(_stage.start()); }
    void init() {
        QVERIFY(_stage.useStandinWebsite());
        _stage.reset();
    }
    void cleanup() { _stage.close(); }

    void noRegistrationOpensNoPage_data();
    void noRegistrationOpensNoPage();

    void signIn_data();
    void signIn();
    void pageCoversTheView();
    void backWithPageOpenStoresNothing();
    void lateReplyAfterBackIsStored();
    void reloadStartsAFreshPage();
    void pageEndsWithoutSignIn_data();
    void pageEndsWithoutSignIn();
    void profileFailureStoresNothing_data();
    void profileFailureStoresNothing();
    void profileRequestCarriesTheUserIdEncoded();

private:
    StandinProvider& provider(const QString& key) { return key == u"VK" ? _stage.vk : _stage.fb; }
    views::OAuthSignIn* open(const QString& key) {
        if (key == u"VK") return _stage.open<views::VK>();
        return _stage.open<views::FB>();
    }
    // Waits until the provider has served its authorisation page to view's page.
    bool waitForPage(const QString& key, views::OAuthSignIn* view);

    Stage _stage;
};

bool TestOAuth::waitForPage(const QString& key, views::OAuthSignIn* view) {
    return QTest::qWaitFor(
        [&] {
            return view->webView() && view->webView()->location().path() == provider(key).authPath() &&
                   !provider(key).server().requests(provider(key).authPath()).isEmpty();
        },
        PAGE_TIMEOUT);
}

// --- The settings ---

void TestOAuth::noRegistrationOpensNoPage_data() {
    QTest::addColumn<QString>("setting");
    QTest::newRow("no application id") << "vk/app_id";
    QTest::newRow("no authorisation page") << "vk/auth_url";
    QTest::newRow("page not a web address") << "vk/auth_url=file:///etc/passwd";
}

// Without a registration the view opens no page and shows the failed look.
void TestOAuth::noRegistrationOpensNoPage() {
    QFETCH(QString, setting);
    const QStringList keyValue = setting.split('=');
    {
        QSettings settings(qEnvironmentVariable("TRELVAN_CONFIG"), QSettings::IniFormat);
        settings.setValue(keyValue[0], keyValue.value(1));
    }
    Config::reload();
    auto* view = _stage.open<views::VK>();
    QVERIFY(!view->webView());
    QVERIFY(!shown(view->busy()) && shown(view->reloadButton()) && !shown(view->play()));
    QTest::qWait(200);
    QVERIFY(_stage.vk.server().requests().isEmpty());
}

// --- End to end, with the real web engine ---

void TestOAuth::signIn_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("tapAllow"); // the interactive page, instead of an immediate redirect
    QTest::addColumn<QString>("profileQuery");
    QTest::newRow("VK") << "VK" << false << "user_ids=1001&fields=city,photo_big,sex&v=5.10";
    QTest::newRow("VK, Allow tapped") << "VK" << true << "user_ids=1001&fields=city,photo_big,sex&v=5.10";
    QTest::newRow("FB") << "FB" << false << "access_token=EAA%2Bb%2Fc%3D";
    QTest::newRow("FB, Allow tapped") << "FB" << true << "access_token=EAA%2Bb%2Fc%3D";
}

// The page opens at once; the provider's redirect ends it without ever being requested; exactly
// one profile request follows, with its values encoded; the record is stored and shown; Play
// takes it to the table view.
void TestOAuth::signIn() {
    QFETCH(QString, key);
    QFETCH(bool, tapAllow);
    QFETCH(QString, profileQuery);
    StandinProvider& stand = provider(key);
    // A token with characters that an address must carry encoded.
    stand.setAccessToken(QStringLiteral("EAA+b/c="));
    if (tapAllow) stand.setMode(AuthMode::Interactive);
    views::OAuthSignIn* view = open(key);
    QCOMPARE(view->title(), key == u"VK" ? QStringLiteral("VKontakte") : QStringLiteral("Facebook"));
    QVERIFY(view->webView());
    QVERIFY(shown(view->busy()) && !shown(view->reloadButton()) && !shown(view->play()));
    if (tapAllow) {
        QVERIFY(waitForPage(key, view));
        QTRY_VERIFY_WITH_TIMEOUT(view->webView()->title() == u"Sign in", PAGE_TIMEOUT);
        view->webView()->view()->page()->runJavaScript(
            QStringLiteral("document.querySelector('a.allow').click()"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(shown(view->play()), PAGE_TIMEOUT);
    QVERIFY(!view->webView());
    QVERIFY(!shown(view->busy()) && shown(view->reloadButton()));
    QTest::qWait(300); // late events of the disposed page would come now

    const QList<standin::WebRequest> profiles = stand.server().requests(stand.profilePath());
    QCOMPARE(profiles.size(), 1);
    QCOMPARE(profiles[0].method, QByteArray("GET"));
    QCOMPARE(profiles[0].rawQuery, profileQuery);
    QVERIFY(stand.server().requests(stand.redirectPath()).isEmpty());
    const standin::WebRequest page = stand.server().requests(stand.authPath()).value(0);
    QCOMPARE(page.query.queryItemValue("client_id"), stand.appId());

    const json::value stored = storedOnDisk(qPrintable(key));
    const QString id = key + stand.userId();
    QCOMPARE(js::string(js::get(stored, "ID")), id);
    QCOMPARE(js::string(js::get(stored, "AUTH")), Trelvan::GENERATE_HASH(stand.userId()));
    QCOMPARE(Trelvan::ID, id);
    QCOMPARE(Trelvan::FIRST, js::toQString(js::get(stand.user(), "first_name")));
    if (key == u"VK") {
        QCOMPARE(view->first()->text(), QStringLiteral("First name: Вера"));
        QCOMPARE(view->gender()->text(), QStringLiteral("Gender: female"));
        QCOMPARE(view->city()->text(), QStringLiteral("City: Сочи"));
        QCOMPARE(js::string(js::get(stored, "AVATAR")), stand.pictureUrl().toString());
    } else {
        QCOMPARE(view->first()->text(), QStringLiteral("First name: Oleg"));
        QCOMPARE(view->gender()->text(), QStringLiteral("Gender: male"));
        QCOMPARE(view->city()->text(), QStringLiteral("City: Berlin"));
        // The picture address on the Graph host, which the stand-in also serves.
        QCOMPARE(js::string(js::get(stored, "AVATAR")), stand.pictureUrl().toString() + "?type=large");
        QCOMPARE(js::string(js::get(stored, "AVATAR")), Util::fbAvatar(stand.userId()));
    }
    // The card's picture comes from the provider's picture address.
    QTRY_VERIFY(!view->avatar()->image().isNull());

    QTest::mouseClick(view->play(), Qt::LeftButton);
    QTRY_VERIFY(_stage.active<views::Main>());
    QCOMPARE(js::string(js::get(_stage.active<views::Main>()->data(), "ID")), id);
}

// The page covers exactly the view's area, below the action bar, and follows it when the window turns.
void TestOAuth::pageCoversTheView() {
    _stage.vk.setMode(AuthMode::Stay);
    auto* view = _stage.open<views::VK>();
    QVERIFY(waitForPage("VK", view));
    const auto area = [&] { return QRect(view->mapTo(_stage.window(), QPoint()), view->size()); };
    QCOMPARE(view->webView()->viewPort(), area());
    QVERIFY(view->webView()->viewPort().top() > 0);
    _stage.window()->resize(800, 480);
    QTRY_COMPARE(view->webView()->viewPort(), area());
    QCOMPARE(view->webView()->viewPort().bottomRight(), _stage.window()->rect().bottomRight());
    QCOMPARE(view->webView()->viewPort().width(), 800);
}

// Back while the page is open disposes of it; nothing is asked or stored.
void TestOAuth::backWithPageOpenStoresNothing() {
    _stage.vk.setMode(AuthMode::Stay);
    auto* view = _stage.open<views::VK>();
    QVERIFY(waitForPage("VK", view));
    const QPointer<QWebEngineView> engine = view->webView()->view();
    QTest::mouseClick(view->backButton(), Qt::LeftButton);
    QTRY_VERIFY(_stage.active<Root>());
    QTRY_VERIFY(!engine);
    QVERIFY(_stage.window()->findChildren<QWebEngineView*>().isEmpty());
    QTest::qWait(200);
    QVERIFY(_stage.vk.server().requests(_stage.vk.profilePath()).isEmpty());
    QVERIFY(storedOnDisk("VK").is_null());
    QVERIFY(Trelvan::ID.isNull());
}

// A profile reply that arrives after the player has gone back is still stored: the next opening
// shows the card without a page.
void TestOAuth::lateReplyAfterBackIsStored() {
    StandinProvider& vk = _stage.vk;
    vk.server().queueReply(vk.profilePath(), {.body = QByteArray::fromStdString(json::serialize(
                                                  json::object{{"response", json::array{vk.user()}}})),
                                              .delayMs = 1500});
    auto* view = _stage.open<views::VK>();
    QTRY_VERIFY_WITH_TIMEOUT(!vk.server().requests(vk.profilePath()).isEmpty(), PAGE_TIMEOUT);
    QVERIFY(!view->webView() && shown(view->busy()));
    QTest::mouseClick(view->backButton(), Qt::LeftButton);
    QTRY_VERIFY(_stage.active<Root>());
    QVERIFY(storedOnDisk("VK").is_null());

    QTRY_COMPARE_WITH_TIMEOUT(js::string(js::get(storedOnDisk("VK"), "ID")), QStringLiteral("VK1001"), 5000);
    QCOMPARE(Trelvan::ID, QStringLiteral("VK1001"));
    const qsizetype pages = vk.server().requests(vk.authPath()).size();
    auto* again = _stage.open<views::VK>();
    QVERIFY(shown(again->play()) && !again->webView());
    QCOMPARE(again->first()->text(), QStringLiteral("First name: Вера"));
    QCOMPARE(vk.server().requests(vk.authPath()).size(), pages);
}

// Reload forgets the record and opens a new page, and every page starts signed out: the cookie
// that one page was given never reaches the provider from the next.
void TestOAuth::reloadStartsAFreshPage() {
    StandinProvider& fb = _stage.fb;
    Trelvan::SO().set("FB", goodRecord("FB"));
    fb.setMode(AuthMode::Stay);
    auto* view = _stage.open<views::FB>();
    QVERIFY(shown(view->play()) && !view->webView());

    fb.server().queueReply(fb.authPath(), {.body = "<html><title>Sign in</title><img src=\"/probe\"></html>",
                                           .contentType = "text/html",
                                           .headers = {{"Set-Cookie", "session=42; Path=/"}}});
    QTest::mouseClick(view->reloadButton(), Qt::LeftButton);
    QVERIFY(storedOnDisk("FB").is_null());
    QVERIFY(view->webView() && shown(view->busy()) && !shown(view->play()) && !shown(view->reloadButton()));
    QCOMPARE(view->first()->text(), QStringLiteral("First name:"));
    // Within its page the cookie works.
    QTRY_VERIFY_WITH_TIMEOUT(!fb.server().requests(QStringLiteral("/probe")).isEmpty(), PAGE_TIMEOUT);
    QCOMPARE(fb.server().requests(QStringLiteral("/probe"))[0].header("Cookie"), QByteArray("session=42"));

    // The player refuses on the page: the redirect without a token ends it in the failed look.
    view->webView()->view()->page()->runJavaScript(
        QStringLiteral("location.href = '%1#error=access_denied'").arg(fb.url(fb.redirectPath()).toString()));
    QTRY_VERIFY_WITH_TIMEOUT(!view->webView(), PAGE_TIMEOUT);
    QVERIFY(!shown(view->busy()) && shown(view->reloadButton()) && !shown(view->play()));

    QTest::mouseClick(view->reloadButton(), Qt::LeftButton);
    QVERIFY(waitForPage("FB", view));
    QTest::mouseClick(view->backButton(), Qt::LeftButton);
    QTRY_VERIFY(_stage.active<Root>());
    QVERIFY(waitForPage("FB", _stage.open<views::FB>()));
    const QList<standin::WebRequest> pages = fb.server().requests(fb.authPath());
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[1].header("Cookie").isEmpty());
    QVERIFY(pages[2].header("Cookie").isEmpty());
    QVERIFY(fb.server().requests(fb.redirectPath()).isEmpty());
}

void TestOAuth::pageEndsWithoutSignIn_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("page"); // the authorisation page's own answer, when given
    QTest::addColumn<bool>("pageStays");
    QTest::newRow("denied") << int(AuthMode::Deny) << QByteArray() << false;
    QTest::newRow("page fails to load") << int(AuthMode::Fail) << QByteArray() << false;
    QTest::newRow("decoy on another path") << int(AuthMode::Decoy) << QByteArray() << true;
    QTest::newRow("redirect inside a frame")
        << int(AuthMode::Stay)
        << QByteArray(
               "<html><title>Frame</title><iframe src=\"/blank.html#access_token=T&user_id=1\"></iframe>")
        << true;
}

// A refusal and a failed page end in the failed look; a decoy page holding the keys, or a frame
// of the page going to the redirect address, starts nothing and the page stays. No profile
// request, nothing stored, the redirect never loaded.
void TestOAuth::pageEndsWithoutSignIn() {
    QFETCH(int, mode);
    QFETCH(QByteArray, page);
    QFETCH(bool, pageStays);
    StandinProvider& vk = _stage.vk;
    vk.setMode(AuthMode(mode));
    if (!page.isEmpty()) vk.server().queueReply(vk.authPath(), {.body = page, .contentType = "text/html"});
    auto* view = _stage.open<views::VK>();
    QVERIFY(view->webView());
    if (pageStays) {
        QSignalSpy complete(view->webView(), &toolkit::WebView::complete);
        QTRY_VERIFY_WITH_TIMEOUT(!complete.isEmpty(), PAGE_TIMEOUT);
        QTest::qWait(300);
        QVERIFY(view->webView() && shown(view->busy()) && !shown(view->reloadButton()));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!view->webView(), PAGE_TIMEOUT);
        QVERIFY(!shown(view->busy()) && shown(view->reloadButton()));
    }
    QVERIFY(!vk.server().requests(vk.authPath()).isEmpty());
    QVERIFY(!shown(view->play()));
    QVERIFY(vk.server().requests(vk.profilePath()).isEmpty());
    QVERIFY(vk.server().requests(vk.redirectPath()).isEmpty());
    QVERIFY(storedOnDisk("VK").is_null());
}

void TestOAuth::profileFailureStoresNothing_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<standin::WebReply>("reply");
    const auto json = [](const char* body) { return WebReply{.body = body}; };
    QTest::newRow("VK 404") << "VK" << WebReply{.status = 404, .body = "{}"};
    QTest::newRow("VK 500") << "VK" << WebReply{.status = 500};
    QTest::newRow("VK not JSON") << "VK" << WebReply{.body = "<html>busy</html>", .contentType = "text/html"};
    QTest::newRow("VK error object") << "VK" << json(R"({"error":{"error_code":5}})");
    QTest::newRow("VK empty response") << "VK" << json(R"({"response":[]})");
    QTest::newRow("VK no first name") << "VK" << json(R"({"response":[{"id":1001,"sex":1}]})");
    QTest::newRow("VK crafted id") << "VK" << json(R"({"response":[{"id":"1001&x=1","first_name":"A"}]})");
    QTest::newRow("FB 400") << "FB" << WebReply{.status = 400, .body = R"({"error":{"code":190}})"};
    QTest::newRow("FB without id") << "FB" << json(R"({"first_name":"Oleg"})");
}

// A failed or unusable profile reply stores nothing, keeps the run's signed-in player and shows
// the failed look.
void TestOAuth::profileFailureStoresNothing() {
    QFETCH(QString, key);
    QFETCH(standin::WebReply, reply);
    Trelvan::ID = QStringLiteral("DE77");
    Trelvan::FIRST = QStringLiteral("Earlier");
    StandinProvider& stand = provider(key);
    stand.server().queueReply(stand.profilePath(), reply);
    views::OAuthSignIn* view = open(key);
    QTRY_VERIFY_WITH_TIMEOUT(!stand.server().requests(stand.profilePath()).isEmpty(), PAGE_TIMEOUT);
    QTRY_VERIFY(!shown(view->busy()));
    QVERIFY(shown(view->reloadButton()) && !shown(view->play()) && !view->webView());
    QVERIFY(storedOnDisk(qPrintable(key)).is_null());
    QCOMPARE(Trelvan::ID, QStringLiteral("DE77"));
    QCOMPARE(Trelvan::FIRST, QStringLiteral("Earlier"));
}

// VKontakte's profile request names the user id, encoded as one value, and never the token.
void TestOAuth::profileRequestCarriesTheUserIdEncoded() {
    Trelvan::SO().set("VK", goodRecord("VK"));
    auto* vk = _stage.open<views::VK>();
    vk->fetchInfo(QStringLiteral("secret-token"), QStringLiteral("1 &v=1#"));
    QVERIFY(shown(vk->busy()) && !shown(vk->reloadButton()));
    QTRY_VERIFY(!shown(vk->busy()));
    const QList<standin::WebRequest> asked = _stage.vk.server().requests(_stage.vk.profilePath());
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].rawQuery, QStringLiteral("user_ids=1%20%26v%3D1%23&fields=city,photo_big,sex&v=5.10"));
    QVERIFY(!asked[0].rawQuery.contains(QStringLiteral("secret")));
    // Nobody of that id: the stored record stays and shows.
    QVERIFY(shown(vk->play()));
    QCOMPARE(storedText("VK", "ID"), QStringLiteral("VK2202"));
}

QTEST_MAIN(TestOAuth)
#include "tst_oauth.moc"
