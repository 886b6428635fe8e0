#pragma once

#include <QAbstractListModel>
#include <boost/json/value.hpp>
#include <functional>
#include <vector>

namespace views {

// The collection behind a website list: the rows of the view's array in their order, or only those
// that pass a filter. It reads the array in place, never copying or changing it, so the array must
// outlive the collection or be handed to it again once replaced (the view that owns both keeps its
// rows for its whole life). Each row reaches the renderer under rowRole as what the prepare function
// made of it: the texts a row shows are read (and clipped) once, the first time the row is asked
// for, and every later paint takes them as they are.
class RowCollection : public QAbstractListModel {
    Q_OBJECT
public:
    using Filter = std::function<bool(const boost::json::value& row)>;
    using Prepare = std::function<QVariant(const boost::json::value& row)>;

    RowCollection(int rowRole, Prepare prepare, QObject* parent = nullptr);

    // The rows to show: an array; anything else (null included) shows none. Shown after refresh,
    // which prepares them anew (the array may have been replaced in place).
    void setSource(const boost::json::value* source);
    // Shows only the rows that pass, after refresh; an empty filter shows every row.
    void setFilter(Filter filter);
    bool hasFilter() const { return bool(_filter); }
    // Applies the source and the filter: the list shows the rows that pass now.
    void refresh();

    // The row at a shown position; null outside the list.
    const boost::json::value& row(int position) const;
    // How many rows hold what the prepare function made of them.
    std::size_t preparedRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // The position in the source of a shown position.
    std::size_t sourcePosition(int position) const;

    const int _rowRole;
    const boost::json::array* _source = nullptr;
    bool _sourceSet = false;
    Filter _filter;
    // As of the last refresh: the array shown, and with a filter the positions in it that passed.
    const boost::json::array* _rows = nullptr;
    bool _filtered = false;
    std::vector<std::size_t> _passed;
    const Prepare _prepare;
    // By position in the source: what the prepare function made of the row; invalid until asked.
    mutable std::vector<QVariant> _prepared;
};

} // namespace views
