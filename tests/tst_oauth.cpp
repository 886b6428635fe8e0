// The social sign-in views against the stand-in identity providers, with the real web engine
// offscreen: the authorisation page, the redirect (or Google's title) that ends it, the code
// exchange, the profile request, the record and the card for each of the five networks, Back with
// the page open, a reply that arrives after the player has left, the failures, and the settings
// that open no page. The code flows' own failures are in tst_oauthexchange; what a provider reads
// and builds apart from the views is tested in tst_providers and tst_signedcalls.
#include "app/Config.h"
#include "app/Trelvan.h"
#include "app/Util.h"
#include "support/PageProbe.h"
#include "support/SignInStage.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Js.h"
#include "toolkit/LocalStore.h"
#include "toolkit/WebView.h"
#include "views/game/Main.h"
#include "views/shell/MenuEntries.h"
#include "views/signin/AvatarImage.h"
#include "views/signin/FB.h"
#include "views/signin/GG.h"
#include "views/signin/MR.h"
#include "views/signin/OK.h"
#include "views/signin/VK.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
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
private Q_SLOTS:
    void initTestCase() { QVERIFY(_stage.start()); }
    void init() {
        QVERIFY(_stage.useStandinWebsite());
        _stage.reset();
    }
    void cleanup() { _stage.close(); }

    void menuOpensEachNetwork();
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
    StandinProvider& provider(const QString& key) { return _stage.provider(key); }
    views::OAuthSignIn* open(const QString& key) {
        if (key == u"VK") return _stage.open<views::VK>();
        if (key == u"OK") return _stage.open<views::OK>();
        if (key == u"GG") return _stage.open<views::GG>();
        if (key == u"MR") return _stage.open<views::MR>();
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

// The main menu's entries of the five networks open their sign-in views.
void TestOAuth::menuOpensEachNetwork() {
    using views::MenuEntries;
    const QList<std::pair<MenuEntries::Target, QString>> entries{{MenuEntries::Target::OK, "OK"},
                                                                 {MenuEntries::Target::MR, "MR"},
                                                                 {MenuEntries::Target::VK, "VK"},
                                                                 {MenuEntries::Target::FB, "FB"},
                                                                 {MenuEntries::Target::GG, "GG"}};
    for (const auto& [target, key] : entries) {
        const toolkit::ViewFactory factory = MenuEntries::factory(target);
        QVERIFY(factory);
        const std::unique_ptr<toolkit::View> view(factory());
        const auto* signIn = qobject_cast<views::OAuthSignIn*>(view.get());
        QVERIFY(signIn);
        QCOMPARE(signIn->key(), key);
    }
}

// --- The settings ---

void TestOAuth::noRegistrationOpensNoPage_data() {
    QTest::addColumn<QString>("setting");
    QTest::newRow("no application id") << "vk/app_id";
    QTest::newRow("no authorisation page") << "vk/auth_url";
    QTest::newRow("page not a web address") << "vk/auth_url=file:///etc/passwd";
    QTest::newRow("no Odnoklassniki key") << "ok/app_key";
    QTest::newRow("no Odnoklassniki secret") << "ok/app_secret";
    QTest::newRow("no Google secret") << "gg/app_secret";
    QTest::newRow("no Mail.Ru private key") << "mr/private_key";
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
    const QString key = setting.left(2).toUpper();
    views::OAuthSignIn* view = open(key);
    // No page: nothing that could ask the provider, or answer and start its requests, exists.
    QVERIFY(!view->webView());
    QVERIFY(!shown(view->busy()) && shown(view->reloadButton()) && !shown(view->play()));
    QVERIFY(provider(key).server().requests().isEmpty());
}

// --- End to end, with the real web engine ---

void TestOAuth::signIn_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("tapAllow");        // the interactive page, instead of an immediate redirect
    QTest::addColumn<QString>("profileQuery"); // a pattern of the whole query, as sent
    QTest::addColumn<QStringList>("card");     // first name, gender and city lines
    const QStringList vera{"First name: Вера", "Gender: female", "City: Сочи"};
    const QStringList oleg{"First name: Oleg", "Gender: male", "City: Berlin"};
    const QStringList olga{"First name: Ольга", "Gender: female", "City: Казань"};
    // Google names no city: the caption alone.
    const QStringList greta{"First name: Greta", "Gender: female", "City:"};
    const QStringList mikhail{"First name: Михаил", "Gender: male", "City: Самара"};
    const QString vk = "user_ids=1001&fields=city,photo_big,sex&v=5\\.10";
    const QString ok = "application_key=CBAPLACEHOLDERKEY&format=JSON&method=users\\.getCurrentUser"
                       "&access_token=EAA%2Bb%2Fc%3D&sig=[0-9a-f]{32}";
    const QString mr = "app_id=654321&method=users\\.getInfo&session_key=EAA%2Bb%2Fc%3D"
                       "&uids=15410773191172635989&sig=[0-9a-f]{32}";
    const QString token = "access_token=EAA%2Bb%2Fc%3D";
    QTest::newRow("VK") << "VK"
                        << "VKontakte" << false << vk << vera;
    QTest::newRow("VK, Allow tapped") << "VK"
                                      << "VKontakte" << true << vk << vera;
    QTest::newRow("FB") << "FB"
                        << "Facebook" << false << token << oleg;
    QTest::newRow("FB, Allow tapped") << "FB"
                                      << "Facebook" << true << token << oleg;
    QTest::newRow("OK") << "OK"
                        << "Odnoklassniki" << false << ok << olga;
    QTest::newRow("OK, Allow tapped") << "OK"
                                      << "Odnoklassniki" << true << ok << olga;
    QTest::newRow("GG") << "GG"
                        << "Google+" << false << token << greta;
    QTest::newRow("GG, Allow tapped") << "GG"
                                      << "Google+" << true << token << greta;
    QTest::newRow("MR") << "MR"
                        << "Mail.Ru" << false << mr << mikhail;
    QTest::newRow("MR, Allow tapped") << "MR"
                                      << "Mail.Ru" << true << mr << mikhail;
}

