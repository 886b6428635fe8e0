// Redirects against the stand-in website, with a second stand-in on another loopback address
// (127.0.0.2, the same port: another host) and one on another port of 127.0.0.1: which redirects
// any request follows, a request that asks for a looser policy, and each request of the client that
// carries something (the sign-in's password, the comments' session cookie, the user-info request's
// digest, a website picture's cookie), which must reach no host but the one it was meant for.
#include "app/Trelvan.h"
#include "support/SignInStage.h"
#include "table/UserCache.h"
#include "toolkit/BusyIndicator.h"
#include "views/profile/Comments.h"
#include "views/profile/RowFilter.h"
#include "views/signin/DE.h"
#include "website/ImageCache.h"
#include "website/NetworkManager.h"
#include "website/Request.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <boost/json/string.hpp>

using namespace signin;
using standin::WebReply;
using standin::WebRequest;
using website::NetworkManager;
using website::Request;

namespace {

const QString COMMENTS_PATH = QStringLiteral("/com-json.php");
const QString USERS_PATH = QStringLiteral("/user-json.php");
const QString PICTURE_PATH = QStringLiteral("/sites/default/files/pictures/anna.png");
const QString PASSWORD = QStringLiteral("secret");
// The longest wait for an answer from a stand-in: long on a machine under load, never reached
// otherwise.
constexpr int ANSWER_MS = 20000;

WebReply redirect(int status, const QUrl& target) {
    return WebReply{.status = status, .headers = {{"Location", target.toEncoded()}}};
}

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

private:
    // pathAndQuery on the client's website ("same host"), on 127.0.0.2 at the website's port
    // ("other host") or on another port of 127.0.0.1 ("other port").
    QUrl target(const QString& where, const QString& pathAndQuery) const;
    // What reached the second host or the second port ("127.0.0.2:… GET /path"); empty when nothing.
    QString askedElsewhere() const;

    Stage _stage;
    StandinWebsite _otherHost;
    StandinWebsite _otherPort;
};

void TestRedirects::initTestCase() {
    QVERIFY(_stage.start());
    QVERIFY(_otherHost.listen(_stage.site.port(), QStringLiteral("127.0.0.2")));
    QVERIFY(_otherPort.listen());
    _stage.site.setDocument("/landing", "{}");
}

void TestRedirects::init() {
    _stage.reset();
    _otherHost.clearRequests();
    _otherPort.clearRequests();
    UserCache::reset();
}

void TestRedirects::cleanup() {
    _stage.close();
}

QUrl TestRedirects::target(const QString& where, const QString& pathAndQuery) const {
    if (where == u"other host") return _otherHost.url(pathAndQuery);
    if (where == u"other port") return _otherPort.url(pathAndQuery);
    return _stage.site.url(pathAndQuery);
}

QString TestRedirects::askedElsewhere() const {
    QStringList asked;
    for (const StandinWebsite* elsewhere : {&_otherHost, &_otherPort})
        for (const WebRequest& request : elsewhere->requests())
            asked << elsewhere->host() + u' ' + QString::fromLatin1(request.method) + u' ' + request.path;
    return asked.join(QStringLiteral(", "));
}

void TestRedirects::redirectRule_data() {
    QTest::addColumn<QUrl>("from");
    QTest::addColumn<QUrl>("to");
    QTest::addColumn<bool>("follows");
    const auto row = [](const char* name, const char* from, const char* to, bool follows) {
        QTest::newRow(name) << QUrl(from) << QUrl(to) << follows;
    };
    row("same host", "http://site.test/a?x=1", "http://site.test/b", true);
    row("host in capitals", "http://site.test/a", "http://SITE.Test/b", true);
    row("own port written out", "http://site.test/a", "http://site.test:80/b", true);
    row("upgrade to https", "http://site.test/a", "https://site.test/a", true);
    row("upgrade, own ports written out", "http://site.test:80/a", "https://site.test:443/a", true);
    row("upgrade on the same port", "http://site.test:8080/a", "https://site.test:8080/a", true);
    row("https on its host", "https://site.test/a", "https://site.test/b", true);
    row("another host", "http://site.test/a", "http://elsewhere.test/a", false);
    row("a subdomain", "http://site.test/a", "http://www.site.test/a", false);
    row("the parent domain", "https://www.site.test/a", "https://site.test/a", false);
    row("another host on https", "https://site.test/a", "https://elsewhere.test/a", false);
    row("another host with an upgrade", "http://site.test/a", "https://elsewhere.test/a", false);
    row("another port", "http://site.test/a", "http://site.test:8080/a", false);
    row("another port on https", "https://site.test/a", "https://site.test:8443/a", false);
    row("upgrade to another port", "http://site.test:8080/a", "https://site.test:8443/a", false);
    row("upgrade from the own port to another", "http://site.test/a", "https://site.test:8443/a", false);
    row("https to http", "https://site.test/a", "http://site.test/a", false);
    row("https to http on one port", "https://site.test:8080/a", "http://site.test:8080/a", false);
    row("another loopback address", "http://127.0.0.1:5/a", "http://127.0.0.2:5/a", false);
    row("localhost for its address", "http://127.0.0.1/a", "http://localhost/a", false);
    row("not a web address", "http://site.test/a", "ftp://site.test/a", false);
    row("a file", "http://site.test/a", "file:///etc/passwd", false);
    row("no host", "http://site.test/a", "http:///a", false);
}

