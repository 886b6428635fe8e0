#include "views/stats/Legend.h"

#include "app/Trelvan.h"

#include <QEvent>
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
    measureNames();
    updateGeometry();
    update();
}

void ChartLegend::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        _picture.drop();
        update();
    }
    if (event->type() != QEvent::FontChange) return;
    measureNames();
    updateGeometry();
}

void ChartLegend::measureNames() {
    const QFontMetricsF metrics(font());
    _nameWidths.clear();
    for (const LegendEntry& entry : _entries)
        _nameWidths.append(metrics.horizontalAdvance(entry.name));
    _shown.reset();
    _picture.drop();
}

qreal ChartLegend::entryWidth(qreal nameWidth) const {
    // A marker as tall as the text's capitals, then a blank's width, then the name.
    return QFontMetricsF(font()).height() + nameWidth;
}

QList<ChartLegend::Placed> ChartLegend::place(int width, int* height) const {
    const QFontMetricsF metrics(font());
    const qreal line = metrics.height();
    const qreal gap = line;          // between entries of a row
    const qreal marker = line * 0.7; // the square's side
    // The room of a name alone in its row.
    const qreal room = std::max<qreal>(0, width - 2 * PADDING - line);
    const auto nameWidth = [&](qsizetype i) { return std::min(_nameWidths[i], room); };
    QList<Placed> placed;
    // Rows of entries that fit the width (at least one entry each), each row centred.
    qreal y = PADDING;
    qsizetype first = 0;
    for (int row = 0; row < MAX_ROWS && first < _entries.size(); ++row) {
        qsizetype last = first;
        qreal rowWidth = entryWidth(nameWidth(first));
        while (last + 1 < _entries.size() &&
               rowWidth + gap + entryWidth(nameWidth(last + 1)) <= width - 2 * PADDING) {
            ++last;
            rowWidth += gap + entryWidth(nameWidth(last));
        }
        qreal x = std::max<qreal>(PADDING, (width - rowWidth) / 2);
        for (qsizetype i = first; i <= last; ++i) {
            placed.append({i, QRectF(x, y + (line - marker) / 2, marker, marker),
                           QRectF(x + line, y, nameWidth(i) + 1, line)});
            x += entryWidth(nameWidth(i)) + gap;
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
    for (qreal nameWidth : _nameWidths)
        width += entryWidth(nameWidth) + gap;
    // One row, unless the legend may not be that wide.
    const int w =
        std::min(int(std::ceil(width - (_entries.isEmpty() ? 0 : gap))) + 2 * PADDING, maximumWidth());
    return {w, heightForWidth(w)};
}

QSize ChartLegend::minimumSizeHint() const {
    // A marker and an ellipsis: what the legend shows of an entry in the least room.
    const int w = int(std::ceil(entryWidth(QFontMetricsF(font()).horizontalAdvance(QStringLiteral("…"))))) +
                  2 * PADDING;
    return {w, heightForWidth(w)};
}

int ChartLegend::heightForWidth(int width) const {
    int height = 0;
    place(width, &height);
    return height;
}

const QList<std::pair<ChartLegend::Placed, QString>>& ChartLegend::shown() const {
    if (_shown && _shownFor == size()) return *_shown;
    int full = 0;
    const QFontMetricsF metrics(font());
    _shown.emplace();
    _shownFor = size();
    for (const Placed& p : place(width(), &full)) {
        // A row that the legend's height cuts through is left out.
        if (p.text.bottom() > height()) break;
        const QString& name = _entries[p.entry].name;
        _shown->append({p, _nameWidths[p.entry] <= p.text.width() - 1
                               ? name
                               : metrics.elidedText(name, Qt::ElideRight, p.text.width() - 1)});
    }
    return *_shown;
}

QStringList ChartLegend::shownNames() const {
    QStringList names;
    for (const auto& [placed, name] : shown())
        names.append(name);
    return names;
}

void ChartLegend::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (!_picture.paintedFor(size(), ratio))
        _picture.paint(size(), ratio, [this](QPainter& painter) { paintEntries(painter); });
    QPainter(this).drawPixmap(0, 0, _picture.pixmap());
}

void ChartLegend::paintEntries(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    for (const auto& [placed, name] : shown()) {
        const LegendEntry& entry = _entries[placed.entry];
        const QRectF& marker = placed.marker;
        if (entry.line) {
            painter.setPen(QPen(entry.colour, 2));
            painter.drawLine(QPointF(marker.left(), marker.center().y()),
                             QPointF(marker.right(), marker.center().y()));
        } else {
            painter.fillRect(marker, entry.colour);
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(placed.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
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
