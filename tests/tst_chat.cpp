// Chat lines and speech bubbles as a player sees them in a phone's window, upright and turned: a
// line with a word wider than the chat list, or of 200 characters, shows whole in its row and in
// its seat's bubble; seats that talk at once each keep their line on the table, however long the
// lines and whatever size the window took since the client started; and a line the player types
// comes back from the stand-in game server to the list and to the player's own bubble, as the game
// server sends it back. A bubble draws nothing outside its frame, whatever the line: letters under
// stacked marks, blanks only, right to left.
#include "app/Trelvan.h"
#include "app/Util.h"
#include "renderers/RowStyle.h"
#include "support/PaintRecorder.h"
#include "support/TableFixture.h"
#include "table/Bubble.h"
#include "table/Deck.h"
#include "views/game/TableLists.h"

#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScopeGuard>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <algorithm>
#include <boost/json.hpp>

namespace json = boost::json;
using tablefixture::labels;
using tablefixture::Table;

namespace {

// A text without its blanks: the lines of a row leave out the blanks they break at.
QString withoutBlanks(QString text) {
    return text.remove(u' ');
}

// 200 characters of words with a red card among them.
QString twoHundredCharacters() {
    return QStringLiteral("Я бы на вашем месте зашёл с 10♥, а потом разыграл пики до конца, потому "
                          "что у Олега на руках явно ничего нет, и тогда шесть взяток наши, а "
                          "вистующий останется без единой взятки, увы и ах, такова игра!");
}

// The first count characters of those words, said again and again.
QString wordsOf(int count) {
    return (twoHundredCharacters() + u' ').repeated(count / 200 + 1).left(count);
}

// The texts a bubble draws, in the order it draws them.
QStringList drawnTexts(Bubble* bubble) {
    PaintRecorder drawn(QSize(1, 1));
    QPainter painter(&drawn);
    QStyleOptionGraphicsItem option;
    bubble->paint(&painter, &option, nullptr);
    return drawn.texts;
}

// The bubble's box as the window shows it.
QRectF inWindow(const Bubble* bubble, const Deck* deck, const QWidget* window) {
    const QRectF inView = deck->viewportTransform().mapRect(bubble->sceneBoundingRect());
    return inView.translated(deck->viewport()->mapTo(window, QPoint()));
}

// A line of letters under nine stacked marks each, above and below the letters.
QString stackedMarks() {
    static const char16_t marks[] = u"\u0301\u0308\u0323\u0330\u0346\u0352\u035B\u0300\u0316";
    QString text = QStringLiteral("Marks ");
    for (char16_t letter = u'a'; letter <= u'o'; ++letter)
        text += QChar(letter) + QString::fromUtf16(marks);
    return text + QStringLiteral(" end");
}

// A bubble painted alone on a known colour, with room around its frame for what it might draw
// past it; frame is where its frame lies in the image.
struct PaintedBubble {
    static constexpr int AROUND = 48;
    static inline const QColor PAPER = QColor(0xFF00FF);
    QImage image;
    QRect frame;

    explicit PaintedBubble(Bubble* bubble, const Deck* deck) {
        const QRect box = bubble->boundingRect().toAlignedRect();
        image = QImage(box.size() + QSize(2 * AROUND, 2 * AROUND), QImage::Format_ARGB32_Premultiplied);
        image.fill(PAPER);
        frame = QRect(QPoint(AROUND, AROUND), box.size());
        QPainter painter(&image);
        painter.setRenderHints(deck->renderHints());
        painter.translate(QPointF(AROUND, AROUND) - box.topLeft());
        QStyleOptionGraphicsItem option;
        bubble->paint(&painter, &option, nullptr);
    }

    // The pixels outside the frame that the bubble painted.
    int outside() const {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!frame.contains(x, y) && image.pixelColor(x, y) != PAPER) ++count;
        return count;
    }

