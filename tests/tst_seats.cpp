// What a player's seat shows of its record: the record's fields, bids and their colours, trick
// counts and the misère sounds, the countdown bar, the last-trick labels, labels clipped and drawn
// in their place, and the seat's drop shadow. The seat's picture and marks are in
// tst_seatpictures.cpp, the speech bubble in tst_bubble.cpp.
#include "app/Util.h"
#include "support/SeatRecords.h"
#include "table/BoxShadow.h"
#include "table/User.h"
#include "table/UserCache.h"
#include "toolkit/Sounds.h"
#include "toolkit/TextClip.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <boost/json.hpp>
#include <cstdlib>

namespace json = boost::json;
using seats::parse;

// Most tests set up a User directly, through setData with a whole record or through a single
// setter, and read back what it would show; the last two paint it and look at the pixels. Timer
// ticks are called by hand, so no test waits for real seconds. Seats share the static user cache
// and the one Sounds object, so the cache is reset before each row and the sounds are watched
// through spies.
class TestSeats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase() { UserCache::reset(); }

    void seatRecord_data();
    void seatRecord();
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
    void shadowLikeQtDropShadow_data();
    void shadowLikeQtDropShadow();
};

void TestSeats::initTestCase() {
    // Moves the standard paths to test locations, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
}

void TestSeats::init() {
    // Seats with an unknown id leave it in the static queue, and the shadow test caches two
    // players; neither may reach the next row.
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

    // The raw string needs the delimiter j because the trick count "(2)" contains a bracket
    // followed by a quote, which would end a plain one.
    QTest::newRow("plain") << R"j({"id": "VK7", "ncards": 10, "bid": "6♠", "trix": "(2)", "act": 30})j"
                           << true << "VK7"
                           << "6♠"
                           << "(2)" << false << 30 << true;
    // The rows without an "act" expect 120, the count of a new seat, with no countdown running.
    QTest::newRow("agree wins over bid") << R"({"id": "VK7", "agree": "Вист", "bid": "6♠"})" << true << "VK7"
                                         << "Вист"
                                         << "" << false << 120 << false;
    // The number 0 means no agreement and leaves the bid in place, while the text "0" in the next
    // row is an answer and is shown.
    QTest::newRow("agree 0 is not taken") << R"({"id": "VK7", "agree": 0, "bid": "Пас"})" << true << "VK7"
                                          << "Пас"
                                          << "" << false << 120 << false;
    QTest::newRow("agree text 0 is taken") << R"({"id": "VK7", "agree": "0", "bid": "Пас"})" << true << "VK7"
                                           << "0"
                                           << "" << false << 120 << false;
    QTest::newRow("number id") << R"({"id": 12345, "bid": "Пас"})" << true << "12345"
                               << "Пас"
                               << "" << false << 120 << false;
    // Dark is 1, "1" or true; another number such as 2 does not count.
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
    // A count needs at least two characters to be shown.
    QTest::newRow("one-character trick count hidden") << R"({"id": "VK7", "trix": "5"})" << true << "VK7"
                                                      << ""
                                                      << "" << false << 120 << false;
    // Counts outside 1 to 120 start nothing and leave the seat's count as it was.
    QTest::newRow("act over 120") << R"({"id": "VK7", "act": 121})" << true << "VK7"
                                  << ""
                                  << "" << false << 120 << false;
    QTest::newRow("negative act") << R"({"id": "VK7", "act": -5})" << true << "VK7"
                                  << ""
                                  << "" << false << 120 << false;
    QTest::newRow("act as text") << R"({"id": "VK7", "act": "15"})" << true << "VK7"
                                 << ""
                                 << "" << false << 15 << true;
    // An id of one character means an empty seat: the seat is hidden and the rest of its record is
    // not taken, so the bid stays empty.
    QTest::newRow("one-character id") << R"({"id": "X", "bid": "6♠"})" << false << "X"
                                      << ""
                                      << "" << false << 120 << false;
    // Without an id the seat keeps "X", the id of an empty seat, and ignores the bid and the act
    // of 30. A null or a list in place of the record ends the same way.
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
    // A hidden trick count is compared as an empty text, so that one column covers both its text
    // and whether it shows.
    QCOMPARE(seat.trixShown() ? seat.trix() : QString(), trix);
    QCOMPARE(seat.dark(), dark);
    QCOMPARE(seat.backgroundShown(), !dark);
    QCOMPARE(seat.act(), act);
    QCOMPARE(seat.countdownRunning(), running);
}

