// Redirects against the stand-in website, with a second stand-in on another loopback address
// (127.0.0.2, the same port: another host) and one on another port of 127.0.0.1: which redirects
// a request follows, a request that asks for a looser policy, and each request of the client that
// carries something (the sign-in's password, the comments' session cookie, the user-info request's
// digest, a website picture's cookie), which must reach no host but the one it was meant for.
// Nothing may be printed on the way: every warning fails the case.
#include "app/Trelvan.h"
#include "support/RedirectChains.h"
#include "support/SignInStage.h"
#include "support/WarningLog.h"
#include "table/UserCache.h"
#include "toolkit/BusyIndicator.h"
#include "views/profile/Comments.h"
#include "views/signin/DE.h"
#include "views/signin/FB.h"
#include "views/signin/MR.h"
#include "views/signin/VK.h"
#include "website/ImageCache.h"
#include "website/Redirects.h"
#include "website/Request.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <boost/json/string.hpp>
#include <optional>

using namespace signin;
using redirects::ANSWER_MS;
using redirects::queueChain;
using redirects::redirect;
using standin::WebReply;
using standin::WebRequest;
using website::Request;

namespace {

const QString COMMENTS_PATH = QStringLiteral("/com-json.php");
const QString USERS_PATH = QStringLiteral("/user-json.php");
const QString PICTURE_PATH = QStringLiteral("/sites/default/files/pictures/anna.png");
const QString PASSWORD = QStringLiteral("secret");

} // namespace

class TestRedirects : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { UserCache::reset(); }

    void redirectRule_data();
    void redirectRule();
    void requestCannotLoosenTheRule_data();
    void requestCannotLoosenTheRule();
    void secretsStayWithTheirHost_data();
    void secretsStayWithTheirHost();
    void providerRequestsStayWithTheirHost_data();
    void providerRequestsStayWithTheirHost();

private:
    // pathAndQuery on the client's website ("same host"), on 127.0.0.2 at the website's port
    // ("other host") or on another port of 127.0.0.1 ("other port").
    QUrl target(const QString& where, const QString& pathAndQuery) const;
    // What reached the second host or the second port ("127.0.0.2:… GET /path"), with the
    // connections they accepted; empty when nothing did.
    QString askedElsewhere() const;
    // Goes once more to the website and back, so that anything the event loop still held for the
    // requests before has been delivered.
    void roundTrip();

    WarningLog _warnings;
    Stage _stage;
    StandinWebsite _otherHost;
    StandinWebsite _otherPort;
};

void TestRedirects::initTestCase() {
    _warnings.start();
    QVERIFY(_stage.start());
    QVERIFY(_otherHost.listen(_stage.site.port(), QStringLiteral("127.0.0.2")));
    QVERIFY(_otherPort.listen());
    _stage.site.setDocument("/landing", "{}");
    _stage.site.setDocument("/round-trip", "{}");
}

void TestRedirects::init() {
    _stage.reset();
    _otherHost.clearRequests();
    _otherPort.clearRequests();
    UserCache::reset();
    _warnings.take();
}

void TestRedirects::cleanup() {
    _stage.close();
    _warnings.verifyNonePrinted();
}

QUrl TestRedirects::target(const QString& where, const QString& pathAndQuery) const {
    if (where == u"other host") return _otherHost.url(pathAndQuery);
    if (where == u"other port") return _otherPort.url(pathAndQuery);
    return _stage.site.url(pathAndQuery);
}

QString TestRedirects::askedElsewhere() const {
    QStringList asked;
    for (const StandinWebsite* elsewhere : {&_otherHost, &_otherPort}) {
        for (const WebRequest& request : elsewhere->requests())
            asked << elsewhere->host() + u' ' + QString::fromLatin1(request.method) + u' ' + request.path;
        if (elsewhere->connections() > 0)
            asked << elsewhere->host() + QStringLiteral(": %1 connections").arg(elsewhere->connections());
    }
    return asked.join(QStringLiteral(", "));
}

