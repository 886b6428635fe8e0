#include "table/BoxShadow.h"

#include <QPaintDevice>
#include <QPainter>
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
        painter->drawImage(box.topLeft() + OFFSET - QPointF(BLUR, BLUR), shadowOf(box.size(), ratio));
    }
    drawSource(painter);
}
