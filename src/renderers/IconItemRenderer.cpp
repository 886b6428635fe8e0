#include "renderers/IconItemRenderer.h"

#include "renderers/RowStyle.h"

#include <QPainter>

namespace renderers {

IconItemRenderer::IconItemRenderer(QSize iconBox, int labelPixels, QObject* parent)
    : QStyledItemDelegate(parent), _iconBox(iconBox), _labelPixels(labelPixels) {}

QFont IconItemRenderer::labelFont() const {
    return RowStyle::font(_labelPixels);
}

QFont IconItemRenderer::messageFont() const {
    return RowStyle::font(std::max(10, _labelPixels * 3 / 4));
}

QSize IconItemRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const QFontMetrics label(labelFont());
    const QFontMetrics message(messageFont());
    const QString second = index.data(MESSAGE_ROLE).toString();
    const int textHeight = label.height() + (second.isEmpty() ? 0 : RowStyle::LINE_GAP + message.height());
    const int textWidth = std::max(label.horizontalAdvance(index.data(Qt::DisplayRole).toString()),
                                   second.isEmpty() ? 0 : message.horizontalAdvance(second));
    return {RowStyle::PADDING_X + _iconBox.width() + RowStyle::PADDING_X + textWidth + RowStyle::PADDING_X,
            std::max(_iconBox.height(), textHeight) + 2 * RowStyle::PADDING_Y};
}

void IconItemRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    paintRow(painter, option, index,
             {index.data(Qt::DecorationRole).value<QIcon>(), index.data(Qt::DisplayRole).toString(),
              index.data(MESSAGE_ROLE).toString(), QIcon(), QSize()});
}

void IconItemRenderer::paintRow(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index, const Row& content) const {
    painter->save();
    // Marks stacked high on a letter stay in their row.
    painter->setClipRect(option.rect, Qt::IntersectClip);
    painter->setRenderHint(QPainter::Antialiasing);
    RowStyle::drawBackground(painter, option, index);
    const QRect row = option.rect;
    const QRect iconRect(row.left() + RowStyle::PADDING_X, row.top() + (row.height() - _iconBox.height()) / 2,
                         _iconBox.width(), _iconBox.height());
    if (!content.icon.isNull()) content.icon.paint(painter, iconRect, Qt::AlignCenter);
    int right = row.right() - RowStyle::PADDING_X;
    if (!content.decoration.isNull()) {
        const QSize box = content.decorationBox;
        const QRect decorationRect(right + 1 - box.width(), row.top() + (row.height() - box.height()) / 2,
                                   box.width(), box.height());
        content.decoration.paint(painter, decorationRect, Qt::AlignCenter);
        right = decorationRect.left() - 1 - RowStyle::PADDING_X;
    }

    const ShownText& label = content.label;
    const ShownText& message = content.message;
    const QFont labelFont = this->labelFont();
    const QFont messageFont = this->messageFont();
    const QFontMetrics labelMetrics(labelFont);
    const QFontMetrics messageMetrics(messageFont);
    const int left = iconRect.right() + 1 + RowStyle::PADDING_X;
    const int width = std::max(0, right - left);
    const int textHeight =
        labelMetrics.height() + (message.isEmpty() ? 0 : RowStyle::LINE_GAP + messageMetrics.height());
    int top = row.top() + (row.height() - textHeight) / 2;

    painter->setFont(labelFont);
    painter->setPen(RowStyle::text());
    label.draw(painter, QRect(left, top, width, labelMetrics.height()), Qt::AlignVCenter);
    if (!message.isEmpty()) {
        top += labelMetrics.height() + RowStyle::LINE_GAP;
        painter->setFont(messageFont);
        painter->setPen(RowStyle::secondLine());
        message.draw(painter, QRect(left, top, width, messageMetrics.height()), Qt::AlignVCenter);
    }
    painter->restore();
}

} // namespace renderers