    // The text's lines inside the frame, as the columns of their leftmost and rightmost ink: runs
    // of rows with ink, apart from the frame's own pixels and the bubble's fill.
    QList<std::pair<int, int>> lines() const {
        const QColor fill(0xCCFFFF);
        const QRect inside = frame.adjusted(2, 2, -2, -2);
        QList<std::pair<int, int>> out;
        bool inLine = false;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            int left = inside.right() + 1, right = inside.left() - 1;
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) +
                        std::abs(c.blue() - fill.blue()) <
                    96)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
            if (left > right) {
                inLine = false;
                continue;
            }
            if (!inLine) out.append({left, right});
            out.back() = {std::min(out.back().first, left), std::max(out.back().second, right)};
            inLine = true;
        }
        return out;
    }
};

} // namespace

class TestChat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void longLinesShowWhole_data();
    void longLinesShowWhole();
    void opponentsTalkSideBySide_data();
    void opponentsTalkSideBySide();
    void seatsTalkAtOnce_data();
    void seatsTalkAtOnce();
    void typedLineComesBack_data();
    void typedLineComesBack();
    void bubbleDrawsInsideItsFrame_data();
    void bubbleDrawsInsideItsFrame();

private:
    // A table in a window of this size and its screen's size class, the test account and two
    // opponents seated; null when it does not open.
    views::Main* seatThree(QSize window);
    // Resizes the window and waits until the table has laid itself out at its new size.
    bool resizeWindow(QSize window);
    // A chat line from the player at seat, as a server message.
    bool say(const QString& text, int seat);

    StandinGameServer _server;
    QTemporaryDir _dir;
    std::unique_ptr<Table> _table;
};

void TestChat::initTestCase() {
    QVERIFY(tablefixture::setUpProgram(_server, _dir));
}

void TestChat::init() {
    _server.reset();
    tablefixture::resetRunState();
}

void TestChat::cleanup() {
    _table.reset();
    tablefixture::clearTurn();
    Trelvan::applyScreenSize(480, 800);
}

views::Main* TestChat::seatThree(QSize window) {
    Trelvan::applyScreenSize(window.width(), window.height());
    _table = std::make_unique<Table>(_server, window);
    if (!_table->open()) return nullptr;
    const bool seated =
        _table->deliver(R"({"users":[{"id":"VK123","pos":0},{"id":"FB1","pos":1},{"id":"OK2","pos":2}]})");
    return seated ? _table->main : nullptr;
}

bool TestChat::resizeWindow(QSize window) {
    _table->navigator()->resize(window);
    const Deck* deck = _table->main->deckComp();
    return QTest::qWaitFor([&] {
        return _table->navigator()->window()->size() == window &&
               deck->viewport()->width() == window.width() &&
               deck->sceneRect() == QRectF(deck->viewport()->rect());
    });
}

bool TestChat::say(const QString& text, int seat) {
    json::object chat{
        {"str", text.toStdString()}, {"type", "server"}, {"pos", seat}, {"name", "Ann"}, {"id", "FB1"}};
    return _table->deliver(json::serialize(json::object{{"chat", chat}}));
}

void TestChat::longLinesShowWhole_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seat");
    // A web address of 60 characters, a compound, a run of digits and letters, and 200 characters
    // of words with a red card among them.
    const QString url = QStringLiteral("https://example.org/watch?v=Zx81Qm0Yh2TfKp7Lw3RdVb5NcJ9sGe4U");
    const QString compound =
        QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitänsmützenabzeichenhalter");
    const QString run = QStringLiteral("a1b2c3d4e5f6g7h8i9j0").repeated(4);
    const QString words = twoHundredCharacters();
    for (const QSize size : {QSize(360, 640), QSize(640, 360)}) {
        const auto row = [&size](const char* name) -> QTestData& {
            return QTest::addRow("%s, %dx%d", name, size.width(), size.height()) << size;
        };
        row("short") << QStringLiteral("Всем привет!") << 1;
        row("a web address") << url << 1;
        row("a compound word") << compound << 2;
        row("digits and letters") << run << 0;
        row("200 characters, left") << words << 1;
        row("200 characters, right") << words << 2;
        row("200 characters, own seat") << words << 0;
    }
}

