// The one request path to the website, against the stand-in website: what a request reports for
// each way a reply can end, cancelling, cookies, a view that leaves while its request runs, and the
// image cache on top of it.
#include "support/NavigatorWindow.h"
#include "support/Pictures.h"
#include "support/StandinWebsite.h"
#include "toolkit/View.h"
#include "website/ImageCache.h"
#include "website/Request.h"

#include <QBuffer>
#include <QNetworkCookieJar>
#include <QSignalSpy>
#include <QTest>

using standin::WebReply;
using website::Failure;
using website::Request;

Q_DECLARE_METATYPE(standin::WebReply)

namespace {

QByteArray pngBytes(QSize size = {4, 3}) {
    return standin::solidPng(size, Qt::red);
}

// What one request reported, in order.
struct Outcome {
    explicit Outcome(Request* request)
        : completed(request, &Request::completed), failed(request, &Request::failed) {}
    int reports() const { return int(completed.size() + failed.size()); }
    QSignalSpy completed;
    QSignalSpy failed;
};

// A request to a path of the stand-in website that never answers it: the time-out it reports comes
// after the time limit of any request started before it with up to limitMs (a margin covers the
// timers' coarseness), so it proves that such a request has had its time.
struct TimeLimitWitness {
    TimeLimitWitness(StandinWebsite& site, int limitMs) : failed(&request, &Request::failed) {
        site.queueReply("/witness", WebReply{.silent = true});
        request.setTimeout(limitMs + limitMs / 10 + 20);
        request.get(QNetworkRequest(site.url("/witness")));
    }
    bool timedOut() {
        return QTest::qWaitFor([this] { return !failed.isEmpty(); }, request.timeout() + 5000) &&
               failed.first().first().value<Failure>() == Failure::Timeout;
    }
    Request request;
    QSignalSpy failed;
};

// A view that loads one document on activation, as the client's website views do: it closes its
// request when it is left and pops itself when the request fails.
class LoadingView : public toolkit::View {
public:
    explicit LoadingView(QUrl address) : _address(std::move(address)), _request(new Request(this)) {
        connect(_request, &Request::failed, this, [this] {
            ++failures;
            popSelf();
            popSelf(); // a second handler that pops must not take the view below along
        });
    }
    Request* request() const { return _request; }
    int failures = 0;

protected:
    void onActivate() override { _request->get(QNetworkRequest(_address)); }
    void onDeactivate() override { _request->close(); }

private:
    QUrl _address;
    Request* _request;
};

} // namespace

class TestRequest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void getAndPostDeliverTheBody();
    void failures_data();
    void failures();
    void bodyCap_data();
    void bodyCap();
    void unusableAddressFailsFromTheEventLoop_data();
    void unusableAddressFailsFromTheEventLoop();
    void closedRequestReportsNothing();
    void onlyTheClientsOwnCookiesGoOut();
    void leavingViewPopsOnlyItself();
    void standinServesByPathAndQuery();

    void imageCacheAnswersWaitersFromOneDownload();
    void imageCacheTriesAFailedImageAgain_data();
    void imageCacheTriesAFailedImageAgain();
    void imageCacheIsBoundedByBytes();

private:
    StandinWebsite _site;
};

void TestRequest::initTestCase() {
    toolkit::Navigator::setTransitionDuration(0);
    QVERIFY(_site.listen());
    _site.setDocument("/doc.json", R"({"data":[1]})");
    _site.setDocument("/avatar.png", pngBytes(), "image/png");
}

void TestRequest::init() {
    _site.clearRequests();
    _site.clearQueuedReplies();
}

