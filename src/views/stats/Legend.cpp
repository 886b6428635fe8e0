#include "views/stats/Legend.h"

#include "app/Trelvan.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>

namespace views {

namespace {

constexpr int PADDING = int(Trelvan::PADDING);

} // namespace

ChartLegend::ChartLegend(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ChartLegend::setEntries(const QList<LegendEntry>& entries) {
    if (entries == _entries) return;
    _entries = entries;
    updateGeometry();
    update();
}

qreal ChartLegend::entryWidth(const LegendEntry& entry) const {
    const QFontMetricsF metrics(font());
    // A marker as tall as the text's capitals, then a blank's width, then the name.
    return metrics.height() + metrics.horizontalAdvance(entry.name);
}

QList<ChartLegend::Placed> ChartLegend::place(int width, int* height) const {
    const QFontMetricsF metrics(font());
    const qreal line = metrics.height();
    const qreal gap = line;          // between entries of a row
    const qreal marker = line * 0.7; // the square's side
    QList<Placed> placed;
    // Rows of entries that fit the width (at least one entry each), each row centred.
    qreal y = PADDING;
    qsizetype first = 0;
    while (first < _entries.size()) {
        qsizetype last = first;
        qreal rowWidth = entryWidth(_entries[first]);
        while (last + 1 < _entries.size() &&
               rowWidth + gap + entryWidth(_entries[last + 1]) <= width - 2 * PADDING) {
            ++last;
            rowWidth += gap + entryWidth(_entries[last]);
        }
        qreal x = std::max<qreal>(PADDING, (width - rowWidth) / 2);
        for (qsizetype i = first; i <= last; ++i) {
            const qreal textWidth = metrics.horizontalAdvance(_entries[i].name);
            placed.append({QRectF(x, y + (line - marker) / 2, marker, marker),
                           QRectF(x + line, y, textWidth + 1, line)});
            x += entryWidth(_entries[i]) + gap;
        }
        y += line + PADDING;
        first = last + 1;
    }
    *height = _entries.isEmpty() ? 0 : int(std::ceil(y));
    return placed;
}

QSize ChartLegend::sizeHint() const {
    qreal width = 0;
    const qreal gap = QFontMetricsF(font()).height();
    for (const LegendEntry& entry : _entries)
        width += entryWidth(entry) + gap;
    // One row, unless the legend may not be that wide.
    const int w =
        std::min(int(std::ceil(width - (_entries.isEmpty() ? 0 : gap))) + 2 * PADDING, maximumWidth());
    return {w, heightForWidth(w)};
}

QSize ChartLegend::minimumSizeHint() const {
    qreal widest = 0;
    for (const LegendEntry& entry : _entries)
        widest = std::max(widest, entryWidth(entry));
    const int w = int(std::ceil(widest)) + 2 * PADDING;
    return {w, heightForWidth(w)};
}

int ChartLegend::heightForWidth(int width) const {
    int height = 0;
    place(width, &height);
    return height;
}

void ChartLegend::paintEvent(QPaintEvent*) {
    int height = 0;
    const QList<Placed> placed = place(width(), &height);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const LegendEntry& entry = _entries[i];
        const QRectF& marker = placed[i].marker;
        if (entry.line) {
            painter.setPen(QPen(entry.colour, 2));
            painter.drawLine(QPointF(marker.left(), marker.center().y()),
                             QPointF(marker.right(), marker.center().y()));
        } else {
            painter.fillRect(marker, entry.colour);
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(placed[i].text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, entry.name);
    }
}

ColourLabelRow::ColourLabelRow(QWidget* parent) : QWidget(parent), _layout(new QHBoxLayout(this)) {
    _layout->setContentsMargins(PADDING, PADDING, PADDING, PADDING);
    _layout->setSpacing(PADDING);
    _layout->addStretch(1);
    hide();
}

QLabel* ColourLabelRow::addLabel(const QColor& background) {
    auto* label = new QLabel(this);
    // The texts are the client's own, but a label never reads markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: black; padding: 2px 6px; }")
                             .arg(background.name()));
    // Before the stretch that keeps the labels at the left.
    _layout->insertWidget(_layout->count() - 1, label);
    _labels.append(label);
    return label;
}

} // namespace views
