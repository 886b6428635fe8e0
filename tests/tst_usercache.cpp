// The user-info cache against the stand-in website: the form it posts, batching, failures and replies.
#include "support/StandinWebsite.h"
#include "table/UserCache.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <boost/json.hpp>

namespace json = boost::json;
using standin::WebReply;

Q_DECLARE_METATYPE(standin::WebReply)

namespace {

QStringList askedIds(const standin::WebRequest& request) {
    QStringList ids;
    json::error_code ec;
    const json::value list = json::parse(request.formField("ids").toStdString(), ec);
    if (ec || !list.is_array()) return ids;
    for (const json::value& id : list.get_array())
        ids.append(id.is_string() ? QString::fromUtf8(id.get_string().data(), id.get_string().size()) : "?");
    return ids;
}

void queue(const QStringList& ids) {
    for (const QString& id : ids)
        UserCache::UNKNOWN_USERS.insert(id, 1);
}

QString cachedName(const QString& id) {
    const json::value& player = UserCache::CACHED_USERS.value(id);
    const json::value* name = player.is_object() ? player.get_object().if_contains("name") : nullptr;
    return name && name->is_string() ? QString::fromUtf8(name->get_string().data(), name->get_string().size())
                                     : QString();
}

} // namespace

class TestUserCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void firstInitPostsSignInOnly();
    void secondInitRepeatsLastBatchAndKeepsTimer();
    void batchesOf100AskEachIdOnce();
    void shortIdsAreNeverSent();
    void tickWhileBusySendsNothing();
    void initDoesNotCancelBatchUnderWay();
    void unreadableAnswerIsFinal_data();
    void unreadableAnswerIsFinal();
    void unansweredBatchIsRetriedTwice_data();
    void unansweredBatchIsRetriedTwice();
    void replyElementsBecomePlayerObjects();

private:
    // Runs one tick and waits for its request to end; false when no request went out.
    bool tickAndWait(bool* succeeded = nullptr);
    StandinWebsite _site;
};

void TestUserCache::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(_site.listen());
    QVERIFY(_site.useAsClientWebsite());
}

void TestUserCache::init() {
    UserCache::reset();
    _site.clearRequests();
    _site.clearQueuedReplies();
}

void TestUserCache::cleanupTestCase() {
    UserCache::reset();
}

bool TestUserCache::tickAndWait(bool* succeeded) {
    QSignalSpy finished(&UserCache::instance(), &UserCache::requestFinished);
    UserCache::instance().handleTimer();
    if (!UserCache::instance().busy()) return false;
    if (!finished.wait(10000)) return false;
    if (succeeded) *succeeded = finished.first().first().toBool();
    return true;
}

void TestUserCache::firstInitPostsSignInOnly() {
    UserCache& cache = UserCache::instance();
    QSignalSpy finished(&cache, &UserCache::requestFinished);
    // A "+" in a value must arrive as "+", not as a blank.
    cache.init("DE+7/8 x", "0123456789abcdef0123456789abcdef");
    QVERIFY(cache.busy());
    QVERIFY(finished.wait());
    QVERIFY(!cache.busy());

    const auto requests = _site.requests("/user-json.php");
    QCOMPARE(requests.size(), 1);
    const standin::WebRequest& r = requests.first();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QVERIFY2(r.body.contains("DE%2B7%2F8%20x"), r.body.constData());
    QCOMPARE(r.formField("id"), QString("DE+7/8 x"));
    QCOMPARE(r.formField("auth"), QString("0123456789abcdef0123456789abcdef"));
    QVERIFY(r.formField("ids").isNull());
    QVERIFY(cache.timerRunning());
    QCOMPARE(cache.interval(), UserCache::UPDATE_INTERVAL_MS);
}

void TestUserCache::secondInitRepeatsLastBatchAndKeepsTimer() {
    UserCache& cache = UserCache::instance();
    QSignalSpy finished(&cache, &UserCache::requestFinished);
    cache.init("VK42", "a");
    QVERIFY(finished.wait());
    queue({"VK1001", "DE2202"});
    QVERIFY(tickAndWait());
    QCOMPARE(UserCache::CACHED_USERS.size(), 2);

    // A later start asks for the last batch again; the running timer is not restarted. Once the
    // timer has run a while, a restart would show as more time remaining.
    QTimer* timer = cache.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    QTRY_VERIFY(timer->remainingTime() < UserCache::UPDATE_INTERVAL_MS);
    const int remaining = timer->remainingTime();
    cache.init("VK42", "b");
    QVERIFY(timer->remainingTime() <= remaining);
    QVERIFY(finished.wait());
    const auto requests = _site.requests("/user-json.php");
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests.last().formField("auth"), QString("b"));
    QStringList again = askedIds(requests.last());
    again.sort();
    QCOMPARE(again, QStringList({"DE2202", "VK1001"}));
}