void TestRequest::getAndPostDeliverTheBody() {
    Request request;
    Outcome outcome(&request);
    QVERIFY(request.get(QNetworkRequest(_site.url("/doc.json"))));
    QVERIFY(request.isRunning());
    QTRY_COMPARE(outcome.reports(), 1);
    QCOMPARE(outcome.completed.first().first().toByteArray(), QByteArray(R"({"data":[1]})"));
    QCOMPARE(request.status(), 200);
    QVERIFY(!request.isRunning());

    // Each value is encoded whole: "+", "&", "=", "%" and non-ASCII arrive as typed.
    _site.setHandler("/echo", [](const standin::WebRequest& r) { return WebReply{.body = r.body}; });
    QVERIFY(request.post(QNetworkRequest(_site.url("/echo")),
                         {{"id", "DE+1&x=2"}, {"name", "Ёлка 100%"}, {"empty", ""}}));
    QTRY_COMPARE(outcome.reports(), 2);
    const standin::WebRequest sent = _site.requests("/echo").first();
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(sent.formField("id"), QString("DE+1&x=2"));
    QCOMPARE(sent.formField("name"), QString("Ёлка 100%"));
    QCOMPARE(sent.formField("empty"), QString(""));
    QCOMPARE(outcome.completed.last().first().toByteArray(), sent.body);
}

void TestRequest::failures_data() {
    QTest::addColumn<WebReply>("reply");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("failure");
    const QString doc = "/doc.json";
    QTest::newRow("404") << WebReply{.status = 404, .body = "no"} << doc << int(Failure::Status);
    QTest::newRow("500 with a JSON body")
        << WebReply{.status = 500, .body = R"({"data":[]})"} << doc << int(Failure::Status);
    QTest::newRow("silence past the time limit") << WebReply{.silent = true} << doc << int(Failure::Timeout);
    QTest::newRow("connection refused")
        << WebReply{} << "http://127.0.0.1:1/doc.json" << int(Failure::Network);
}

void TestRequest::failures() {
    QFETCH(WebReply, reply);
    QFETCH(QString, address);
    QFETCH(int, failure);
    const bool here = address.startsWith('/');
    if (here) _site.queueReply(address, reply);
    Request request;
    request.setTimeout(300);
    Outcome outcome(&request);
    const QUrl url = here ? _site.url(address) : QUrl(address);
    QVERIFY(request.get(QNetworkRequest(url)));
    TimeLimitWitness witness(_site, request.timeout());
    QTRY_COMPARE(outcome.reports(), 1);
    QCOMPARE(outcome.failed.size(), 1);
    QCOMPARE(outcome.failed.first().first().value<Failure>(), Failure(failure));
    QVERIFY(!request.isRunning());
    // One report, never a second: not even once the request's time limit has passed.
    QVERIFY(witness.timedOut());
    QCOMPARE(outcome.reports(), 1);
}

void TestRequest::bodyCap_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("completes");
    QTest::newRow("exactly the cap") << Request::MAX_BODY << true;
    QTest::newRow("one byte beyond") << Request::MAX_BODY + 1 << false;
}

void TestRequest::bodyCap() {
    QFETCH(qsizetype, size);
    QFETCH(bool, completes);
    _site.queueReply("/big", WebReply{.body = QByteArray(size, ' ')});
    Request request;
    Outcome outcome(&request);
    request.get(QNetworkRequest(_site.url("/big")));
    QTRY_COMPARE(outcome.reports(), 1);
    QCOMPARE(outcome.completed.size(), completes ? 1 : 0);
    if (completes)
        QCOMPARE(outcome.completed.first().first().toByteArray().size(), size);
    else
        QCOMPARE(outcome.failed.first().first().value<Failure>(), Failure::TooLarge);
}

void TestRequest::unusableAddressFailsFromTheEventLoop_data() {
    QTest::addColumn<QUrl>("address");
    QTest::newRow("empty") << QUrl();
    QTest::newRow("no host") << QUrl("http:///doc.json");
    QTest::newRow("not http") << QUrl("file:///etc/passwd");
}

