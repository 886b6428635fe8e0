// The social sign-in views (VKontakte, Facebook) against the stand-in identity providers, with the
// real web engine offscreen: the authorisation page and its query, the redirect that ends it
// (read only from the registered address, never loaded), the profile request, the record and the
// card, Back with the page open, a reply that arrives after the player has left, the failures,
// and the settings that open no page.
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
#include <QUrlQuery>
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

    void redirectReading_data();
    void redirectReading();
    void valueByExactName();
    void authorizationQuery();
    void noRegistrationOpensNoPage_data();
    void noRegistrationOpensNoPage();
    void recordFromProfile_data();
    void recordFromProfile();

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

// --- Reading the page's end, the query, the settings and the record ---

void TestOAuth::redirectReading_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("address"); // "{}" stands for the stand-in's "127.0.0.1:port"
    QTest::addColumn<QString>("token");   // empty: no answer
    QTest::addColumn<QString>("userId");
    const auto row = [](const char* name, const char* key, const char* address, const char* token,
                        const char* user = "") { QTest::newRow(name) << key << address << token << user; };
    row("VK as sent", "VK", "http://{}/blank.html#access_token=T1&expires_in=86400&user_id=5", "T1", "5");
    row("VK any order", "VK", "http://{}/blank.html#user_id=5&expires_in=86400&access_token=T1", "T1", "5");
    row("VK encoded value", "VK", "http://{}/blank.html#access_token=a%2Bb%26c&user_id=5", "a+b&c", "5");
    row("VK empty token", "VK", "http://{}/blank.html#access_token=&user_id=5", "");
    row("VK empty user id", "VK", "http://{}/blank.html#access_token=T1&user_id=", "");
    row("VK token only", "VK", "http://{}/blank.html#access_token=T1", "");
    row("VK key inside another", "VK", "http://{}/blank.html#xaccess_token=T1&user_id_x=5", "");
    row("VK error", "VK", "http://{}/blank.html#error=access_denied&error_reason=user_denied", "");
    row("VK in the query", "VK", "http://{}/blank.html?access_token=T1&user_id=5", "");
    row("VK decoy path", "VK", "http://{}/decoy.html#access_token=T1&user_id=5", "");
    row("VK path below", "VK", "http://{}/blank.html/x#access_token=T1&user_id=5", "");
    row("VK other host", "VK", "http://localhost:{port}/blank.html#access_token=T1&user_id=5", "");
    row("VK other port", "VK", "http://127.0.0.1:1/blank.html#access_token=T1&user_id=5", "");
    row("VK other scheme", "VK", "https://{}/blank.html#access_token=T1&user_id=5", "");
    row("VK host as user", "VK", "http://{}@evil.test/blank.html#access_token=T1&user_id=5", "");
    row("VK host in path", "VK", "http://evil.test/{}/blank.html#access_token=T1&user_id=5", "");
    row("FB as sent", "FB",
        "http://{}/connect/login_success.html#access_token=EAA1&expires_in=5183999&state=7", "EAA1");
    row("FB token last", "FB", "http://{}/connect/login_success.html#state=7&access_token=EAA1", "EAA1");
    row("FB empty token", "FB", "http://{}/connect/login_success.html#access_token=&state=7", "");
    row("FB key without value", "FB", "http://{}/connect/login_success.html#state=7&access_token", "");
    row("FB other host", "FB", "http://localhost:{port}/connect/login_success.html#access_token=EAA1", "");
}

// Only a navigation to the registered redirect address answers, with each value read by its
// exact name from the fragment, and none empty.
void TestOAuth::redirectReading() {
    QFETCH(QString, key);
    QFETCH(QString, address);
    QFETCH(QString, token);
    QFETCH(QString, userId);
    StandinProvider& stand = provider(key);
    address.replace(QStringLiteral("{port}"), QString::number(stand.server().port()));
    address.replace(QStringLiteral("{}"), stand.host());
    const views::OAuthProvider& p = key == u"VK"
                                        ? static_cast<const views::OAuthProvider&>(views::VK::PROVIDER())
                                        : views::FB::PROVIDER();
    const std::optional<views::OAuthAnswer> answer = p.readRedirect(QUrl(address));
    QCOMPARE(answer.has_value(), !token.isEmpty());
    if (!answer) return;
    QCOMPARE(answer->value(QStringLiteral("access_token")), token);
    if (key == u"VK") QCOMPARE(answer->value(QStringLiteral("user_id")), userId);
}

