// The code flows (Odnoklassniki, Google) and the signed calls (Odnoklassniki, Mail.Ru) end to end
// against the stand-in identity providers, with the real web engine offscreen: the view during
// the code exchange, Google's page ending only by the title of a page on its authorisation host,
// and every way the exchange or the profile request can fail, each ending in the failed look with
// nothing stored.
#include "app/Config.h"
#include "app/Trelvan.h"
#include "support/PageProbe.h"
#include "support/SignInStage.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/WebView.h"
#include "views/signin/GG.h"
#include "views/signin/MR.h"
#include "views/signin/OAuthFlow.h"
#include "views/signin/OK.h"

#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <boost/json.hpp>

using namespace signin;
using standin::AuthMode;
using standin::WebReply;

Q_DECLARE_METATYPE(standin::WebReply)

namespace {
// The first start of the web engine takes a while on a loaded machine.
constexpr int PAGE_TIMEOUT = 30000;
// A port of 127.0.0.1 where nothing listens.
const QString CLOSED = QStringLiteral("http://127.0.0.1:1");
// Whether every sign-in's requests have ended: each flow deletes itself once it has, and nothing
// of it is sent or stored afterwards.
bool flowsEnded() {
    return qApp->findChildren<views::OAuthFlow*>(Qt::FindDirectChildrenOnly).isEmpty();
}
} // namespace

class TestOAuthExchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(_stage.start()); }
    void init() {
        QVERIFY(_stage.useStandinWebsite());
        _stage.reset();
        Trelvan::ID = QStringLiteral("DE77");
        Trelvan::FIRST = QStringLiteral("Earlier");
    }
    void cleanup() { _stage.close(); }

    void busyWhileTheCodeIsExchanged();
    void exchangeFailureStoresNothing_data();
    void exchangeFailureStoresNothing();
    void googleTitleEndsThePage_data();
    void googleTitleEndsThePage();
    void googleReadsNoCodeFromAnUntitledPage_data();
    void googleReadsNoCodeFromAnUntitledPage();
    void providerRedirectStaysOnItsHost_data();
    void providerRedirectStaysOnItsHost();

private:
    views::OAuthSignIn* open(const QString& key) {
        if (key == u"OK") return _stage.open<views::OK>();
        if (key == u"GG") return _stage.open<views::GG>();
        return _stage.open<views::MR>();
    }
    // Sets a key of the client's settings.
    static void setSetting(const QString& key, const QString& value) {
        {
            QSettings settings(qEnvironmentVariable("TRELVAN_CONFIG"), QSettings::IniFormat);
            settings.setValue(key, value);
        }
        Config::reload();
    }
    // Nothing stored, the run's player kept, and the failed look.
    static void verifyFailed(views::OAuthSignIn* view, const char* key) {
        QVERIFY(!view->webView());
        QVERIFY(!shown(view->busy()) && shown(view->reloadButton()) && !shown(view->play()));
        QVERIFY(storedOnDisk(key).is_null());
        QCOMPARE(Trelvan::ID, QStringLiteral("DE77"));
        QCOMPARE(Trelvan::FIRST, QStringLiteral("Earlier"));
    }

    Stage _stage;
};

