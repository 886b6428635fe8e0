#include "table/Bubble.h"

#include "app/Trelvan.h"
#include "app/Util.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTimer>

namespace {
// Pixel size of the bubble's text before the client has sized itself to the screen.
constexpr int FALLBACK_FONT_SIZE = 12;
} // namespace

Bubble::Bubble(QGraphicsItem* parent)
    : QGraphicsObject(parent), _tf(new QTextDocument(this)), _timer(new QTimer(this)) {
    setVisible(false);
    setAcceptedMouseButtons(Qt::LeftButton);
    setGraphicsEffect(Util::SHADOW());
    _tf->setDocumentMargin(3);
    _timer->setInterval(TICK_MS);
    connect(_timer, &QTimer::timeout, this, &Bubble::handleTick);
}

void Bubble::setText(const QString& s) {
    if (s.isNull()) {
        hideBubble();
        return;
    }
    setVisible(true);
    // The line is the player's own text: nothing in it may become markup.
    QString html = s.toHtmlEscaped();
    const QRegularExpressionMatch red = Util::RED().match(html);
    if (red.hasMatch())
        html.replace(red.capturedStart(), red.capturedLength(),
                     QStringLiteral("<font color=\"#FF0000\">") + red.captured() + QStringLiteral("</font>"));
    _html = html;
    prepareGeometryChange();
    QFont font = _tf->defaultFont();
    font.setPixelSize(Trelvan::textPixels(FALLBACK_FONT_SIZE));
    _tf->setDefaultFont(font);
    _tf->setHtml(html);
    fit();
    _ticks = 0;
    _timer->start();
    update();
}

void Bubble::place(QPointF anchor, const QRectF& room) {
    _anchor = anchor;
    _room = room;
    prepareGeometryChange();
    fit();
}

void Bubble::fit() {
    if (_room.isEmpty()) return;
    // On one line first; a line wider than the room breaks at its width (the document's wrap
    // mode breaks inside a word only where the word alone is wider).
    _tf->setTextWidth(-1);
    if (_tf->size().width() > _room.width()) _tf->setTextWidth(_room.width());
    const QRectF box = boundingRect().translated(_anchor);
    // Back inside the room: from the far edges first, so that a box taller than the room keeps its
    // first lines on it.
    QPointF shift;
    if (box.right() > _room.right()) shift.rx() = _room.right() - box.right();
    if (box.left() + shift.x() < _room.left()) shift.rx() = _room.left() - box.left();
    if (box.bottom() > _room.bottom()) shift.ry() = _room.bottom() - box.bottom();
    if (box.top() + shift.y() < _room.top()) shift.ry() = _room.top() - box.top();
    setPos(_anchor + shift);
}

QString Bubble::plainText() const {
    return _tf->toPlainText();
}

void Bubble::handleTick() {
    if (++_ticks >= TICKS) hideBubble();
}

void Bubble::hideBubble() {
    setVisible(false);
    _timer->stop();
}

QRectF Bubble::boundingRect() const {
    // The field keeps its middle at FIELD_WIDTH / 2 and is as wide as its longest line.
    const QSizeF size = _tf->size();
    return {FIELD_WIDTH / 2 - size.width() / 2, 0, size.width(), size.height()};
}

void Bubble::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF box = boundingRect();
    painter->setPen(QPen(Qt::black, 0));
    painter->setBrush(QColor(0xCCFFFF));
    painter->drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    painter->translate(box.topLeft());
    _tf->drawContents(painter);
}

void Bubble::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

void Bubble::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (boundingRect().contains(event->pos())) hideBubble();
}
