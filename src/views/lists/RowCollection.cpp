#include "views/lists/RowCollection.h"

#include <algorithm>
#include <boost/json.hpp>

namespace json = boost::json;

namespace views {

namespace {
const json::value& nullRow() {
    static const json::value none;
    return none;
}
} // namespace

RowCollection::RowCollection(int rowRole, Prepare prepare, QObject* parent)
    : QAbstractListModel(parent), _rowRole(rowRole), _prepare(std::move(prepare)) {}

void RowCollection::setSource(const json::value* source) {
    _source = source ? source->if_array() : nullptr;
    _sourceSet = true;
}

void RowCollection::setFilter(Filter filter) {
    _filter = std::move(filter);
}

void RowCollection::refresh() {
    beginResetModel();
    if (_sourceSet) _prepared.assign(_source ? _source->size() : 0, QVariant());
    _sourceSet = false;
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
    return (*_rows)[sourcePosition(position)];
}

std::size_t RowCollection::preparedRows() const {
    return std::size_t(
        std::count_if(_prepared.begin(), _prepared.end(), [](const QVariant& v) { return v.isValid(); }));
}

std::size_t RowCollection::sourcePosition(int position) const {
    return _filtered ? _passed[std::size_t(position)] : std::size_t(position);
}

int RowCollection::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !_rows) return 0;
    return int(_filtered ? _passed.size() : _rows->size());
}

QVariant RowCollection::data(const QModelIndex& index, int role) const {
    if (role != _rowRole || !_prepare || !index.isValid() || index.row() >= rowCount()) return {};
    QVariant& prepared = _prepared[sourcePosition(index.row())];
    if (!prepared.isValid()) prepared = _prepare(row(index.row()));
    return prepared;
}

} // namespace views
