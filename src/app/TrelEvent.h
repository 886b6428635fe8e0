#pragma once

#include <QEvent>
#include <QString>

class QObject;

// The command event: a player's choice (a dropped card, a bids-list entry, a lobby table) on its
// way to the table view, which sends it to the game server. Its type is always "action".
// dispatch() delivers it to the source and, when it bubbles, to the source's parents in turn
// (through a graphics item's parents and its scene's view into the widget tree) until one accepts it.
class TrelEvent : public QEvent {
public:
    static const QEvent::Type Type;

    static inline const QString ACTION = QStringLiteral("action");

    static inline const QString LOGIN = QStringLiteral("LOGIN");
    static inline const QString CHAT = QStringLiteral("CHAT");
    static inline const QString JOIN = QStringLiteral("JOIN");
    static inline const QString LEAVE = QStringLiteral("LEAVE");
    static inline const QString ALIVE = QStringLiteral("ALIVE");
    static inline const QString BID = QStringLiteral("BID");
    static inline const QString TAKE = QStringLiteral("TAKE");
    static inline const QString DISCARD = QStringLiteral("DISCARD");
    static inline const QString DECLARE = QStringLiteral("DECLARE");
    static inline const QString DEFEND = QStringLiteral("DEFEND");
    static inline const QString OPEN = QStringLiteral("OPEN");
    static inline const QString TRUST = QStringLiteral("TRUST");
    static inline const QString PLAY = QStringLiteral("PLAY");
    static inline const QString MISERE = QStringLiteral("MISERE");
    static inline const QString MISERE2 = QStringLiteral("MISERE2");
    static inline const QString BACK = QStringLiteral("BACK");
    static inline const QString REVEAL = QStringLiteral("REVEAL");
    static inline const QString MISS2 = QStringLiteral("MISS2");
    static inline const QString MISS1 = QStringLiteral("MISS1");
    static inline const QString EXACT = QStringLiteral("EXACT");
    static inline const QString OVER1 = QStringLiteral("OVER1");
    static inline const QString OVER2 = QStringLiteral("OVER2");
    static inline const QString ONEMORE = QStringLiteral("ONEMORE");
    static inline const QString VIDEO = QStringLiteral("VIDEO");

    // arg is null (QString()) when the command has no argument.
    TrelEvent(const QString& type, const QString& event, const QString& arg = QString(), bool bubbles = false,
              bool cancelable = false);

    // The event's own type text, "action"; type() stays QEvent's, TrelEvent::Type.
    QString typeName() const { return _type; }
    QString event() const { return _event; }
    QString arg() const { return _arg; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }

    TrelEvent* clone() const override;
    QString toString() const;

    // Delivers the event to source and, if it bubbles, up its parents until one accepts it.
    // Returns whether a receiver accepted it.
    static bool dispatch(QObject* source, TrelEvent& event);

private:
    QString _type;
    QString _event;
    QString _arg;
    bool _bubbles;
    bool _cancelable;
};