void TestRedirects::roundTrip() {
    Request request;
    QSignalSpy completed(&request, &Request::completed);
    request.get(QNetworkRequest(_stage.site.url("/round-trip")));
    QVERIFY(completed.wait(ANSWER_MS));
}

void TestRedirects::redirectRule_data() {
    QTest::addColumn<QUrl>("from");
    QTest::addColumn<QUrl>("to");
    QTest::addColumn<bool>("carries"); // whether the request carries something (a cookie, a body…)
    QTest::addColumn<bool>("follows");
    const auto row = [](const char* name, const char* from, const char* to, bool carries, bool follows) {
        QTest::newRow(name) << QUrl(from) << QUrl(to) << carries << follows;
    };
    row("same host", "http://site.test/a?x=1", "http://site.test/b", true, true);
    row("host in capitals", "http://site.test/a", "http://SITE.Test/b", true, true);
    row("own port written out", "http://site.test/a", "http://site.test:80/b", true, true);
    row("upgrade to https", "http://site.test/a", "https://site.test/a", true, true);
    row("upgrade, own ports written out", "http://site.test:80/a", "https://site.test:443/a", true, true);
    row("upgrade on the same port", "http://site.test:8080/a", "https://site.test:8080/a", true, true);
    row("https on its host", "https://site.test/a", "https://site.test/b", true, true);
    row("another host", "http://site.test/a", "http://elsewhere.test/a", true, false);
    row("a subdomain", "http://site.test/a", "http://www.site.test/a", true, false);
    row("the parent domain", "https://www.site.test/a", "https://site.test/a", true, false);
    row("another host on https", "https://site.test/a", "https://elsewhere.test/a", true, false);
    row("another host with an upgrade", "http://site.test/a", "https://elsewhere.test/a", true, false);
    row("another port", "http://site.test/a", "http://site.test:8080/a", true, false);
    row("another port on https", "https://site.test/a", "https://site.test:8443/a", true, false);
    row("upgrade to another port", "http://site.test:8080/a", "https://site.test:8443/a", true, false);
    row("upgrade from the own port to another", "http://site.test/a", "https://site.test:8443/a", true,
        false);
    row("https to http", "https://site.test/a", "http://site.test/a", true, false);
    row("https to http on one port", "https://site.test:8080/a", "http://site.test:8080/a", true, false);
    row("another loopback address", "http://127.0.0.1:5/a", "http://127.0.0.2:5/a", true, false);
    row("localhost for its address", "http://127.0.0.1/a", "http://localhost/a", true, false);
    // Two international names that differ only in the form of a sigma (σ and ς): another host.
    row("the other sigma", "https://xn--4xa.gr/a", "https://xn--3xa.gr/a", true, false);
    row("the other sigma, written out", "https://σ.gr/a", "https://ς.gr/a", true, false);
    row("the same international name", "https://xn--4xa.gr/a", "https://σ.gr/b", true, true);
    row("a trailing dot", "https://site.test/a", "https://site.test./a", true, false);
    row("not a web address", "http://site.test/a", "ftp://site.test/a", true, false);
    row("a file", "http://site.test/a", "file:///etc/passwd", true, false);
    row("no host", "http://site.test/a", "http:///a", true, false);
    // A request that carries nothing (a picture) may change host and port, never to a lesser scheme.
    row("nothing carried, another host", "http://graph.fb.test/1/picture", "http://cdn.test/1.jpg", false,
        true);
    row("nothing carried, another https host", "https://graph.fb.test/1/picture",
        "https://cdn.test:8443/1.jpg", false, true);
    row("nothing carried, up to another https host", "http://graph.fb.test/1/picture",
        "https://cdn.test/1.jpg", false, true);
    row("nothing carried, https to http", "https://graph.fb.test/1/picture", "http://cdn.test/1.jpg", false,
        false);
    row("nothing carried, https to http on its host", "https://site.test/a", "http://site.test/a", false,
        false);
    row("nothing carried, not a web address", "http://site.test/a", "ftp://cdn.test/a", false, false);
    row("nothing carried, no host", "http://site.test/a", "http:///a", false, false);
}

