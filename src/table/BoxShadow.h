#pragma once

#include <QGraphicsEffect>
#include <QImage>

// The drop shadow of an item that fills its bounding rectangle with opaque paint (a seat, a speech
// bubble's box), as Util::SHADOW draws it: 8 pixels to the right, black at a fifth of full opacity,
// its edges fading over 32 pixels. What the item draws a pixel or two past its rectangle (a seat's
// frame on its edge) lies within the shadow's reach, which the scene repaints with the item.
// Util::SHADOW blurs the item's drawing again on every paint, which for a box of half a table takes
// milliseconds; the shadow of a rectangle follows from its size alone, so it is worked out once for
// each size and every paint draws it.
class BoxShadow : public QGraphicsEffect {
    Q_OBJECT
public:
    using QGraphicsEffect::QGraphicsEffect;

    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    // The shadow of a box of size, BLUR pixels larger on every side, at the device pixel ratio.
    const QImage& shadowOf(QSizeF size, qreal ratio);

    QImage _shadow;
    QSizeF _size;
};
