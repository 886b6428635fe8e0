// The charts library's side of toolkit::ChartPie: a module of its own, loaded by ChartPie::make when
// the first pie is made, so that the client does not load the charts library at start-up.
#include "toolkit/ChartPie.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>

namespace {

// The chart's view, with what the pie paints over it.
class PieView final : public QChartView {
public:
    explicit PieView(QWidget* host, std::function<void(QPainter*)> paintOver)
        : QChartView(host), _paintOver(std::move(paintOver)) {}

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override {
        QChartView::drawForeground(painter, rect);
        _paintOver(painter);
    }

private:
    std::function<void(QPainter*)> _paintOver;
};

class Pie final : public toolkit::ChartPie {
public:
    Pie(QWidget* host, Events events) : _view(new PieView(host, events.paintOver)), _series(new QPieSeries) {
        _view->setFrameShape(QFrame::NoFrame);
        _view->setRenderHint(QPainter::Antialiasing);
        QChart* chart = _view->chart();
        chart->addSeries(_series);
        chart->legend()->hide();
        chart->setBackgroundRoundness(0);
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        QObject::connect(chart, &QChart::plotAreaChanged, _view, events.plotAreaChanged);
    }
    ~Pie() override { delete _view; }

    QWidget* widget() const override { return _view; }
    void setSlices(const QList<Slice>& slices) override {
        _series->clear();
        QList<QPieSlice*> made;
        for (const Slice& slice : slices) {
            auto* s = new QPieSlice(slice.label, slice.value);
            s->setColor(slice.fill);
            s->setBorderColor(Qt::white);
            made.append(s);
        }
        _series->append(made);
    }
    void setPieSize(double share) override { _series->setPieSize(share); }
    void setMargins(const QMargins& margins) override { _view->chart()->setMargins(margins); }
    QRectF plotArea() const override { return _view->chart()->plotArea(); }
    void update() override { _view->viewport()->update(); }
    QPieSeries* series() const override { return _series; }

private:
    PieView* _view;
    // Owned by the chart.
    QPieSeries* _series;
};

} // namespace

extern "C" Q_DECL_EXPORT toolkit::ChartPie* trelvanMakeChartPie(QWidget* host,
                                                                toolkit::ChartPie::Events events) {
    return new Pie(host, std::move(events));
}
