// A seat's player as the user-info cache knows it, against the stand-in website: a cached player
// gives the seat its picture (or the built-in drawing) and its reputation marks, an unknown one is
// queued for the cache, and the picture arrives once the cache has answered.
#include "app/Util.h"
#include "support/SeatRecords.h"
#include "support/StandinWebsite.h"
#include "table/User.h"
#include "table/UserCache.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;
using seats::parse;

namespace {

// Empty both when the seat has no picture and when it shows a built-in drawing, so a test that
// must tell these apart looks at the drawing too.
QString avatarUrl(const User& seat) {
    const AvatarSource source = seat.avatar();
    return source.request ? source.request->url().toString() : QString();
}

} // namespace

// A seat looks its player up in the static User::CACHED_USERS; an id missing there goes to
// User::UNKNOWN_USERS, which UserCache asks the website about. Since these outlive a seat, they
// are reset before each row.
class TestSeatPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase() { UserCache::reset(); }

    void cachedPlayerGivesAvatarAndMarks_data();
    void cachedPlayerGivesAvatarAndMarks();
    void uncachedPlayerIsQueued_data();
    void uncachedPlayerIsQueued();
    void avatarArrivesThroughCache();

private:
    // One site serves the whole run, so its users, documents and logged requests add up over the
    // tests.
    StandinWebsite _site;
};

void TestSeatPictures::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // The site listens before the client is pointed at it.
    QVERIFY(_site.listen());
    QVERIFY(_site.useAsClientWebsite());
}

void TestSeatPictures::init() {
    // Runs before each data row too: the rows below store different players under the same id, and
    // expect an empty queue.
    UserCache::reset();
}

void TestSeatPictures::cachedPlayerGivesAvatarAndMarks_data() {
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("avatar"); // a picture's path on the website, or the built-in drawing
    QTest::addColumn<bool>("nice");
    QTest::addColumn<bool>("bad");
    // "nice" is "t" for good and "f" for bad; empty or absent gives no mark. Only the JSON value
    // true counts as female, and only a text that is not empty counts as a picture.
    QTest::newRow("picture, good") << R"({"avatar": "picture-1.png", "female": true, "nice": "t"})"
                                   << "/sites/default/files/pictures/picture-1.png" << true << false;
    QTest::newRow("bad reputation") << R"({"avatar": "picture-1.png", "nice": "f"})"
                                    << "/sites/default/files/pictures/picture-1.png" << false << true;
    QTest::newRow("no picture, female") << R"({"avatar": "", "female": true, "nice": ""})"
                                        << ":/avatars/female_happy.svg" << false << false;
    QTest::newRow("female 1 is not female") << R"({"avatar": null, "female": 1})"
                                            << ":/avatars/male_happy.svg" << false << false;
    QTest::newRow("female text is not female") << R"({"avatar": 5, "female": "1"})"
                                               << ":/avatars/male_happy.svg" << false << false;
}

void TestSeatPictures::cachedPlayerGivesAvatarAndMarks() {
    QFETCH(QString, player);
    QFETCH(QString, avatar);
    QFETCH(bool, nice);
    QFETCH(bool, bad);
    // The player has to be cached before the seat gets its id, or the id would be queued instead.
    User::CACHED_USERS.insert("DE2202", parse(player));
    User seat;
    seat.setData(parse(R"({"id": "DE2202"})"));
    const AvatarSource source = seat.avatar();
    if (avatar.startsWith(':')) {
        QVERIFY(!source.request);
        QCOMPARE(source.drawing, avatar);
    } else {
        QVERIFY(source.request);
        QCOMPARE(source.request->url().path(), avatar);
    }
    QCOMPARE(seat.niceShown(), nice);
    QCOMPARE(seat.badShown(), bad);
    QVERIFY(User::UNKNOWN_USERS.isEmpty());
}

void TestSeatPictures::uncachedPlayerIsQueued_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("avatar");
    // This picture's address follows from the digits after "FB", so it needs no answer from the
    // cache.
    QTest::newRow("Facebook picture at once") << "FB100004" << Util::fbAvatar("100004");
    QTest::newRow("no picture") << "VK1001" << QString();
}

void TestSeatPictures::uncachedPlayerIsQueued() {
    QFETCH(QString, id);
    QFETCH(QString, avatar);
    User seat;
    seat.setUserid(id);
    QVERIFY(seat.isVisible());
    QCOMPARE(avatarUrl(seat), avatar);
    // There is a request exactly when the row names an address; avatarUrl alone could not tell a
    // missing request from one with an empty address.
    QVERIFY(!seat.avatar().request == avatar.isEmpty());
    // An unknown player gets no built-in drawing, since the cache may still bring a picture.
    QVERIFY(seat.avatar().drawing.isEmpty());
    QVERIFY(!seat.niceShown() && !seat.badShown());
    QCOMPARE(User::UNKNOWN_USERS.keys(), QStringList{id});
}

void TestSeatPictures::avatarArrivesThroughCache() {
    // The website knows the player and has the picture: the next record after the cache's tick shows it.
    QImage picture(40, 50, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    QByteArray png;
    QBuffer buffer(&png);
    // PNG loses nothing, so the colour can be compared exactly at the end.
    picture.save(&buffer, "PNG");
    // A player of this test's own, so that it depends on no fixture picture.
    _site.addUser({{"ID", "VK9001"}, {"FIRST", "Ада"}, {"AVATAR", "magenta-9001.png"}, {"NICE", "t"}});
    _site.setDocument("/sites/default/files/pictures/magenta-9001.png", png, "image/png");

    User seat;
    seat.setSize({200, 100});
    const json::value record = parse(R"({"id": "VK9001", "bid": "Пас"})");
    // The first record queues the player; there is no picture to show yet.
    seat.setData(record);
    QVERIFY(seat.avatarImage().isNull());
    // The spy is set up before the requests start, so that no answer is missed.
    QSignalSpy finished(&UserCache::instance(), &UserCache::requestFinished);
    User::INIT("DE42", "0123456789abcdef0123456789abcdef");
    QVERIFY(finished.wait());
    // The timer's work is called directly instead of waiting for its next tick. By the end of this
    // second request the player must be cached.
    UserCache::instance().handleTimer();
    QVERIFY(finished.wait());
    QVERIFY(User::CACHED_USERS.contains("VK9001"));

    // The same record again: a seat that skipped it as unchanged would not pick up what the cache
    // has learned. The mark shows at once, the picture after its download.
    seat.setData(record);
    QVERIFY(seat.niceShown());
    QTRY_VERIFY(!seat.avatarImage().isNull());
    QCOMPARE(seat.avatarImage().pixelColor(10, 10), QColor(Qt::magenta));
    const auto pictures = _site.requests("/sites/default/files/pictures/magenta-9001.png");
    // One download is enough for the seat, and it must name a referring page.
    QCOMPARE(pictures.size(), 1);
    QVERIFY(!pictures.first().header("Referer").isEmpty());
}

QTEST_MAIN(TestSeatPictures)
#include "tst_seatpictures.moc"