void TestUserCache::batchesOf100AskEachIdOnce() {
    QStringList ids;
    for (int i = 0; i < 250; ++i)
        ids.append(QStringLiteral("VK%1").arg(1000 + i));
    queue(ids);

    QList<int> sizes;
    QStringList asked;
    for (int tick = 0; tick < 3; ++tick) {
        QVERIFY(tickAndWait());
        const QStringList batch = askedIds(_site.requests().last());
        sizes.append(int(batch.size()));
        asked += batch;
    }
    QCOMPARE(sizes, QList<int>({100, 100, 50}));
    asked.sort();
    QStringList expected = ids;
    expected.sort();
    QCOMPARE(asked, expected);
    QVERIFY(UserCache::UNKNOWN_USERS.isEmpty());
    // The one fixture player among them is known now; the website's silence about the rest is final.
    QCOMPARE(cachedName("VK1001"), QString("Анна"));

    // Readers queue every id again: none is asked a second time.
    queue(ids);
    QVERIFY(!tickAndWait());
    QCOMPARE(_site.requests().size(), 3);
}

void TestUserCache::shortIdsAreNeverSent() {
    queue({"VK", "X1"});
    QVERIFY(!tickAndWait());
    QCOMPARE(UserCache::UNKNOWN_USERS.size(), 2); // nothing went out: the queue is as it was

    queue({"OK3303"});
    QVERIFY(tickAndWait());
    QCOMPARE(askedIds(_site.requests().last()), QStringList({"OK3303"}));
    QVERIFY(UserCache::UNKNOWN_USERS.isEmpty());
}

void TestUserCache::tickWhileBusySendsNothing() {
    UserCache& cache = UserCache::instance();
    _site.queueReply("/user-json.php", WebReply{.silent = true});
    cache.setTransferTimeout(300);
    cache.init("VK42", "a");
    queue({"VK1001"});
    QTRY_COMPARE(_site.heldRequests(), 1);
    cache.handleTimer();
    QCOMPARE(_site.requests().size(), 1);
    QVERIFY(UserCache::UNKNOWN_USERS.contains("VK1001"));

    // The unanswered start gives up in bounded time; the next tick sends the queue.
    QTRY_VERIFY(!cache.busy());
    QVERIFY(tickAndWait());
    QCOMPARE(cachedName("VK1001"), QString("Анна"));
}

void TestUserCache::initDoesNotCancelBatchUnderWay() {
    UserCache& cache = UserCache::instance();
    queue({"VK1001", "DE2202"});
    cache.handleTimer();
    QVERIFY(cache.busy());
    QSignalSpy finished(&cache, &UserCache::requestFinished);
    cache.init("VK42", "a");
    QTRY_COMPARE(finished.size(), 2);
    QVERIFY(finished.at(0).first().toBool());
    QVERIFY(finished.at(1).first().toBool());
    QVERIFY(!cache.busy());
    QCOMPARE(cachedName("DE2202"), QString("Boris"));
    QVERIFY(UserCache::UNKNOWN_USERS.isEmpty());
}

void TestUserCache::unreadableAnswerIsFinal_data() {
    QTest::addColumn<WebReply>("reply");
    QTest::newRow("not JSON") << WebReply{.body = "<html>Fatal error</html>", .contentType = "text/html"};
    QTest::newRow("object, not array") << WebReply{.body = R"({"ID":"VK1001"})"};
    QTest::newRow("cut short") << WebReply{.body = R"([{"ID":"VK1001","FIRST":"An)"};
    QTest::newRow("null") << WebReply{.body = "null"};
}

