// Renders the card table with three seats filled from the user-info cache (avatars, bids, trick
// counts, the last trick, a countdown running, a speech bubble) and the score sheet in the middle of a
// pool, portrait (480 × 800) and landscape (800 × 480), to PNG files. The players and their pictures
// come from the stand-in website, through the same cache and avatar requests as in a game.
// Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/bin/shots_seats [output folder, default screenshots/seats]
#include "app/Trelvan.h"
#include "support/Pictures.h"
#include "support/ShotsFolder.h"
#include "support/StandinWebsite.h"
#include "table/Bubble.h"
#include "table/Deck.h"
#include "table/Score.h"
#include "table/User.h"
#include "table/UserCache.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

// A small portrait photo stand-in: a head and shoulders on a soft background.
QByteArray portrait(QColor background, QColor shirt, QColor hair) {
    QImage image(120, 150, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 150);
    sky.setColorAt(0, background.lighter(130));
    sky.setColorAt(1, background);
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(shirt);
    p.drawEllipse(QRectF(10, 105, 100, 90));
    p.setBrush(QColor(0xF1, 0xC9, 0xA5));
    p.drawRect(QRectF(50, 85, 20, 25));
    p.drawEllipse(QRectF(33, 35, 54, 64));
    p.setBrush(hair);
    QPainterPath cap;
    cap.moveTo(31, 62);
    cap.cubicTo(28, 20, 92, 20, 89, 62);
    cap.cubicTo(80, 42, 45, 40, 31, 62);
    p.drawPath(cap);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawEllipse(QPointF(49, 66), 3, 3);
    p.drawEllipse(QPointF(71, 66), 3, 3);
    p.setPen(QPen(QColor(0xA0, 0x50, 0x40), 2));
    p.drawArc(QRectF(50, 72, 20, 14), 200 * 16, 140 * 16);
    p.end();
    return standin::pngBytes(image);
}

json::value parse(const char* text) {
    return json::parse(text);
}

// The three seat records of a table state in the middle of a game: the left player has the move.
const char* const SEATS = R"j([
    {"pos": 0, "id": "OK3303", "ncards": 0, "bid": "Вист", "trix": "(2)", "act": 0},
    {"pos": 1, "id": "VK1001", "ncards": 7, "bid": "7♥", "trix": "(3)", "act": 30, "prev": ["Д♥", "10♥", "8♥"]},
    {"pos": 2, "id": "DE2202", "ncards": 7, "bid": "Пас", "trix": "(1)", "act": 0, "dark": 1}
])j";

// The same three players on the score sheet after a few deals.
const char* const SHEET = R"([
    {"pos": 0, "money": 45, "changed": 2, "mount": [2], "pool": [2, 4, 6], "whist1": [12, 20], "whist2": [4]},
    {"pos": 1, "money": 1347, "changed": 0, "mount": [], "pool": [4, 8, 10, 12], "whist1": [6], "whist2": [8, 14]},
    {"pos": 2, "money": -1392, "changed": 1, "mount": [4, 10], "pool": [2], "whist1": [2, 10], "whist2": []}
])";

bool fillCache(StandinWebsite& site) {
    site.setDocument("/sites/default/files/pictures/picture-1001.png",
                     portrait(QColor(0x9E, 0xC5, 0xE8), QColor(0xC0, 0x39, 0x5A), QColor(0x6B, 0x3E, 0x1E)),
                     "image/png");
    site.setDocument("/sites/default/files/pictures/picture-2202.png",
                     portrait(QColor(0xC8, 0xE0, 0xB0), QColor(0x2E, 0x4A, 0x7A), QColor(0x2B, 0x2B, 0x2B)),
                     "image/png");
    QSignalSpy finished(&UserCache::instance(), &UserCache::requestFinished);
    User::INIT("DE42", "0123456789abcdef0123456789abcdef");
    if (!finished.wait()) return false;
    for (const char* id : {"OK3303", "VK1001", "DE2202"})
        User::UNKNOWN_USERS.insert(id, 1);
    UserCache::instance().handleTimer();
    return finished.wait() && User::CACHED_USERS.size() == 3;
}

bool shootTable(const QSize size, const QString& file) {
    Trelvan::applyScreenSize(size.width(), size.height());
    Deck deck;
    deck.resize(size);
    deck.show();
    if (!QTest::qWaitForWindowExposed(&deck)) return false;
    deck.skipAnimation();
    deck.setGameNumber("41");
    const json::value seats = parse(SEATS);
    for (const json::value& record : seats.get_array())
        deck._user[std::size_t(record.at("pos").as_int64())]->setData(record);
    deck.updateCards(0, {"7♠", "9♠", "Т♠", "8♦", "Д♦", "10♣", "К♥"}, "9♥", 7, {}, {}, 7, {}, {}, 0, {}, -1);
    deck._bubble[Deck::RIGHT]->setText("Т♥ и Д♦ — ваши");
    // Twelve seconds of the left player's thirty have gone.
    for (int tick = 0; tick < 12; ++tick)
        deck._user[Deck::LEFT]->handleRunTimer();
    // Give the pictures time to arrive from the stand-in website.
    QTest::qWait(300);
    return deck.grab().save(file);
}

bool shootScore(const QSize size, const QString& file) {
    Score score;
    score.resize(size);
    score.show();
    if (!QTest::qWaitForWindowExposed(&score)) return false;
    score.update(parse(SHEET), 2);
    score.commitProperties();
    score.shake();
    QTest::qWait(800); // the notes settle
    return score.grab().save(file);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out = screenshotsFolder(argc, argv, QStringLiteral("screenshots/seats"));

    StandinWebsite site;
    if (!site.listen() || !site.useAsClientWebsite() || !fillCache(site)) {
        qWarning("the stand-in website did not fill the user-info cache");
        return 1;
    }
    int failures = 0;
    for (const auto& [name, size] :
         {std::pair{"portrait", QSize(480, 800)}, std::pair{"landscape", QSize(800, 480)}}) {
        for (const auto& [what, shoot] : {std::pair{"table", &shootTable}, std::pair{"score", &shootScore}}) {
            const QString file = out.filePath(QStringLiteral("seats_%1_%2.png").arg(what, name));
            const bool ok = shoot(size, file);
            std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
            if (!ok) ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
