#include "views/game/Lobby.h"

#include "toolkit/Js.h"
#include "toolkit/TextClip.h"

#include <QStringList>
#include <algorithm>

namespace json = boost::json;

namespace views {

QString lobbyId(const json::value& v) {
    if (v.is_null()) return QString();
    if (v.is_string()) return js::string(v);
    return js::toQString(v);
}

// ---- Players ----

QString LobbyPlayers::key(const QString& id) {
    // A null id must not meet an empty one in the hash, where both read as "".
    return id.isNull() ? QStringLiteral("\x01null") : QStringLiteral("=") + id;
}

bool LobbyPlayers::contains(const QString& id) const {
    return _count.value(key(id)) > 0;
}

void LobbyPlayers::append(const QString& id) {
    _ids.push_back(id);
    ++_count[key(id)];
}

bool LobbyPlayers::reset(const json::value& ids) {
    const json::array* list = ids.if_array();
    if (!list) return false;
    clear();
    _ids.reserve(list->size());
    for (const json::value& id : *list)
        append(lobbyId(id));
    return true;
}

bool LobbyPlayers::add(const json::value& value) {
    bool added = false;
    auto take = [&](const json::value& element) {
        const QString id = lobbyId(element);
        if (contains(id)) return;
        append(id);
        added = true;
    };
    if (const json::array* list = value.if_array()) {
        for (const json::value& element : *list)
            take(element);
    } else if (value.is_string()) {
        take(value);
    }
    return added;
}

bool LobbyPlayers::remove(const QString& id) {
    if (!contains(id)) return false;
    for (auto it = _ids.rbegin(); it != _ids.rend(); ++it) {
        if (it->isNull() != id.isNull() || *it != id) continue;
        _ids.erase(std::next(it).base());
        if (--_count[key(id)] == 0) _count.remove(key(id));
        return true;
    }
    return false;
}

void LobbyPlayers::clear() {
    _ids.clear();
    _count.clear();
}

// ---- Tables ----

LobbyGames::LobbyGames(QObject* parent) : QAbstractListModel(parent) {}

bool LobbyGames::vacantGame(const TableEntry& entry) {
    const json::array* players = entry.players.if_array();
    return players && players->size() < 3;
}

bool LobbyGames::fullGame(const TableEntry& entry) {
    const json::array* players = entry.players.if_array();
    return players && players->size() == 3;
}

bool LobbyGames::passes(const TableEntry& entry) const {
    switch (_filter) {
    case Filter::Vacant:
        return vacantGame(entry);
    case Filter::Full:
        return fullGame(entry);
    case Filter::None:
        break;
    }
    return true;
}

int LobbyGames::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : length();
}

QVariant LobbyGames::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= length()) return {};
    const TableEntry& entry = itemAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // What the row shows; the whole id is what joining the table sends back.
        return toolkit::clip(entry.id);
    case renderers::IdRole:
        return entry.id;
    case renderers::PlayersRole: {
        const json::array* players = entry.players.if_array();
        if (!players) return {};
        QStringList ids;
        ids.reserve(qsizetype(players->size()));
        for (const json::value& p : *players)
            ids.append(js::string(p));
        return ids;
    }
    default:
        return {};
    }
}

const TableEntry& LobbyGames::itemAt(int viewPosition) const {
    return _tables.at(std::size_t(_shown.at(std::size_t(viewPosition))));
}

int LobbyGames::viewPosition(int arrayPosition) const {
    const auto it = std::lower_bound(_shown.begin(), _shown.end(), arrayPosition);
    return it != _shown.end() && *it == arrayPosition ? int(it - _shown.begin()) : -1;
}

void LobbyGames::setFilter(Filter filter) {
    _filter = filter;
    beginResetModel();
    rebuildShown();
    endResetModel();
}

void LobbyGames::rebuildShown() {
    _shown.clear();
    for (std::size_t i = 0; i < _tables.size(); ++i)
        if (passes(_tables[i])) _shown.push_back(int(i));
}

int LobbyGames::find(const QString& id) const {
    if (id.isNull()) return -1; // every table has a text id, also an empty one
    for (int i = int(_tables.size()) - 1; i >= 0; --i)
        if (_tables[std::size_t(i)].id == id) return i;
    return -1;
}

void LobbyGames::append(TableEntry entry) {
    const bool shown = passes(entry);
    if (vacantGame(entry)) ++_vacant;
    const int arrayPosition = int(_tables.size());
    if (shown) beginInsertRows({}, length(), length());
    _tables.push_back(std::move(entry));
    if (shown) {
        _shown.push_back(arrayPosition);
        endInsertRows();
    }
}

void LobbyGames::removeAt(int arrayPosition) {
    const int row = viewPosition(arrayPosition);
    if (row >= 0) beginRemoveRows({}, row, row);
    if (vacantGame(_tables[std::size_t(arrayPosition)])) --_vacant;
    _tables.erase(_tables.begin() + arrayPosition);
    // Every shown table after the removed one moves up one place in the table array.
    auto later = std::upper_bound(_shown.begin(), _shown.end(), arrayPosition);
    if (row >= 0) later = _shown.erase(_shown.begin() + row);
    for (; later != _shown.end(); ++later)
        --*later;
    if (row >= 0) endRemoveRows();
}

bool LobbyGames::takeEntry(const json::value& table, TableEntry* entry) {
    const json::object* object = table.if_object();
    if (!object || object->empty()) return false;
    const auto& last = *(object->end() - 1);
    if (last.key().empty() || !last.value().is_array()) return false;
    entry->id = QString::fromUtf8(last.key().data(), qsizetype(last.key().size()));
    entry->players = last.value();
    return true;
}

bool LobbyGames::resetGames(const json::value& tables) {
    beginResetModel();
    _tables.clear();
    _vacant = 0;
    if (const json::object* object = tables.if_object()) {
        _tables.reserve(object->size());
        for (const auto& kv : *object) {
            if (!kv.value().is_array()) continue;
            TableEntry entry{QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), kv.value()};
            if (vacantGame(entry)) ++_vacant;
            _tables.push_back(std::move(entry));
        }
    }
    rebuildShown();
    endResetModel();
    return true;
}

bool LobbyGames::addGames(const json::value& table) {
    TableEntry entry;
    if (!takeEntry(table, &entry) || find(entry.id) >= 0) return false;
    append(std::move(entry));
    return true;
}

bool LobbyGames::removeGames(const QString& id) {
    const int arrayPosition = find(id);
    if (arrayPosition < 0) return false;
    removeAt(arrayPosition);
    return true;
}

bool LobbyGames::replaceGames(const json::value& table) {
    TableEntry entry;
    if (!takeEntry(table, &entry)) return false;
    const int arrayPosition = find(entry.id);
    if (arrayPosition < 0) return false;
    const int row = viewPosition(arrayPosition);
    if (row < 0) {
        removeAt(arrayPosition);
        append(std::move(entry));
        return true;
    }
    // In place: the table keeps its place in the table array; its row stays only when the new
    // players still pass the filter.
    TableEntry& old = _tables[std::size_t(arrayPosition)];
    _vacant += int(vacantGame(entry)) - int(vacantGame(old));
    if (passes(entry)) {
        old = std::move(entry);
        const QModelIndex changed = index(row);
        Q_EMIT dataChanged(changed, changed);
    } else {
        beginRemoveRows({}, row, row);
        old = std::move(entry);
        _shown.erase(_shown.begin() + row);
        endRemoveRows();
    }
    return true;
}

void LobbyGames::clear() {
    beginResetModel();
    _tables.clear();
    _shown.clear();
    _vacant = 0;
    endResetModel();
}

} // namespace views
