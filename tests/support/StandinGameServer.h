#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <optional>

class QTcpServer;

namespace standin {

class GameSession;

// One client frame as the stand-in received it.
struct ClientFrame {
    int listener = -1;           // index of the port it came in on (see StandinGameServer::listen)
    int connection = -1;         // serial number of its connection, from 0 in order of acceptance
    QByteArray text;             // the frame's text
    boost::json::value envelope; // the text parsed; null when it is not JSON

    QString event() const;
    // "ID" of the envelope: the player who sent it; empty when absent.
    QString player() const;
    // "ARG" of the envelope; nothing when the key is absent.
    std::optional<QString> arg() const;
};

// A script: the steps played to one connection, in order. See tests/fixtures/README.md.
using Script = QList<boost::json::object>;

// Where a signed-in player sits: the script that seated them, the step it has reached, the last
// table state sent to them and the connection that plays it on.
struct Seat {
    Script script;
    qsizetype step = 0;
    boost::json::value table;
    QPointer<GameSession> holder;
};

// Reads a script from JSON lines (one step per line; blank lines and lines starting with "#" are
// skipped). On a line that is not a JSON object, returns nothing and sets *error.
std::optional<Script> parseScript(QByteArrayView jsonLines, QString* error = nullptr);
std::optional<Script> loadScript(const QString& path, QString* error = nullptr);
// A script from the fixtures folder (tests/fixtures/<name>); an empty script, with a warning,
// when it cannot be read.
Script fixtureScript(const QString& name);

} // namespace standin

// The stand-in game server: listens on one or more ports of 127.0.0.1, decodes and records every
// client frame, and plays a script of server frames to every connection it accepts: whole frames,
// frames split at a chosen byte, several frames in one write, raw bytes (a bad length, a cut frame),
// a body that is not zlib or does not hold JSON, and closing the connection.
//
// Like the game server, it keeps a signed-in player's table across connections: a player sits at a
// table from the first table state ("users") that a script sends them until it sends them a lobby
// ("lobby"). A "LOGIN" from a player who sits at a table, on a connection that plays the same
// script, gets that table's last state again instead of the script's start, and the script goes
// on from the step it had reached.
//
// Beside the script it answers a chat line as the game server does: a "CHAT" from a signed-in player
// goes back to their connection as a chat message with their id, first name and seat.
class StandinGameServer : public QObject {
    Q_OBJECT
public:
    explicit StandinGameServer(QObject* parent = nullptr);
    ~StandinGameServer() override;

    // Listens on `count` ports of 127.0.0.1: any free ones when port is 0, else port, port + 1, …
    // Their indices (0 to count - 1) are the "listener" of records and scripts.
    bool listen(int count = 1, quint16 port = 0);
    QList<quint16> ports() const;
    // Stops listening on a listener's port, so that connections to it are refused, or listens on
    // it again; false when the port cannot be taken again.
    bool setRefusing(int listener, bool refusing);
    // The server list for the client's settings: "127.0.0.1:port" per listener, in order.
    QStringList serverList() const;

    // The script played to each new connection; a listener's own script comes first.
    void setScript(const standin::Script& script);
    void setScript(int listener, const standin::Script& script);
    // Closes every connection, forgets the scripts, records and seats, and listens on every port
    // again.
    void reset();

    // Sends a message frame at once to every open connection, beside any script.
    void send(const boost::json::value& message);

    const QList<standin::ClientFrame>& frames() const { return _frames; }
    // The "EVENT" of every recorded frame, in order.
    QStringList events() const;
    // The listener of every accepted connection, in order of acceptance.
    const QList<int>& acceptedListeners() const { return _accepted; }
    int openConnections() const;

Q_SIGNALS:
    void clientConnected(int listener);
    void clientDisconnected(int listener);
    void frameReceived(const standin::ClientFrame& frame);

private:
    friend class standin::GameSession;
    void accept(int listener);
    void record(const standin::ClientFrame& frame);

    QList<QTcpServer*> _listeners;
    QList<quint16> _ports;
    QList<QPointer<standin::GameSession>> _sessions;
    standin::Script _script;
    QHash<int, standin::Script> _listenerScripts;
    QList<standin::ClientFrame> _frames;
    QList<int> _accepted;
    // By player id.
    QHash<QString, standin::Seat> _seats;
};
