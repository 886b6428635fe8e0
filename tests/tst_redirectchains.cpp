// Redirect chains on the website's own host, as real websites answer: the day's list through one to
// three hops of each redirect status, on plain http and after a first hop up from http to https (to
// the HTTPS stand-in on the same host: at another port, which the list, carrying nothing, may
// take), and the website sign-in through the same hops on plain http, reach their answer with one
// request per address and show it; sign-ins through a 307 send the password once each. The
// sign-in's chains stay on http: a request that carries something goes up to https only from http's
// own port to https's (80 to 443), which stand-ins on this machine do not hold (tst_redirects
// checks that rule by address). A chain ends at the hop limit, and at a hop whose own body is
// beyond the body cap. Nothing may be printed on the way: every warning fails the case.
#include "app/Trelvan.h"
#include "support/RedirectChains.h"
#include "support/SignInStage.h"
#include "support/WarningLog.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/LocalStore.h"
#include "views/lists/Daily.h"
#include "views/lists/LoadDaily.h"
#include "views/lists/RowCollection.h"
#include "views/signin/DE.h"
#include "website/Request.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <boost/json/serialize.hpp>

using namespace signin;
using redirects::ANSWER_MS;
using redirects::keepsMethod;
using redirects::queueChain;
using standin::WebReply;
using standin::WebRequest;

namespace {

const QString PASSWORD = QStringLiteral("secret");
const QString MOVED_SIGN_IN = QStringLiteral("/moved/auth-json.php");
// The rows of the fixture's day's list.
constexpr int DAILY_ROWS = 12;
// A redirect's own body, beyond the request's body cap.
constexpr qsizetype HOP_BODY = 5 * 1024 * 1024;
static_assert(HOP_BODY > website::Request::MAX_BODY);

// A host that answers each request with the same bytes, written as they are, and then closes the
// connection: an answer whose body has no Content-Length and ends with the connection.
class RawHost : public QObject {
public:
    explicit RawHost(QByteArray answer) : _answer(std::move(answer)) {
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The request is read whole once its headers end (a GET has no body).
                    _received[socket] += socket->readAll();
                    if (!_received[socket].contains("\r\n\r\n")) return;
                    _received.remove(socket);
                    ++asked;
                    socket->write(_answer);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    bool listen() { return _server.listen(QHostAddress::LocalHost); }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_server.serverPort()).arg(path));
    }

    int asked = 0;

private:
    QTcpServer _server;
    QByteArray _answer;
    QHash<QTcpSocket*, QByteArray> _received;
};

void chainTable() {
    QTest::addColumn<int>("hops");
    QTest::addColumn<int>("status");
    for (const int hops : {1, 2, 3})
        for (const int status : redirects::STATUSES)
            QTest::addRow("%d × %d", hops, status) << hops << status;
}

} // namespace

class TestRedirectChains : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void documentThroughChain_data();
    void documentThroughChain();
    void signInThroughChain_data() { chainTable(); }
    void signInThroughChain();
    void signInsThrough307();
    void hopLimit_data();
    void hopLimit();
    void bodyCapHoldsOnEveryHop_data();
    void bodyCapHoldsOnEveryHop();

private:
    // Opens the website sign-in, enters anna's account and waits for the answer; the view, which
    // is gone when the sign-in failed.
    QPointer<views::DE> signIn();

    WarningLog _warnings;
    Stage _stage;
    // The website's host over HTTPS, at a port of its own.
    StandinWebsite _secure;
};

void TestRedirectChains::initTestCase() {
    _warnings.start();
    QVERIFY(_stage.start());
    QVERIFY(_secure.useTls());
    QVERIFY(_secure.listen(0, _stage.site.url({}).host()));
    // The moved sign-in answers anna's account to her form, and to the GET that a 301, 302 or 303
    // makes of it (the website has signed her in at the first address).
    _stage.site.setHandler(MOVED_SIGN_IN, [](const WebRequest& request) {
        const bool refused =
            request.method == "POST" && request.formField(QStringLiteral("password")) != PASSWORD;
        return WebReply{.body = refused ? R"({"error":"wrong user name or password"})"
                                        : QByteArray::fromStdString(boost::json::serialize(accountReply()))};
    });
}

