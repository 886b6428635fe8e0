#pragma once

#include "renderers/ItemRoles.h"

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <boost/json/value.hpp>
#include <vector>

// The lobby of the table view: the players online and the tables with their players, kept up to
// date by the game server's seven lobby message keys.
namespace views {

// A lobby text the way the server's value reads as an id: a text as it is, null as null, anything
// else (a number) as its JavaScript text.
QString lobbyId(const boost::json::value& v);

// The players in the lobby, in order of arrival. Nothing lists them; the title shows their number.
class LobbyPlayers {
public:
    int size() const { return int(_ids.size()); }
    const QString& at(int i) const { return _ids.at(std::size_t(i)); }

    // The complete list: every element in order, a duplicate twice. A value that is not an array
    // leaves the list as it is and answers false.
    bool reset(const boost::json::value& ids);
    // One id (a text) or an array of ids; ids already listed are skipped, also within one call.
    // Answers whether anything was added.
    bool add(const boost::json::value& value);
    // Removes the last entry with this id; answers whether there was one.
    bool remove(const QString& id);
    void clear();

private:
    void append(const QString& id);
    bool contains(const QString& id) const;
    // Null ids stay apart from empty ones.
    static QString key(const QString& id);

    std::vector<QString> _ids;
    QHash<QString, int> _count; // entries per id, for the duplicate test
};

// One table of the lobby: its id and the players seated at it, as the server sent them.
struct TableEntry {
    QString id;
    boost::json::value players;
};

// The tables of the lobby behind the lobby list. The table array holds every table in the order
// the server listed them; the list shows those that pass the filter, in table-array order. A view
// position counts the shown rows, an array position every table.
class LobbyGames : public QAbstractListModel {
    Q_OBJECT
public:
    // renderers::IdRole: the table id; renderers::PlayersRole: the players as a QStringList (a null
    // text for an element that is not a text), or an invalid value when they are not an array.
    enum class Filter { None, Vacant, Full };

    explicit LobbyGames(QObject* parent = nullptr);

    // Fewer than three players (an array of 0, 1 or 2 ids).
    static bool vacantGame(const TableEntry& entry);
    // Exactly three players.
    static bool fullGame(const TableEntry& entry);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Shown rows, the entry at a view position, and the view position of an array position
    // (-1 when the filter hides it).
    int length() const { return int(_shown.size()); }
    const TableEntry& itemAt(int viewPosition) const;
    int viewPosition(int arrayPosition) const;
    const std::vector<TableEntry>& tables() const { return _tables; }

    Filter filter() const { return _filter; }
    // Sets the filter and applies it to every table.
    void setFilter(Filter filter);

    // The counts of the filter labels, over every table whatever the filter: all, vacant, and
    // full = all - vacant (a table whose players are not an array counts as full).
    int allCount() const { return int(_tables.size()); }
    int vacantCount() const { return _vacant; }
    int fullCount() const { return allCount() - _vacant; }

    // The seven lobby operations on tables. Each answers whether the table array changed.
    // "games": the complete list, an object of table id to player array in the server's order;
    // a value that is not an array is left out. The list is rebuilt once.
    bool resetGames(const boost::json::value& tables);
    // "games+": one new table (the object's last entry); a listed id is left alone.
    bool addGames(const boost::json::value& table);
    // "games-": the table with this id closed.
    bool removeGames(const QString& id);
    // "games*": a listed table whose players changed; it keeps its place when it is shown, and
    // goes to the end of the table array when the filter hid it.
    bool replaceGames(const boost::json::value& table);
    // Every table goes, whatever the filter.
    void clear();

private:
    bool passes(const TableEntry& entry) const;
    // Array position of the last table with this id, or -1.
    int find(const QString& id) const;
    void append(TableEntry entry);
    void removeAt(int arrayPosition);
    void rebuildShown();
    // The id and player array of a one-entry object; false when it has no usable entry.
    static bool takeEntry(const boost::json::value& table, TableEntry* entry);

    std::vector<TableEntry> _tables;
    // Array positions of the shown tables, ascending.
    std::vector<int> _shown;
    Filter _filter = Filter::None;
    int _vacant = 0;
};

} // namespace views