// A line arrives in a server message: the seat's bubble stands inside the window and the table, at
// most as wide as the table, its red card red, for three seconds; in the chat list every part of
// the line is drawn inside the list's viewport (left of its scroll bar) and inside its row.
void TestChat::longLinesShowWhole() {
    QFETCH(QSize, window);
    QFETCH(QString, text);
    QFETCH(int, seat);
    views::Main* main = seatThree(window);
    QVERIFY(main);
    QVERIFY(say(text, seat));

    Deck* deck = main->deckComp();
    QTRY_VERIFY(deck->isVisible() && deck->viewport()->width() > 0);
    const Bubble* bubble = deck->_bubble[std::size_t(seat)];
    QVERIFY(bubble->isVisible());
    QWidget* screen = main->window();
    const QRectF box = inWindow(bubble, deck, screen);
    const QRectF table(deck->viewport()->mapTo(screen, QPoint()), deck->viewport()->size());
    QVERIFY2(QRectF(screen->rect()).contains(box) && table.contains(box),
             qPrintable(QStringLiteral("bubble at %1,%2 %3x%4")
                            .arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height())));
    QCOMPARE_LE(box.width(), table.width());
    QCOMPARE(bubble->html().contains(QStringLiteral("<font color=\"#FF0000\">10♥</font>")),
             Util::isRed(text));
    auto* timer = bubble->findChild<QTimer*>();
    for (int i = 0; i < Bubble::TICKS; ++i)
        QMetaObject::invokeMethod(timer, "timeout");
    QVERIFY(!bubble->isVisible());

    main->showChat();
    QListView* list = main->chatList();
    QTRY_VERIFY(list->viewport()->isVisible());
    const QModelIndex line = main->buffer()->index(0, 0);
    QTRY_VERIFY(list->visualRect(line).isValid());
    PaintRecorder drawn(list->viewport()->size());
    list->viewport()->render(&drawn);
    QCOMPARE(withoutBlanks(drawn.texts.join(QString())), withoutBlanks("<Ann> " + text));
    const QRectF row = list->visualRect(line);
    for (const QRectF& part : std::as_const(drawn.textBoxes)) {
        QVERIFY2(QRectF(list->viewport()->rect()).contains(part) && row.contains(part),
                 qPrintable(QStringLiteral("text at %1..%2 in a row %3 wide, at %4..%5 in a row %6..%7")
                                .arg(part.left())
                                .arg(part.right())
                                .arg(row.width())
                                .arg(part.top())
                                .arg(part.bottom())
                                .arg(row.top())
                                .arg(row.bottom())));
    }
}

void TestChat::seatsTalkAtOnce_data() {
    QTest::addColumn<QSize>("screen");      // the screen the client started on, and its first window
    QTest::addColumn<QSize>("before");      // the window when the lines arrive
    QTest::addColumn<QSize>("after");       // the window when the player looks
    QTest::addColumn<QStringList>("lines"); // of YOU, LEFT and RIGHT, said in that order; empty: silent
    const QString own = QStringLiteral("Удачи!");
    const QString hi = QStringLiteral("Привет");
    const QString long200 = twoHundredCharacters();
    const QSize portrait(360, 640), landscape(640, 360), tablet(1280, 800), big(1080, 1920);
    for (const QSize size : {portrait, landscape}) {
        const auto row = [&size](const char* name) -> QTestData& {
            return QTest::addRow("%s, %dx%d", name, size.width(), size.height()) << size << size << size;
        };
        row("200 characters from the left, a short own line") << QStringList{own, long200, {}};
        row("200 characters from the right, a short own line") << QStringList{own, {}, long200};
        row("300 characters from the left, a short own line") << QStringList{own, wordsOf(300), {}};
        row("1,000 characters from the right, a short own line") << QStringList{own, {}, wordsOf(1000)};
        row("1,000 characters of the player's own") << QStringList{wordsOf(1000), hi, hi};
        row("long lines from all three seats") << QStringList{long200, long200, wordsOf(1000)};
    }
    const QStringList allLong{long200, wordsOf(1000), long200};
    QTest::newRow("long lines from all three seats, 1280x800") << tablet << tablet << tablet << allLong;
    QTest::newRow("turned with the lines up") << portrait << portrait << landscape << allLong;
    QTest::newRow("started at 1080x1920, shrunk to 360x640 before the lines")
        << big << portrait << portrait << allLong;
    QTest::newRow("started at 1080x1920, shrunk to 360x640 with the lines up")
        << big << big << portrait << allLong;
}

