// The speech bubble over a seat: its text (markup kept as text, the first red card coloured), a tap
// that hides it, its three seconds, started again by a new text, its place over its seat, and its
// box inside its room however small the room.
#include "app/Trelvan.h"
#include "support/TableWindow.h"
#include "table/Bubble.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTest>
#include <QTimer>

namespace {

// Lets a timer's time run out n times, without waiting for it.
void tick(QTimer* timer, int n) {
    for (int i = 0; i < n; ++i)
        QMetaObject::invokeMethod(timer, "timeout");
}

} // namespace

class TestBubble : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bubbleText_data();
    void bubbleText();
    void bubbleTapHides();
    void bubbleNewTextRestartsThreeSeconds();
    void shortLineStandsOverItsSeat_data();
    void shortLineStandsOverItsSeat();
    void boxStaysInsideASmallRoom_data();
    void boxStaysInsideASmallRoom();
};

void TestBubble::bubbleText_data() {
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

void TestBubble::bubbleText() {
    QFETCH(QString, line);
    QFETCH(QString, html);
    Bubble bubble;
    QVERIFY(!bubble.isVisible());
    bubble.setText(line);
    QVERIFY(bubble.isVisible());
    QCOMPARE(bubble.html(), html);
    QCOMPARE(bubble.plainText(), line);
}

void TestBubble::bubbleTapHides() {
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

void TestBubble::bubbleNewTextRestartsThreeSeconds() {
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

void TestBubble::shortLineStandsOverItsSeat_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("seat");
    for (const QSize size : {QSize(360, 640), QSize(640, 360)})
        for (const int seat : {Deck::YOU, Deck::LEFT, Deck::RIGHT})
            QTest::addRow("seat %d, %dx%d", seat, size.width(), size.height()) << size << seat;
}

// A line that fits stands where the table puts its seat's bubble, as wide as its text and centred
// on the bubble's field, however the table keeps longer lines on it.
void TestBubble::shortLineStandsOverItsSeat() {
    QFETCH(QSize, window);
    QFETCH(int, seat);
    Trelvan::applyScreenSize(window.width(), window.height());
    TableWindow table(window);
    QVERIFY(table.showAndWait());
    const double w = table.deck->viewport()->width(), h = table.deck->viewport()->height();
    const double aw = Trelvan::AVATAR_WIDTH(), ah = Trelvan::AVATAR_HEIGHT();
    const QPointF anchors[] = {{(w - 2 * aw) / 2, h - 1.5 * ah}, {40, 1.25 * ah}, {w - 2 * aw, 1.25 * ah}};
    Bubble* bubble = table.deck->_bubble[std::size_t(seat)];
    Bubble free;
    for (Bubble* b : {bubble, &free})
        b->setText(QStringLiteral("Удачи! 10♥"));
    QCOMPARE(bubble->pos(), anchors[seat]);
    QCOMPARE(bubble->boundingRect(), free.boundingRect());
    QCOMPARE(bubble->boundingRect().center().x(), Bubble::FIELD_WIDTH / 2);
}

void TestBubble::boxStaysInsideASmallRoom_data() {
    QTest::addColumn<QRectF>("room");
    QTest::newRow("no height") << QRectF(20, 30, 120, 0);
    QTest::newRow("less than a line high") << QRectF(20, 30, 120, 10);
    QTest::newRow("narrower than the margins") << QRectF(20, 30, 4, 100);
    QTest::newRow("no area") << QRectF(20, 30, 0, 0);
}

// A room too small for one line of the text still holds the bubble's box: the box is cut to it.
void TestBubble::boxStaysInsideASmallRoom() {
    QFETCH(QRectF, room);
    Bubble bubble;
    bubble.setText(QStringLiteral("Всем привет, как дела у всех за этим столом?"));
    bubble.place(room.topLeft() + QPointF(10, 5), room);
    const QRectF box = bubble.mapRectToParent(bubble.boundingRect());
    QCOMPARE_GE(box.left(), room.left());
    QCOMPARE_LE(box.right(), room.right());
    QCOMPARE_GE(box.top(), room.top());
    QCOMPARE_LE(box.bottom(), room.bottom());
}

QTEST_MAIN(TestBubble)
#include "tst_bubble.moc"
