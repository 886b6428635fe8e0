#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <QTextItem>

// A paint device that keeps what is drawn on it: the text and font family of each text item (each
// one laid out by the painter or a text layout, at drawing time or before), where it stands and
// which way it runs, and each pixmap. Render a widget into it (QWidget::render) to see what one
// paint of the widget draws.
class PaintRecorder : public QPaintDevice {
public:
    explicit PaintRecorder(QSize size) : _size(size) {}

    QStringList texts;
    QStringList families; // of the text items, in the order of texts
    // Of the text items, in the order of texts, in the device's coordinates: as wide as the item's
    // glyphs, from its ascent above the baseline to its descent below (wherever a clip cuts it).
    QList<QRectF> textBoxes;
    QList<bool> rightToLeft; // whether each text item's glyphs run from right to left
    QList<QPixmap> pixmaps;
    void clear() {
        texts.clear();
        families.clear();
        textBoxes.clear();
        rightToLeft.clear();
        pixmaps.clear();
    }

    QPaintEngine* paintEngine() const override { return &_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return _size.width();
        case PdmHeight:
            return _size.height();
        case PdmWidthMM:
        case PdmHeightMM:
            return 0;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(PaintRecorder* owner) : QPaintEngine(AllFeatures), _owner(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap& pixmap, const QRectF&) override {
            _owner->pixmaps << pixmap;
        }
        void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
            _owner->texts << item.text();
            _owner->families << item.font().family();
            // The painter leaves its transformation to an engine that can do all.
            const QRectF box(baseline.x(), baseline.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
            _owner->textBoxes << state->transform().mapRect(box);
            _owner->rightToLeft << bool(item.renderFlags() & QTextItem::RightToLeft);
        }
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return User; }

    private:
        PaintRecorder* _owner;
    };
    QSize _size;
    mutable Engine _engine{this};
};
