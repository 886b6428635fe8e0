#include "views/stats/PieChart.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace views {

namespace {

// The chart's own share of the plot that a pie without labels takes.
constexpr double DEFAULT_PIE_SIZE = 0.7;
const QColor LINE(0x88, 0x88, 0x88);
const QColor TEXT(0x44, 0x44, 0x44);

} // namespace

QList<Wedge> pieWedges(const std::vector<website::StatsRow>& rows, const QList<QColor>& fills,
                       const QString& prefix) {
    const std::size_t count = std::min(rows.size(), std::size_t(MAX_WEDGES));
    QList<Wedge> wedges;
    wedges.reserve(qsizetype(count));
    for (std::size_t k = 0; k < count; ++k) {
        const website::StatsRow& row = rows[k];
        const QColor fill = fills.isEmpty() ? QColor() : fills[qsizetype(k % std::size_t(fills.size()))];
        wedges.append({prefix + website::statsText(row[0]), website::statsNumber(row[1]), fill});
    }
    return wedges;
}

PieChart::PieChart(QWidget* parent)
    : QWidget(parent), _pie(toolkit::ChartPie::make(
                           this, {[this] { placeLabels(); }, [this](QPainter* p) { paintLabels(p); }})) {
    // The area the pie takes, whether or not it is drawn, as the chart's own view takes it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (_pie) layout->addWidget(_pie->widget());
}

void PieChart::setPadding(int padding) {
    if (_pie) _pie->setMargins(QMargins(padding, padding, padding, padding));
}

void PieChart::setWedges(QList<Wedge> wedges) {
    _wedges = std::move(wedges);
    // The chart sums the values: as shares of the largest, values near the largest double keep a
    // finite sum and their proportions.
    const std::vector<double> shares = wedgeShares(_wedges);
    auto share = shares.begin();
    QList<toolkit::ChartPie::Slice> slices;
    for (const Wedge& wedge : _wedges) {
        if (!wedge.drawn()) continue;
        // The chart reads labels as markup: escaped, should it ever show them, a label from the
        // website shows as it is.
        slices.append({wedge.label.toHtmlEscaped(), *share++, wedge.fill});
    }
    if (_pie) _pie->setSlices(slices);
    _labels = wedgeLabels(_wedges);
    placeLabels();
    Q_EMIT wedgesChanged();
}

void PieChart::setLabelsShown(bool shown) {
    _labelsShown = shown;
    placeLabels();
}

void PieChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    // Measured again in the new font.
    _labels = wedgeLabels(_wedges);
    placeLabels();
}

void PieChart::placeLabels() {
    _callouts = {};
    _texts.clear();
    if (!_pie) return;
    const QRectF area = _pie->plotArea();
    if (!_labelsShown || area.isEmpty()) {
        _pie->setPieSize(DEFAULT_PIE_SIZE);
        _pie->update();
        return;
    }
    const QFontMetricsF metrics(font());
    const TextMeasure measure{
        [&metrics](const QString& s) { return metrics.horizontalAdvance(s); }, metrics.height(),
        [&metrics](const QString& s, double width) { return metrics.elidedText(s, Qt::ElideRight, width); }};
    _callouts = layOutCallouts(area, _labels, measure);
    _texts.resize(_callouts.callouts.size());
    // The chart sizes its pie as a share of the plot's smaller side.
    _pie->setPieSize(std::min(1.0, 2 * _callouts.radius / std::min(area.width(), area.height())));
    _pie->update();
}

void PieChart::paintLabels(QPainter* painter) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(LINE, 1));
    const qreal ratio = painter->device()->devicePixelRatioF();
    for (std::size_t i = 0; i < _callouts.callouts.size(); ++i) {
        const Callout& c = _callouts.callouts[i];
        painter->drawPolyline(QPolygonF{c.anchor, c.elbow, c.end});
        // The text with a pixel's room on either side, from the screen pixel where its box starts.
        const QRectF box = c.textRect.adjusted(-1, 0, 1, 0);
        const QPointF at(std::floor(box.left() * ratio) / ratio, std::floor(box.top() * ratio) / ratio);
        const QSizeF size(box.right() - at.x(), box.bottom() - at.y());
        ChartPicture& text = _texts[i];
        if (!text.paintedFor(size, ratio))
            text.paint(size, ratio, [&](QPainter& p) {
                p.setFont(font());
                p.setPen(TEXT);
                p.drawText(box.translated(-at), (c.right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                           c.lines.join(QLatin1Char('\n')));
            });
        painter->drawPixmap(at, text.pixmap());
    }
    painter->restore();
}

} // namespace views
