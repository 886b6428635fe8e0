#pragma once

#include "renderers/ShownText.h"

#include <QIcon>
#include <QSize>
#include <QStyledItemDelegate>

namespace website {
struct Comment;
}

namespace renderers {

// A list row with an icon at the left, a label line and, for rows that have one, a message of up to
// a few lines under it, broken at blanks, the last line cut short. By default the icon comes from
// Qt::DecorationRole and the label from Qt::DisplayRole; a subclass may paint rows its list's model
// prepared. Both texts are drawn as plain text, whatever they hold. Every row is as high as the
// label and the message's lines: a list lays out thousands of rows without measuring each. Sizes
// are in design units; the label takes the size class's font size.
class IconRow : public QStyledItemDelegate {
    Q_OBJECT
public:
    // What one row shows.
    struct Row {
        QIcon icon;
        ShownText label;
        ShownText message;
    };

    // messageLines: the lines a message may take, 0 for rows without one.
    IconRow(QSize iconBox, int messageLines, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    // Draws the row of the list's entry index from what it shows.
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                  const Row& row) const;
    int messageLines() const { return _messageLines; }

private:
    QFont labelFont(const QStyleOptionViewItem& option) const;
    QFont messageFont(const QStyleOptionViewItem& option) const;
    // The texts' column of a row.
    QRect textColumn(const QRect& row) const;

    QSize _iconBox;
    int _messageLines;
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
// it was written, and the comment's text under it in up to three lines. The list's model hands
// each row what rowOf made of its comment under renderers::CommentRowRole.
class CommentsInnerClass0 : public renderers::IconRow {
    Q_OBJECT
public:
    static constexpr int MESSAGE_LINES = 3;

    explicit CommentsInnerClass0(QObject* parent = nullptr);

    static Row rowOf(const QIcon& face, const website::Comment& comment);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace views