// A redirect of a request that carries something is followed on its host alone (http to https
// included), hosts compared exactly as written after normalisation; one that carries nothing may
// go to another host. Neither goes from https to http or to anything but http(s).
void TestRedirects::redirectRule() {
    QFETCH(QUrl, from);
    QFETCH(QUrl, to);
    QFETCH(bool, carries);
    QFETCH(bool, follows);
    QCOMPARE(website::Redirects::mayFollow(from, to, carries), follows);
}

void TestRedirects::requestCannotLoosenTheRule_data() {
    QTest::addColumn<int>("policy"); // the request's own redirect policy; -1 for none
    QTest::addColumn<bool>("post");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("where");
    for (const int policy : {-1, int(QNetworkRequest::NoLessSafeRedirectPolicy),
                             int(QNetworkRequest::UserVerifiedRedirectPolicy)}) {
        const char* name = policy < 0                                                 ? "no policy"
                           : policy == int(QNetworkRequest::NoLessSafeRedirectPolicy) ? "no less safe"
                                                                                      : "user verified";
        for (const char* where : {"other host", "other port", "same host"}) {
            QTest::addRow("%s, GET 302 to the %s", name, where) << policy << false << 302 << where;
            QTest::addRow("%s, POST 307 to the %s", name, where) << policy << true << 307 << where;
        }
    }
    QTest::newRow("POST 308 to the other host") << -1 << true << 308 << "other host";
    QTest::newRow("POST 303 on the same host") << -1 << true << 303 << "same host";
    QTest::newRow("relative, on the same host") << -1 << false << 301 << "relative";
    QTest::newRow("on the same host, then to the other host") << -1 << true << 307 << "hop";
}

// Whatever redirect policy a request asks for, the rule holds: a request with a cookie and a form
// follows a redirect on its host, taking both along, and is answered there; one to another host or
// port ends at the redirect, and the other host sees nothing.
void TestRedirects::requestCannotLoosenTheRule() {
    QFETCH(int, policy);
    QFETCH(bool, post);
    QFETCH(int, status);
    QFETCH(QString, where);
    StandinWebsite& site = _stage.site;
    if (where == u"relative") {
        site.queueReply("/start", WebReply{.status = status, .headers = {{"Location", "/landing"}}});
    } else if (where == u"hop") {
        site.queueReply("/start", redirect(status, site.url("/hop")));
        site.queueReply("/hop", redirect(status, target("other host", "/landing")));
    } else {
        site.queueReply("/start", redirect(status, target(where, "/landing")));
    }
    const bool follows = where == u"same host" || where == u"relative";
    QNetworkRequest own(site.url("/start"));
    if (policy >= 0) own.setAttribute(QNetworkRequest::RedirectPolicyAttribute, policy);
    Request::setOwnCookie(own, "trel_id=DE1001; trel_auth=" + QByteArray(DIGEST.c_str()));
    Request request;
    request.setTimeout(ANSWER_MS / 2);
    QSignalSpy completed(&request, &Request::completed);
    QSignalSpy failed(&request, &Request::failed);
    if (post)
        request.post(own, {{"auth", QString::fromStdString(DIGEST)}});
    else
        request.get(own);
    QTRY_COMPARE_WITH_TIMEOUT(completed.size() + failed.size(), 1, ANSWER_MS);
    roundTrip();
    QCOMPARE(completed.size() + failed.size(), 1);
    QCOMPARE(completed.size(), follows ? 1 : 0);
    QVERIFY2(askedElsewhere().isEmpty(), qPrintable(askedElsewhere()));
    QCOMPARE(site.requests("/start").size(), 1);
    if (!follows) {
        QCOMPARE(failed.first().first().value<website::Failure>(), website::Failure::Status);
        QVERIFY(site.requests("/landing").isEmpty());
        return;
    }
    QCOMPARE(site.requests("/landing").size(), 1);
    const WebRequest landed = site.requests("/landing").first();
    QCOMPARE(landed.header("Cookie"), own.rawHeader("Cookie"));
    // 307 keeps the method and the form; 301, 302 and 303 go on as a GET without a body.
    const bool kept = post && redirects::keepsMethod(status);
    QCOMPARE(landed.method, QByteArray(kept ? "POST" : "GET"));
    QCOMPARE(landed.formField("auth").isNull(), !kept);
}