void TestSeats::bidColour_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("bid");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("red card") << ""
                              << "7♥" << QColor(0xFF0000);
    // The suit is the last character, not the second, which is a 0 here.
    QTest::newRow("ten of diamonds") << ""
                                     << "10♦" << QColor(0xFF0000);
    // A red bid comes first, so this row fails if the colour is set for red suits but not put back
    // to black.
    QTest::newRow("black card") << "7♥"
                                << "Т♠" << QColor(Qt::black);
    QTest::newRow("misère") << "7♥"
                            << "Мизер" << QColor(Qt::black);
    // A text too short to hold a rank and a suit leaves the colour alone, so the red of the bid
    // before it stays.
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
    // The number in square brackets picks one of five sounds in turn, by (n - 1) % 5: 1 gives
    // WAGGON, 5 gives TRAIN, 6 is WAGGON again and 10 is TRAIN.
    QTest::newRow("first trick") << "Мизер" << QStringList{"[1]"} << QStringList{User::WAGGON} << 1;
    QTest::newRow("five sounds, then again")
        << "Мизер" << QStringList{"[2]", "[3]", "[4]", "[5]", "[6]", "[10]"}
        << QStringList{User::PERRON, User::POSTOJ, User::TUNDRA, User::TRAIN, User::WAGGON, User::TRAIN} << 6;
    // Setting the same count again neither stops nor plays anything, so a repeated record does not
    // restart the sound.
    QTest::newRow("same count twice plays once")
        << "Мизер" << QStringList{"[7]", "[7]"} << QStringList{User::PERRON} << 1;
    // By the same turn 11 would be WAGGON; it silences the running sound and starts none.
    QTest::newRow("eleven stops and plays nothing") << "Мизер" << QStringList{"[11]"} << QStringList{} << 1;
    // Without square brackets or without the misère bid nothing happens, not even a stop.
    QTest::newRow("not in brackets") << "Мизер" << QStringList{"(1)"} << QStringList{} << 0;
    QTest::newRow("another bid") << "6♠" << QStringList{"[6]"} << QStringList{} << 0;
}

void TestSeats::misereSounds() {
    QFETCH(QString, bid);
    QFETCH(QStringList, counts);
    QFETCH(QStringList, played);
    QFETCH(int, stops);
    toolkit::Sounds& sounds = toolkit::Sounds::instance();
    // Both spies are made before the seat gets its counts, as the sounds are started from within
    // setTrix.
    QSignalSpy plays(&sounds, &toolkit::Sounds::played);
    QSignalSpy stopped(&sounds, &toolkit::Sounds::stoppedAll);
    User seat;
    // The bid goes first: setTrix looks at it to decide whether the count has a sound.
    seat.setBid(bid);
    for (const QString& count : counts)
        seat.setTrix(count);
    QStringList heard;
    // The signal's first argument is the sound's name.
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
    // The bar is measured against 120 seconds, not against the count given: 30 seconds start at 90
    // of 120, and each tick adds one, which makes 91 after the first.
    QCOMPARE(seat.barShare(), 91.0 / 120);
    for (int tick = 2; tick <= 29; ++tick)
        seat.handleRunTimer();
    QCOMPARE(seat.barShare(), 119.0 / 120);
    // The thirtieth tick would fill the bar to 120 of 120. Instead it empties the bar and stops
    // the countdown, while act() keeps the 30.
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
    // Two ticks since the start give 92. If the second setAct(30) had begun again, one tick after
    // it would give 91.
    QCOMPARE(seat.barShare(), 92.0 / 120);
}

void TestSeats::countdownStartAndStop_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("act");
    // The seat is already counting down from 60. A count out of range stops that and empties the
    // bar but leaves act() at 60; a valid one takes over as the new count.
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
    // One tick moves the bar to 61 of 120, so that the check for an empty bar further down has
    // something to find cleared.
    seat.handleRunTimer();
    QVERIFY(seat.barShare() > 0);
    seat.setAct(seconds);
    QCOMPARE(seat.countdownRunning(), running);
    QCOMPARE(seat.act(), act);
    if (!running) QCOMPARE(seat.barShare(), 0.0);
}

void TestSeats::lastTrickLabels() {
    User seat;
    // Gathers the texts of the visible labels in order; a hidden label is left out even if it
    // still holds a text.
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
    // The list is filled up to four, one for each label, with empty texts.
    QCOMPARE(seat.prev(), QStringList({"10♦", "Т♠", "", ""}));

    // Five cards are more than the four labels can hold: none is shown, not the first four, and
    // the two from before are gone.
    seat.setPrev(parse(R"(["7♠", "8♠", "9♠", "10♠", "В♠"])"));
    QCOMPARE(shown(), QStringList());
    seat.setPrev(parse(R"(["7♠", "8♥", "9♠"])"));
    QCOMPARE(shown(), QStringList({"7♠", "8♥", "9♠"}));
    seat.setPrev(parse("[]"));
    QCOMPARE(shown(), QStringList());
    // One card is shown first, so that the null has a label to clear.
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
    // The record is built as values, not parsed from text; toStdString gives the UTF-8 that the
    // JSON library works with.
    seat.setData(json::object{{"id", "VK7"},
                              {"bid", ("7" + accents).toStdString()},
                              {"trix", ("(" + digits + ")").toStdString()},
                              {"prev", json::array{("8" + accents).toStdString(), digits.toStdString()}}});
    QCOMPARE(seat.bid(), "7" + accents.left(toolkit::MAX_MARKS));
    // The cut falls among the digits, so the closing bracket is lost and the opening one counts
    // towards the limit.
    QCOMPARE(seat.trix(), ("(" + digits).left(toolkit::MAX_SHOWN));
    // The seat fills the list up to four, so only the two given cards are compared.
    QCOMPARE(seat.prev().first(2),
             QStringList({"8" + accents.left(toolkit::MAX_MARKS), digits.left(toolkit::MAX_SHOWN)}));
}

