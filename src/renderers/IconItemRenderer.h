#pragma once

#include "renderers/ShownText.h"

#include <QIcon>
#include <QStyledItemDelegate>

namespace renderers {

// A list row with an icon at the left, a first line and, where the entry has one, a smaller grey
// second line under it, in the row style (RowStyle). The icon comes from Qt::DecorationRole, the
// first line from Qt::DisplayRole and the second from MESSAGE_ROLE.
class IconItemRenderer : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int MESSAGE_ROLE = Qt::UserRole + 1;

    // What one row shows: the icon at the left, the first and second lines, and a decoration at
    // the right end of the row in a box of decorationBox (none when the icon is null). A row kept
    // by its list's model keeps its lines' cuts from one paint to the next.
    struct Row {
        QIcon icon;
        ShownText label;
        ShownText message;
        QIcon decoration;
        QSize decorationBox;
    };

    // iconBox: the icon's size; labelPixels: the first line's pixel size.
    IconItemRenderer(QSize iconBox, int labelPixels, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // Draws a row of the list's entry index from what it shows, for renderers that read their
    // entries themselves.
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                  const Row& row) const;
    QFont labelFont() const;
    QFont messageFont() const;

private:
    QSize _iconBox;
    int _labelPixels;
};

} // namespace renderers
