#pragma once

#include <QSize>
#include <QStyledItemDelegate>

namespace renderers {

// A list row with an icon at the left, a label line and, where the item has one, a message under
// it, wrapped at word boundaries. The icon comes from Qt::DecorationRole (a QIcon), the label from
// Qt::DisplayRole and the message from MESSAGE_ROLE. Both texts are drawn as plain text, whatever
// they hold. Sizes are in design units; the label takes the size class's font size.
class IconRow : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int MESSAGE_ROLE = Qt::UserRole + 40;

    IconRow(QSize iconBox, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QFont labelFont(const QStyleOptionViewItem& option) const;
    QFont messageFont(const QStyleOptionViewItem& option) const;
    // The texts' column of a row.
    QRect textColumn(const QRect& row) const;

    QSize _iconBox;
};

} // namespace renderers

namespace views {

// The rows of a profile's tab list: the tab's icon and its label.
class ProfileInnerClass0 : public renderers::IconRow {
    Q_OBJECT
public:
    explicit ProfileInnerClass0(QObject* parent = nullptr);
};

// The rows of the comments list: the face of the comment (happy or sad, male or female), the day
// it was written, and the comment's text under it.
class CommentsInnerClass0 : public renderers::IconRow {
    Q_OBJECT
public:
    explicit CommentsInnerClass0(QObject* parent = nullptr);
};

} // namespace views
