// The players' seats and speech bubbles: seat records, the cache lookups, bids, trick counts and the
// misère sounds, the countdown bar, the last-trick labels, and the bubble's text and timing.
#include "app/Util.h"
#include "support/StandinWebsite.h"
#include "table/Bubble.h"
#include "table/User.h"
#include "toolkit/Sounds.h"
#include "toolkit/TextClip.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

json::value parse(const QString& text) {
    return json::parse(text.toStdString());
}

// Lets a timer's time run out n times, without waiting for it.
void tick(QTimer* timer, int n) {
    for (int i = 0; i < n; ++i)
        QMetaObject::invokeMethod(timer, "timeout");
}

QString avatarUrl(const User& seat) {
    const AvatarSource source = seat.avatar();
    return source.request ? source.request->url().toString() : QString();
}

} // namespace

class TestSeats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase() { UserCache::reset(); }

    void seatRecord_data();
    void seatRecord();
    void cachedPlayerGivesAvatarAndMarks_data();
    void cachedPlayerGivesAvatarAndMarks();
    void uncachedPlayerIsQueued_data();
    void uncachedPlayerIsQueued();
    void avatarArrivesThroughCache();
    void bidColour_data();
    void bidColour();
    void misereSounds_data();
    void misereSounds();
    void countdownBar();
    void countdownStartAndStop_data();
    void countdownStartAndStop();
    void lastTrickLabels();
    void labelsAreClipped();
    void bidDrawnInItsQuarter();

    void bubbleText_data();
    void bubbleText();
    void bubbleTapHides();
    void bubbleNewTextRestartsThreeSeconds();

private:
    StandinWebsite _site;
};

void TestSeats::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(_site.listen());
    QVERIFY(_site.useAsClientWebsite());
}

void TestSeats::init() {
    UserCache::reset();
}

void TestSeats::seatRecord_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("userid");
    QTest::addColumn<QString>("bid");
    QTest::addColumn<QString>("trix"); // the trick count, empty when hidden
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("act");
    QTest::addColumn<bool>("running");

    QTest::newRow("plain") << R"j({"id": "VK7", "ncards": 10, "bid": "6♠", "trix": "(2)", "act": 30})j"
                           << true << "VK7"
                           << "6♠"
                           << "(2)" << false << 30 << true;
    QTest::newRow("agree wins over bid") << R"({"id": "VK7", "agree": "Вист", "bid": "6♠"})" << true << "VK7"
                                         << "Вист"
                                         << "" << false << 120 << false;
    QTest::newRow("agree 0 is not taken") << R"({"id": "VK7", "agree": 0, "bid": "Пас"})" << true << "VK7"
                                          << "Пас"
                                          << "" << false << 120 << false;
    QTest::newRow("agree text 0 is taken") << R"({"id": "VK7", "agree": "0", "bid": "Пас"})" << true << "VK7"
                                           << "0"
                                           << "" << false << 120 << false;
    QTest::newRow("number id") << R"({"id": 12345, "bid": "Пас"})" << true << "12345"
                               << "Пас"
                               << "" << false << 120 << false;
    QTest::newRow("dark 1") << R"({"id": "VK7", "dark": 1})" << true << "VK7"
                            << ""
                            << "" << true << 120 << false;
    QTest::newRow("dark text 1") << R"({"id": "VK7", "dark": "1"})" << true << "VK7"
                                 << ""
                                 << "" << true << 120 << false;
    QTest::newRow("dark true") << R"({"id": "VK7", "dark": true})" << true << "VK7"
                               << ""
                               << "" << true << 120 << false;
    QTest::newRow("dark 2") << R"({"id": "VK7", "dark": 2})" << true << "VK7"
                            << ""
                            << "" << false << 120 << false;
    QTest::newRow("one-character trick count hidden") << R"({"id": "VK7", "trix": "5"})" << true << "VK7"
                                                      << ""
                                                      << "" << false << 120 << false;
    QTest::newRow("act over 120") << R"({"id": "VK7", "act": 121})" << true << "VK7"
                                  << ""
                                  << "" << false << 120 << false;
    QTest::newRow("negative act") << R"({"id": "VK7", "act": -5})" << true << "VK7"
                                  << ""
                                  << "" << false << 120 << false;
    QTest::newRow("act as text") << R"({"id": "VK7", "act": "15"})" << true << "VK7"
                                 << ""
                                 << "" << false << 15 << true;
    QTest::newRow("one-character id") << R"({"id": "X", "bid": "6♠"})" << false << "X"
                                      << ""
                                      << "" << false << 120 << false;
    QTest::newRow("no id") << R"({"bid": "6♠", "act": 30})" << false << "X"
                           << ""
                           << "" << false << 120 << false;
    QTest::newRow("null record") << "null" << false << "X"
                                 << ""
                                 << "" << false << 120 << false;
    QTest::newRow("not an object") << "[1, 2]" << false << "X"
                                   << ""
                                   << "" << false << 120 << false;
}

