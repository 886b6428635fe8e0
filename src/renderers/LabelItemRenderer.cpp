#include "renderers/LabelItemRenderer.h"

#include "app/Trelvan.h"
#include "renderers/RowStyle.h"

#include <QPainter>

namespace renderers {

QRect LabelItemRenderer::textBox(const QRect& row) {
    return row.adjusted(RowStyle::PADDING_X, RowStyle::PADDING_Y, -RowStyle::PADDING_X, -RowStyle::PADDING_Y);
}

int LabelItemRenderer::textWidth(int rowWidth) {
    return std::max(1, rowWidth - 2 * RowStyle::PADDING_X);
}

QString LabelItemRenderer::measuredText(const QModelIndex& index) const {
    return index.data(Qt::DisplayRole).toString();
}

QColor LabelItemRenderer::textColor(const QModelIndex& index) const {
    const QVariant color = index.data(Qt::ForegroundRole);
    return color.isValid() ? color.value<QColor>() : RowStyle::text();
}

QSize LabelItemRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QFontMetrics metrics(RowStyle::font(option.font));
    const QString text = measuredText(index);
    const QRect bounds =
        metrics.boundingRect(QRect(0, 0, textWidth(RowStyle::rowWidth(option)), 1 << 20), textFlags(), text);
    const int height = std::max(int(Trelvan::ROW_HEIGHT), bounds.height() + 2 * RowStyle::PADDING_Y);
    return {metrics.horizontalAdvance(text) + 2 * RowStyle::PADDING_X, height};
}

void LabelItemRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    // What the row draws stays in it: the marks stacked on a letter reach beyond its line.
    painter->setClipRect(option.rect, Qt::IntersectClip);
    RowStyle::drawBackground(painter, option, index);
    painter->setFont(RowStyle::font(option.font));
    painter->setPen(textColor(index));
    drawLabel(painter, textBox(option.rect), index);
    painter->restore();
}

void LabelItemRenderer::drawLabel(QPainter* painter, const QRect& box, const QModelIndex& index) const {
    // Plain text: whatever the server wrote is shown as it is.
    painter->drawText(box, textFlags(), index.data(Qt::DisplayRole).toString());
}

} // namespace renderers
