#include "views/profile/RowFilter.h"

namespace views {

RowFilter::RowFilter(QObject* parent) : QSortFilterProxyModel(parent) {}

void RowFilter::setFilter(Accepts accepts) {
    _accepts = std::move(accepts);
    refresh();
}

void RowFilter::refresh() {
    invalidateFilter();
}

bool RowFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    return !_accepts || _accepts(sourceRow);
}

} // namespace views