void TestSeats::seatRecord() {
    QFETCH(QString, record);
    QFETCH(bool, shown);
    QFETCH(QString, userid);
    QFETCH(QString, bid);
    QFETCH(QString, trix);
    QFETCH(bool, dark);
    QFETCH(int, act);
    QFETCH(bool, running);
    User seat;
    seat.setData(parse(record));
    QCOMPARE(seat.isVisible(), shown);
    QCOMPARE(seat.userid(), userid);
    QCOMPARE(seat.bid(), bid);
    QCOMPARE(seat.trixShown() ? seat.trix() : QString(), trix);
    QCOMPARE(seat.dark(), dark);
    QCOMPARE(seat.backgroundShown(), !dark);
    QCOMPARE(seat.act(), act);
    QCOMPARE(seat.countdownRunning(), running);
}

void TestSeats::cachedPlayerGivesAvatarAndMarks_data() {
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("avatar"); // a picture's path on the website, or the built-in drawing
    QTest::addColumn<bool>("nice");
    QTest::addColumn<bool>("bad");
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

void TestSeats::cachedPlayerGivesAvatarAndMarks() {
    QFETCH(QString, player);
    QFETCH(QString, avatar);
    QFETCH(bool, nice);
    QFETCH(bool, bad);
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

void TestSeats::uncachedPlayerIsQueued_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("avatar");
    QTest::newRow("Facebook picture at once") << "FB100004" << Util::fbAvatar("100004");
    QTest::newRow("no picture") << "VK1001" << QString();
}

void TestSeats::uncachedPlayerIsQueued() {
    QFETCH(QString, id);
    QFETCH(QString, avatar);
    User seat;
    seat.setUserid(id);
    QVERIFY(seat.isVisible());
    QCOMPARE(avatarUrl(seat), avatar);
    QVERIFY(!seat.avatar().request == avatar.isEmpty());
    QVERIFY(seat.avatar().drawing.isEmpty());
    QVERIFY(!seat.niceShown() && !seat.badShown());
    QCOMPARE(User::UNKNOWN_USERS.keys(), QStringList{id});
}

void TestSeats::avatarArrivesThroughCache() {
    // The website knows the player and has the picture: the next record after the cache's tick shows it.
    QImage picture(40, 50, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    QByteArray png;
    QBuffer buffer(&png);
    picture.save(&buffer, "PNG");
    // A player of this test's own, so that it depends on no fixture picture.
    _site.addUser({{"ID", "VK9001"}, {"FIRST", "Ада"}, {"AVATAR", "magenta-9001.png"}, {"NICE", "t"}});
    _site.setDocument("/sites/default/files/pictures/magenta-9001.png", png, "image/png");

    User seat;
    seat.setSize({200, 100});
    const json::value record = parse(R"({"id": "VK9001", "bid": "Пас"})");
    seat.setData(record);
    QVERIFY(seat.avatarImage().isNull());
    QSignalSpy finished(&UserCache::instance(), &UserCache::requestFinished);
    User::INIT("DE42", "0123456789abcdef0123456789abcdef");
    QVERIFY(finished.wait());
    UserCache::instance().handleTimer();
    QVERIFY(finished.wait());
    QVERIFY(User::CACHED_USERS.contains("VK9001"));

    seat.setData(record);
    QVERIFY(seat.niceShown());
    QTRY_VERIFY(!seat.avatarImage().isNull());
    QCOMPARE(seat.avatarImage().pixelColor(10, 10), QColor(Qt::magenta));
    const auto pictures = _site.requests("/sites/default/files/pictures/magenta-9001.png");
    QCOMPARE(pictures.size(), 1);
    QVERIFY(!pictures.first().header("Referer").isEmpty());
}

void TestSeats::bidColour_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("bid");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("red card") << ""
                              << "7♥" << QColor(0xFF0000);
    QTest::newRow("ten of diamonds") << ""
                                     << "10♦" << QColor(0xFF0000);
    QTest::newRow("black card") << "7♥"
                                << "Т♠" << QColor(Qt::black);
    QTest::newRow("misère") << "7♥"
                            << "Мизер" << QColor(Qt::black);
    QTest::newRow("one character keeps the colour") << "7♥"
                                                    << "7" << QColor(0xFF0000);
}

void TestSeats::bidColour() {
    QFETCH(QString, before);
    QFETCH(QString, bid);
    QFETCH(QColor, colour);
    User seat;
    seat.setBid(before);
    seat.setBid(bid);
    QCOMPARE(seat.bid(), bid);
    QCOMPARE(seat.bidColor(), colour);
}

void TestSeats::misereSounds_data() {
    QTest::addColumn<QString>("bid");
    QTest::addColumn<QStringList>("counts"); // set one after the other
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<int>("stops");
    QTest::newRow("first trick") << "Мизер" << QStringList{"[1]"} << QStringList{User::WAGGON} << 1;
    QTest::newRow("five sounds, then again")
        << "Мизер" << QStringList{"[2]", "[3]", "[4]", "[5]", "[6]", "[10]"}
        << QStringList{User::PERRON, User::POSTOJ, User::TUNDRA, User::TRAIN, User::WAGGON, User::TRAIN} << 6;
    QTest::newRow("same count twice plays once")
        << "Мизер" << QStringList{"[7]", "[7]"} << QStringList{User::PERRON} << 1;
    QTest::newRow("eleven stops and plays nothing") << "Мизер" << QStringList{"[11]"} << QStringList{} << 1;
    QTest::newRow("not in brackets") << "Мизер" << QStringList{"(1)"} << QStringList{} << 0;
    QTest::newRow("another bid") << "6♠" << QStringList{"[6]"} << QStringList{} << 0;
}

void TestSeats::misereSounds() {
    QFETCH(QString, bid);
    QFETCH(QStringList, counts);
    QFETCH(QStringList, played);
    QFETCH(int, stops);
    toolkit::Sounds& sounds = toolkit::Sounds::instance();
    QSignalSpy plays(&sounds, &toolkit::Sounds::played);
    QSignalSpy stopped(&sounds, &toolkit::Sounds::stoppedAll);
    User seat;
    seat.setBid(bid);
    for (const QString& count : counts)
        seat.setTrix(count);
    QStringList heard;
    for (const QList<QVariant>& play : plays)
        heard.append(play.first().toString());
    QCOMPARE(heard, played);
    QCOMPARE(int(stopped.size()), stops);
}

void TestSeats::countdownBar() {
    User seat;
    seat.setSize({240, 120});
    seat.setAct(30);
    QVERIFY(seat.countdownRunning());
    QCOMPARE(seat.barShare(), 0.0); // unchanged until the first tick
    seat.handleRunTimer();
    QCOMPARE(seat.barShare(), 91.0 / 120);
    for (int tick = 2; tick <= 29; ++tick)
        seat.handleRunTimer();
    QCOMPARE(seat.barShare(), 119.0 / 120);
    seat.handleRunTimer();
    QCOMPARE(seat.barShare(), 0.0);
    QVERIFY(!seat.countdownRunning());
    QCOMPARE(seat.act(), 30);

    // The same count after the end starts a new countdown; during one it changes nothing.
    seat.setAct(30);
    QVERIFY(seat.countdownRunning());
    seat.handleRunTimer();
    seat.setAct(30);
    seat.handleRunTimer();
    QCOMPARE(seat.barShare(), 92.0 / 120);
}

void TestSeats::countdownStartAndStop_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("act");
    QTest::newRow("0 clears") << 0 << false << 60;
    QTest::newRow("121 clears") << 121 << false << 60;
    QTest::newRow("negative clears") << -3 << false << 60;
    QTest::newRow("120 runs") << 120 << true << 120;
    QTest::newRow("1 runs") << 1 << true << 1;
}