// Odnoklassniki's page closes on its code, and while the code is exchanged the view shows busy
// with Reload hidden, so no second sign-in can start beside the first; the card follows.
void TestOAuthExchange::busyWhileTheCodeIsExchanged() {
    StandinProvider& ok = _stage.ok;
    ok.server().queueReply(ok.tokenPath(),
                           {.body = R"({"access_token":"ok.standin-Token_4f1a"})", .delayMs = 1500});
    auto* view = _stage.open<views::OK>();
    QTRY_VERIFY_WITH_TIMEOUT(!ok.server().requests(ok.tokenPath()).isEmpty(), PAGE_TIMEOUT);
    QVERIFY(!view->webView());
    QVERIFY(shown(view->busy()) && !shown(view->reloadButton()) && !shown(view->play()));
    QVERIFY(ok.server().requests(ok.profilePath()).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(shown(view->play()), 5000);
    QCOMPARE(ok.server().requests(ok.tokenPath()).size(), 1);
    QCOMPARE(storedText("OK", "ID"), "OK" + ok.userId());
}

void TestOAuthExchange::exchangeFailureStoresNothing_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path"); // "token" or "profile": the request that fails
    QTest::addColumn<WebReply>("reply");
    QTest::addColumn<QString>("setting"); // "group/name=value" changed before the sign-in
    const auto json = [](const char* body) { return WebReply{.body = body}; };
    const auto row = [](const char* name, const char* key, const char* path, const WebReply& reply,
                        const char* setting = "") { QTest::newRow(name) << key << path << reply << setting; };
    for (const char* key : {"OK", "GG"}) {
        const auto keyed = [&](const char* name, const WebReply& reply) {
            row(qPrintable(QStringLiteral("%1 %2").arg(key, name)), key, "token", reply);
        };
        keyed("token reply not JSON", WebReply{.body = "<html>oops</html>", .contentType = "text/html"});
        keyed("token reply an error object",
              json(R"({"error":"invalid_grant","error_description":"Expired code"})"));
        keyed("token reply without a token", json(R"({"token_type":"session","expires_in":"1800"})"));
        keyed("token reply with a null token", json(R"({"access_token":null})"));
        keyed("token reply with an empty token", json(R"({"access_token":""})"));
        keyed("token reply null", json("null"));
        keyed("token endpoint 500", WebReply{.status = 500});
    }
    // The stand-ins check the secrets: the client's must be the registration's.
    row("OK wrong secret", "OK", "", {}, "ok/app_secret=0123456789ABCDEF0123456X");
    row("OK wrong application key", "OK", "", {}, "ok/app_key=XBAPLACEHOLDERKEY");
    row("GG wrong secret", "GG", "", {}, "gg/app_secret=Placeholder0Secret0ValuX");
    row("MR wrong private key", "MR", "", {}, "mr/private_key=f123456789abcdef0123456789abcdef");
    // Requests that never reach their endpoint: the exchange (Odnoklassniki's API host) and the
    // user-info request (Google's).
    row("OK exchange unreachable", "OK", "", {}, "ok/api_base=http://127.0.0.1:1");
    row("GG user info unreachable", "GG", "", {}, "gg/api_base=http://127.0.0.1:1");
    row("MR call unreachable", "MR", "", {}, "mr/api_base=http://127.0.0.1:1");
}

// Whatever fails after the page (a reply that is not JSON, an error, a token reply without a
// token, a request refused or unreachable, a registration the provider does not know), the view
// ends in the failed look and nothing is stored; a failed exchange sends no profile request.
void TestOAuthExchange::exchangeFailureStoresNothing() {
    QFETCH(QString, key);
    QFETCH(QString, path);
    QFETCH(WebReply, reply);
    QFETCH(QString, setting);
    StandinProvider& stand = _stage.provider(key);
    if (path == u"token") stand.server().queueReply(stand.tokenPath(), reply);
    if (!setting.isEmpty()) setSetting(setting.section('=', 0, 0), setting.section('=', 1));
    auto* view = open(key);
    QVERIFY(view->webView());
    QTRY_VERIFY_WITH_TIMEOUT(!view->webView() && !shown(view->busy()), PAGE_TIMEOUT);
    QTRY_VERIFY(flowsEnded());
    verifyFailed(view, qPrintable(key));
    if (path == u"token") {
        QCOMPARE(stand.server().requests(stand.tokenPath()).size(), 1);
        QVERIFY(stand.server().requests(stand.profilePath()).isEmpty());
    }
    // Reload starts over with a new page.
    QTest::mouseClick(view->reloadButton(), Qt::LeftButton);
    QVERIFY(view->webView() && shown(view->busy()) && !shown(view->reloadButton()));
}

void TestOAuthExchange::googleTitleEndsThePage_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pageStays");
    QTest::newRow("refused") << int(AuthMode::Deny) << false;
    QTest::newRow("code titled on another host") << int(AuthMode::Decoy) << true;
    QTest::newRow("page without an end") << int(AuthMode::Stay) << true;
}

// Google's refusal, titled on its approval page, ends in the failed look; a page elsewhere titled
// with a code, or a page that never ends, starts nothing. No exchange, nothing stored.
void TestOAuthExchange::googleTitleEndsThePage() {
    QFETCH(int, mode);
    QFETCH(bool, pageStays);
    StandinProvider& gg = _stage.gg;
    gg.setMode(AuthMode(mode));
    auto* view = _stage.open<views::GG>();
    QVERIFY(view->webView());
    if (pageStays) {
        // The decoy's title, or the page that waits; read as it came and again as the page completed.
        const auto titled = [view] {
            const QString title = view->webView() ? view->webView()->title() : QString();
            return title == u"Success code=decoy" || title == u"Sign in";
        };
        QSignalSpy complete(view->webView(), &toolkit::WebView::complete);
        QTRY_VERIFY_WITH_TIMEOUT((titled() && !complete.isEmpty()) || !view->webView(), PAGE_TIMEOUT);
        QVERIFY(view->webView() && shown(view->busy()) && !shown(view->reloadButton()));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!view->webView(), PAGE_TIMEOUT);
        verifyFailed(view, "GG");
    }
    QVERIFY(gg.server().requests(gg.tokenPath()).isEmpty());
    QVERIFY(storedOnDisk("GG").is_null());
}

