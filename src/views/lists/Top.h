#pragma once

#include "toolkit/Navigator.h"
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

// The week's leaderboard: the rows that the loader handed over (player objects), one per line with
// the status face, "pos. name", the city and the week's medal. The search box in the action bar
// keeps only the players whose name contains the search text, in any case. A tap opens the
// player's profile with the whole row.
//
// The navigator rebuilds the list when the profile is closed, so the search and the tapped row
// live in class-wide values: coming back shows the same search and scrolls the tapped row into
// view. The search comes back every time a top list is shown, until the player confirms an empty
// search; the tapped row only in the list it was tapped in, and only once.
class Top : public toolkit::View {
    Q_OBJECT
public:
    // The last search, lower-cased; null when there is none.
    static inline QString LOWER;
    // The position of the last tapped row in the list as it was filtered then; -1 when no scroll
    // is pending.
    static inline qint32 INDEX = -1;
    // The list that INDEX was tapped in (see newList).
    static inline quint64 INDEX_LIST = 0;

    // The views of one freshly loaded list: the navigator builds the list again from this factory
    // when the player comes back from a profile, and a later load makes a new list.
    static toolkit::ViewFactory newList();

    explicit Top(quint64 list = 0, QWidget* parent = nullptr);

    // Scrolls back to the remembered row of this list, once; deferred by activation until the
    // list has been laid out.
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

private:
    const quint64 _listId;
    RowCollection* _ac;
    QListView* _list;
    QLineEdit* _search;
    QToolButton* _searchButton;
};

} // namespace views
