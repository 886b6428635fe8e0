#pragma once

#include "views/stats/ChartView.h"
#include "views/stats/WeeklyChart.h"

#include <QList>
#include <QStringList>

class QLabel;

namespace views {

// A player's week-by-week chart: one document row per week, its first cell the week's label and
// one cell per series after it; of a longer document, the last MAX_WEEKS weeks. Below the chart a
// legend names the series; where the platform shows no legends ("QNX"), a row of labels on the
// series' colours stands there instead. The series names follow the language at each activation.
class WeeklyView : public ChartView {
    Q_OBJECT
public:
    std::size_t cellsPerRow() const override { return std::size_t(1 + _nameKeys.size()); }
    void showRows(const std::vector<website::StatsRow>& rows) override;

    WeeklyChart* chart() const { return _chart; }
    // The legend; null where the platform shows none.
    ChartLegend* legend() const { return _legend; }
    // The row of colour labels, shown only where there is no legend.
    ColourLabelRow* labelRow() const { return _group; }

protected:
    struct Series {
        QString nameKey; // text key of the series' name
        QRgb colour;
        WeeklyKind kind;
    };
    WeeklyView(const QString& stats, const QString& titleKey, const QList<Series>& series, QWidget* parent);

    void localize() override;
    void init() override;

private:
    WeeklyChart* _chart;
    ColourLabelRow* _group;
    ChartLegend* _legend = nullptr;
    QStringList _nameKeys;
};

} // namespace views
