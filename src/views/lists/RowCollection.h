#pragma once

#include <QAbstractListModel>
#include <boost/json/value.hpp>
#include <functional>
#include <vector>

namespace views {

// The collection behind a website list: the rows of the view's data array in their order, or only
// those that pass a filter. It reads the array in place, never copying or changing it, so the
// array must outlive the collection or be replaced first (the view that owns both keeps its data
// for its whole life). Each row reaches the renderer under rowRole, as a boost::json::value.
class RowCollection : public QAbstractListModel {
    Q_OBJECT
public:
    using Filter = std::function<bool(const boost::json::value& row)>;

    explicit RowCollection(int rowRole, QObject* parent = nullptr);

    // The rows to show: an array; anything else (null included) shows none. Shown after refresh.
    void setSource(const boost::json::value* source);
    // Shows only the rows that pass, after refresh; an empty filter shows every row.
    void setFilter(Filter filter);
    bool hasFilter() const { return bool(_filter); }
    // Applies the source and the filter: the list shows the rows that pass now.
    void refresh();

    // The row at a shown position; null outside the list.
    const boost::json::value& row(int position) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const int _rowRole;
    const boost::json::array* _source = nullptr;
    Filter _filter;
    // As of the last refresh: the array shown, and with a filter the positions in it that passed.
    const boost::json::array* _rows = nullptr;
    bool _filtered = false;
    std::vector<std::size_t> _passed;
};

} // namespace views