void TestOAuthExchange::googleReadsNoCodeFromAnUntitledPage_data() {
    QTest::addColumn<bool>("credentials"); // "user:pw@" in the page's address
    QTest::addColumn<int>("padding");      // characters after the code
    QTest::newRow("plain address") << false << 0;
    // The engine's stand-in title for the page leaves the credentials out.
    QTest::newRow("credentials in the address") << true << 0;
    // The engine's stand-in title stops at 4,096 characters: it holds the code, not the whole address.
    QTest::newRow("a long address") << false << 4200;
}

// The code is read from a page's title alone: a page on the authorisation host without a title,
// whose address holds a code, starts nothing.
void TestOAuthExchange::googleReadsNoCodeFromAnUntitledPage() {
    QFETCH(bool, credentials);
    QFETCH(int, padding);
    StandinProvider& gg = _stage.gg;
    QUrl untitled = gg.url(gg.redirectPath() + "?state=1&code=" + gg.authCode() +
                           (padding ? "&pad=" + QString(padding, u'a') : QString()));
    if (credentials) untitled.setUserInfo(QStringLiteral("user:pw"));
    gg.server().queueReply(gg.authPath(),
                           WebReply{.status = 302, .headers = {{"Location", untitled.toEncoded()}}});
    gg.server().queueReply(gg.redirectPath(), WebReply{.body = "<html><body><p>Signed in</p></body></html>",
                                                       .contentType = "text/html"});
    auto* view = _stage.open<views::GG>();
    QVERIFY(view->webView());
    QSignalSpy complete(view->webView(), &toolkit::WebView::complete);
    // The view reads the title as the page completes and whenever it changes: once the untitled
    // page has completed with the engine's own title, the view has read all there is.
    const auto engineTitled = [this] {
        const QWidget* page = support::shownPage(_stage.window());
        return page && !page->property("title").toString().isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!view->webView() || (!complete.isEmpty() &&
                                                  view->webView()->location() == untitled && engineTitled()),
                             PAGE_TIMEOUT);
    QVERIFY(view->webView() && shown(view->busy()) && !shown(view->reloadButton()));
    QVERIFY(gg.server().requests(gg.tokenPath()).isEmpty());
}

void TestOAuthExchange::providerRedirectStaysOnItsHost_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path"); // "token" or "profile": the request answered with a redirect
    QTest::addColumn<int>("status");
    QTest::newRow("OK call with the token") << "OK"
                                            << "profile" << 302;
    QTest::newRow("GG exchange with the secret") << "GG"
                                                 << "token" << 307;
    QTest::newRow("MR call with the session key") << "MR"
                                                  << "profile" << 302;
}

// A provider's answer that sends a request on to another host is not followed, so what the
// request carries stays with the provider: the sign-in fails and nothing is stored.
void TestOAuthExchange::providerRedirectStaysOnItsHost() {
    QFETCH(QString, key);
    QFETCH(QString, path);
    QFETCH(int, status);
    StandinProvider& stand = _stage.provider(key);
    const QString endpoint = path == u"token" ? stand.tokenPath() : stand.profilePath();
    const QUrl elsewhere = _stage.site.url(endpoint + "?access_token=" + stand.accessToken());
    stand.server().queueReply(endpoint,
                              WebReply{.status = status, .headers = {{"Location", elsewhere.toEncoded()}}});
    auto* view = open(key);
    QVERIFY(view->webView());
    QTRY_VERIFY_WITH_TIMEOUT(!stand.server().requests(endpoint).isEmpty(), PAGE_TIMEOUT);
    QTRY_VERIFY_WITH_TIMEOUT(!shown(view->busy()), 5000);
    QTRY_VERIFY(flowsEnded());
    verifyFailed(view, qPrintable(key));
    QVERIFY(_stage.site.requests(endpoint).isEmpty());
}

QTEST_MAIN(TestOAuthExchange)
#include "tst_oauthexchange.moc"