void TestOAuth::valueByExactName() {
    using views::OAuthSignIn;
    QCOMPARE(OAuthSignIn::getValue("user_id", "access_token=T&user_id=5"), QStringLiteral("5"));
    QCOMPARE(OAuthSignIn::getValue("user_id", "user_id=5%2F6&user_id=7"), QStringLiteral("5/6"));
    // The first pair of the name decides, also when it is empty.
    QVERIFY(OAuthSignIn::getValue("user_id", "user_id=&user_id=7").isNull());
    QVERIFY(OAuthSignIn::getValue("user_id", "user_id").isNull());
    QVERIFY(OAuthSignIn::getValue("user_id", "USER_ID=5").isNull());
    QVERIFY(OAuthSignIn::getValue("user_id", "").isNull());
    QCOMPARE(OAuthSignIn::getValue("user id", "user%20id=5"), QStringLiteral("5"));
}

// The page's query: VKontakte's four pairs; Facebook's five, with a "state" that grows with the
// time since the start.
void TestOAuth::authorizationQuery() {
    const QUrl vk = views::VK::PROVIDER().authorizationPage();
    QCOMPARE(vk.adjusted(QUrl::RemoveQuery), _stage.vk.url(_stage.vk.authPath()));
    QCOMPARE(QUrlQuery(vk).queryItems(QUrl::FullyDecoded),
             (QList<std::pair<QString, QString>>{{"client_id", _stage.vk.appId()},
                                                 {"display", "touch"},
                                                 {"response_type", "token"},
                                                 {"redirect_uri", _stage.vk.url("/blank.html").toString()}}));
    // The redirect address travels encoded as one value.
    QVERIFY(vk.query(QUrl::FullyEncoded).contains(QStringLiteral("redirect_uri=http%3A%2F%2F127.0.0.1%3A")));

    const QUrlQuery first(views::FB::PROVIDER().authorizationPage());
    QTest::qWait(20);
    const QUrlQuery second(views::FB::PROVIDER().authorizationPage());
    const QStringList names{"client_id", "display", "response_type", "state", "redirect_uri"};
    QStringList sent;
    for (const auto& [name, value] : first.queryItems())
        sent << name;
    QCOMPARE(sent, names);
    QCOMPARE(first.queryItemValue("client_id"), _stage.fb.appId());
    QCOMPARE(first.queryItemValue("display"), QStringLiteral("touch"));
    QCOMPARE(first.queryItemValue("response_type"), QStringLiteral("token"));
    bool ok1 = false, ok2 = false;
    const qint64 state1 = first.queryItemValue("state").toLongLong(&ok1);
    const qint64 state2 = second.queryItemValue("state").toLongLong(&ok2);
    QVERIFY(ok1 && ok2 && state1 >= 0);
    QVERIFY(state2 >= state1 + 20);
}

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

