#pragma once

#include "toolkit/View.h"

#include <QIcon>
#include <QString>
#include <boost/json/value.hpp>

class QLineEdit;
class QListView;
class QModelIndex;
class QToolButton;

namespace views {

class RowCollection;
class TopInnerClass0;

// The week's leaderboard: the rows that the loader handed over (player objects), one per line with
// the status face, "pos. name", the city and the week's medal. The search box in the action bar
// keeps only the players whose name contains the search text, in any case. A tap opens the
// player's profile with the whole row.
//
// The navigator rebuilds the list when the profile is closed: coming back shows the same search
// and scrolls the tapped row into view. The search lives in a class-wide value and comes back every
// time a top list is shown, until the player confirms an empty search. The tapped row is kept with
// the list it was tapped in (the view's kept state) and is scrolled to once, when that list comes
// back.
class Top : public toolkit::View {
    Q_OBJECT
public:
    // The last search, lower-cased; null when there is none.
    static inline QString LOWER;
    // The position of the last tapped row in the list as it was filtered then; -1 once a top list
    // has been shown again.
    static inline qint32 INDEX = -1;

    explicit Top(QWidget* parent = nullptr);

    // Scrolls back to the row tapped in this list, once; deferred by activation until the list has
    // been laid out.
    void restoreIndex();
    // "pos. name".
    static QString labelFunc(const boost::json::value& row);
    // The status face by "online" and "female".
    QIcon iconFunc(const boost::json::value& row) const;
    // A tap on a row: remembers it and opens the player's profile.
    void handleChange(const QModelIndex& index);
    // Applies the search box's text: a search for it, or, when it is empty, no search at all.
    void handleSearch();
    // The filter while a search is on: the row's name contains LOWER in any case.
    static bool filterNames(const boost::json::value& row);

    QListView* list() const { return _list; }
    QLineEdit* search() const { return _search; }
    QToolButton* searchButton() const { return _searchButton; }
    RowCollection* collection() const { return _ac; }

    const QIcon BACK, SEARCH, GOLD, SILVER, BRONZE, MALE_HAPPY, FEMALE_HAPPY, MALE_OFFLINE, FEMALE_OFFLINE;

protected:
    void onActivate() override;
    // The tapped row, kept while the profile covers the list.
    boost::json::value saveState() const override;
    void restoreState(const boost::json::value& state) override;

private:
    // The row tapped in this list before the view was rebuilt; -1 for none.
    qint32 _tapped = -1;
    RowCollection* _ac;
    QListView* _list;
    TopInnerClass0* _row;
    QLineEdit* _search;
    QToolButton* _searchButton;
};

} // namespace views
