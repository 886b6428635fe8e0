#include "support/StandinGameServer.h"

#include "support/ServerFrames.h"

#include <QFile>
#include <QSignalBlocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <boost/json/parse.hpp>
#include <utility>

namespace standin {

namespace {
// The longest chat line a player can send.
constexpr qsizetype MAX_CHAT = 1000;

// The text under key of a JSON object; a null text when it is absent or not a text.
QString textAt(const boost::json::object* object, std::string_view key) {
    const auto* value = object ? object->if_contains(key) : nullptr;
    return value && value->is_string()
               ? QString::fromUtf8(value->get_string().data(), value->get_string().size())
               : QString();
}
} // namespace

QString ClientFrame::event() const {
    return textAt(envelope.if_object(), "EVENT");
}

QString ClientFrame::player() const {
    return textAt(envelope.if_object(), "ID");
}

std::optional<QString> ClientFrame::arg() const {
    const auto* object = envelope.if_object();
    const auto* arg = object ? object->if_contains("ARG") : nullptr;
    if (!arg) return std::nullopt;
    if (arg->is_string()) return QString::fromUtf8(arg->get_string().data(), arg->get_string().size());
    return QString::fromStdString(boost::json::serialize(*arg));
}

std::optional<Script> parseScript(QByteArrayView jsonLines, QString* error) {
    Script script;
    int number = 0;
    for (const QByteArrayView line : jsonLines.toByteArray().split('\n')) {
        ++number;
        const QByteArrayView step = line.trimmed();
        if (step.isEmpty() || step.startsWith('#')) continue;
        boost::json::error_code ec;
        boost::json::value value = boost::json::parse(std::string_view(step.data(), step.size()), ec);
        if (ec || !value.is_object()) {
            if (error) *error = QStringLiteral("line %1 is not a JSON object").arg(number);
            return std::nullopt;
        }
        script.append(std::move(value.get_object()));
    }
    return script;
}

std::optional<Script> loadScript(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    return parseScript(file.readAll(), error);
}

Script fixtureScript(const QString& name) {
    QString error;
    const auto script = loadScript(QStringLiteral(TRELVAN_FIXTURES "/") + name, &error);
    if (!script) qWarning("fixture %s: %s", qPrintable(name), qPrintable(error));
    return script.value_or(Script());
}

// One accepted connection: reads the client's frames and plays its script.
class GameSession : public QObject {
public:
    GameSession(StandinGameServer* server, QTcpSocket* socket, int listener, int connection, Script script)
        : QObject(server), _server(server), _socket(socket), _listener(listener), _connection(connection),
          _script(std::move(script)) {
        // The labels and the standing rules ({"on": event, "goto": label}) of the whole script.
        QHash<QString, qsizetype> labels;
        for (qsizetype i = 0; i < _script.size(); ++i)
            if (const QString label = textAt(&_script.at(i), "label"); !label.isNull())
                labels.insert(label, i);
        for (const boost::json::object& step : std::as_const(_script)) {
            const QString event = textAt(&step, "on");
            const QString label = textAt(&step, "goto");
            if (!event.isNull() && labels.contains(label)) _jumps.insert(event, labels.value(label));
        }
        socket->setParent(this);
        connect(socket, &QIODevice::readyRead, this, &GameSession::read);
        connect(socket, &QAbstractSocket::disconnected, this, [this] {
            emit _server->clientDisconnected(_listener);
            deleteLater();
        });
    }

    ~GameSession() override {
        // Closing from here must not report back to a server that may be going away too.
        const QSignalBlocker blocker(_socket);
        _socket->abort();
    }

    bool isOpen() const { return _socket->state() == QAbstractSocket::ConnectedState; }
    void write(const QByteArray& bytes) {
        _socket->write(bytes);
        _socket->flush();
    }
    void close() { _socket->disconnectFromHost(); }

    void run() {
        runSteps();
        // A player at a table is taken up again at the step the script stands at now.
        if (auto seat = _server->_seats.find(_player); seat != _server->_seats.end() && seat->holder == this)
            seat->step = _step;
    }

private:
    void runSteps() {
        while (_step < _script.size() && isOpen()) {
            const boost::json::object& step = _script.at(_step);
            if (const auto* event = step.if_contains("expect")) {
                if (!takeExpected(event->is_string() ? QString::fromUtf8(event->get_string().c_str())
                                                     : QString()))
                    return; // read() runs the script on when the next frame comes
                ++_step;
                continue;
            }
            ++_step;
            if (step.contains("label") || step.contains("on")) continue;
            if (step.contains("close")) {
                close();
                return;
            }
            if (const auto* wait = step.if_contains("wait")) {
                // A jump while waiting drops the rest of the wait.
                QTimer::singleShot(wait->to_number<int>(), this, [this, jumps = _jumpCount] {
                    if (jumps == _jumpCount) run();
                });
                return;
            }
            if (play(step)) return;
        }
    }

