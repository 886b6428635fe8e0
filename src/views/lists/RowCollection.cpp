#include "views/lists/RowCollection.h"

#include <QAbstractItemView>
#include <QScrollBar>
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
    if (_sourceSet) _prepared.clear();
    _sourceSet = false;
    _rows = _source;
    _filtered = bool(_filter);
    _passed.clear();
    if (_rows && _filtered) {
        for (std::size_t i = 0; i < _rows->size(); ++i)
            if (_filter((*_rows)[i])) _passed.push_back(i);
    }
    endResetModel();
    // The list shows its first rows again.
    keepAround(0, ROWS_OF_UNKNOWN_SCREEN - 1);
}

void RowCollection::followList(QAbstractItemView* list) {
    _list = list;
    // The shown rows change as the list scrolls, and as it is laid out or resized, which changes
    // its scroll range.
    QScrollBar* bar = list->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &RowCollection::keepShown);
    connect(bar, &QScrollBar::rangeChanged, this, &RowCollection::keepShown);
}

void RowCollection::keepShown() {
    if (!_list) return;
    const QWidget* viewport = _list->viewport();
    const QModelIndex top = _list->indexAt(QPoint(1, 1));
    const QModelIndex bottom = _list->indexAt(QPoint(1, viewport->height() - 1));
    const int first = top.isValid() ? top.row() : 0;
    // No row at the bottom: the list ends above it, or is still being laid out.
    keepAround(first, bottom.isValid() ? bottom.row() : first + ROWS_OF_UNKNOWN_SCREEN - 1);
}

void RowCollection::keepAround(int first, int last) {
    const int screen = std::max(1, last - first + 1);
    _keepFirst = std::max(0, first - SCREENS_AROUND * screen);
    _keepLast = last + SCREENS_AROUND * screen;
    const int count = rowCount();
    if (_keepFirst >= count) {
        _prepared.clear();
        return;
    }
    const std::size_t from = sourcePosition(_keepFirst);
    const std::size_t to = sourcePosition(std::min(_keepLast, count - 1));
    _prepared.erase(_prepared.begin(), _prepared.lower_bound(from));
    _prepared.erase(_prepared.upper_bound(to), _prepared.end());
}

const json::value& RowCollection::row(int position) const {
    if (!_rows || position < 0 || position >= rowCount()) return nullRow();
    return (*_rows)[sourcePosition(position)];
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
    const std::size_t position = sourcePosition(index.row());
    if (const auto kept = _prepared.find(position); kept != _prepared.end()) return kept->second;
    QVariant prepared = _prepare(row(index.row()));
    // A row out of reach (one measured as its list is laid out) is prepared for the asking only.
    if (index.row() >= _keepFirst && index.row() <= _keepLast) _prepared.emplace(position, prepared);
    return prepared;
}

} // namespace views