void TestOAuth::recordFromProfile_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<json::value>("reply");
    QTest::addColumn<json::value>("record"); // without "AUTH"; null: no record
    const auto row = [](const char* name, const char* key, const char* reply, const char* record) {
        QTest::newRow(name) << key << parse(reply) << parse(record);
    };
    row("VK female with city", "VK",
        R"({"response":[{"id":1,"first_name":"Вера","last_name":"С","sex":1,"photo_big":"http://p/1.jpg",
            "city":{"id":2,"title":"Сочи"}}]})",
        R"({"ID":"VK1","FIRST":"Вера","LAST":"С","FEMALE":true,"AVATAR":"http://p/1.jpg","CITY":"Сочи"})");
    row("VK sex 2 is male", "VK", R"({"response":[{"id":1,"first_name":"A","sex":2}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":false})");
    row("VK sex text 2 is male", "VK", R"({"response":[{"id":1,"first_name":"A","sex":"2"}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":false})");
    row("VK sex 0 is female", "VK", R"({"response":[{"id":1,"first_name":"A","sex":0}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":true})");
    row("VK no sex is female", "VK", R"({"response":[{"id":1,"first_name":"A"}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":true})");
    row("VK city without title", "VK", R"({"response":[{"id":1,"first_name":"A","sex":2,"city":{"id":3}}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":false})");
    row("VK id as text", "VK", R"({"response":[{"id":"durov.p_1-x","first_name":"A","sex":2}]})",
        R"({"ID":"VKdurov.p_1-x","FIRST":"A","FEMALE":false})");
    row("VK large id", "VK", R"({"response":[{"id":9007199254740992,"first_name":"A","sex":2}]})",
        R"({"ID":"VK9007199254740992","FIRST":"A","FEMALE":false})");
    row("VK fraction id", "VK", R"({"response":[{"id":1.5,"first_name":"A"}]})", "null");
    row("VK id with a blank", "VK", R"({"response":[{"id":"1 2","first_name":"A"}]})", "null");
    row("VK id with a slash", "VK", R"({"response":[{"id":"../1","first_name":"A"}]})", "null");
    row("VK empty id", "VK", R"({"response":[{"id":"","first_name":"A"}]})", "null");
    row("VK no id", "VK", R"({"response":[{"first_name":"A"}]})", "null");
    row("VK empty response", "VK", R"({"response":[]})", "null");
    row("VK error", "VK", R"({"error":{"error_code":5,"error_msg":"User authorization failed"}})", "null");
    row("FB male in Berlin", "FB",
        R"({"id":"100004","first_name":"Oleg","last_name":"Frost","gender":"male","location":{"name":"Berlin"}})",
        R"({"ID":"FB100004","FIRST":"Oleg","LAST":"Frost","FEMALE":false,"AVATAR":"{picture}","CITY":"Berlin"})");
    row("FB female", "FB", R"({"id":"7","first_name":"A","gender":"female"})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":true,"AVATAR":"{picture}"})");
    row("FB no gender", "FB", R"({"id":"7","first_name":"A"})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":true,"AVATAR":"{picture}"})");
    row("FB other gender text", "FB", R"({"id":"7","first_name":"A","gender":"Male"})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":true,"AVATAR":"{picture}"})");
    row("FB location null", "FB", R"({"id":"7","first_name":"A","gender":"male","location":null})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":false,"AVATAR":"{picture}"})");
    row("FB location without name", "FB",
        R"({"id":7,"first_name":"A","gender":"male","location":{"id":"1"}})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":false,"AVATAR":"{picture}"})");
    row("FB error", "FB", R"({"error":{"message":"Invalid OAuth access token.","code":190}})", "null");
    row("FB id with a query", "FB", R"({"id":"7?type=small","first_name":"A"})", "null");
}

// The record of a profile reply: the network code before the provider's id, the digest of that
// id, the names as sent, the gender rule, the picture and the city; no record without a usable id.
void TestOAuth::recordFromProfile() {
    QFETCH(QString, key);
    QFETCH(json::value, reply);
    QFETCH(json::value, record);
    const json::value made =
        key == u"VK" ? views::VK::PROVIDER().record(reply) : views::FB::PROVIDER().record(reply);
    if (record.is_null()) {
        QVERIFY(made.is_null());
        return;
    }
    json::object expected = record.as_object();
    const QString id = js::string(expected["ID"]).mid(2);
    expected["AUTH"] = Trelvan::GENERATE_HASH(id).toStdString();
    if (js::string(js::get(expected, "AVATAR")) == u"{picture}") {
        // Facebook's picture template on its Graph host, with the id in place of "XXX".
        expected["AVATAR"] = ("http://" + _stage.fb.host() + "/" + id + "/picture?type=large").toStdString();
        QCOMPARE(js::string(expected["AVATAR"]), Util::fbAvatar(id));
    }
    QVERIFY2(js::deepEquals(made, expected), json::serialize(made).c_str());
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
