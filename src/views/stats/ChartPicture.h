#pragma once

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QSizeF>

namespace views {

// A part of a chart painted once into a picture at the screen's pixels, so that a repaint only
// draws the picture. It is kept with the size and pixel ratio it was painted for: at a fractional
// ratio a picture's pixels are rounded up to whole ones, so its own size in units is not that size.
class ChartPicture {
public:
    // Whether the picture was painted for size at ratio, and not dropped since.
    bool paintedFor(QSizeF size, qreal ratio) const {
        return !_pixmap.isNull() && size == _size && ratio == _ratio;
    }
    // Paints the picture anew for size at ratio: draw(painter) on fill (transparent unless given),
    // in units, on pixels that cover size whole.
    template <typename Draw>
    void paint(QSizeF size, qreal ratio, Draw&& draw, const QColor& fill = Qt::transparent) {
        _pixmap = QPixmap(pixels(size, ratio));
        _pixmap.setDevicePixelRatio(ratio);
        _pixmap.fill(fill);
        _size = size;
        _ratio = ratio;
        QPainter painter(&_pixmap);
        draw(painter);
    }
    void drop() { _pixmap = QPixmap(); }
    const QPixmap& pixmap() const { return _pixmap; }

    // The whole pixels that cover size at ratio.
    static QSize pixels(QSizeF size, qreal ratio);

private:
    QPixmap _pixmap;
    QSizeF _size;
    qreal _ratio = 0;
};

} // namespace views
