#include "renderers/LabelItemRenderer.h"

#include "app/Trelvan.h"
#include "renderers/RowStyle.h"

#include <QAbstractItemView>
#include <QPainter>

namespace renderers {

namespace {
// The label's box in a row.
QRect textBox(const QRect& row) {
    return row.adjusted(RowStyle::PADDING_X, RowStyle::PADDING_Y, -RowStyle::PADDING_X, -RowStyle::PADDING_Y);
}
} // namespace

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
    // A list gives its rows its viewport's width; a wrapped label is as high as its lines.
    int width = option.rect.width();
    if (const auto* list = qobject_cast<const QAbstractItemView*>(option.widget))
        width = list->viewport()->width();
    const QFontMetrics metrics(RowStyle::font(option.font));
    const QString text = measuredText(index);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, textWidth(width), 1 << 20), textFlags(), text);
    const int height = std::max(int(Trelvan::ROW_HEIGHT), bounds.height() + 2 * RowStyle::PADDING_Y);
    const bool wraps = textFlags() & Qt::TextWordWrap;
    return {wraps ? width : metrics.horizontalAdvance(text) + 2 * RowStyle::PADDING_X, height};
}

void LabelItemRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    RowStyle::drawBackground(painter, option, index);
    painter->setFont(RowStyle::font(option.font));
    painter->setPen(textColor(index));
    // Plain text: whatever the server wrote is shown as it is.
    painter->drawText(textBox(option.rect), textFlags(), index.data(Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace renderers
