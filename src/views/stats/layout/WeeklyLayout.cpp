#include "views/stats/layout/WeeklyLayout.h"

#include "toolkit/TextClip.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace views {

namespace {

// Room between labels, and between the labels and the plot.
constexpr double GAP = 4;
// Values beyond this are not drawn: sums and differences of the rest stay finite.
constexpr double LIMIT = 1e300;

bool usable(double v) {
    return std::isfinite(v) && std::abs(v) < LIMIT;
}

// The finest step of the value axis. Counts and money are whole numbers: a finer step would only
// tell apart values that no statistics have, and near the smallest double its power of ten
// underflows to 0.
constexpr double FINEST_STEP = 1e-12;
// Steps from which axis labels are written in exponent form rather than with all their digits
// (fixed-point from a millionth up to a thousand million million).
constexpr double SMALLEST_FIXED_STEP = 1e-6;
constexpr double LARGEST_FIXED_STEP = 1e15;

// A round step (1, 2 or 5 times a power of ten) of at least rough and at least FINEST_STEP; at
// least 1 for whole numbers.
double roundStep(double rough, bool integral) {
    const double at = std::max(rough, FINEST_STEP);
    const double magnitude = std::pow(10.0, std::floor(std::log10(at)));
    const double r = at / magnitude;
    const double step = (r <= 1 ? 1 : r <= 2 ? 2 : r <= 5 ? 5 : 10) * magnitude;
    return integral ? std::max(step, 1.0) : step;
}

// The value range that every series draws: the tops of columns and lines, the running sums of
// the stacked areas; zero always lies in it.
struct Extent {
    double low = 0;
    double high = 0;
    bool integral = true;
    void add(double v) {
        low = std::min(low, v);
        high = std::max(high, v);
        integral = integral && v == std::floor(v);
    }
};

// Of the weeks first to last, those that a chart draws: all of them while each has a pixel column
// of its own (the column of x(week) at ratio); else, of the weeks of each pixel column, those of
// the lowest and the highest of each of the values, in order.
std::vector<std::size_t> drawnWeeks(std::size_t first, std::size_t last,
                                    const std::function<double(std::size_t)>& x, double ratio,
                                    const std::vector<std::function<double(std::size_t)>>& values) {
    std::vector<std::size_t> drawn;
    for (std::size_t start = first; start <= last;) {
        const double column = std::floor(x(start) * ratio);
        std::size_t end = start;
        while (end < last && std::floor(x(end + 1) * ratio) == column)
            ++end;
        std::vector<std::size_t> extremes;
        for (const auto& value : values) {
            std::size_t low = start;
            std::size_t high = start;
            for (std::size_t i = start + 1; i <= end; ++i) {
                if (value(i) < value(low)) low = i;
                if (value(i) > value(high)) high = i;
            }
            extremes.push_back(low);
            extremes.push_back(high);
        }
        std::sort(extremes.begin(), extremes.end());
        extremes.erase(std::unique(extremes.begin(), extremes.end()), extremes.end());
        drawn.insert(drawn.end(), extremes.begin(), extremes.end());
        start = end + 1;
    }
    return drawn;
}

} // namespace

WeeklyTable readWeeks(const std::vector<website::StatsRow>& rows, std::size_t seriesCount) {
    const std::size_t first = rows.size() - std::min(rows.size(), MAX_WEEKS);
    WeeklyTable table;
    table.weeks.reserve(qsizetype(rows.size() - first));
    table.values.resize(seriesCount);
    for (std::vector<double>& v : table.values)
        v.reserve(rows.size() - first);
    for (std::size_t r = first; r < rows.size(); ++r) {
        const website::StatsRow& row = rows[r];
        table.weeks.append(toolkit::clip(website::statsText(row[0]), MAX_WEEK_LABEL));
        for (std::size_t s = 0; s < seriesCount; ++s)
            table.values[s].push_back(website::statsNumber(row[1 + s]));
    }
    return table;
}

QString axisValueText(double value, double step) {
    if (value == 0) value = 0; // no "-0"
    // Six digits tell apart the ticks of any axis: zero is one of them, so none is more than a few
    // dozen steps from it.
    if (!(step >= SMALLEST_FIXED_STEP && step < LARGEST_FIXED_STEP)) return QString::number(value, 'g', 6);
    const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
    return QString::number(value, 'f', decimals);
}

