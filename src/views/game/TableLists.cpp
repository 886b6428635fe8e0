#include "views/game/TableLists.h"

#include "toolkit/Js.h"
#include "toolkit/TextClip.h"

namespace json = boost::json;

namespace views {

BidsModel::BidsModel(QObject* parent) : QAbstractListModel(parent) {}

int BidsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : length();
}

QVariant BidsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= length()) return {};
    const json::value& item = _items[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // Drawn on every paint: clipped, while the event and its argument go back whole.
        return toolkit::shownString(js::get(item, "label"));
    case renderers::EventRole:
        return js::string(js::get(item, "event"));
    case renderers::ArgRole:
        return js::string(js::get(item, "arg"));
    default:
        return {};
    }
}

bool BidsModel::replaceIfChanged(json::array items) {
    if (js::deepEquals(json::value(items), json::value(_items))) return false;
    beginResetModel();
    _items = std::move(items);
    endResetModel();
    return true;
}

void BidsModel::clear() {
    if (_items.empty()) return;
    beginResetModel();
    _items.clear();
    endResetModel();
}

ChatModel::ChatModel(QObject* parent) : QAbstractListModel(parent) {}

int ChatModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : length();
}

QVariant ChatModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= length()) return {};
    const ChatLine& line = at(index.row());
    if (role == Qt::DisplayRole) return line.label;
    if (role == renderers::IdRole) return line.id;
    if (role == Qt::ForegroundRole && line.color.isValid()) return line.color;
    return {};
}

void ChatModel::append(ChatLine line) {
    if (length() == MAX_LINES) {
        beginRemoveRows({}, 0, 0);
        _lines.pop_front();
        endRemoveRows();
    }
    beginInsertRows({}, length(), length());
    _lines.push_back(std::move(line));
    endInsertRows();
}

void ChatModel::clear() {
    if (_lines.empty()) return;
    beginResetModel();
    _lines.clear();
    endResetModel();
}

} // namespace views