void TestSeats::countdownStartAndStop() {
    QFETCH(int, seconds);
    QFETCH(bool, running);
    QFETCH(int, act);
    User seat;
    seat.setAct(60);
    seat.handleRunTimer();
    QVERIFY(seat.barShare() > 0);
    seat.setAct(seconds);
    QCOMPARE(seat.countdownRunning(), running);
    QCOMPARE(seat.act(), act);
    if (!running) QCOMPARE(seat.barShare(), 0.0);
}

void TestSeats::lastTrickLabels() {
    User seat;
    const auto shown = [&seat] {
        QStringList texts;
        for (int i = 0; i < 4; ++i)
            if (seat.prevLabel(i).shown) texts.append(seat.prevLabel(i).text);
        return texts;
    };
    seat.setPrev(parse(R"(["10♦", "Т♠"])"));
    QCOMPARE(shown(), QStringList({"10♦", "Т♠"}));
    QCOMPARE(seat.prevLabel(0).color, QColor(0xFF0000));
    QCOMPARE(seat.prevLabel(1).color, QColor(Qt::black));
    QCOMPARE(seat.prev(), QStringList({"10♦", "Т♠", "", ""}));

    seat.setPrev(parse(R"(["7♠", "8♠", "9♠", "10♠", "В♠"])"));
    QCOMPARE(shown(), QStringList());
    seat.setPrev(parse(R"(["7♠", "8♥", "9♠"])"));
    QCOMPARE(shown(), QStringList({"7♠", "8♥", "9♠"}));
    seat.setPrev(parse("[]"));
    QCOMPARE(shown(), QStringList());
    seat.setPrev(parse(R"(["Д♥"])"));
    seat.setPrev(parse("null"));
    QCOMPARE(shown(), QStringList());
}

