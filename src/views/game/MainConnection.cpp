#include "views/game/MainConnection.h"

#include "app/TrelEvent.h"
#include "app/Util.h"
#include "protocol/Command.h"

#include <QPointer>
#include <QSignalBlocker>
#include <boost/json/serialize.hpp>
#include <optional>

namespace views {

// Util::XML_SOCKET names a socket policy location, which only a browser plug-in's sockets ask
// for; a Qt socket needs no policy, so nothing registers it here.
MainConnection::MainConnection(QObject* parent) : QObject(parent) {
    connect(&_socket, &QAbstractSocket::errorOccurred, this, &MainConnection::handleTcpError);
    connect(&_connector, &toolkit::TcpConnector::connected, this, &MainConnection::handleTcpConnect);
    connect(&_connector, &toolkit::TcpConnector::failed, this, &MainConnection::handleTcpError);
    connect(&_socket, &QIODevice::readyRead, this, &MainConnection::handleTcpData);
    connect(&_socket, &QAbstractSocket::disconnected, this, &MainConnection::handleTcpError);
    _timer.setInterval(1000);
    connect(&_timer, &QTimer::timeout, this, &MainConnection::handleTimer);
}

MainConnection::~MainConnection() {
    // The socket's own destructor aborts a live connection, which would call back into this
    // half-destroyed object.
    const QSignalBlocker blocker(&_socket);
    _socket.abort();
}

void MainConnection::start(boost::json::object record, const QString& platform) {
    record.erase("zoom");
    record["MOBILE"] = platform.toStdString();
    _info = std::move(record);
    _timer.start();
}

void MainConnection::fetch(const QString& event, const QString& arg) {
    if (!isConnected() || !_info.is_object()) return;
    const boost::json::object& info = _info.get_object();
    const boost::json::value* id = info.if_contains("ID");
    const boost::json::value* auth = info.if_contains("AUTH");
    const std::string eventText = event.toStdString();
    std::optional<std::string> argText;
    if (!arg.isNull()) argText = arg.toStdString();
    const std::string envelope =
        protocol::commandEnvelope(id ? *id : nullptr, auth ? *auth : nullptr, eventText,
                                  argText ? std::optional<std::string_view>(*argText) : std::nullopt);
    const std::optional<std::string> frame = protocol::clientFrame(envelope);
    if (!frame) return;
    _socket.write(frame->data(), static_cast<qint64>(frame->size()));
    _socket.flush();
}

void MainConnection::disconnect(bool reconnect) {
    emit disconnected();
    // abort() rather than close(): close() keeps a socket with unsent bytes half-open and reports
    // its end later, after this view may have stopped. An attempt still connecting is ended too,
    // so that it cannot connect and sign in after the view has gone.
    _connector.abort();
    if (_socket.state() != QAbstractSocket::UnconnectedState) {
        const QSignalBlocker blocker(&_socket);
        _socket.abort();
    }
    _reader.clear();
    _timer.stop();
    _ticks = 0;
    if (reconnect) _timer.start();
}

void MainConnection::restartTimer() {
    _timer.stop();
    _ticks = 0;
    _timer.start();
}

void MainConnection::handleTimer() {
    const int count = ++_ticks;
    if (isConnected() && count % REFRESH == 0)
        fetch(TrelEvent::ALIVE);
    else if (!isConnected() && count % RECONNECT == 1)
        connectToServer();
    countDown();
    emit ticked(count);
}

void MainConnection::connectToServer() {
    const QStringList& servers = Util::SERVERS();
    if (servers.isEmpty()) return;
    int index = _goodServerIndex;
    if (index < 0) index = ++_serverIndex % static_cast<int>(servers.size());
    const QStringList parts = servers.at(index).split(':');
    // A newer attempt replaces one that has not answered yet: only its events arrive.
    if (_socket.state() != QAbstractSocket::UnconnectedState) {
        const QSignalBlocker blocker(&_socket);
        _socket.abort();
    }
    _connector.connectToHost(&_socket, parts.value(0), parts.value(1).toUShort());
}

void MainConnection::countDown() {
    if (!isConnected() || _act <= 0) return;
    --_act;
    if (_act < 1) {
        emit countdownChanged(QString());
        return;
    }
    emit countdownChanged(QString::number(_act));
    if (_act < 11 && _act % 2 == 0) emit countdownBeep();
}

void MainConnection::handleTcpConnect() {
    fetch(TrelEvent::LOGIN, QString::fromStdString(boost::json::serialize(_info)));
    // Writing can fail at once and close the connection again.
    if (isConnected()) emit connected();
}

void MainConnection::handleTcpError() {
    disconnect(true);
}

void MainConnection::handleTcpData() {
    const QStringList& servers = Util::SERVERS();
    if (_goodServerIndex < 0 && !servers.isEmpty())
        _goodServerIndex = _serverIndex % static_cast<int>(servers.size());

    const QByteArray bytes = _socket.readAll();
    _reader.append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    const QPointer<MainConnection> self(this);
    boost::json::value message;
    while (isConnected()) {
        switch (_reader.next(message)) {
        case protocol::FrameReader::Result::NeedMore:
            return;
        case protocol::FrameReader::Result::BadFrame:
            disconnect(true);
            return;
        case protocol::FrameReader::Result::Message:
            restartTimer();
            // A message the view fails to apply must not hold up the frames behind it, which
            // have already left the socket and would otherwise wait for the next data event.
            try {
                if (_handler) _handler(message);
            } catch (...) {
            }
            // Applying a message may close the view and with it this connection.
            if (!self) return;
            emit messageHandled();
            if (!self) return;
            break;
        }
    }
}

} // namespace views
