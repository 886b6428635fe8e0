#pragma once

#include "views/stats/layout/TextMeasure.h"
#include "website/documents/StatsDocument.h"

#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace views {

// How a series of a weekly chart is drawn.
enum class WeeklyKind {
    Column, // a column per week, as wide as the week's slot; columns of one week overlay each other
    Area,   // an area stacked on the areas before it
    Line,   // a line at its own values, over everything else
};

struct WeeklySeries {
    WeeklyKind kind;
    // One value per week; NaN where the week has none.
    std::vector<double> values;
};

// The most weeks a weekly chart shows: the last rows of a longer document, the newest weeks. The
// website sends a year of weeks; ten years still give each week's columns two pixels of a phone's
// width, and beyond that weeks would share pixels while every layout measured and placed them all.
constexpr std::size_t MAX_WEEKS = 520;

// The longest week label kept. A week's label is its number and year ("36/23"), or at most a date
// range ("04.09.2023–10.09.2023", 21 characters): 32 characters hold any such form and, in a
// chart's font, still fit across a phone's width, while 520 labels of that length cost little to
// measure.
constexpr qsizetype MAX_WEEK_LABEL = 32;

// The weeks of a weekly chart's document, read with 1 + seriesCount cells a row: the labels of its
// last MAX_WEEKS rows (cell 0, clipped to MAX_WEEK_LABEL) and, per series, one value per week
// (cell 1 + series, as website::statsNumber reads it).
struct WeeklyTable {
    QStringList weeks;
    std::vector<std::vector<double>> values;
};
WeeklyTable readWeeks(const std::vector<website::StatsRow>& rows, std::size_t seriesCount);

// A label of an axis: its text and where it stands.
struct AxisLabel {
    QString text;
    QRectF rect;
};

// Where everything of a weekly chart goes. Each week has a slot of equal width along the horizontal
// axis, in the order given (a week label that repeats still has a slot of its own); values grow
// upwards from zero, negative ones downwards.
struct WeeklyGeometry {
    QRectF plot;               // the area inside the axes
    double minimum = 0;        // the value at the plot's bottom edge
    double maximum = 0;        // the value at its top edge
    double zeroY = 0;          // where the value 0 lies
    std::vector<double> ticks; // values of the vertical axis' labels and grid lines, bottom up
    std::vector<AxisLabel> valueLabels;
    std::vector<int> shownWeeks; // the weeks whose label is drawn; labels that would overlap are left out
    std::vector<AxisLabel> weekLabels;

    // Per series, as given: a column's rectangle per week (null where the week has no value); an
    // area's outline (its top from left to right, then its base back); a line's pieces, broken
    // where a week has no value.
    struct Series {
        std::vector<QRectF> columns;
        QPolygonF area;
        std::vector<QPolygonF> lines;
    };
    std::vector<Series> series;
};

// Lays out a weekly chart in bounds: the value axis (ticks at round steps covering every value
// drawn and zero), the week slots, the shapes of each series and the week labels that fit. Areas
// are stacked in their order: each area's base is the running sum of the areas before it (a
// missing value counts as 0 there). The chart is drawn on pixels of 1 / ratio units: the slots'
// edges lie on pixel edges, and where weeks share pixel columns each column draws, of the weeks in
// it, those of the lowest and the highest value (of a column series, a column a pixel wide) and no
// other, so that no series has more points than its pixels can show and no week that stands out
// is left out.
WeeklyGeometry layOutWeeks(const QStringList& weeks, const std::vector<WeeklySeries>& series,
                           const QRectF& bounds, const TextMeasure& text, double ratio = 1);

// The text of an axis value for a step of this size: integers without a fraction, otherwise as
// many decimals as the step needs; in exponent form for steps below a millionth or from 1e15 on.
QString axisValueText(double value, double step);

} // namespace views