// Lines arrive from several seats within three seconds, each while the others' bubbles are up: no
// bubble covers another's, and each stands inside the table, whatever size the window took since
// the client started. A bubble shows its line whole, or, when the line needs more lines than its
// room on the table holds, its first lines ending in "…"; a short line always whole. Each
// opponent's bubble keeps at least a third of the table's width for a long line.
void TestChat::seatsTalkAtOnce() {
    QFETCH(QSize, screen);
    QFETCH(QSize, before);
    QFETCH(QSize, after);
    QFETCH(QStringList, lines);
    views::Main* main = seatThree(screen);
    QVERIFY(main);
    QVERIFY(resizeWindow(before));
    for (int seat = 0; seat < 3; ++seat)
        if (!lines[seat].isEmpty()) QVERIFY(say(lines[seat], seat));
    QVERIFY(resizeWindow(after));

    Deck* deck = main->deckComp();
    QWidget* window = main->window();
    const QRectF table(deck->viewport()->mapTo(window, QPoint()), deck->viewport()->size());
    const auto describe = [](const QRectF& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    std::array<QRectF, 3> boxes;
    for (int seat = 0; seat < 3; ++seat) {
        const QString& text = lines[seat];
        Bubble* bubble = deck->_bubble[std::size_t(seat)];
        QCOMPARE(bubble->isVisible(), !text.isEmpty());
        if (text.isEmpty()) continue;
        boxes[seat] = inWindow(bubble, deck, window);
        QVERIFY2(table.contains(boxes[seat]),
                 qPrintable(QStringLiteral("seat %1's bubble at %2 on a table at %3")
                                .arg(seat)
                                .arg(describe(boxes[seat]), describe(table))));
        if (seat != Deck::YOU && text.size() > 100)
            QVERIFY2(boxes[seat].width() >= table.width() / 3 - 1,
                     qPrintable(QStringLiteral("seat %1's bubble %2 wide on a table %3 wide")
                                    .arg(seat)
                                    .arg(boxes[seat].width())
                                    .arg(table.width())));
        QCOMPARE(bubble->plainText(), text);
        const QString drawn = withoutBlanks(drawnTexts(bubble).join(QString()));
        if (drawn == withoutBlanks(text)) continue;
        QVERIFY2(text.size() > 20 && drawn.endsWith(u'…') && drawn.size() > 1 &&
                     withoutBlanks(text).startsWith(drawn.chopped(1)),
                 qPrintable(QStringLiteral("seat %1 draws \"%2\"").arg(seat).arg(drawn)));
    }
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            QVERIFY2(boxes[i].isEmpty() || boxes[j].isEmpty() || !boxes[i].intersects(boxes[j]),
                     qPrintable(QStringLiteral("seat %1's bubble at %2 and seat %3's at %4")
                                    .arg(i)
                                    .arg(describe(boxes[i]))
                                    .arg(j)
                                    .arg(describe(boxes[j]))));
}

void TestChat::typedLineComesBack_data() {
    QTest::addColumn<QString>("place"); // the script's message after "LOGIN"
    QTest::addColumn<int>("seat");      // the bubble that shows the line, -1 for none
    QTest::newRow("at a table") << R"({"users":[{"id":"VK123","pos":0},{"id":"FB1","pos":1}]})" << 0;
    QTest::newRow("in the lobby") << R"({"lobby":["VK123","FB1"]})" << -1;
}

// The player types a line against the stand-in game server: it comes back as the game server sends
// a chat line, with the writer's id, name and seat, and shows in the list and in the player's own
// bubble at a table (only in the list in the lobby).
void TestChat::typedLineComesBack() {
    QFETCH(QString, place);
    QFETCH(int, seat);
    _server.setScript(*standin::parseScript(QByteArray(R"({"expect":"LOGIN"})") + '\n' +
                                            "{\"send\":" + place.toUtf8() + '}'));
    _table = std::make_unique<Table>(_server);
    QVERIFY(_table->open());
    views::Main* main = _table->main;
    QTRY_VERIFY(main->state() == (seat < 0 ? views::Main::STATE_IN_LOBBY : views::Main::STATE_IN_GAME));
    main->showChat();
    QLineEdit* input = main->chatInput();
    const QString line = QStringLiteral("Донауdampfschiff https://example.org/a1b2c3d4e5f6g7h8i9j0 10♥");
    input->setText(line);
    QTest::keyClick(input, Qt::Key_Return);
    QTRY_COMPARE(labels(main->buffer()), QStringList{"<Аня> " + line});
    QCOMPARE(main->buffer()->at(0).id, QString("VK123"));
    for (int i = 0; i < 3; ++i) {
        const Bubble* bubble = main->deckComp()->_bubble[std::size_t(i)];
        QCOMPARE(bubble->isVisible(), i == seat);
        if (i == seat) QCOMPARE(bubble->plainText(), line);
    }
    QCOMPARE(_table->commands(), QStringList{"CHAT " + line});
}

void TestChat::opponentsTalkSideBySide_data() {
    QTest::addColumn<QSize>("window");
    for (const QSize size : {QSize(360, 640), QSize(640, 360), QSize(1280, 800)})
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
}

// Both opponents write long lines within three seconds: each bubble keeps to its side of the table,
// so that neither covers the other, and the local player's own stays on the table.
void TestChat::opponentsTalkSideBySide() {
    QFETCH(QSize, window);
    views::Main* main = seatThree(window);
    QVERIFY(main);
    const QString text =
        QStringLiteral("https://forum.example.org/threads/pulya-do-sorokovoy-i-raspasy-12345 "
                       "a1b2c3d4e5f6g7h8i9j0k1l2m3n4o5p6q7r8s9 и ещё несколько слов");
    for (const int seat : {1, 2, 0})
        QVERIFY(say(text, seat));
    Deck* deck = main->deckComp();
    QTRY_VERIFY(deck->isVisible() && deck->viewport()->width() > 0);
    QWidget* screen = main->window();
    QTRY_VERIFY(deck->_bubble[1]->isVisible() && deck->_bubble[2]->isVisible());
    const QRectF left = inWindow(deck->_bubble[1], deck, screen);
    const QRectF right = inWindow(deck->_bubble[2], deck, screen);
    QVERIFY2(!left.intersects(right), qPrintable(QStringLiteral("left %1..%2, right %3..%4")
                                                     .arg(left.left())
                                                     .arg(left.right())
                                                     .arg(right.left())
                                                     .arg(right.right())));
    const QRectF table(deck->viewport()->mapTo(screen, QPoint()), deck->viewport()->size());
    for (const QRectF& box : {left, right, inWindow(deck->_bubble[0], deck, screen)})
        QVERIFY(table.contains(box));
}

void TestChat::bubbleDrawsInsideItsFrame_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QStringList>("lines"); // of YOU, LEFT and RIGHT
    QTest::addColumn<bool>("rightToLeft");
    const QString marks = stackedMarks();
    const QString hebrew = QStringLiteral("שלום לכולם, בהצלחה במשחק הבא ותודה רבה על המשחק הזה ");
    for (const QSize size : {QSize(360, 640), QSize(640, 360)}) {
        const auto row = [&size](const char* name) -> QTestData& {
            return QTest::addRow("%s, %dx%d", name, size.width(), size.height()) << size;
        };
        row("stacked marks") << QStringList{marks, marks, marks} << false;
        row("blanks and tabs") << QStringList{QStringLiteral(" "), QStringLiteral("\t \t"),
                                              QStringLiteral("    ")}
                               << false;
        row("right to left, wrapped and cut")
            << QStringList{hebrew.repeated(2).trimmed(), hebrew.repeated(16), hebrew.repeated(20)} << true;
        row("right to left, one line")
            << QStringList{QStringLiteral("שלום לכולם"), QStringLiteral("בהצלחה"), QStringLiteral("תודה")}
            << true;
    }
}