// The bid, the trick count and the last trick's cards are drawn on every paint of the seat: they
// keep what a clipped text keeps, however long the server writes them.
void TestSeats::labelsAreClipped() {
    const QString accents(3000, QChar(0x301));
    const QString digits(5000, u'2');
    User seat;
    seat.setData(json::object{{"id", "VK7"},
                              {"bid", ("7" + accents).toStdString()},
                              {"trix", ("(" + digits + ")").toStdString()},
                              {"prev", json::array{("8" + accents).toStdString(), digits.toStdString()}}});
    QCOMPARE(seat.bid(), "7" + accents.left(toolkit::MAX_MARKS));
    QCOMPARE(seat.trix(), ("(" + digits).left(toolkit::MAX_SHOWN));
    QCOMPARE(seat.prev().first(2),
             QStringList({"8" + accents.left(toolkit::MAX_MARKS), digits.left(toolkit::MAX_SHOWN)}));
}

void TestSeats::bidDrawnInItsQuarter() {
    // The bid sits right of the avatar, above the trick count, at every size of the seat.
    User seat;
    seat.setData(parse(R"j({"id": "VK7", "bid": "10♥", "trix": "(3)", "prev": ["7♠"]})j"));
    QGraphicsScene scene;
    scene.addItem(&seat);
    for (const QSizeF size : {QSizeF(225, 160), QSizeF(160, 96)}) {
        seat.setSize(size);
        QImage image(size.toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(), size), QRectF(QPointF(), size));
        painter.end();
        // Something red (the bid's heart) lies in the bid's quarter, and only there.
        bool redInBid = false, redElsewhere = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                    (x >= size.width() / 2 && y < size.height() / 2 ? redInBid : redElsewhere) = true;
            }
        QVERIFY(redInBid);
        QVERIFY(!redElsewhere);
    }
    scene.removeItem(&seat);
}

void TestSeats::bubbleText_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("html");
    QTest::newRow("markup stays text") << "a <b>bold</b> & <<move>>"
                                       << "a &lt;b&gt;bold&lt;/b&gt; &amp; &lt;&lt;move&gt;&gt;";
    QTest::newRow("first red card only") << "Т♥ и Д♦"
                                         << "<font color=\"#FF0000\">Т♥</font> и Д♦";
    QTest::newRow("ten of hearts after a black card") << "7♠ 10♥"
                                                      << "7♠ <font color=\"#FF0000\">10♥</font>";
    QTest::newRow("no card") << "привет"
                             << "привет";
}

void TestSeats::bubbleText() {
    QFETCH(QString, line);
    QFETCH(QString, html);
    Bubble bubble;
    QVERIFY(!bubble.isVisible());
    bubble.setText(line);
    QVERIFY(bubble.isVisible());
    QCOMPARE(bubble.html(), html);
    QCOMPARE(bubble.plainText(), line);
}

void TestSeats::bubbleTapHides() {
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    auto* bubble = new Bubble;
    scene.addItem(bubble);
    bubble->setPos(50, 50);
    view.resize(300, 200);
    view.setSceneRect(0, 0, 300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* timer = bubble->findChild<QTimer*>();
    bubble->setText("ok");
    QVERIFY(timer->isActive());
    const QPoint at = view.mapFromScene(bubble->mapToScene(bubble->boundingRect().center()));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QVERIFY(!bubble->isVisible());
    // The timer stopped with it: it does not fire later.
    QVERIFY(!timer->isActive());
    // A new text shows for three ticks of its own, whatever ticks went before the tap.
    bubble->setText("again");
    QVERIFY(bubble->isVisible());
    tick(timer, Bubble::TICKS - 1);
    QVERIFY(bubble->isVisible());
    tick(timer, 1);
    QVERIFY(!bubble->isVisible());
}

void TestSeats::bubbleNewTextRestartsThreeSeconds() {
    Bubble bubble;
    auto* timer = bubble.findChild<QTimer*>();
    QCOMPARE(timer->interval(), Bubble::TICK_MS);
    bubble.setText("first");
    tick(timer, 2);
    bubble.setText("second");
    tick(timer, 2); // four ticks after the first text, two after the second
    QVERIFY(bubble.isVisible());
    tick(timer, 1);
    QVERIFY(!bubble.isVisible());
    QVERIFY(!timer->isActive());
}

QTEST_MAIN(TestSeats)
#include "tst_seats.moc"