void TestRedirectChains::init() {
    _stage.reset();
    _secure.clearRequests();
    _secure.clearQueuedReplies();
    _warnings.take();
}

void TestRedirectChains::cleanup() {
    _stage.close();
    _warnings.verifyNonePrinted();
}

QPointer<views::DE> TestRedirectChains::signIn() {
    QPointer<views::DE> de = _stage.open<views::DE>();
    if (!de) return de;
    de->username()->setText(QStringLiteral("anna"));
    de->password()->setText(PASSWORD);
    QTest::mouseClick(de->fetchButton(), Qt::LeftButton);
    // A failed sign-in closes the view.
    if (!QTest::qWaitFor([&] { return !de || !shown(de->busy()); }, ANSWER_MS))
        qWarning("no answer to the sign-in");
    return de;
}

void TestRedirectChains::documentThroughChain_data() {
    QTest::addColumn<int>("hops");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("upgrade"); // whether a first hop goes up from http to https
    for (const bool upgrade : {false, true})
        for (const int hops : {1, 2, 3})
            for (const int status : redirects::STATUSES)
                QTest::addRow(upgrade ? "http to https, then %d × %d" : "%d × %d", hops, status)
                    << hops << status << upgrade;
}

// The day's list, moved on its host: the list shows, and each address was asked once. Moved up to
// https first, the chain goes on and ends there.
void TestRedirectChains::documentThroughChain() {
    QFETCH(int, hops);
    QFETCH(int, status);
    QFETCH(bool, upgrade);
    StandinWebsite& site = _stage.site;
    StandinWebsite& chain = upgrade ? _secure : site;
    const QString path = QStringLiteral("/mis-json.php");
    const QString moved = QStringLiteral("/moved/mis-json.php");
    QVERIFY(chain.setFixtureDocument(moved, QStringLiteral("documents/mis.json")));
    const QStringList asked = queueChain(chain, path, status, hops, chain.url(moved)) << moved;
    if (upgrade) site.queueReply(path, redirects::redirect(status, _secure.url(path)));
    _stage.navigator()->pushView<views::LoadDaily>(nullptr, toolkit::Transition::None);
    QTRY_VERIFY_WITH_TIMEOUT(_stage.active<views::Daily>() || _stage.active<Root>(), ANSWER_MS);
    auto* daily = _stage.active<views::Daily>();
    QVERIFY2(daily, "the list closed as failed");
    QCOMPARE(daily->collection()->rowCount(), DAILY_ROWS);
    for (const QString& address : asked)
        QVERIFY2(
            chain.requests(address).size() == 1,
            qPrintable(QStringLiteral("%1 asked %2 times").arg(address).arg(chain.requests(address).size())));
    if (upgrade) QCOMPARE(site.requests().size(), 1);
}

// The website sign-in, moved on its host: the player is signed in, the password went to each
// address once, and only where the redirect keeps the method (307, 308) beyond the first.
void TestRedirectChains::signInThroughChain() {
    QFETCH(int, hops);
    QFETCH(int, status);
    StandinWebsite& site = _stage.site;
    const QStringList asked = queueChain(site, AUTH_PATH, status, hops, site.url(MOVED_SIGN_IN))
                              << MOVED_SIGN_IN;
    const QPointer<views::DE> de = signIn();
    QVERIFY2(de, "the sign-in closed as failed");
    QVERIFY(shown(de->play()));
    QCOMPARE(storedText("DE", "ID"), QStringLiteral("DE1001"));
    for (qsizetype i = 0; i < asked.size(); ++i) {
        const QList<WebRequest> requests = site.requests(asked[i]);
        QVERIFY2(requests.size() == 1,
                 qPrintable(QStringLiteral("%1 asked %2 times").arg(asked[i]).arg(requests.size())));
        const bool post = i == 0 || keepsMethod(status);
        QCOMPARE(requests.first().method, QByteArray(post ? "POST" : "GET"));
        QCOMPARE(requests.first().formField(QStringLiteral("password")), post ? PASSWORD : QString());
    }
}

