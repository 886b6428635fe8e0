#include "table/TableItems.h"

#include "table/Deck.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QResizeEvent>

DropZone::DropZone(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void DropZone::setSize(const QSizeF& size) {
    if (size == _size) return;
    prepareGeometryChange();
    _size = size;
}

GameNumberLabel::GameNumberLabel(QGraphicsItem* parent) : QGraphicsItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    _font.setPixelSize(32);
    _font.setBold(true);
}

void GameNumberLabel::setText(const QString& text) {
    if (text == _text) return;
    _text = text;
    update();
}

void GameNumberLabel::setSize(const QSizeF& size) {
    if (size == _size) return;
    prepareGeometryChange();
    _size = size;
}

void GameNumberLabel::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (_text.isEmpty()) return;
    painter->setFont(_font);
    painter->setPen(QColor(0x99, 0x99, 0x99));
    painter->drawText(boundingRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, _text);
}

namespace Felt {

namespace {

// The shading layer: light grey around a point a third of the way down, darker grey towards the
// edges, and black fading in along the border.
QImage shading(const QSizeF& size, qreal dpr) {
    const QSize pixels = (size * dpr).toSize();
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();

    // An elliptic gradient: a circular one in a coordinate system stretched to the radii.
    QRadialGradient gradient(QPointF(0, 0), 1.0);
    for (qsizetype i = 0; i < Deck::COLORS.size(); ++i) {
        QColor color = Deck::COLORS[i];
        color.setAlphaF(float(Deck::ALPHAS[i]));
        gradient.setColorAt(Deck::RATIOS[i] / 255.0, color);
    }
    gradient.setSpread(QGradient::PadSpread);
    p.save();
    p.translate(0.5 * w, 0.3 * h);
    p.scale(0.6 * w, 1.1 * h);
    p.fillRect(QRectF(-0.5 * w / (0.6 * w), -0.3 * h / (1.1 * h), 1 / 0.6, 1 / 1.1), gradient);
    p.restore();

    // The inner shadow: black at the border, gone a few pixels in.
    constexpr double depth = 8;
    const auto edge = [&](QPointF from, QPointF to, const QRectF& band) {
        QLinearGradient g(from, to);
        g.setColorAt(0, QColor(0, 0, 0, 150));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(band, g);
    };
    edge({0, 0}, {0, depth}, QRectF(0, 0, w, depth));
    edge({0, h}, {0, h - depth}, QRectF(0, h - depth, w, depth));
    edge({0, 0}, {depth, 0}, QRectF(0, 0, depth, h));
    edge({w, 0}, {w - depth, 0}, QRectF(w - depth, 0, depth, h));
    return layer;
}

} // namespace

QImage render(const QSizeF& size, qreal dpr) {
    const QSize pixels = (size * dpr).toSize();
    if (pixels.isEmpty()) return {};
    QImage felt(pixels, QImage::Format_ARGB32_Premultiplied);
    felt.setDevicePixelRatio(dpr);
    felt.fill(QColor(0x99, 0xCC, 0x99));
    QPainter p(&felt);
    p.setCompositionMode(QPainter::CompositionMode_Overlay);
    p.drawImage(QPointF(0, 0), shading(size, dpr));
    return felt;
}

} // namespace Felt

TableCanvas::TableCanvas(QWidget* parent) : QGraphicsView(parent) {
    auto* scene = new QGraphicsScene(this);
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
}

void TableCanvas::addItem(QGraphicsItem* item) {
    item->setZValue(_nextZ++);
    scene()->addItem(item);
}

void TableCanvas::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    const QSize size = viewport()->size();
    setSceneRect(0, 0, size.width(), size.height());
    updateDisplayList(size.width(), size.height());
}
