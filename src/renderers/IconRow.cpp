#include "renderers/IconRow.h"

#include "app/Trelvan.h"
#include "renderers/ItemRoles.h"
#include "renderers/RowStyle.h"
#include "website/documents/Comments.h"

#include <QIcon>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace renderers {

namespace {
constexpr int kGap = 8;
constexpr int kLineGap = 2;
const QColor kLabel(0x22, 0x22, 0x22);
const QColor kMessage(0x4A, 0x4A, 0x4A);
const QColor kRule(0xDD, 0xDD, 0xDD);
const QColor kPressed(0x00, 0x66, 0xCC, 40);
} // namespace

IconRow::IconRow(QSize iconBox, bool withMessage, QObject* parent)
    : QStyledItemDelegate(parent), _iconBox(iconBox), _withMessage(withMessage) {}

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

void IconRow::setHeights(Heights heights) {
    _heights = std::move(heights);
}

int IconRow::measure(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // As high as its label and its message's lines at the row's width.
    int textHeight = QFontMetrics(labelFont(option)).height();
    if (_withMessage && index.isValid()) {
        const ShownText message = rowAt(index).message;
        const int column = textColumn(QRect(0, 0, RowStyle::rowWidth(option), 1)).width();
        if (!message.isEmpty())
            textHeight += kLineGap + int(std::ceil(message.height(messageFont(option), column)));
    }
    const int height = std::max(_iconBox.height(), textHeight) + 2 * kGap;
    return std::clamp(height, int(Trelvan::ROW_HEIGHT), RowStyle::MAX_HEIGHT);
}

QSize IconRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {RowStyle::rowWidth(option), _heights ? _heights(index.row()) : measure(option, index)};
}

IconRow::Row IconRow::rowAt(const QModelIndex& index) const {
    return {index.data(Qt::DecorationRole).value<QIcon>(), index.data(Qt::DisplayRole).toString(), {}};
}

void IconRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const Row content = rowAt(index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    // What the row draws stays in it: the marks stacked on a letter reach beyond its line.
    painter->setClipRect(row, Qt::IntersectClip);
    if (option.state & (QStyle::State_Selected | QStyle::State_Sunken)) painter->fillRect(row, kPressed);
    if (index.row() + 1 < index.model()->rowCount())
        painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), kRule);
    // A list that takes no choice yet (a profile still loading) shows its rows greyed.
    const bool enabled = option.state & QStyle::State_Enabled;
    if (!enabled) painter->setOpacity(0.45);

    // A row with a message keeps its icon at the top, next to the label; a single line centres it.
    const bool single = !_withMessage;
    const int iconTop = single ? row.top() + (row.height() - _iconBox.height()) / 2 : row.top() + kGap;
    const QRect iconRect(row.left() + kGap, iconTop, _iconBox.width(), _iconBox.height());
    if (!content.icon.isNull()) content.icon.paint(painter, iconRect, Qt::AlignCenter);

    const QFont label = labelFont(option);
    const int labelHeight = QFontMetrics(label).height();
    QRect column = textColumn(row);
    if (single) column = QRect(column.left(), row.top(), column.width(), row.height());
    painter->setFont(label);
    painter->setPen(kLabel);
    content.label.draw(
        painter, QRect(column.left(), column.top(), column.width(), single ? column.height() : labelHeight),
        single ? Qt::AlignVCenter : Qt::AlignTop);
    if (!single) {
        painter->setFont(messageFont(option));
        painter->setPen(kMessage);
        content.message.draw(painter, column.adjusted(0, labelHeight + kLineGap, 0, 0));
    }
    painter->restore();
}

} // namespace renderers

namespace views {

ProfileInnerClass0::ProfileInnerClass0(QObject* parent) : renderers::IconRow(QSize(32, 32), false, parent) {}

// The faces are the default avatars' drawings, 3:4 like them.
CommentsInnerClass0::CommentsInnerClass0(QObject* parent) : renderers::IconRow(QSize(36, 48), true, parent) {}

renderers::IconRow::Row CommentsInnerClass0::rowOf(const QIcon& face, const website::Comment& comment) {
    const QString text = comment.cutShort ? comment.about + QChar(0x2026) : comment.about;
    return {face, comment.day, renderers::ShownText(text, renderers::ShownText::Form::Whole)};
}

renderers::IconRow::Row CommentsInnerClass0::rowAt(const QModelIndex& index) const {
    return index.data(renderers::CommentRowRole).value<Row>();
}

} // namespace views
