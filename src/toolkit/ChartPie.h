#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPieSeries;
class QWidget;

namespace toolkit {

// A pie drawn by the charts library (QtCharts), with no legend or labels of its own, filling a
// widget of its own; views::PieChart shows one. The charts library, with the OpenGL libraries it
// brings, lives in a module of its own ("pie", see Module.h) that make() loads when the first pie
// is made: linked into the client, those libraries would load at every start-up, and most runs
// show no chart.
class ChartPie {
public:
    // A wedge, in the pie's order: value is its share of the values' sum.
    struct Slice {
        QString label;
        double value;
        QColor fill;
    };
    // What the pie asks of its owner: paintOver paints over the chart, in the chart's coordinates,
    // each time the chart is painted.
    struct Events {
        std::function<void()> plotAreaChanged;
        std::function<void(QPainter* painter)> paintOver;
    };

    // A new pie, its widget a child of host; null when the module cannot be loaded (said on the
    // log).
    static std::unique_ptr<ChartPie> make(QWidget* host, Events events);

    // Deletes the widget.
    virtual ~ChartPie() = default;
    virtual QWidget* widget() const = 0;
    virtual void setSlices(const QList<Slice>& slices) = 0;
    // The pie's diameter as a share of the plot area's smaller side.
    virtual void setPieSize(double share) = 0;
    // The room between the widget's edges and the plot area.
    virtual void setMargins(const QMargins& margins) = 0;
    // Where the pie stands, in the chart's coordinates.
    virtual QRectF plotArea() const = 0;
    // Paints the pie again, and what is painted over it.
    virtual void update() = 0;
    // The charts library's series, a slice per Slice.
    virtual QPieSeries* series() const = 0;

    // The module, and its entry point by which make() finds it.
    static constexpr const char* MODULE = "pie";
    using Factory = ChartPie* (*)(QWidget* host, Events events);
    static constexpr const char* FACTORY = "trelvanMakeChartPie";
};

} // namespace toolkit
