#include "views/lists/RowCollection.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace views {

namespace {
const json::value& nullRow() {
    static const json::value none;
    return none;
}
} // namespace

RowCollection::RowCollection(int rowRole, QObject* parent) : QAbstractListModel(parent), _rowRole(rowRole) {}

void RowCollection::setSource(const json::value* source) {
    _source = source ? source->if_array() : nullptr;
}

void RowCollection::setFilter(Filter filter) {
    _filter = std::move(filter);
}

void RowCollection::refresh() {
    beginResetModel();
    _rows = _source;
    _filtered = bool(_filter);
    _passed.clear();
    if (_rows && _filtered) {
        for (std::size_t i = 0; i < _rows->size(); ++i)
            if (_filter((*_rows)[i])) _passed.push_back(i);
    }
    endResetModel();
}

const json::value& RowCollection::row(int position) const {
    if (!_rows || position < 0 || position >= rowCount()) return nullRow();
    return (*_rows)[_filtered ? _passed[std::size_t(position)] : std::size_t(position)];
}

int RowCollection::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !_rows) return 0;
    return int(_filtered ? _passed.size() : _rows->size());
}

QVariant RowCollection::data(const QModelIndex& index, int role) const {
    if (role != _rowRole || !index.isValid() || index.row() >= rowCount()) return {};
    return QVariant::fromValue(row(index.row()));
}

} // namespace views
