#include "views/shell/MenuRenderers.h"

#include <QApplication>
#include <QPainter>

namespace views {

namespace {
constexpr int kPadding = 8;
constexpr int kLineGap = 2;
const QColor kLabel(0x22, 0x22, 0x22);
const QColor kMessage(0x6E, 0x6E, 0x6E);
const QColor kRule(0xDD, 0xDD, 0xDD);
const QColor kPressed(0x00, 0x66, 0xCC, 40);
} // namespace

IconItemRenderer::IconItemRenderer(QSize iconBox, int labelPixels, QObject* parent)
    : QStyledItemDelegate(parent), _iconBox(iconBox), _labelPixels(labelPixels) {}

QFont IconItemRenderer::labelFont(const QStyleOptionViewItem& option) const {
    QFont font = option.font;
    font.setPixelSize(_labelPixels);
    return font;
}

QFont IconItemRenderer::messageFont(const QStyleOptionViewItem& option) const {
    QFont font = option.font;
    font.setPixelSize(std::max(10, _labelPixels * 3 / 4));
    return font;
}

QSize IconItemRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QFontMetrics label(labelFont(option));
    const QFontMetrics message(messageFont(option));
    const bool twoLines = !index.data(MESSAGE_ROLE).toString().isEmpty();
    const int textHeight = label.height() + (twoLines ? kLineGap + message.height() : 0);
    const int textWidth =
        std::max(label.horizontalAdvance(index.data(Qt::DisplayRole).toString()),
                 twoLines ? message.horizontalAdvance(index.data(MESSAGE_ROLE).toString()) : 0);
    return {kPadding + _iconBox.width() + kPadding + textWidth + kPadding,
            std::max(_iconBox.height(), textHeight) + 2 * kPadding};
}

void IconItemRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    if (option.state & (QStyle::State_Selected | QStyle::State_Sunken)) painter->fillRect(row, kPressed);
    if (index.row() + 1 < index.model()->rowCount())
        painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), kRule);

    const QRect iconRect(row.left() + kPadding, row.top() + (row.height() - _iconBox.height()) / 2,
                         _iconBox.width(), _iconBox.height());
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) icon.paint(painter, iconRect, Qt::AlignCenter);

    const QString label = index.data(Qt::DisplayRole).toString();
    const QString message = index.data(MESSAGE_ROLE).toString();
    const QFont labelFont = this->labelFont(option);
    const QFont messageFont = this->messageFont(option);
    const QFontMetrics labelMetrics(labelFont);
    const QFontMetrics messageMetrics(messageFont);
    const int left = iconRect.right() + 1 + kPadding;
    const int width = std::max(0, row.right() - kPadding - left);
    const int textHeight =
        labelMetrics.height() + (message.isEmpty() ? 0 : kLineGap + messageMetrics.height());
    int top = row.top() + (row.height() - textHeight) / 2;

    painter->setFont(labelFont);
    painter->setPen(kLabel);
    painter->drawText(QRect(left, top, width, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      labelMetrics.elidedText(label, Qt::ElideRight, width));
    if (!message.isEmpty()) {
        top += labelMetrics.height() + kLineGap;
        painter->setFont(messageFont);
        painter->setPen(kMessage);
        painter->drawText(QRect(left, top, width, messageMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          messageMetrics.elidedText(message, Qt::ElideRight, width));
    }
    painter->restore();
}

MenuInnerClass1::MenuInnerClass1(QObject* parent) : IconItemRenderer(QSize(48, 48), 18, parent) {}

MenuInnerClass0::MenuInnerClass0(QObject* parent) : IconItemRenderer(QSize(36, 27), 18, parent) {}

} // namespace views
