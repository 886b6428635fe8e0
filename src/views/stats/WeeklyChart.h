#pragma once

#include "views/stats/ChartPicture.h"
#include "views/stats/Legend.h"
#include "views/stats/layout/WeeklyLayout.h"

#include <QColor>
#include <QHash>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

namespace views {

// A chart of values week by week: one slot per week along the bottom, a value axis at the left,
// and series of columns (overlaid in one slot, later ones in front), stacked areas and lines,
// drawn in the order they were added. Week labels that do not fit are left out. The chart is
// painted from layOutWeeks; every text is plain. It is laid out and painted once per data, font,
// window colour and size, on its window colour: a repaint shows the picture painted then.
class WeeklyChart : public QWidget {
    Q_OBJECT
public:
    explicit WeeklyChart(QWidget* parent = nullptr);

    // Adds a series drawn as kind in colour; its index is the order of addition.
    int addSeries(WeeklyKind kind, const QColor& colour);
    // The name a legend shows for the series.
    void setSeriesName(int series, const QString& name);
    QString seriesName(int series) const { return _names.at(series); }
    int seriesCount() const { return int(_series.size()); }

    // The weeks shown: their labels, and for each series one value per week (NaN for none).
    void setWeeks(const QStringList& weeks, const std::vector<std::vector<double>>& values);
    const QStringList& weeks() const { return _weeks; }
    const WeeklySeries& series(int series) const { return _series.at(std::size_t(series)); }

    // The series as a legend lists them, in order.
    QList<LegendEntry> legendEntries() const;
    // Where everything goes at the chart's present size.
    const WeeklyGeometry& placement() const;

Q_SIGNALS:
    void legendChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Lays out and paints again at the next placement() and paint.
    void layOutAgain();
    void paintChart(QPainter& painter) const;

    QStringList _weeks;
    std::vector<WeeklySeries> _series;
    QList<QColor> _colours;
    QStringList _names;
    // The layout and the rectangle and pixel ratio it was made for; none until the first placement
    // after a change of data, font, palette or margins.
    mutable std::optional<WeeklyGeometry> _placement;
    mutable QRect _placedIn;
    mutable qreal _placedAt = 0;
    // The widths of the texts measured since that change: a new size measures only the axis' new
    // values, not the week labels again.
    mutable QHash<QString, double> _widths;
    // The chart as last painted, at the screen's pixel ratio; dropped after that change.
    ChartPicture _picture;
};

} // namespace views
