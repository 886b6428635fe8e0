#include "renderers/IconRow.h"

#include "app/Trelvan.h"
#include "renderers/RowStyle.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QPainter>

namespace renderers {

namespace {
constexpr int kGap = 8;
constexpr int kLineGap = 2;
constexpr int kMessageFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
const QColor kLabel(0x22, 0x22, 0x22);
const QColor kMessage(0x4A, 0x4A, 0x4A);
const QColor kRule(0xDD, 0xDD, 0xDD);
const QColor kPressed(0x00, 0x66, 0xCC, 40);
} // namespace

IconRow::IconRow(QSize iconBox, QObject* parent) : QStyledItemDelegate(parent), _iconBox(iconBox) {}

QFont IconRow::labelFont(const QStyleOptionViewItem& option) const {
    QFont font = option.font;
    font.setPixelSize(Trelvan::textPixels());
    return font;
}

QFont IconRow::messageFont(const QStyleOptionViewItem& option) const {
    QFont font = labelFont(option);
    font.setPixelSize(std::max(10, font.pixelSize() * 5 / 6));
    return font;
}

QRect IconRow::textColumn(const QRect& row) const {
    const int left = row.left() + kGap + _iconBox.width() + kGap;
    return QRect(left, row.top() + kGap, std::max(1, row.right() - kGap - left),
                 std::max(1, row.height() - 2 * kGap));
}

QSize IconRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // A row is as wide as the list's viewport; its height follows from the wrapped message.
    int width = option.rect.width();
    if (const auto* list = qobject_cast<const QAbstractItemView*>(option.widget))
        width = list->viewport()->width();
    const QRect column = textColumn(QRect(0, 0, std::max(width, 1), 1 << 20));
    int textHeight = QFontMetrics(labelFont(option)).height();
    const QString message = index.data(MESSAGE_ROLE).toString();
    if (!message.isEmpty())
        textHeight += kLineGap +
                      QFontMetrics(messageFont(option)).boundingRect(column, kMessageFlags, message).height();
    const int height = std::max(_iconBox.height(), textHeight) + 2 * kGap;
    return {width, std::max(int(Trelvan::ROW_HEIGHT), height)};
}

void IconRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    if (option.state & (QStyle::State_Selected | QStyle::State_Sunken)) painter->fillRect(row, kPressed);
    if (index.row() + 1 < index.model()->rowCount())
        painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), kRule);
    // A list that takes no choice yet (a profile still loading) shows its rows greyed.
    const bool enabled = option.state & QStyle::State_Enabled;
    if (!enabled) painter->setOpacity(0.45);

    const QString message = index.data(MESSAGE_ROLE).toString();
    // A row with a message keeps its icon at the top, next to the label; a single line centres it.
    const int iconTop =
        message.isEmpty() ? row.top() + (row.height() - _iconBox.height()) / 2 : row.top() + kGap;
    const QRect iconRect(row.left() + kGap, iconTop, _iconBox.width(), _iconBox.height());
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) icon.paint(painter, iconRect, Qt::AlignCenter);

    const QFont label = labelFont(option);
    const QFontMetrics labelMetrics(label);
    QRect column = textColumn(row);
    if (message.isEmpty()) column = QRect(column.left(), row.top(), column.width(), row.height());
    painter->setFont(label);
    painter->setPen(kLabel);
    const QString text = index.data(Qt::DisplayRole).toString();
    const int labelFlags = Qt::AlignLeft | (message.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop);
    painter->drawText(QRect(column.left(), column.top(), column.width(),
                            message.isEmpty() ? column.height() : labelMetrics.height()),
                      labelFlags, RowStyle::elided(labelMetrics, text, column.width()));
    if (!message.isEmpty()) {
        painter->setFont(messageFont(option));
        painter->setPen(kMessage);
        painter->drawText(column.adjusted(0, labelMetrics.height() + kLineGap, 0, 0), kMessageFlags, message);
    }
    painter->restore();
}

} // namespace renderers

namespace views {

ProfileInnerClass0::ProfileInnerClass0(QObject* parent) : renderers::IconRow(QSize(32, 32), parent) {}

// The faces are the default avatars' drawings, 3:4 like them.
CommentsInnerClass0::CommentsInnerClass0(QObject* parent) : renderers::IconRow(QSize(36, 48), parent) {}

} // namespace views