    // Writes the bytes a step makes; true when the rest of a split write is still to come.
    bool play(const boost::json::object& step) {
        QByteArray bytes;
        if (const auto* message = step.if_contains("send")) {
            bytes = messageFrame(*message);
            seatBy(*message);
        } else if (const auto* messages = step.if_contains("frames"); messages && messages->is_array()) {
            for (const auto& message : messages->get_array()) {
                bytes += messageFrame(message);
                seatBy(message);
            }
        } else if (const auto* hex = step.if_contains("raw"); hex && hex->is_string()) {
            bytes = QByteArray::fromHex(QByteArray(hex->get_string().c_str()));
        } else if (const auto* text = step.if_contains("deflate"); text && text->is_string()) {
            bytes = frameOf(deflate(QByteArray(text->get_string().c_str())));
        } else if (const auto* hex = step.if_contains("deflateHex"); hex && hex->is_string()) {
            bytes = frameOf(deflate(QByteArray::fromHex(QByteArray(hex->get_string().c_str()))));
        } else {
            qWarning("stand-in: unknown script step %s", boost::json::serialize(step).c_str());
            return false;
        }
        const auto* split = step.if_contains("split");
        const qsizetype at = split && split->is_int64() ? split->get_int64() : 0;
        if (at <= 0 || at >= bytes.size()) {
            write(bytes);
            return false;
        }
        write(bytes.first(at));
        const auto* delay = step.if_contains("delay");
        const int ms = delay && delay->is_int64() ? static_cast<int>(delay->get_int64()) : 20;
        _splitting = true;
        QTimer::singleShot(ms, this, [this, rest = bytes.sliced(at)] {
            _splitting = false;
            if (!isOpen()) return;
            // The frame is finished first, also after a jump, which then runs from here; answers
            // held meanwhile follow it.
            write(rest + std::exchange(_held, {}));
            run();
        });
        return true;
    }

    // A table state seats the signed-in player at the table (this connection plays it on); a lobby
    // takes them away from it.
    void seatBy(const boost::json::value& message) {
        const auto* object = message.if_object();
        if (_player.isEmpty() || !object) return;
        if (object->contains("lobby")) {
            _server->_seats.remove(_player);
        } else if (object->contains("users")) {
            Seat& seat = _server->_seats[_player];
            if (seat.holder != this) seat.script = _script;
            seat.table = message;
            seat.holder = this;
        }
    }

    // A player who signs in while sitting at a table gets the table's last state again, and the
    // script goes on from the step it had reached, every frame so far counting as matched. A
    // "LOGIN" comes first on a connection, so no split frame is cut by the state.
    void takeSeat() {
        const auto seat = _server->_seats.find(_player);
        if (seat == _server->_seats.end() || !std::ranges::equal(seat->script, _script) || _splitting) return;
        seat->holder = this;
        ++_jumpCount;
        _step = seat->step;
        _unmatched = _events.size();
        write(messageFrame(seat->table));
    }

    // The name the game server shows for a player: the first name of the sign-in record that "LOGIN"
    // carries as JSON text; empty without one.
    static QString firstName(const ClientFrame& login) {
        const std::optional<QString> record = login.arg();
        if (!record) return {};
        boost::json::error_code ec;
        const QByteArray text = record->toUtf8();
        const boost::json::value value =
            boost::json::parse(std::string_view(text.constData(), text.size()), ec);
        return ec ? QString() : textAt(value.if_object(), "FIRST");
    }

    // As the game server does, a line a signed-in player writes goes back to the table with the
    // writer's id, name and seat (0, their own, at a table; -1 in the lobby), beside the script.
    // Lines longer than a player can write are not answered.
    void answerChat(const ClientFrame& chat) {
        const std::optional<QString> line = chat.arg();
        if (_player.isEmpty() || !line || line->isEmpty() || line->size() > MAX_CHAT) return;
        const int pos = _server->_seats.contains(_player) ? 0 : -1;
        const boost::json::object message{{"chat",
                                           {{"str", line->toStdString()},
                                            {"type", "server"},
                                            {"pos", pos},
                                            {"name", _name.toStdString()},
                                            {"id", _player.toStdString()}}}};
        // Never in the middle of a split frame: after its rest.
        if (_splitting)
            _held += messageFrame(message);
        else
            write(messageFrame(message));
    }

    bool takeExpected(const QString& event) {
        while (_unmatched < _events.size()) {
            if (_events.at(_unmatched++) == event) return true;
        }
        return false;
    }