void TestRequest::unusableAddressFailsFromTheEventLoop() {
    QFETCH(QUrl, address);
    Request request;
    Outcome outcome(&request);
    QVERIFY(!request.get(QNetworkRequest(address)));
    QCOMPARE(outcome.reports(), 0); // not from inside the call
    QTRY_COMPARE(outcome.failed.size(), 1);
    QCOMPARE(outcome.failed.first().first().value<Failure>(), Failure::Unusable);

    // Closed before the event loop ran: nothing at all, even once a second such request, made after
    // it, has reported from the event loop.
    QVERIFY(!request.get(QNetworkRequest(address)));
    request.close();
    Request witness;
    QSignalSpy witnessFailed(&witness, &Request::failed);
    QVERIFY(!witness.get(QNetworkRequest(address)));
    QTRY_COMPARE(witnessFailed.size(), 1);
    QCOMPARE(outcome.reports(), 1);
}

void TestRequest::closedRequestReportsNothing() {
    const int held = _site.heldRequests();
    _site.queueReply("/doc.json", WebReply{.silent = true});
    auto* request = new Request;
    // Long enough that the time limit cannot pass while the website is still to see the request,
    // however busy the machine is; the close must then keep it from ever reporting.
    request->setTimeout(1000);
    Outcome outcome(request);
    request->get(QNetworkRequest(_site.url("/doc.json")));
    TimeLimitWitness witness(_site, request->timeout());
    QTRY_COMPARE(_site.heldRequests(), held + 2);
    request->close();
    QVERIFY(!request->isRunning());
    QVERIFY(witness.timedOut()); // past the time limit
    QCOMPARE(outcome.reports(), 0);

    // A second get closes the first: only the second reports.
    request->get(QNetworkRequest(_site.url("/doc.json")));
    request->get(QNetworkRequest(_site.url("/doc.json")));
    QTRY_COMPARE(outcome.reports(), 1);
    QCOMPARE(outcome.completed.size(), 1);

    // Deleting a running request is closing it.
    _site.queueReply("/doc.json", WebReply{.silent = true});
    request->get(QNetworkRequest(_site.url("/doc.json")));
    QTRY_COMPARE(_site.heldRequests(), held + 3);
    delete request;
    // The aborted reply goes now, after whatever it reported as it was aborted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(outcome.reports(), 1);
}

// A cookie that a reply sets never goes out again, with a GET, a POST or a picture; a request
// that brings its own Cookie header sends exactly that.
void TestRequest::onlyTheClientsOwnCookiesGoOut() {
    const QUrl url = _site.url("/doc.json");
    _site.queueReply("/doc.json", WebReply{.body = "{}", .headers = {{"Set-Cookie", "SESS=abc; Path=/"}}});
    Request request;
    Outcome outcome(&request);
    request.get(QNetworkRequest(url));
    QTRY_COMPARE(outcome.reports(), 1);

    request.get(QNetworkRequest(url));
    QTRY_COMPARE(outcome.reports(), 2);
    request.post(QNetworkRequest(_site.url("/doc.json")), {{"id", "1"}});
    QTRY_COMPARE(outcome.reports(), 3);
    website::ImageCache cache;
    bool answered = false;
    cache.load(QNetworkRequest(_site.url("/avatar.png")), nullptr, [&](const QImage&) { answered = true; });
    QTRY_VERIFY(answered);
    QNetworkRequest own(url);
    Request::setOwnCookie(own, "trel_id=VK42; trel_auth=0123456789abcdef0123456789abcdef");
    request.get(own);
    QTRY_COMPARE(outcome.reports(), 4);

    const QList<standin::WebRequest>& sent = _site.requests();
    QCOMPARE(sent.size(), 5);
    for (qsizetype i = 1; i < 4; ++i)
        QVERIFY2(sent[i].header("Cookie").isEmpty(), sent[i].header("Cookie").constData());
    QCOMPARE(sent[4].header("Cookie"),
             QByteArray("trel_id=VK42; trel_auth=0123456789abcdef0123456789abcdef"));
    QVERIFY(website::network().cookieJar()->cookiesForUrl(url).isEmpty());
}

