#pragma once

#include "renderers/ItemRoles.h"

#include <QAbstractListModel>
#include <QString>
#include <boost/json/array.hpp>
#include <vector>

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

// One line of the chat list: the sender's id (null when the server gave none as a text) and the
// text shown, "<name> text" or the text alone.
struct ChatLine {
    QString id;
    QString label;
};

// The chat lines collected since the chat panel was last closed.
class ChatModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ChatModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int length() const { return int(_lines.size()); }
    const ChatLine& at(int i) const { return _lines.at(std::size_t(i)); }
    void append(ChatLine line);
    void clear();

private:
    std::vector<ChatLine> _lines;
};

} // namespace views