// An answer that is not an array changes nothing, and its ids are not asked for again.
void TestUserCache::unreadableAnswerIsFinal() {
    QFETCH(WebReply, reply);
    UserCache::CACHED_USERS.insert("OK3303", json::object{{"id", "OK3303"}});
    _site.queueReply("/user-json.php", reply);
    queue({"VK1001", "DE2202"});
    bool succeeded = true;
    QVERIFY(tickAndWait(&succeeded));
    QVERIFY(!succeeded);
    QVERIFY(!UserCache::instance().busy());
    QCOMPARE(UserCache::CACHED_USERS.size(), 1); // nothing lost, nothing half-stored
    QVERIFY(UserCache::UNKNOWN_USERS.isEmpty());
    queue({"VK1001", "DE2202"});
    QVERIFY(!tickAndWait());
}

void TestUserCache::unansweredBatchIsRetriedTwice_data() {
    QTest::addColumn<WebReply>("failure");
    QTest::newRow("server error") << WebReply{.status = 500, .body = "[]"};
    QTest::newRow("not found") << WebReply{.status = 404};
    QTest::newRow("no answer in time") << WebReply{.silent = true};
}

// A batch without an answer goes back into the queue twice; after a third failure its ids are
// dropped for the run, while the others of the run are still asked for.
void TestUserCache::unansweredBatchIsRetriedTwice() {
    QFETCH(WebReply, failure);
    UserCache& cache = UserCache::instance();
    cache.setTransferTimeout(300);
    for (int i = 0; i < 3; ++i)
        _site.queueReply("/user-json.php", failure);
    queue({"VK1001", "DE2202"});
    for (int attempt = 1; attempt <= 3; ++attempt) {
        bool succeeded = true;
        QVERIFY(tickAndWait(&succeeded));
        QVERIFY(!succeeded);
        QVERIFY(!cache.busy());
        QCOMPARE(UserCache::UNKNOWN_USERS.size(), attempt < 3 ? 2 : 0);
    }
    QCOMPARE(_site.requests("/user-json.php").size(), 3);
    queue({"VK1001", "DE2202", "OK3303"});
    QVERIFY(tickAndWait());
    QCOMPARE(askedIds(_site.requests().last()), QStringList({"OK3303"}));

    // A failure after an answer succeeded still counts only for its own ids.
    UserCache::reset();
    _site.queueReply("/user-json.php", failure);
    cache.setTransferTimeout(300);
    queue({"VK1001"});
    QVERIFY(tickAndWait());
    bool succeeded = false;
    QVERIFY(tickAndWait(&succeeded));
    QVERIFY(succeeded);
    QCOMPARE(cachedName("VK1001"), QString("Анна"));
}

void TestUserCache::replyElementsBecomePlayerObjects() {
    // A malformed element is skipped; the elements around it are stored.
    _site.queueReply("/user-json.php", WebReply{.body = R"([
        null, 7, "VK1", [],
        {"ID": "VK1001", "FIRST": "Анна", "AVATAR": "a.png", "FEMALE": true, "CITY": "Сочи",
         "MONEY": 10, "NICE": "t", "GREEN": 4, "RED": 1, "EXTRA": "ignored"},
        {"ID": 123, "FIRST": "Number id"},
        {"FIRST": "No id"},
        {"ID": "DE2202", "FIRST": "Old"}, {"ID": "DE2202", "FIRST": "New"}
    ])"});
    queue({"VK1001", "DE2202"});
    bool succeeded = false;
    QVERIFY(tickAndWait(&succeeded));
    QVERIFY(succeeded);

    const json::value expected = json::parse(R"({"id": "VK1001", "name": "Анна", "avatar": "a.png",
        "female": true, "city": "Сочи", "money": 10, "nice": "t", "green": 4, "red": 1, "online": true})");
    QCOMPARE(json::serialize(UserCache::CACHED_USERS.value("VK1001")), json::serialize(expected));
    QCOMPARE(json::serialize(UserCache::CACHED_USERS.value("123")),
             std::string(R"({"id":"123","name":"Number id","online":true})"));
    QCOMPARE(json::serialize(UserCache::CACHED_USERS.value("null")),
             std::string(R"({"id":null,"name":"No id","online":true})"));
    QCOMPARE(cachedName("DE2202"), QString("New")); // the later element wins
    QCOMPARE(UserCache::CACHED_USERS.size(), 4);
}

QTEST_GUILESS_MAIN(TestUserCache)
#include "tst_usercache.moc"