// A redirect is followed on its host alone (http to https included), never to another host, port
// or a lesser scheme.
void TestRedirects::redirectRule() {
    QFETCH(QUrl, from);
    QFETCH(QUrl, to);
    QFETCH(bool, follows);
    QCOMPARE(NetworkManager::mayFollowRedirect(from, to), follows);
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
    QCOMPARE(completed.size(), follows ? 1 : 0);
    QVERIFY2(askedElsewhere().isEmpty(), qPrintable(askedElsewhere()));
    if (!follows) {
        QCOMPARE(failed.first().first().value<website::Failure>(), website::Failure::Status);
        QVERIFY(site.requests("/landing").isEmpty());
        return;
    }
    const WebRequest landed = site.requests("/landing").value(0);
    QCOMPARE(landed.header("Cookie"), own.rawHeader("Cookie"));
    // 307 keeps the method and the form; 301, 302 and 303 go on as a GET without a body.
    QCOMPARE(landed.method, QByteArray(status == 307 ? "POST" : "GET"));
    QCOMPARE(landed.formField("auth").isNull(), status != 307);
}

void TestRedirects::secretsStayWithTheirHost_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("where");
    for (const char* kind : {"sign-in", "comments", "user info", "picture"})
        for (const char* where : {"other host", "other port", "same host"})
            QTest::addRow("%s to the %s", kind, where) << kind << where;
}

// Each request that carries a secret, answered with a redirect: to its own host it goes on with
// what it carries and succeeds; to another host or port it ends there (the sign-in keeps its form,
// the comments close, the user-info batch has no answer, the picture none), and what it carries
// reaches no other host.
void TestRedirects::secretsStayWithTheirHost() {
    QFETCH(QString, kind);
    QFETCH(QString, where);
    const bool follows = where == u"same host";
    StandinWebsite& site = _stage.site;
    const QByteArray digest(DIGEST.c_str());
    QString path;
    std::function<bool(const WebRequest&)> carries;
    bool succeeded = false;
    if (kind == u"sign-in") {
        path = AUTH_PATH;
        carries = [](const WebRequest& r) { return r.formField("password") == PASSWORD; };
        site.queueReply(path, redirect(307, target(where, path + "?again=1")));
        QPointer<views::DE> de = _stage.open<views::DE>();
        QVERIFY(de);
        de->username()->setText(QStringLiteral("anna"));
        de->password()->setText(PASSWORD);
        QTest::mouseClick(de->fetchButton(), Qt::LeftButton);
        // A failed sign-in closes the view.
        QTRY_VERIFY_WITH_TIMEOUT(!de || !shown(de->busy()), ANSWER_MS);
        succeeded = de && shown(de->play());
    } else if (kind == u"comments") {
        path = COMMENTS_PATH;
        carries = [digest](const WebRequest& r) { return r.header("Cookie").contains(digest); };
        Trelvan::ID = QStringLiteral("DE1001");
        Trelvan::AUTH = QString::fromLatin1(digest);
        site.setDocument(path + "?id=VK1001", R"({"data":[{"day":"d","about":"a","author":"VK2"}]})");
        site.queueReply(path, redirect(302, target(where, path + "?id=VK1001&again=1")));
        _stage.navigator()->pushView<views::Comments>(boost::json::string("VK1001"),
                                                      toolkit::Transition::None);
        QPointer<views::Comments> comments = _stage.active<views::Comments>();
        QVERIFY(comments);
        // A failed load closes the view.
        QTRY_VERIFY_WITH_TIMEOUT(!_stage.active<views::Comments>() || comments->collection()->rowCount() == 1,
                                 ANSWER_MS);
        succeeded = _stage.active<views::Comments>() != nullptr;
    } else if (kind == u"user info") {
        path = USERS_PATH;
        carries = [digest](const WebRequest& r) { return r.formField("auth").toLatin1() == digest; };
        site.queueReply(path, redirect(307, target(where, path + "?again=1")));
        QSignalSpy finished(&UserCache::instance(), &UserCache::requestFinished);
        UserCache::instance().init(QStringLiteral("DE1001"), QString::fromLatin1(digest));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, ANSWER_MS);
        succeeded = finished.first().first().toBool();
    } else {
        path = PICTURE_PATH;
        carries = [](const WebRequest& r) { return r.header("Cookie").contains("trel_auth="); };
        site.queueReply(path, redirect(302, target(where, path + "?again=1")));
        const AvatarSource source = Trelvan::avatarRequest(QStringLiteral("anna.png"), true);
        QVERIFY(source.request);
        website::ImageCache cache;
        std::optional<QImage> picture;
        cache.load(*source.request, nullptr, [&](const QImage& image) { picture = image; });
        QTRY_VERIFY_WITH_TIMEOUT(picture, ANSWER_MS);
        succeeded = !picture->isNull();
    }
    QVERIFY2(askedElsewhere().isEmpty(), qPrintable(askedElsewhere()));
    QCOMPARE(succeeded, follows);
    // The website saw the request with what it carries, and again after a redirect it followed.
    const QList<WebRequest> asked = site.requests(path);
    QCOMPARE(asked.size(), follows ? 2 : 1);
    for (const WebRequest& request : asked)
        QVERIFY(carries(request));
}

QTEST_MAIN(TestRedirects)
#include "tst_redirects.moc"
