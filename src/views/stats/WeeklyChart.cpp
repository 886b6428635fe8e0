#include "views/stats/WeeklyChart.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace views {

namespace {

const QColor GRID(0xE4, 0xE4, 0xE4);
const QColor AXIS(0x88, 0x88, 0x88);
const QColor TEXT(0x44, 0x44, 0x44);
// The weeks of an area filled as one polygon.
constexpr qsizetype AREA_PIECE = 8;

// Weeks narrower than this many pixels are drawn without antialiasing and without the areas'
// outlines: their lines are mostly upright, where antialiasing changes nothing that shows but
// costs several times as much (with the length of the lines, so with the height of the chart), and
// an outline would cover as much of an area as its fill.
constexpr double NARROW_WEEK = 4;

// Paints a stacked area (its top from left to right, then its base back) as it looks with an
// outline a shade darker, drawn over the areas below it. The fill is not antialiased, and filled
// AREA_PIECE weeks at a time: a chart-sized area filled with antialiasing, or as one polygon
// whose hundreds of edges cross every scan line, costs tens of milliseconds a frame. The outline
// is antialiased and covers the fill's jagged edges, but only where it shows: the base and the
// ends, and the top only of the topmost area (the area above draws this top as its base). Narrow
// weeks have no outline.
void paintArea(QPainter& painter, const QPolygonF& area, const QColor& colour, bool topmost, bool narrow) {
    const qsizetype points = area.size() / 2;
    if (points == 0) return;
    const qsizetype last = area.size() - 1;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    QPolygonF piece;
    for (qsizetype from = 0; from + 1 < points; from += AREA_PIECE) {
        const qsizetype to = std::min(from + AREA_PIECE, points - 1);
        piece.clear();
        for (qsizetype p = from; p <= to; ++p)
            piece << area[p];
        for (qsizetype p = to; p >= from; --p)
            piece << area[last - p];
        painter.drawPolygon(piece);
    }
    if (narrow) return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour.darker(125), 1));
    painter.drawPolyline(area.constData() + points, points);
    painter.drawLine(area[points - 1], area[points]);
    painter.drawLine(area[last], area[0]);
    if (topmost) painter.drawPolyline(area.constData(), points);
}

} // namespace

WeeklyChart::WeeklyChart(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The picture covers the whole chart, on its window colour: nothing behind it needs painting,
    // and the picture is copied rather than blended.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int WeeklyChart::addSeries(WeeklyKind kind, const QColor& colour) {
    _series.push_back({kind, std::vector<double>(std::size_t(_weeks.size()), std::nan(""))});
    _colours.append(colour);
    _names.append(QString());
    layOutAgain();
    Q_EMIT legendChanged();
    return int(_series.size()) - 1;
}

void WeeklyChart::setSeriesName(int series, const QString& name) {
    if (_names.at(series) == name) return;
    _names[series] = name;
    Q_EMIT legendChanged();
}

void WeeklyChart::setWeeks(const QStringList& weeks, const std::vector<std::vector<double>>& values) {
    _weeks = weeks;
    for (std::size_t s = 0; s < _series.size(); ++s) {
        _series[s].values = s < values.size() ? values[s] : std::vector<double>();
        _series[s].values.resize(std::size_t(weeks.size()), std::nan(""));
    }
    layOutAgain();
}

void WeeklyChart::layOutAgain() {
    _placement.reset();
    _widths.clear();
    _picture.drop();
    update();
}

QList<LegendEntry> WeeklyChart::legendEntries() const {
    QList<LegendEntry> entries;
    for (std::size_t s = 0; s < _series.size(); ++s)
        entries.append({_names[qsizetype(s)], _colours[qsizetype(s)], _series[s].kind == WeeklyKind::Line});
    return entries;
}

const WeeklyGeometry& WeeklyChart::placement() const {
    const qreal ratio = devicePixelRatioF();
    if (_placement && _placedIn == contentsRect() && _placedAt == ratio) return *_placement;
    _placedIn = contentsRect();
    _placedAt = ratio;
    const QFontMetricsF metrics(font());
    const auto width = [this, &metrics](const QString& s) {
        auto known = _widths.constFind(s);
        if (known == _widths.cend()) known = _widths.insert(s, metrics.horizontalAdvance(s));
        return *known;
    };
    _placement = layOutWeeks(_weeks, _series, QRectF(_placedIn), {width, metrics.height(), {}}, ratio);
    return *_placement;
}

void WeeklyChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::ContentsRectChange:
        layOutAgain();
        break;
    default:
        break;
    }
}

void WeeklyChart::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (!_picture.paintedFor(size(), ratio))
        _picture.paint(
            size(), ratio, [this](QPainter& painter) { paintChart(painter); },
            palette().color(QPalette::Window));
    QPainter(this).drawPixmap(0, 0, _picture.pixmap());
}

void WeeklyChart::paintChart(QPainter& painter) const {
    const WeeklyGeometry& g = placement();
    // A painter on a picture starts in the application's font.
    painter.setFont(font());
    painter.fillRect(g.plot, Qt::white);

    painter.setPen(QPen(GRID, 0));
    for (double tick : g.ticks) {
        const double y = g.plot.bottom() - (tick - g.minimum) / (g.maximum - g.minimum) * g.plot.height();
        painter.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
    }

    const double weekPixels = g.plot.width() * painter.device()->devicePixelRatioF() / double(_weeks.size());
    const bool narrow = weekPixels < NARROW_WEEK;
    std::size_t topArea = _series.size();
    for (std::size_t s = 0; s < _series.size(); ++s)
        if (_series[s].kind == WeeklyKind::Area) topArea = s;
    for (std::size_t s = 0; s < _series.size(); ++s) {
        const QColor colour = _colours[qsizetype(s)];
        const WeeklyGeometry::Series& shape = g.series[s];
        switch (_series[s].kind) {
        case WeeklyKind::Column:
            painter.setRenderHint(QPainter::Antialiasing, false);
            for (const QRectF& column : shape.columns)
                if (!column.isNull()) painter.fillRect(column, colour);
            break;
        case WeeklyKind::Area:
            paintArea(painter, shape.area, colour, s == topArea, narrow);
            break;
        case WeeklyKind::Line:
            painter.setRenderHint(QPainter::Antialiasing, !narrow);
            painter.setPen(QPen(colour, 1));
            painter.setBrush(colour);
            for (const QPolygonF& piece : shape.lines) {
                if (piece.size() == 1)
                    painter.drawEllipse(piece.first(), 2, 2);
                else
                    painter.drawPolyline(piece);
            }
            break;
        }
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(AXIS, 0));
    painter.drawLine(QPointF(g.plot.left(), g.zeroY), QPointF(g.plot.right(), g.zeroY));
    painter.drawLine(g.plot.topLeft(), g.plot.bottomLeft());

    painter.setPen(TEXT);
    for (const AxisLabel& label : g.valueLabels)
        painter.drawText(label.rect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, label.text);
    for (const AxisLabel& label : g.weekLabels)
        painter.drawText(label.rect.adjusted(-1, 0, 1, 0), Qt::AlignCenter | Qt::TextSingleLine, label.text);
}

} // namespace views