// Back while a view's request runs pops that view alone; the answer that arrives afterwards goes
// nowhere. A failure pops the failing view once, never the one below it.
void TestRequest::leavingViewPopsOnlyItself() {
    NavigatorWindow window({360, 640});
    window.show();
    toolkit::Navigator* navigator = window.navigator();
    navigator->pushView([] { return new toolkit::View; });
    navigator->pushView([] { return new toolkit::View; });
    QPointer<LoadingView> loading;
    const int held = _site.heldRequests();
    _site.queueReply("/doc.json", WebReply{.silent = true});
    navigator->pushView([&] { return loading = new LoadingView(_site.url("/doc.json")); });
    QTRY_COMPARE(_site.heldRequests(), held + 1);
    QCOMPARE(navigator->length(), 3);
    Outcome outcome(loading->request());
    loading->popSelf(); // Back
    QCOMPARE(navigator->length(), 2);
    // Gone, with its request: nothing of it can report or pop afterwards.
    QTRY_VERIFY(!loading);
    QCOMPARE(outcome.reports(), 0);
    QCOMPARE(navigator->length(), 2);

    _site.queueReply("/doc.json", WebReply{.status = 503});
    navigator->pushView([&] { return loading = new LoadingView(_site.url("/doc.json")); });
    QCOMPARE(navigator->length(), 3);
    QTRY_COMPARE(navigator->length(), 2);
    QTRY_VERIFY(!loading);
    QCOMPARE(navigator->length(), 2);
}

// The stand-in website that every later view is tested against: documents chosen by path and
// query, the raw query recorded, handlers, and the picture folder.
void TestRequest::standinServesByPathAndQuery() {
    StandinWebsite site;
    QVERIFY(site.listen());
    site.setDocument("/top-json.php", "weekly");
    site.setDocument("/top-json.php?&id=VK 1", "one player");
    site.setDocument("/stats-json.php?title=game&id=A+B", "games");
    site.setDocument("/stats-json.php?title=pass&id=A+B", "passes");
    site.setHandler("/echo",
                    [](const standin::WebRequest& r) { return WebReply{.body = r.rawQuery.toUtf8()}; });
    const QList<std::pair<QString, QByteArray>> cases = {
        {"/top-json.php", "weekly"},
        {"/top-json.php?&id=VK%201", "one player"},
        {"/top-json.php?id=VK%202", "weekly"},
        {"/stats-json.php?id=A%2BB&title=pass", "passes"},
        {"/stats-json.php?title=game&id=A%2BB", "games"},
        {"/echo?&id=A%26B%2B%20C", "&id=A%26B%2B%20C"},
        {"/sites/default/files/pictures/none.png", ""},
    };
    Request request;
    Outcome outcome(&request);
    for (const auto& [address, body] : cases) {
        request.get(QNetworkRequest(QUrl(QStringLiteral("http://%1%2").arg(site.host(), address))));
        QTRY_COMPARE(outcome.reports(), 1);
        if (body.isEmpty())
            QCOMPARE(outcome.failed.size(), 1);
        else
            QCOMPARE(outcome.completed.first().first().toByteArray(), body);
        outcome.completed.clear();
        outcome.failed.clear();
    }
    QCOMPARE(site.requests().at(1).rawQuery, QString("&id=VK%201"));
    QCOMPARE(site.requests("/echo").first().query.queryItemValue("id", QUrl::FullyDecoded),
             QString("A&B+ C"));
    site.removeDocument("/top-json.php?id=VK 1");
    request.get(QNetworkRequest(QUrl(QStringLiteral("http://%1/top-json.php?id=VK%201").arg(site.host()))));
    QTRY_COMPARE(outcome.reports(), 1);
    QCOMPARE(outcome.completed.first().first().toByteArray(), QByteArray("weekly"));
}

