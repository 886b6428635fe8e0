#pragma once

#include "renderers/ShownText.h"

#include <QIcon>
#include <QSize>
#include <QStyledItemDelegate>
#include <functional>

namespace website {
struct Comment;
}

namespace renderers {

// A list row with an icon at the left, a label line and, for rows that have one, a message under
// it in as many lines as it takes, broken at blanks (inside a word only when the word alone is
// wider than the line). By default the icon comes from Qt::DecorationRole and the label from
// Qt::DisplayRole; a subclass may show rows its list's model prepared. Both texts are drawn as plain
// text, whatever they hold. A row without a message is as high as its icon or its label; a row with
// one as high as its label and the message's lines at the row's width, measured when it is asked,
// or worked out apart for a long list (setHeights). Sizes are in design units; the label takes the
// size class's font size.
class IconRow : public QStyledItemDelegate {
    Q_OBJECT
public:
    // What one row shows.
    struct Row {
        QIcon icon;
        ShownText label;
        ShownText message;
    };

    // The height of the row at a position of the list's model, where the list works its rows'
    // heights out apart (views::RowHeights).
    using Heights = std::function<int(int row)>;

    // withMessage: whether the rows show a message under their label.
    IconRow(QSize iconBox, bool withMessage, QObject* parent = nullptr);

    // From now on a row is as high as heights says, rather than as measured when it is asked.
    void setHeights(Heights heights);
    // How high the row of index is for its texts at the list's width; for an invalid index, a row
    // with an empty message.
    int measure(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    // What the row of the list's entry index shows.
    virtual Row rowAt(const QModelIndex& index) const;

private:
    QFont labelFont(const QStyleOptionViewItem& option) const;
    QFont messageFont(const QStyleOptionViewItem& option) const;
    // The texts' column of a row.
    QRect textColumn(const QRect& row) const;

    QSize _iconBox;
    bool _withMessage;
    Heights _heights;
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
// it was written, and the whole of the comment's text under it, ended with an ellipsis where the
// text went on beyond what the client keeps of it. The list's model hands each row what rowOf made
// of its comment under renderers::CommentRowRole.
class CommentsInnerClass0 : public renderers::IconRow {
    Q_OBJECT
public:
    explicit CommentsInnerClass0(QObject* parent = nullptr);

    static Row rowOf(const QIcon& face, const website::Comment& comment);

protected:
    Row rowAt(const QModelIndex& index) const override;
};

} // namespace views