// The page opens at once; the provider's redirect ends it without ever being requested (Google:
// the title of its approval page); a code is exchanged once, by a form POST whose every field the
// stand-in checks; exactly one profile request follows, with its values encoded and its signature
// right; the record is stored and shown; Play takes it to the table view.
void TestOAuth::signIn() {
    QFETCH(QString, key);
    QFETCH(QString, title);
    QFETCH(bool, tapAllow);
    QFETCH(QString, profileQuery);
    QFETCH(QStringList, card);
    StandinProvider& stand = provider(key);
    // A token and a code with characters that an address or a form must carry encoded.
    stand.setAccessToken(QStringLiteral("EAA+b/c="));
    stand.setAuthCode(QStringLiteral("4/c0de+x=y"));
    if (tapAllow) {
        stand.setMode(AuthMode::Interactive);
        _stage.window()->resize(360, 640); // the narrowest phone held upright
    }
    views::OAuthSignIn* view = open(key);
    QCOMPARE(view->title(), title);
    QVERIFY(view->webView());
    QVERIFY(shown(view->busy()) && !shown(view->reloadButton()) && !shown(view->play()));
    if (tapAllow) {
        QVERIFY(waitForPage(key, view));
        QTRY_VERIFY_WITH_TIMEOUT(view->webView()->title() == u"Sign in", PAGE_TIMEOUT);
        // The page names the player as the network does and fits a phone's width.
        const QHash<QString, QString> players{{"VK", "Вера Соколова"},
                                              {"FB", "Oleg Frost"},
                                              {"OK", "Ольга Кузнецова"},
                                              {"GG", "Greta Lindqvist"},
                                              {"MR", "Михаил Орлов"}};
        QVariant text;
        QVariant overflow;
        QWidget* page = support::shownPage(_stage.window());
        support::PageProbe* probe = support::PageProbe::instance();
        QVERIFY(page && probe);
        probe->runJavaScript(page, QStringLiteral("document.body.innerText"),
                             [&text](const QVariant& v) { text = v; });
        probe->runJavaScript(
            page,
            QStringLiteral("document.documentElement.scrollWidth - document.documentElement.clientWidth"),
            [&overflow](const QVariant& v) { overflow = v; });
        QTRY_VERIFY(text.isValid() && overflow.isValid());
        QVERIFY2(text.toString().contains("You are " + players.value(key) + '.'),
                 qPrintable(text.toString()));
        QCOMPARE(overflow.toInt(), 0);
        probe->runJavaScript(page, QStringLiteral("document.querySelector('a.allow').click()"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(shown(view->play()), PAGE_TIMEOUT);
    QVERIFY(!view->webView());
    QVERIFY(!shown(view->busy()) && shown(view->reloadButton()));
    // The disposed page is gone: no late event of it can come.
    QTRY_VERIFY(support::pageWidgets(_stage.window()).isEmpty());

    if (!stand.tokenPath().isEmpty()) {
        const QList<standin::WebRequest> exchanges = stand.server().requests(stand.tokenPath());
        QCOMPARE(exchanges.size(), 1);
        QCOMPARE(exchanges[0].formField("code"), stand.authCode());
    }
    const QList<standin::WebRequest> profiles = stand.server().requests(stand.profilePath());
    QCOMPARE(profiles.size(), 1);
    QCOMPARE(profiles[0].method, QByteArray("GET"));
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(profileQuery))
                 .match(profiles[0].rawQuery)
                 .hasMatch(),
             qPrintable(profiles[0].rawQuery));
    // Nothing but Google's approval page is requested after the authorisation page.
    if (key != u"GG") QVERIFY(stand.server().requests(stand.redirectPath()).isEmpty());
    const standin::WebRequest page = stand.server().requests(stand.authPath()).value(0);
    QCOMPARE(page.query.queryItemValue("client_id", QUrl::FullyDecoded), stand.appId());

    const json::value stored = storedOnDisk(qPrintable(key));
    const QString id = key + stand.userId();
    QCOMPARE(js::string(js::get(stored, "ID")), id);
    QCOMPARE(js::string(js::get(stored, "AUTH")), Trelvan::GENERATE_HASH(stand.userId()));
    QCOMPARE(Trelvan::ID, id);
    QCOMPARE(QStringList({view->first()->text(), view->gender()->text(), view->city()->text()}), card);
    QCOMPARE(Trelvan::FIRST, card[0].mid(12));
    // The picture address: the provider's own, or Facebook's formed on the Graph host, which the
    // stand-in also serves.
    const QString picture = js::string(js::get(stored, "AVATAR"));
    if (key == u"FB") {
        QCOMPARE(picture, stand.pictureUrl().toString() + "?type=large");
        QCOMPARE(picture, Util::fbAvatar(stand.userId()));
    } else {
        QCOMPARE(picture, stand.pictureUrl().toString());
    }
    // Neither a token, a code nor a secret is stored.
    const std::string record = json::serialize(stored);
    for (const QString& secret : {stand.accessToken(), stand.authCode(), stand.secret(), stand.appKey()})
        if (!secret.isEmpty()) QVERIFY(record.find(secret.toStdString()) == std::string::npos);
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
    const QPointer<QWidget> engine = support::shownPage(_stage.window());
    QVERIFY(engine);
    QTest::mouseClick(view->backButton(), Qt::LeftButton);
    QTRY_VERIFY(_stage.active<Root>());
    QTRY_VERIFY(!engine);
    // With the page gone, nothing is left that could answer and start the provider's requests.
    QVERIFY(support::pageWidgets(_stage.window()).isEmpty());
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
    QVERIFY(support::PageProbe::instance());
    support::PageProbe::instance()->runJavaScript(
        support::shownPage(_stage.window()),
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
        // The page's title is the last its load reports: every navigation and event of the load
        // has been handled by then.
        QTRY_VERIFY_WITH_TIMEOUT(view->webView() && !view->webView()->title().isEmpty(), PAGE_TIMEOUT);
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
    QTest::newRow("OK 500") << "OK" << WebReply{.status = 500};
    QTest::newRow("OK not JSON") << "OK" << WebReply{.body = "<html>busy</html>", .contentType = "text/html"};
    QTest::newRow("OK error object") << "OK"
                                     << json(R"({"error_code":102,"error_msg":"PARAM_SESSION_EXPIRED"})");
    QTest::newRow("GG 401") << "GG" << WebReply{.status = 401, .body = R"({"error":{"code":401}})"};
    QTest::newRow("GG not JSON") << "GG" << WebReply{.body = "not json"};
    QTest::newRow("GG without id") << "GG" << json(R"({"given_name":"Greta"})");
    QTest::newRow("MR 500") << "MR" << WebReply{.status = 500};
    QTest::newRow("MR error object")
        << "MR" << json(R"({"error":{"error_code":104,"error_msg":"signature check failed"}})");
    QTest::newRow("MR empty array") << "MR" << json("[]");
    QTest::newRow("MR no first name") << "MR" << json(R"([{"uid":"15410773191172635989","sex":0}])");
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