WeeklyGeometry layOutWeeks(const QStringList& weeks, const std::vector<WeeklySeries>& series,
                           const QRectF& bounds, const TextMeasure& text, double ratio) {
    const std::size_t n = std::size_t(weeks.size());
    const double lineHeight = std::max(text.height, 1.0);
    const auto valueAt = [](const WeeklySeries& s, std::size_t week) {
        const double v = week < s.values.size() ? s.values[week] : std::nan("");
        return usable(v) ? v : std::nan("");
    };

    // Bottom and top of each series' shape per week: areas stand on the running sum of those before.
    std::vector<std::vector<std::pair<double, double>>> spans(series.size());
    std::vector<double> stack(n, 0.0);
    Extent extent;
    for (std::size_t s = 0; s < series.size(); ++s) {
        spans[s].resize(n, {std::nan(""), std::nan("")});
        for (std::size_t i = 0; i < n; ++i) {
            const double v = valueAt(series[s], i);
            if (series[s].kind == WeeklyKind::Area) {
                const double top = stack[i] + (std::isnan(v) ? 0 : v);
                spans[s][i] = {stack[i], top};
                stack[i] = top;
                extent.add(top);
            } else if (!std::isnan(v)) {
                spans[s][i] = {0, v};
                extent.add(v);
            }
        }
    }

    WeeklyGeometry g;
    // The value axis: round steps, as many as the height holds with room for their labels.
    const double top = bounds.top() + lineHeight / 2;
    const double bottom = std::max(top + 1, bounds.bottom() - lineHeight - GAP);
    const double intervals = std::max(2.0, std::floor((bottom - top) / (lineHeight * 2.5)));
    const double range = extent.high > extent.low ? extent.high - extent.low : 1;
    const double step = roundStep(range / intervals, extent.integral);
    g.minimum = std::floor(extent.low / step) * step;
    g.maximum = std::max(std::ceil(extent.high / step) * step, g.minimum + step);
    const int ticks = int(std::lround((g.maximum - g.minimum) / step));
    double widest = 0;
    for (int k = 0; k <= ticks; ++k) {
        g.ticks.push_back(g.minimum + k * step);
        widest = std::max(widest, text.width(axisValueText(g.ticks.back(), step)));
    }
    g.plot = QRectF(QPointF(bounds.left() + widest + GAP, top), QPointF(bounds.right(), bottom));
    const auto y = [&](double v) {
        return g.plot.bottom() - (v - g.minimum) / (g.maximum - g.minimum) * g.plot.height();
    };
    g.zeroY = y(0);
    for (double t : g.ticks)
        g.valueLabels.push_back(
            {axisValueText(t, step), QRectF(bounds.left(), y(t) - lineHeight / 2, widest, lineHeight)});

    // Week slots on whole pixels, so that neighbouring columns touch without a seam or an overlap.
    // Where weeks share pixel columns, a column draws its weeks of the lowest and highest values.
    const double pixel = 1 / ratio;
    const auto slotEdge = [&](std::size_t i) {
        return g.plot.left() + double(i) * g.plot.width() / double(n);
    };
    const auto edge = [&](std::size_t i) { return std::round(slotEdge(i) * ratio) * pixel; };
    const auto centre = [&](std::size_t i) { return (edge(i) + edge(i + 1)) / 2; };
    const bool shared = double(n) > g.plot.width() * ratio;
    const auto middle = [&](std::size_t i) {
        return shared ? (slotEdge(i) + slotEdge(i + 1)) / 2 : centre(i);
    };
    using Value = std::function<double(std::size_t)>;
    const auto topOf = [&](std::size_t s) -> Value {
        return [&span = spans[s]](std::size_t i) { return span[i].second; };
    };
    // Per run of weeks with a value of series s, the weeks drawn.
    const auto runs = [&](std::size_t s) {
        std::vector<std::vector<std::size_t>> out;
        for (std::size_t from = 0, i = 0; i <= n; ++i) {
            if (i < n && !std::isnan(spans[s][i].second)) continue;
            if (from < i) out.push_back(drawnWeeks(from, i - 1, middle, ratio, {topOf(s)}));
            from = i + 1;
        }
        return out;
    };
    // The areas draw the same weeks, so that each one's base is the top of the one below.
    std::vector<Value> areaTops;
    for (std::size_t s = 0; s < series.size(); ++s)
        if (series[s].kind == WeeklyKind::Area) areaTops.push_back(topOf(s));
    const std::vector<std::size_t> areaWeeks =
        n ? drawnWeeks(0, n - 1, middle, ratio, areaTops) : std::vector<std::size_t>();
    g.series.resize(series.size());
    for (std::size_t s = 0; s < series.size(); ++s) {
        WeeklyGeometry::Series& shape = g.series[s];
        const auto& span = spans[s];
        switch (series[s].kind) {
        case WeeklyKind::Column:
            shape.columns.resize(n);
            for (const std::vector<std::size_t>& run : runs(s))
                for (std::size_t w : run) {
                    const double left = shared ? std::floor(middle(w) * ratio) * pixel : edge(w);
                    const double right = shared ? left + pixel : edge(w + 1);
                    shape.columns[w] =
                        QRectF(QPointF(left, y(span[w].second)), QPointF(right, g.zeroY)).normalized();
                }
            break;
        case WeeklyKind::Area: {
            if (n == 0) break;
            // A single week's area spans its slot; otherwise the area runs from centre to centre.
            std::vector<std::pair<double, std::size_t>> xs;
            for (std::size_t i : areaWeeks)
                xs.emplace_back(n == 1 ? edge(0) : middle(i), i);
            if (n == 1) xs.emplace_back(edge(1), 0);
            for (const auto& [x, i] : xs)
                shape.area << QPointF(x, y(span[i].second));
            for (auto p = xs.rbegin(); p != xs.rend(); ++p)
                shape.area << QPointF(p->first, y(span[p->second].first));
            break;
        }
        case WeeklyKind::Line:
            for (const std::vector<std::size_t>& run : runs(s)) {
                QPolygonF piece;
                for (std::size_t w : run)
                    piece << QPointF(middle(w), y(span[w].second));
                shape.lines.push_back(piece);
            }
            break;
        }
    }

    // Week labels under their slots, inside the bounds; every k-th label from the first, with the
    // smallest k at which no two of them overlap.
    const double labelTop = g.plot.bottom() + GAP;
    std::vector<QRectF> rects;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = text.width(weeks[qsizetype(i)]);
        const double left =
            std::clamp(centre(i) - w / 2, bounds.left(), std::max(bounds.left(), bounds.right() - w));
        rects.emplace_back(left, labelTop, w, lineHeight);
    }
    for (std::size_t k = 1; k <= n; ++k) {
        bool fits = true;
        for (std::size_t i = k; i < n && fits; i += k)
            fits = rects[i].left() >= rects[i - k].right() + GAP;
        if (!fits) continue;
        for (std::size_t i = 0; i < n; i += k) {
            g.shownWeeks.push_back(int(i));
            g.weekLabels.push_back({weeks[qsizetype(i)], rects[i]});
        }
        break;
    }
    return g;
}

} // namespace views
