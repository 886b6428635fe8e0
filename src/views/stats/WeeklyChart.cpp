#include "views/stats/WeeklyChart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace views {

namespace {

const QColor GRID(0xE4, 0xE4, 0xE4);
const QColor AXIS(0x88, 0x88, 0x88);
const QColor TEXT(0x44, 0x44, 0x44);

} // namespace

WeeklyChart::WeeklyChart(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

int WeeklyChart::addSeries(WeeklyKind kind, const QColor& colour) {
    _series.push_back({kind, std::vector<double>(std::size_t(_weeks.size()), std::nan(""))});
    _colours.append(colour);
    _names.append(QString());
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
    update();
}

QList<LegendEntry> WeeklyChart::legendEntries() const {
    QList<LegendEntry> entries;
    for (std::size_t s = 0; s < _series.size(); ++s)
        entries.append({_names[qsizetype(s)], _colours[qsizetype(s)], _series[s].kind == WeeklyKind::Line});
    return entries;
}

WeeklyGeometry WeeklyChart::placement() const {
    const QFontMetricsF metrics(font());
    const TextMeasure measure{
        [&metrics](const QString& s) { return metrics.horizontalAdvance(s); }, metrics.height(), {}};
    return layOutWeeks(_weeks, _series, QRectF(contentsRect()), measure);
}

void WeeklyChart::paintEvent(QPaintEvent*) {
    const WeeklyGeometry g = placement();
    QPainter painter(this);
    painter.fillRect(g.plot, Qt::white);

    painter.setPen(QPen(GRID, 0));
    for (double tick : g.ticks) {
        const double y = g.plot.bottom() - (tick - g.minimum) / (g.maximum - g.minimum) * g.plot.height();
        painter.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
    }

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
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(colour.darker(125), 1));
            painter.setBrush(colour);
            painter.drawPolygon(shape.area);
            break;
        case WeeklyKind::Line:
            painter.setRenderHint(QPainter::Antialiasing, true);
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
