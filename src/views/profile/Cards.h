#pragma once

#include "views/profile/FilteredPlayerList.h"

class QCheckBox;

namespace views {

// One player's recent finished games ("/cards-json.php?id=<id>"), pushed with the player's id: a
// finished-game row (renderers::Result) per game, in the document's order. The document's rows are
// replay items, kept exactly as they came. Three boxes show or hide the all-pass, misère and
// ordinary games at once, without a new request; a game whose bids are not three is never shown.
// A tap on a game opens its replay with the row as the website sent it.
class Cards : public FilteredPlayerList {
    Q_OBJECT
public:
    // The recent games document, up to the id: the website's base and "/cards-json.php?id=".
    static QString STATS();

    explicit Cards(QWidget* parent = nullptr);

    QCheckBox* pass() const;
    QCheckBox* misere() const;
    QCheckBox* usual() const;

protected:
    bool passes(const boost::json::value& row) const override;
    void handleChange(const boost::json::value& row) override;
    void updateLabels() override;
};

} // namespace views