// Each seat says a line: its bubble paints nothing outside its frame (its bounding rectangle). A
// line of blanks shows no bubble, though the chat list keeps it. A right-to-left line stands flush
// right, its lines ragged on the left when it wraps, and inside its box when it fits on one line.
void TestChat::bubbleDrawsInsideItsFrame() {
    QFETCH(QSize, window);
    QFETCH(QStringList, lines);
    QFETCH(bool, rightToLeft);
    views::Main* main = seatThree(window);
    QVERIFY(main);
    for (int seat = 0; seat < 3; ++seat)
        QVERIFY(say(lines[seat], seat));
    QCOMPARE(main->buffer()->length(), 3);
    Deck* deck = main->deckComp();
    QTRY_VERIFY(deck->isVisible() && deck->viewport()->width() > 0);
    for (int seat = 0; seat < 3; ++seat) {
        const QString& text = lines[seat];
        Bubble* bubble = deck->_bubble[std::size_t(seat)];
        QCOMPARE(bubble->isVisible(), !text.simplified().isEmpty());
        if (!bubble->isVisible()) continue;
        const PaintedBubble painted(bubble, deck);
        QVERIFY2(painted.outside() == 0,
                 qPrintable(QStringLiteral("seat %1 painted %2 pixels outside its frame")
                                .arg(seat)
                                .arg(painted.outside())));
        if (!rightToLeft) continue;
        // A line longer than its room ends with "…" (at the left of its last line).
        const QString drawn = withoutBlanks(drawnTexts(bubble).join(QString()));
        QVERIFY2(drawn == withoutBlanks(text) ||
                     (drawn.endsWith(u'…') && withoutBlanks(text).startsWith(drawn.chopped(1))),
                 qPrintable(QStringLiteral("seat %1 draws \"%2\"").arg(seat).arg(drawn)));
        // Each line's ink ends at the text's right edge, inside the frame's margin of 3 pixels; the
        // lines of a wrapped paragraph are ragged on the left, a single line starts at the left edge.
        const int textLeft = painted.frame.left() + 3, textRight = painted.frame.right() - 3;
        const QList<std::pair<int, int>> inks = painted.lines();
        QVERIFY(!inks.isEmpty());
        QString ends = QStringLiteral("seat %1's lines, ink from the left and to the right:").arg(seat);
        int raggedmost = 0;
        for (const auto& [left, right] : inks) {
            ends += QStringLiteral(" %1..%2").arg(left - textLeft).arg(textRight - right);
            raggedmost = std::max(raggedmost, left - textLeft);
        }
        for (const auto& ink : inks)
            QVERIFY2(textRight - ink.second <= 3, qPrintable(ends));
        if (inks.size() == 1)
            QVERIFY2(raggedmost <= 3, qPrintable(ends));
        else
            QVERIFY2(raggedmost > 12, qPrintable(ends));
    }
}

QTEST_MAIN(TestChat)
#include "tst_chat.moc"
