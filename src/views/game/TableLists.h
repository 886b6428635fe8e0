#pragma once

#include "renderers/ItemRoles.h"

#include <QAbstractListModel>
#include <QColor>
#include <QString>
#include <boost/json/array.hpp>
#include <deque>

namespace views {

// The bids list's entries: the choices of the player's pending move and the extra commands, each
// an object {"event", "label", "arg"} ("arg" absent for an extra command). The list is replaced
// only when the new entries differ from the shown ones by a deep comparison, so a repeated table
// state keeps the list, its selection and its open state.
class BidsModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit BidsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const boost::json::array& items() const { return _items; }
    int length() const { return int(_items.size()); }
    // Takes the entries when they differ from the current ones; answers whether it did.
    bool replaceIfChanged(boost::json::array items);
    void clear();

private:
    boost::json::array _items;
};

// One line of the chat list: the sender's id (null when the server gave none as a text), the
// text shown, "<name> text" or the text alone, and the colour the line got when it arrived
// (invalid for the list's own text colour).
struct ChatLine {
    QString id;
    QString label;
    QColor color;
};

// The chat lines collected since the chat panel was last closed, at most MAX_LINES of them: lines
// keep arriving while the panel stays closed, and the oldest go first. A line keeps its colour
// (Qt::ForegroundRole) whatever happens to the view later.
class ChatModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int MAX_LINES = 300;

    explicit ChatModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int length() const { return int(_lines.size()); }
    const ChatLine& at(int i) const { return _lines.at(std::size_t(i)); }
    void append(ChatLine line);
    void clear();

private:
    std::deque<ChatLine> _lines;
};

} // namespace views