void TestSeats::bidDrawnInItsQuarter() {
    // The bid sits right of the avatar, above the trick count, at every size of the seat.
    User seat;
    // The heart is the one red suit here; the trick count and the spade must add no red of their
    // own.
    seat.setData(parse(R"j({"id": "VK7", "bid": "10♥", "trix": "(3)", "prev": ["7♠"]})j"));
    QGraphicsScene scene;
    scene.addItem(&seat);
    for (const QSizeF size : {QSizeF(225, 160), QSizeF(160, 96)}) {
        seat.setSize(size);
        QImage image(size.toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Source and target are the same rectangle, so one unit of the scene is one pixel of the
        // image and the quarters can be told by pixel.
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
    // A scene deletes the items it still holds, and it goes before the seat, which lives on the
    // stack; taking the seat out prevents that deletion.
    scene.removeItem(&seat);
}

void TestSeats::shadowLikeQtDropShadow_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QSizeF>("size");
    // A green frame for a player of good repute, a red cross for a bad one, both on the seat's edges.
    const char* seats[][2] = {{"bid and trick count", R"j({"id": "VK7", "bid": "6♠", "trix": "(2)"})j"},
                              {"green frame", R"({"id": "VK1", "bid": "Пас"})"},
                              {"red cross", R"j({"id": "VK2", "trix": "(0)"})j"},
                              {"dark", R"({"id": "VK7", "dark": 1})"}};
    // Each of the four records is drawn at both sizes, which makes eight rows with names such as
    // "dark, 168x128".
    for (const QSizeF size : {QSizeF(168, 128), QSizeF(506, 384)})
        for (const auto& [name, record] : seats)
            QTest::addRow("%s, %gx%g", name, size.width(), size.height()) << QString(record) << size;
}

// The seat with its shadow, drawn from an image made once per size, looks as with Qt's drop shadow
// of the same offset, colour and blur (within two levels of 255), its green frame and red cross on
// its edges included.
void TestSeats::shadowLikeQtDropShadow() {
    QFETCH(QString, record);
    QFETCH(QSizeF, size);
    // Cached here and not in the data function, which runs before init() resets the cache for each
    // row. They must be there before setData, which looks the player up.
    User::CACHED_USERS.insert("VK1", parse(R"({"id": "VK1", "nice": "t"})"));
    User::CACHED_USERS.insert("VK2", parse(R"({"id": "VK2", "nice": "f"})"));
    // Draws the same seat in a scene of its own with the given shadow, so that the two images
    // differ in nothing but the effect. The item takes the effect and the scene takes the item, so
    // both go when the scene does.
    const auto painted = [&](QGraphicsEffect* shadow) {
        QGraphicsScene scene;
        auto* seat = new User;
        seat->setData(parse(record));
        seat->setSize(size);
        seat->setPos(40, 40);
        seat->setGraphicsEffect(shadow);
        scene.addItem(seat);
        // With the seat at 40, 40 this leaves 40 pixels free on the left, above and below, and 80
        // on the right, so the comparison takes in the shadow around the seat.
        const QRectF area(0, 0, size.width() + 120, size.height() + 80);
        QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        // On an opaque ground the shadow's transparency shows up as colour, so comparing red,
        // green and blue is enough below.
        image.fill(QColor(0x2E7D32)); // the felt's green
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                               QPainter::TextAntialiasing);
        scene.render(&painter, area, area);
        painter.end();
        return image;
    };
    const QImage ours = painted(new BoxShadow);
    const QImage qts = painted(Util::SHADOW());
    int worst = 0, apart = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QColor a = ours.pixelColor(x, y), b = qts.pixelColor(x, y);
            // A pixel's difference is that of its worst channel, so a shift in one colour is not
            // averaged away.
            const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            worst = std::max(worst, d);
            // This count only serves the message; the test is decided by the worst pixel alone.
            if (d > 2) ++apart;
        }
    QVERIFY2(worst <= 2, qPrintable(QStringLiteral("%1 pixels apart, by up to %2").arg(apart).arg(worst)));
}

// Painting text and effects needs a full application object, not just an event loop.
QTEST_MAIN(TestSeats)
#include "tst_seats.moc"
