#pragma once

#include "protocol/FrameReader.h"
#include "toolkit/TcpConnector.h"

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <functional>

namespace views {

// The table view's connection to the game server: one TCP socket, the one-second timer that drives
// connection attempts, the keep-alive and the countdown of the player's move, and the wire format
// of both directions. The table view owns one while it is on the stack and drives it: start() on
// activation, disconnect() on deactivation, fetch() for every command; it applies each message
// that its message handler is given.
//
// The server list is Util::SERVERS(). While no entry has delivered data, attempts go round the list
// (ports 80, 443, 8080 of the game host); the first entry that delivers data is kept for every
// later reconnection of this object. Attempts fall on ticks 1, 11, 21 … of the timer, which every
// error, close or bad frame restarts, so a failed attempt is followed by the next one a second later.
// Each attempt is one connection request (toolkit::TcpConnector), never a retry within the tick.
class MainConnection : public QObject {
    Q_OBJECT
public:
    // While not connected, an attempt on every tick whose count leaves 1 when divided by this.
    static constexpr int RECONNECT = 10;
    // While connected, "ALIVE" on every tick whose count is a multiple of this (ticks restart
    // with every server frame, so this is 90 s of server silence).
    static constexpr int REFRESH = 90;

    // Applies one decoded server message. Called directly, not through a signal, so that an
    // exception it throws can be caught here: a message that cannot be applied is given up, and
    // the frames behind it, which have already left the socket, are still read.
    using MessageHandler = std::function<void(const boost::json::value&)>;

    explicit MainConnection(QObject* parent = nullptr);
    ~MainConnection() override;

    // The receiver of every server message, in the order of arrival.
    void setMessageHandler(MessageHandler handler) { _handler = std::move(handler); }

    // Takes the sign-in record, which the view has checked, and starts the timer, whose first tick
    // connects. The record loses its "zoom" entry (the sign-in view's avatar request), gains
    // "MOBILE" = the platform version string, and goes as JSON text with "LOGIN" on every connect;
    // its "ID" and "AUTH" go into every command.
    void start(boost::json::object record, const QString& platform);

    // Sends one command; an arg that is null (QString()) sends none. Dropped without a trace while
    // the socket is not connected, before a record was taken, or when the command's text is longer
    // than a frame can carry: a command is never kept to be sent later.
    void fetch(const QString& event, const QString& arg = QString());

    // Closes the connection (whatever state the socket is in, without emitting its close), clears
    // the reader and stops the timer; with reconnect, restarts it so that its tick 1 tries again.
    // Hides QObject::disconnect inside this class on purpose: this is the connection's own close.
    void disconnect(bool reconnect = false);

    // Stops the timer, sets its tick count to 0 and starts it: every server frame does this, so the
    // keep-alive and the countdown run from the last frame.
    void restartTimer();

    // Seconds left for the player's pending move, -1 for none. Set by the view from each table
    // state; counted down here on every tick while connected.
    int act() const { return _act; }
    void setAct(int seconds) { _act = seconds; }

    bool isConnected() const { return _socket.state() == QAbstractSocket::ConnectedState; }
    const boost::json::value& info() const { return _info; }
    int ticks() const { return _ticks; }
    // The one-second timer (its state, and its interval for tests that tick by hand).
    QTimer& timer() { return _timer; }
    // What makes the connection attempts (tests count them).
    const toolkit::TcpConnector& connector() const { return _connector; }
    int serverIndex() const { return _serverIndex; }
    int goodServerIndex() const { return _goodServerIndex; }
    // Body length of the server frame being read; 0 while its length is awaited.
    int awaitedLength() const { return _reader.awaitedLength(); }

    // The handlers of the timer and the socket; public so that tests can tick by hand.
    void handleTimer();
    void handleTcpConnect();
    void handleTcpError();
    void handleTcpData();

Q_SIGNALS:
    // A server message has been through the handler (applied, or given up when it threw).
    void messageHandled();
    // The socket connected and "LOGIN" went out.
    void connected();
    // The connection was closed or lost (and is being made again unless the view stopped it).
    void disconnected();
    // Every tick of the timer, after its work, with the tick count since the last restart.
    void ticked(int count);
    // The countdown of the player's move stepped: the label for the bids button ("" once it ran
    // out), and, on the even seconds from 10 down, the moment to play the beep.
    void countdownChanged(const QString& label);
    void countdownBeep();

private:
    void connectToServer();
    void countDown();

    QTcpSocket _socket;
    // Makes each connection attempt: one request per attempt, as the ticks count them.
    toolkit::TcpConnector _connector;
    // Holds the frame being read: its awaited body length (_nbytes) and the bytes so far (_bytes).
    protocol::FrameReader _reader;
    int _serverIndex = -1;
    int _goodServerIndex = -1;
    boost::json::value _info;
    MessageHandler _handler;
    QTimer _timer;
    int _ticks = 0;
    int _act = -1;
};

} // namespace views
