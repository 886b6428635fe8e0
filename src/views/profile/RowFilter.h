#pragma once

#include <QSortFilterProxyModel>
#include <functional>

namespace views {

// The rows of a list model that a filter function lets through, in the source's order. The
// source keeps every row (the counts are taken over it); refresh() applies the function again,
// after a filter box changed, without touching the source.
class RowFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using Accepts = std::function<bool(int sourceRow)>;

    explicit RowFilter(QObject* parent = nullptr);
    void setFilter(Accepts accepts);
    void refresh();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    Accepts _accepts;
};

} // namespace views
