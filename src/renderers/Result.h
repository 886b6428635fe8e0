#pragma once

#include "renderers/ShownText.h"

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStyledItemDelegate>
#include <array>
#include <boost/json/value.hpp>

class QAbstractItemView;

namespace renderers {

// Draws one finished game (a replay item): the game number "#rid" at the left, then one column per
// player, in the item's order, with the name in the colour of the player's network, the final bid
// (red for a red card text), the tricks "[n]" and the money result "n$" (green, red for a loss).
// Every text is plain text in the list's font, cut short with an ellipsis where it does not fit.
// The row has no selected or pressed look and raises nothing: the list's view opens the replay on
// a tap.
//
// The list's model reads each item once, with texts(), and hands the result to the row under
// GameRowRole: a row is painted from its prepared texts, never from the item, and each text keeps
// its cut for the width it was last drawn at.
class Result : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Width of the game number column, in design units.
    static constexpr quint32 TW = 75;

    // One text of the row; an invalid colour draws in the list's text colour.
    struct Field {
        ShownText text;
        QColor color;
    };
    struct Texts {
        Field rid;
        std::array<Field, 3> name, bid, trix, money;
    };
    // What the row shows for an item. The players' fields stay empty unless "id", "name", "bid",
    // "trix" and "money" are all arrays of three entries.
    static Texts texts(const boost::json::value& item);

    // Where the fields lie in a row of w × h design units.
    struct Layout {
        QRectF rid;
        std::array<QRectF, 3> name, bid, trix, money;
    };
    static Layout layout(double w, double h);

    // A row's height: a fifth of the longer side of the drawing area, given in pixels, in design
    // units at scale pixels per unit.
    static double measuredHeight(QSizeF drawingAreaPixels, double scale);

    explicit Result(QAbstractItemView* list);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QPointer<QAbstractItemView> _list;
};

} // namespace renderers
