#include "table/Bubble.h"

#include "app/Trelvan.h"
#include "app/Util.h"
#include "table/BoxShadow.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {
// Pixel size of the bubble's text before the client has sized itself to the screen.
constexpr int FALLBACK_FONT_SIZE = 12;
// Between the frame and the text.
constexpr double MARGIN = 3;
} // namespace

Bubble::Bubble(QGraphicsItem* parent) : QGraphicsObject(parent), _timer(new QTimer(this)) {
    setVisible(false);
    setAcceptedMouseButtons(Qt::LeftButton);
    setGraphicsEffect(new BoxShadow);
    _timer->setInterval(TICK_MS);
    connect(_timer, &QTimer::timeout, this, &Bubble::handleTick);
}

void Bubble::setText(const QString& s) {
    // A line of blanks only would show an empty box: it shows nothing, as no line does.
    if (std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isSpace(); })) {
        hideBubble();
        return;
    }
    outdate();
    _line = s;
    setVisible(true);
    _ticks = 0;
    _timer->start();
    update();
}

void Bubble::place(QPointF anchor, const QRectF& room) {
    setPos(anchor);
    outdate();
    _anchor = anchor;
    _room = room;
}

void Bubble::outdate() {
    // The scene is told before the first change since it last asked for the box: until it asks
    // again, it holds no later box that a further change could make wrong.
    if (_outdated) return;
    prepareGeometryChange();
    _outdated = true;
}

void Bubble::fit() const {
    if (!_outdated) return;
    _outdated = false;
    _tf.setText(_line);
    QFont font;
    font.setPixelSize(Trelvan::textPixels(FALLBACK_FONT_SIZE));
    if (_room)
        _tf.layOut(font, std::max(1.0, _room->width() - 2 * MARGIN), _room->height() - 2 * MARGIN);
    else
        _tf.layOut(font, 0, std::numeric_limits<qreal>::infinity());
    const QSizeF size = _tf.size() + QSizeF(2 * MARGIN, 2 * MARGIN);
    // The field keeps its middle at FIELD_WIDTH / 2 and is as wide as its lines.
    _box = QRectF(FIELD_WIDTH / 2 - size.width() / 2, 0, size.width(), size.height());
    if (!_room) return;
    // Back inside the room: from the far edges first, so that a box larger than the room keeps its
    // start on it. The room, in the bubble's coordinates, then cuts what still reaches past its far
    // edges: a room less than a line high, or narrower than the margins, shows what it holds.
    const QRectF room = _room->translated(-_anchor);
    QPointF shift;
    if (_box.right() > room.right()) shift.rx() = room.right() - _box.right();
    if (_box.left() + shift.x() < room.left()) shift.rx() = room.left() - _box.left();
    if (_box.bottom() > room.bottom()) shift.ry() = room.bottom() - _box.bottom();
    if (_box.top() + shift.y() < room.top()) shift.ry() = room.top() - _box.top();
    _box.translate(shift);
    _box.setRight(std::min(_box.right(), room.right()));
    _box.setBottom(std::min(_box.bottom(), room.bottom()));
}

QString Bubble::html() const {
    // The line is the player's own text: nothing in it may become markup.
    QString html = _line.toHtmlEscaped();
    const QRegularExpressionMatch red = Util::RED().match(html);
    if (red.hasMatch())
        html.replace(red.capturedStart(), red.capturedLength(),
                     QStringLiteral("<font color=\"#FF0000\">") + red.captured() + QStringLiteral("</font>"));
    return html;
}

void Bubble::handleTick() {
    if (++_ticks >= TICKS) hideBubble();
}

void Bubble::hideBubble() {
    setVisible(false);
    _timer->stop();
}

QRectF Bubble::boundingRect() const {
    fit();
    return _box;
}

void Bubble::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF box = boundingRect();
    // Marks stacked on a letter reach far above and below its line, and a box cut to its room
    // holds less than its lines: nothing is drawn past the frame.
    painter->setClipRect(box, Qt::IntersectClip);
    painter->setPen(QPen(Qt::black, 0));
    painter->setBrush(QColor(0xCCFFFF));
    painter->drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    _tf.draw(painter, box.topLeft() + QPointF(MARGIN, MARGIN));
}

void Bubble::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

void Bubble::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (boundingRect().contains(event->pos())) hideBubble();
}
