#pragma once

#include "views/stats/ChartView.h"
#include "views/stats/Legend.h"
#include "views/stats/PieChart.h"

namespace views {

// A player's reputation as a pie: one wedge per row of the reputation document, green and red in
// turn, each named "Общаться " followed by the row's first value. A legend lists the wedges below
// the pie in portrait and to its right in landscape; where the platform shows no legends ("QNX")
// the wedges carry their names as labels instead.
class Rep : public ChartView {
    Q_OBJECT
public:
    static QString STATS_NICE();
    static inline const QString LABEL_PREFIX = QStringLiteral("Общаться ");
    static const QList<QColor>& FILLS();

    explicit Rep(QWidget* parent = nullptr);

    std::size_t cellsPerRow() const override { return 2; }
    void showRows(const std::vector<website::StatsRow>& rows) override;

    PieChart* chart() const { return _nice; }
    // The legend; null where the platform shows none.
    ChartLegend* legend() const { return _legend; }

protected:
    void init() override;
    void applyLayoutState() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followWedges();

    PieChart* _nice;
    ChartLegend* _legend = nullptr;
};

} // namespace views
