#pragma once

#include "renderers/ShownText.h"

#include <QCache>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QUrl>

class QAbstractItemView;
struct AvatarSource;

namespace renderers {

// Draws one table of the lobby list: the table id "#id" in a column at the left, then up to three
// cells with the pictures of the players seated there, each with its reputation marks (a green
// frame for a good mark, a red cross for a bad one, and a rating square once the player has ten
// ratings or more). A tap raises "JOIN" with the table id through the list.
//
// Players come from the user-info cache; a player not yet in it is queued for the cache and shows
// an empty cell (a Facebook player shows the Facebook picture at once). The rows are drawn again
// whenever the cache has answered and whenever a picture arrives, so that what the cache learns
// shows at once.
class Game : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Width of the table id column, in design units.
    static constexpr int TW = 40;

    explicit Game(QAbstractItemView* list);

    // A row is a fifth of the window's longer side.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The rating square of a cell: green, its top red in the share of bad ratings; nothing below
    // ten ratings. Answers the red part's height in the square of side min, or -1 for no square.
    static double redShare(int green, int red, int min);

    // A tap on a row (the list's clicked signal): raises the row's command through the list.
    void handleClick(const QModelIndex& index);

private:
    // Draws a player's picture letterboxed into its cell; a picture still loading is drawn when the
    // row is drawn again after it arrived.
    void drawPicture(QPainter* painter, const AvatarSource& source, const QRectF& cell) const;
    void repaintRows() const;

    QPointer<QAbstractItemView> _list;
    // Pictures being downloaded, asked for once each.
    mutable QSet<QUrl> _loading;
    // The table ids of the rows drawn lately, each with its cut for the id's column.
    mutable QCache<QString, ShownText> _ids{256};
};

} // namespace renderers