void TestRequest::imageCacheAnswersWaitersFromOneDownload() {
    website::ImageCache cache;
    QObject context;
    const QUrl url = _site.url("/avatar.png");
    QList<QImage> answers;
    const auto answer = [&](const QImage& image) { answers.append(image); };
    cache.load(QNetworkRequest(url), &context, answer);
    cache.load(QNetworkRequest(url), &context, answer);
    {
        QObject gone;
        cache.load(QNetworkRequest(url), &gone,
                   [&](const QImage&) { QFAIL("answered a destroyed context"); });
    }
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(_site.requests("/avatar.png").size(), 1);
    QCOMPARE(answers[0].size(), QSize(4, 3));
    QCOMPARE(answers[1].size(), QSize(4, 3));
    QVERIFY(cache.contains(url));
    // Known now: answered at once, without a download.
    cache.load(QNetworkRequest(url), &context, answer);
    QCOMPARE(answers.size(), 3);
    QCOMPARE(_site.requests("/avatar.png").size(), 1);
}

void TestRequest::imageCacheTriesAFailedImageAgain_data() {
    QTest::addColumn<WebReply>("first");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("loadsLater");
    QTest::newRow("server error") << WebReply{.status = 500} << "/avatar.png" << true;
    QTest::newRow("not a picture") << WebReply{.body = "<html>", .contentType = "image/png"} << "/avatar.png"
                                   << true;
    QTest::newRow("nothing listening") << WebReply{} << "http://127.0.0.1:1/x.png" << false;
}

void TestRequest::imageCacheTriesAFailedImageAgain() {
    QFETCH(WebReply, first);
    QFETCH(QString, address);
    QFETCH(bool, loadsLater);
    const bool here = address.startsWith('/');
    if (here) _site.queueReply(address, first);
    website::ImageCache cache;
    const QUrl url = here ? _site.url(address) : QUrl(address);
    QList<QImage> answers;
    cache.load(QNetworkRequest(url), this, [&](const QImage& image) { answers.append(image); });
    QTRY_COMPARE(answers.size(), 1);
    QVERIFY(answers[0].isNull());
    QVERIFY(!cache.contains(url));
    cache.load(QNetworkRequest(url), this, [&](const QImage& image) { answers.append(image); });
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(!answers[1].isNull(), loadsLater);
    QCOMPARE(cache.contains(url), loadsLater);
}

// The cache keeps at most its capacity in image bytes: the least recently used pictures go, and a
// picture larger than the whole cache is answered but not kept.
void TestRequest::imageCacheIsBoundedByBytes() {
    const QSize size(64, 64); // 16 KiB as RGB32
    const qsizetype bytes = QImage(size, QImage::Format_RGB32).sizeInBytes();
    for (int i = 0; i < 5; ++i)
        _site.setDocument(QStringLiteral("/p%1.png").arg(i), pngBytes(size), "image/png");
    _site.setDocument("/huge.png", pngBytes({256, 256}), "image/png");
    website::ImageCache cache;
    cache.setCapacity(3 * bytes);
    int answers = 0;
    for (int i = 0; i < 5; ++i) {
        cache.load(QNetworkRequest(_site.url(QStringLiteral("/p%1.png").arg(i))), this,
                   [&](const QImage&) { ++answers; });
        QTRY_COMPARE(answers, i + 1);
    }
    QVERIFY(cache.size() <= cache.capacity());
    QVERIFY(!cache.contains(_site.url("/p0.png")));
    QVERIFY(!cache.contains(_site.url("/p1.png")));
    QVERIFY(cache.contains(_site.url("/p4.png")));

    QImage huge;
    cache.load(QNetworkRequest(_site.url("/huge.png")), this, [&](const QImage& image) { huge = image; });
    QTRY_VERIFY(!huge.isNull());
    QCOMPARE(huge.size(), QSize(256, 256));
    QVERIFY(!cache.contains(_site.url("/huge.png")));
    QVERIFY(cache.size() <= cache.capacity());
    QCOMPARE(website::ImageCache().capacity(), website::ImageCache::DEFAULT_CAPACITY);
}

QTEST_MAIN(TestRequest)
#include "tst_request.moc"