void TestRedirects::secretsStayWithTheirHost_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("where"); // where the last hop goes
    QTest::addColumn<int>("hops");
    for (const char* kind : {"sign-in", "comments", "user info", "picture"}) {
        for (const char* where : {"other host", "other port", "same host"})
            QTest::addRow("%s to the %s", kind, where) << kind << where << 1;
        QTest::addRow("%s, three hops to the other host", kind) << kind << "other host" << 3;
        QTest::addRow("%s, three hops on the same host", kind) << kind << "same host" << 3;
    }
}

// Each request that carries a secret, answered with redirects: on its own host it goes on with
// what it carries and succeeds; at a hop to another host or port it ends there, once (the sign-in
// and the comments close their view, the user-info batch and the picture have no answer), after
// one request for each address before, and the other host gets no connection at all.
void TestRedirects::secretsStayWithTheirHost() {
    QFETCH(QString, kind);
    QFETCH(QString, where);
    QFETCH(int, hops);
    const bool follows = where == u"same host";
    StandinWebsite& site = _stage.site;
    const QByteArray digest(DIGEST.c_str());
    QString path;
    std::function<bool(const WebRequest&)> carries;
    bool succeeded = false;
    int answers = 0; // how often the request ended, either way
    QSignalSpy viewChanges(_stage.navigator(), &toolkit::Navigator::viewChanged);
    // The chain from path ends at path again, with query, on the host of the row.
    const auto chain = [&](int status, const QString& query = QStringLiteral("again=1")) {
        return queueChain(site, path, status, hops, target(where, path + u'?' + query));
    };
    QStringList asked;
    if (kind == u"sign-in") {
        path = AUTH_PATH;
        carries = [](const WebRequest& r) { return r.formField("password") == PASSWORD; };
        asked = chain(307);
        QPointer<views::DE> de = _stage.open<views::DE>();
        QVERIFY(de);
        de->username()->setText(QStringLiteral("anna"));
        de->password()->setText(PASSWORD);
        auto* request = de->findChild<Request*>();
        QSignalSpy completed(request, &Request::completed);
        QSignalSpy failed(request, &Request::failed);
        viewChanges.clear();
        QTest::mouseClick(de->fetchButton(), Qt::LeftButton);
        // A failed sign-in closes the view.
        QTRY_VERIFY_WITH_TIMEOUT(!de || !shown(de->busy()), ANSWER_MS);
        roundTrip();
        succeeded = de && shown(de->play());
        answers = int(completed.size() + failed.size());
    } else if (kind == u"comments") {
        path = COMMENTS_PATH;
        carries = [digest](const WebRequest& r) { return r.header("Cookie").contains(digest); };
        Trelvan::ID = QStringLiteral("DE1001");
        Trelvan::AUTH = QString::fromLatin1(digest);
        site.setDocument(path + "?id=VK1001", R"({"data":[{"day":"d","about":"a","author":"VK2"}]})");
        asked = chain(302, QStringLiteral("id=VK1001&again=1"));
        _stage.navigator()->pushView<views::Comments>(boost::json::string("VK1001"),
                                                      toolkit::Transition::None);
        QPointer<views::Comments> comments = _stage.active<views::Comments>();
        QVERIFY(comments);
        QSignalSpy completed(comments->request(), &Request::completed);
        QSignalSpy failed(comments->request(), &Request::failed);
        viewChanges.clear();
        // A failed load closes the view.
        QTRY_VERIFY_WITH_TIMEOUT(!_stage.active<views::Comments>() || comments->collection()->rowCount() == 1,
                                 ANSWER_MS);
        roundTrip();
        succeeded = _stage.active<views::Comments>() != nullptr;
        answers = int(completed.size() + failed.size());
    } else if (kind == u"user info") {
        path = USERS_PATH;
        carries = [digest](const WebRequest& r) { return r.formField("auth").toLatin1() == digest; };
        asked = chain(307);
        QSignalSpy finished(&UserCache::instance(), &UserCache::requestFinished);
        UserCache::instance().init(QStringLiteral("DE1001"), QString::fromLatin1(digest));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, ANSWER_MS);
        roundTrip();
        succeeded = finished.first().first().toBool();
        answers = int(finished.size());
    } else {
        path = PICTURE_PATH;
        carries = [](const WebRequest& r) { return r.header("Cookie").contains("trel_auth="); };
        asked = chain(302);
        const AvatarSource source = Trelvan::avatarRequest(QStringLiteral("anna.png"), true);
        QVERIFY(source.request);
        website::ImageCache cache;
        std::optional<QImage> picture;
        cache.load(*source.request, nullptr, [&](const QImage& image) {
            picture = image;
            ++answers;
        });
        QTRY_VERIFY_WITH_TIMEOUT(picture, ANSWER_MS);
        roundTrip();
        succeeded = !picture->isNull();
    }
    QVERIFY2(askedElsewhere().isEmpty(), qPrintable(askedElsewhere()));
    QCOMPARE(succeeded, follows);
    QCOMPARE(answers, 1);
    if (kind == u"sign-in" || kind == u"comments") QCOMPARE(viewChanges.size(), follows ? 0 : 1);
    // The website saw each address once, each time with what the request carries, and the last
    // one only when it followed there.
    if (follows) asked << path;
    int seen = 0;
    for (const QString& address : QSet<QString>(asked.cbegin(), asked.cend())) {
        const QList<WebRequest> requests = site.requests(address);
        QCOMPARE(requests.size(), asked.count(address));
        for (const WebRequest& request : requests)
            QVERIFY(carries(request));
        seen += int(requests.size());
    }
    QCOMPARE(seen, follows ? hops + 1 : hops);
}

