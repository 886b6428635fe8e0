#include "table/BoxShadow.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <cmath>
#include <vector>

namespace {
const QPointF OFFSET(8, 0);
constexpr qreal BLUR = 32;
constexpr int ALPHA = 51;
// The distance over which a shadow's edge fades by a factor of e, beyond the half-opaque edge
// itself: measured on the shadow that Qt's drop shadow draws for a blur radius of BLUR, so that a
// bubble's shadow looks like a seat's.
constexpr qreal FADE = 7;

// How much of a shadow reaches a point t pixels inside an edge (outside for a negative t).
qreal inside(qreal t) {
    return t < 0 ? 0.5 * std::exp(t / FADE) : 1 - 0.5 * std::exp(-t / FADE);
}

// The shadow across a box of length pixels, at n pixels of ratio from BLUR outside its start.
std::vector<qreal> across(qreal length, int n, qreal ratio) {
    std::vector<qreal> out(std::size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const qreal t = (i + 0.5) / ratio - BLUR;
        out[std::size_t(i)] = inside(t) - inside(t - length);
    }
    return out;
}

// Draws shadow around box, its top left corner at at (both in logical coordinates) moved to the
// nearest device pixel, for a painter that maps the image one to one onto the device's pixels
// (toDevice).
void drawAtPixel(QPainter* painter, const QImage& shadow, const QTransform& toDevice, QPointF at,
                 const QRectF& box) {
    const QPointF corner = toDevice.map(at);
    const QRect image = shadow.rect().translated(int(std::round(corner.x())), int(std::round(corner.y())));
    // The pixels that the item's opaque box fills whole hide the shadow under them: only the ring
    // around them is drawn, a quarter of the image for a seat, less for a larger box.
    const QRectF covered = toDevice.mapRect(box);
    const QRect hole =
        QRect(QPoint(int(std::ceil(covered.left())), int(std::ceil(covered.top()))),
              QPoint(int(std::floor(covered.right())) - 1, int(std::floor(covered.bottom())) - 1)) &
        image;
    QRect ring[] = {image, {}, {}, {}};
    if (!hole.isEmpty()) {
        ring[0] = QRect(QPoint(image.left(), image.top()), QPoint(image.right(), hole.top() - 1));
        ring[1] = QRect(QPoint(image.left(), hole.bottom() + 1), image.bottomRight());
        ring[2] = QRect(QPoint(image.left(), hole.top()), QPoint(hole.left() - 1, hole.bottom()));
        ring[3] = QRect(QPoint(hole.right() + 1, hole.top()), QPoint(image.right(), hole.bottom()));
    }
    const QTransform toLogical = toDevice.inverted();
    painter->save();
    // Drawn one to one at a whole device pixel, the image needs none of the table's smoothing,
    // which costs several times the plain copy. Clipped to its own rectangle, it is copied at
    // once rather than row by row through the several rectangles a repaint exposes.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setClipRect(toLogical.mapRect(QRectF(image)), Qt::IntersectClip);
    for (const QRect& piece : ring)
        if (!piece.isEmpty())
            painter->drawImage(toLogical.mapRect(QRectF(piece)), shadow, piece.translated(-image.topLeft()));
    painter->restore();
}

} // namespace

QRectF BoxShadow::boundingRectFor(const QRectF& rect) const {
    return rect.united(rect.translated(OFFSET).adjusted(-BLUR, -BLUR, BLUR, BLUR));
}

const QImage& BoxShadow::shadowOf(QSizeF size, qreal ratio) {
    if (size == _size && _shadow.devicePixelRatio() == ratio) return _shadow;
    _size = size;
    const QSizeF logical = size + QSizeF(2 * BLUR, 2 * BLUR);
    const QSize pixels = (logical * ratio).toSize();
    _shadow = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    _shadow.setDevicePixelRatio(ratio);
    // The shadow of a rectangle is the product of its shadows across and down.
    const std::vector<qreal> xs = across(size.width(), pixels.width(), ratio);
    const std::vector<qreal> ys = across(size.height(), pixels.height(), ratio);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(_shadow.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            row[x] = qRgba(0, 0, 0, int(std::lround(ALPHA * xs[std::size_t(x)] * ys[std::size_t(y)])));
    }
    return _shadow;
}

void BoxShadow::draw(QPainter* painter) {
    const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
    if (!box.isEmpty()) {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
        const QImage& shadow = shadowOf(box.size(), ratio);
        const QPointF at = box.topLeft() + OFFSET - QPointF(BLUR, BLUR);
        const QTransform& toDevice = painter->deviceTransform();
        if (toDevice.type() <= QTransform::TxScale && qFuzzyCompare(toDevice.m11(), ratio) &&
            qFuzzyCompare(toDevice.m22(), ratio))
            drawAtPixel(painter, shadow, toDevice, at, box);
        else
            // Turned or scaled: smoothed as the table draws.
            painter->drawImage(at, shadow);
    }
    drawSource(painter);
}
