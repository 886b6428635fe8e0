#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <boost/json/value.hpp>
#include <functional>
#include <map>
#include <vector>

class QAbstractItemView;

namespace views {

// The collection behind a website list: the rows of the view's array in their order, or only those
// that pass a filter. It reads the array in place, never copying or changing it, so the array must
// outlive the collection or be handed to it again once replaced (the view that owns both keeps its
// rows for its whole life). Each row reaches the renderer under rowRole as what the prepare function
// made of it: the texts a row shows are read (and clipped) when the row is first asked for, and
// every later paint takes them as they are.
//
// What was prepared is kept only for the rows around those the list shows (followList): the screen
// and SCREENS_AROUND screens' worth of rows before and after it. A row that comes back into reach
// is prepared again, so a list of any length holds the prepared texts of a few screens.
class RowCollection : public QAbstractListModel {
    Q_OBJECT
public:
    using Filter = std::function<bool(const boost::json::value& row)>;
    using Prepare = std::function<QVariant(const boost::json::value& row)>;

    static constexpr int SCREENS_AROUND = 2;
    // The rows taken for a screen while the list has not shown where its screen ends.
    static constexpr int ROWS_OF_UNKNOWN_SCREEN = 64;

    RowCollection(int rowRole, Prepare prepare, QObject* parent = nullptr);

    // The rows to show: an array; anything else (null included) shows none. Shown after refresh,
    // which prepares them anew (the array may have been replaced in place).
    void setSource(const boost::json::value* source);
    // Shows only the rows that pass, after refresh; an empty filter shows every row.
    void setFilter(Filter filter);
    bool hasFilter() const { return bool(_filter); }
    // Applies the source and the filter: the list shows the rows that pass now.
    void refresh();

    // Keeps what is prepared for the rows around those that list shows, as it scrolls, is laid out
    // and resized. A collection that follows no list keeps the rows of its first screens.
    void followList(QAbstractItemView* list);
    // Keeps what is prepared only for the rows around the shown positions first to last.
    void keepAround(int first, int last);

    // The row at a shown position; null outside the list.
    const boost::json::value& row(int position) const;
    // How many rows hold what the prepare function made of them.
    std::size_t preparedRows() const { return _prepared.size(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // The position in the source of a shown position.
    std::size_t sourcePosition(int position) const;
    // Tells keepAround the rows the followed list shows now.
    void keepShown();

    const int _rowRole;
    const boost::json::array* _source = nullptr;
    bool _sourceSet = false;
    Filter _filter;
    // As of the last refresh: the array shown, and with a filter the positions in it that passed.
    const boost::json::array* _rows = nullptr;
    bool _filtered = false;
    std::vector<std::size_t> _passed;
    const Prepare _prepare;
    QPointer<QAbstractItemView> _list;
    // The shown positions whose prepared rows are kept.
    int _keepFirst = 0;
    int _keepLast = ROWS_OF_UNKNOWN_SCREEN * (1 + SCREENS_AROUND) - 1;
    // By position in the source: what the prepare function made of the rows within reach.
    mutable std::map<std::size_t, QVariant> _prepared;
};

} // namespace views