void TestRedirects::providerRequestsStayWithTheirHost_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("where");
    // VKontakte's profile request names the player; Facebook's holds a token, Mail.Ru's a session
    // key and a signature. None has a body or a cookie.
    for (const char* key : {"VK", "FB", "MR"})
        for (const char* where : {"other host", "same host"})
            QTest::addRow("%s to the %s", key, where) << key << where;
}

// An identity provider's GET, which carries its secret in its address or answers with the
// player's identity, follows a redirect on the provider's host alone.
void TestRedirects::providerRequestsStayWithTheirHost() {
    QFETCH(QString, key);
    QFETCH(QString, where);
    StandinProvider& provider = _stage.provider(key);
    const QHash<QString, const views::OAuthProvider*> clients{
        {"VK", &views::VK::PROVIDER()}, {"FB", &views::FB::PROVIDER()}, {"MR", &views::MR::PROVIDER()}};
    const views::OAuthProvider& client = *clients.value(key);
    const views::OAuthStep step = client.firstStep({{QStringLiteral("access_token"), provider.accessToken()},
                                                    {QStringLiteral("user_id"), provider.userId()},
                                                    {QStringLiteral("x_mailru_vid"), provider.userId()}});
    QVERIFY(!step.form);
    const QUrl asked = step.request.url();
    const QString pathAndQuery = asked.path() + u'?' + asked.query(QUrl::FullyEncoded);
    const bool follows = where == u"same host";
    provider.server().queueReply(
        asked.path(), redirect(302, follows ? provider.url(pathAndQuery) : target(where, pathAndQuery)));
    Request request;
    QSignalSpy completed(&request, &Request::completed);
    QSignalSpy failed(&request, &Request::failed);
    request.get(step.request);
    QTRY_COMPARE_WITH_TIMEOUT(completed.size() + failed.size(), 1, ANSWER_MS);
    QCOMPARE(completed.size(), follows ? 1 : 0);
    QVERIFY2(askedElsewhere().isEmpty(), qPrintable(askedElsewhere()));
    QCOMPARE(provider.server().requests(asked.path()).size(), follows ? 2 : 1);
}

QTEST_MAIN(TestRedirects)
#include "tst_redirects.moc"