    void read() {
        _inbox += _socket->readAll();
        bool received = false;
        while (_inbox.size() >= 2) {
            const auto size = qFromBigEndian<quint16>(_inbox.constData());
            if (_inbox.size() < 2 + size) break;
            ClientFrame frame;
            frame.listener = _listener;
            frame.connection = _connection;
            frame.text = _inbox.mid(2, size);
            _inbox.remove(0, 2 + size);
            boost::json::error_code ec;
            frame.envelope =
                boost::json::parse(std::string_view(frame.text.constData(), frame.text.size()), ec);
            if (ec) frame.envelope = nullptr;
            _events.append(frame.event());
            _server->record(frame);
            received = true;
            if (const auto jump = _jumps.constFind(frame.event()); jump != _jumps.cend()) {
                // The script goes on from the label, with every frame so far counted as matched.
                ++_jumpCount;
                _step = *jump;
                _unmatched = _events.size();
            }
            if (frame.event() == u"LOGIN") {
                _player = frame.player();
                _name = firstName(frame);
                takeSeat();
            } else if (frame.event() == u"CHAT") {
                answerChat(frame);
            }
        }
        if (received && !_splitting) run();
    }

    StandinGameServer* _server;
    QTcpSocket* _socket;
    int _listener;
    int _connection;
    Script _script;
    qsizetype _step = 0;
    QByteArray _inbox;
    QStringList _events;
    qsizetype _unmatched = 0;
    // Client event to the step that a standing rule jumps to, and the jumps made so far.
    QHash<QString, qsizetype> _jumps;
    int _jumpCount = 0;
    // Half of a split frame is written and the rest is due, with the answers held until then.
    bool _splitting = false;
    QByteArray _held;
    // The id and name of the player signed in on this connection; empty before "LOGIN".
    QString _player;
    QString _name;
};

} // namespace standin

using standin::ClientFrame;
using standin::GameSession;

StandinGameServer::StandinGameServer(QObject* parent) : QObject(parent) {}

StandinGameServer::~StandinGameServer() = default;

bool StandinGameServer::listen(int count, quint16 port) {
    for (int i = 0; i < count; ++i) {
        auto* server = new QTcpServer(this);
        const quint16 wanted = port == 0 ? 0 : static_cast<quint16>(port + i);
        if (!server->listen(QHostAddress::LocalHost, wanted)) {
            qWarning("stand-in: cannot listen on port %u: %s", wanted, qPrintable(server->errorString()));
            delete server;
            return false;
        }
        const int listener = static_cast<int>(_listeners.size());
        connect(server, &QTcpServer::newConnection, this, [this, listener] { accept(listener); });
        _listeners.append(server);
        _ports.append(server->serverPort());
    }
    return true;
}

QList<quint16> StandinGameServer::ports() const {
    return _ports;
}

bool StandinGameServer::setRefusing(int listener, bool refusing) {
    QTcpServer* server = _listeners.at(listener);
    if (refusing) {
        server->close();
        return true;
    }
    return server->isListening() || server->listen(QHostAddress::LocalHost, _ports.at(listener));
}

QStringList StandinGameServer::serverList() const {
    QStringList entries;
    for (const quint16 port : ports())
        entries.append(QStringLiteral("127.0.0.1:%1").arg(port));
    return entries;
}

void StandinGameServer::setScript(const standin::Script& script) {
    _script = script;
}

void StandinGameServer::setScript(int listener, const standin::Script& script) {
    _listenerScripts.insert(listener, script);
}

void StandinGameServer::reset() {
    for (const QPointer<GameSession>& session : std::as_const(_sessions)) {
        if (session) delete session.data();
    }
    _sessions.clear();
    _script.clear();
    _listenerScripts.clear();
    _frames.clear();
    _accepted.clear();
    _seats.clear();
    for (int listener = 0; listener < _listeners.size(); ++listener)
        setRefusing(listener, false);
}

void StandinGameServer::send(const boost::json::value& message) {
    const QByteArray frame = standin::messageFrame(message);
    for (const QPointer<GameSession>& session : std::as_const(_sessions)) {
        if (session && session->isOpen()) session->write(frame);
    }
}

QStringList StandinGameServer::events() const {
    QStringList events;
    for (const ClientFrame& frame : _frames)
        events.append(frame.event());
    return events;
}

int StandinGameServer::openConnections() const {
    int open = 0;
    for (const QPointer<GameSession>& session : _sessions)
        open += session && session->isOpen() ? 1 : 0;
    return open;
}

void StandinGameServer::accept(int listener) {
    QTcpServer* server = _listeners.at(listener);
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        const int connection = static_cast<int>(_accepted.size());
        _accepted.append(listener);
        auto* session =
            new GameSession(this, socket, listener, connection, _listenerScripts.value(listener, _script));
        _sessions.append(session);
        emit clientConnected(listener);
        session->run();
    }
}

void StandinGameServer::record(const ClientFrame& frame) {
    _frames.append(frame);
    emit frameReceived(frame);
}
