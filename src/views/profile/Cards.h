#pragma once

#include "views/profile/FilteredPlayerList.h"

#include <boost/json/array.hpp>

class QCheckBox;
class QStandardItemModel;

namespace views {

// One player's recent finished games ("/cards-json.php?id=<id>"), pushed with the player's id: a
// finished-game row (renderers::Result) per game, in the document's order. Three boxes show or
// hide the all-pass, misère and ordinary games at once, without a new request; a game whose bids
// are not three is never shown. A tap on a game opens its replay with the row as the website sent it.
class Cards : public FilteredPlayerList {
    Q_OBJECT
public:
    // The recent games document, up to the id: the website's base and "/cards-json.php?id=".
    static QString STATS();

    explicit Cards(QWidget* parent = nullptr);

    // Every loaded row, shown or not, as decoded.
    const boost::json::array& rows() const { return _rows; }
    QCheckBox* pass() const;
    QCheckBox* misere() const;
    QCheckBox* usual() const;

    // The boxes' filter: whether the loaded game of this row is shown.
    bool filterGames(int row) const;

protected:
    bool handleComplete(const QByteArray& body) override;
    void handleChange(const QModelIndex& sourceIndex) override;
    void updateLabels() override;

private:
    QStandardItemModel* _games;
    boost::json::array _rows;
};

} // namespace views