// Twenty sign-ins, each answered with a 307 to the moved sign-in: each sends its form once to each
// address and signs the player in.
void TestRedirectChains::signInsThrough307() {
    StandinWebsite& site = _stage.site;
    for (int attempt = 1; attempt <= 20; ++attempt) {
        Trelvan::SO().remove("DE");
        site.clearRequests();
        site.queueReply(AUTH_PATH, redirects::redirect(307, site.url(MOVED_SIGN_IN)));
        const QPointer<views::DE> de = signIn();
        QVERIFY2(de && shown(de->play()), qPrintable(QStringLiteral("sign-in %1 failed").arg(attempt)));
        QCOMPARE(site.requests(AUTH_PATH).size(), 1);
        QCOMPARE(site.requests(MOVED_SIGN_IN).size(), 1);
        _stage.navigator()->popToFirstView(toolkit::Transition::None);
        QTRY_VERIFY(_stage.active<Root>());
    }
}

void TestRedirectChains::hopLimit_data() {
    QTest::addColumn<int>("hops");
    QTest::newRow("as many hops as Qt allows") << 50;
    QTest::newRow("one more") << 51;
}

// A chain as long as Qt allows by default reaches its document; one hop more ends the request at
// that hop, after one request for each address before it.
void TestRedirectChains::hopLimit() {
    QFETCH(int, hops);
    StandinWebsite& site = _stage.site;
    const QString end = QStringLiteral("/far-away");
    site.setDocument(end, "{}");
    const QStringList asked = queueChain(site, QStringLiteral("/near"), 302, hops, site.url(end)) << end;
    website::Request request;
    QSignalSpy completed(&request, &website::Request::completed);
    QSignalSpy failed(&request, &website::Request::failed);
    request.get(QNetworkRequest(site.url(asked.first())));
    QTRY_COMPARE_WITH_TIMEOUT(completed.size() + failed.size(), 1, ANSWER_MS);
    const int allowed = QNetworkRequest(site.url(end)).maximumRedirectsAllowed();
    QCOMPARE(allowed, 50);
    QCOMPARE(completed.size(), hops <= allowed ? 1 : 0);
    if (hops > allowed) QCOMPARE(failed.first().first().value<website::Failure>(), website::Failure::Status);
    for (qsizetype i = 0; i < asked.size(); ++i)
        QCOMPARE(site.requests(asked[i]).size(), i <= allowed ? 1 : 0);
}

void TestRedirectChains::bodyCapHoldsOnEveryHop_data() {
    QTest::addColumn<bool>("announced");
    QTest::newRow("a body of announced length") << true;
    QTest::newRow("a body that ends with the connection") << false;
}

// A redirect whose own body is beyond the cap ends the request as too large, once, and the hop it
// names is never asked: the cap holds for every answer, so that no hop makes the client hold more.
void TestRedirectChains::bodyCapHoldsOnEveryHop() {
    QFETCH(bool, announced);
    StandinWebsite& site = _stage.site;
    const QString next = QStringLiteral("/next");
    site.setDocument(next, "{}");
    const QByteArray body(HOP_BODY, ' ');
    const QByteArray location = site.url(next).toEncoded();
    RawHost raw("HTTP/1.1 302 Found\r\nLocation: " + location +
                "\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n" + body);
    QUrl first;
    if (announced) {
        first = site.url(QStringLiteral("/big-redirect"));
        site.queueReply(first.path(), WebReply{.status = 302,
                                               .body = body,
                                               .contentType = "text/html",
                                               .headers = {{"Location", location}}});
    } else {
        QVERIFY(raw.listen());
        first = raw.url(QStringLiteral("/big-redirect"));
    }

    website::Request request;
    QSignalSpy completed(&request, &website::Request::completed);
    QSignalSpy failed(&request, &website::Request::failed);
    request.get(QNetworkRequest(first));
    QTRY_COMPARE_WITH_TIMEOUT(completed.size() + failed.size(), 1, ANSWER_MS);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<website::Failure>(), website::Failure::TooLarge);
    QCOMPARE(announced ? site.requests(first.path()).size() : raw.asked, 1);
    // One more request to the website and back: nothing was left to report, or to ask.
    website::Request after;
    QSignalSpy afterCompleted(&after, &website::Request::completed);
    after.get(QNetworkRequest(site.url(next)));
    QVERIFY(afterCompleted.wait(ANSWER_MS));
    QCOMPARE(completed.size() + failed.size(), 1);
    QCOMPARE(site.requests(next).size(), 1);
}

QTEST_MAIN(TestRedirectChains)
#include "tst_redirectchains.moc"
