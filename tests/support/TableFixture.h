#pragma once

// A table view signed in to the stand-in game server over a real socket: the navigator with a root
// view and the table view on top, the server that records every command, and helpers that play
// server messages and wait until the view has applied them.

#include "app/Config.h"
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "app/Util.h"
#include "support/StandinGameServer.h"
#include "table/Card.h"
#include "toolkit/Js.h"
#include "toolkit/KeyRouter.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "toolkit/Vibration.h"
#include "views/game/Main.h"
#include "views/game/MainConnection.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <boost/json/parse.hpp>
#include <chrono>
#include <memory>

namespace tablefixture {

inline boost::json::object record() {
    return {{"ID", "VK123"},  {"AUTH", "0123456789abcdef0123456789abcdef"},
            {"FIRST", "Аня"}, {"LAST", "B"},
            {"FEMALE", true}, {"CITY", ""},
            {"AVATAR", ""},   {"zoom", {{"url", "x"}}}};
}

// Points the client's server list at the stand-in. Call once per test program, before anything
// reads Util::SERVERS (which keeps the list for the run).
inline bool useStandin(StandinGameServer& server, QTemporaryDir& dir) {
    if (!server.listen(1)) return false;
    const QString settings = dir.filePath("table.ini");
    QFile file(settings);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("[server]\nhost=game.test.invalid\nservers=\"" + server.serverList().join(',').toUtf8() +
               "\"\n[website]\nhost=127.0.0.1:9\n");
    file.close();
    qputenv("TRELVAN_CONFIG", settings.toLocal8Bit());
    Config::reload();
    return Util::SERVERS() == server.serverList();
}

// A vibration that counts its calls; the rows of a list model; the texts of a JSON array of
// texts; whether a widget is not hidden.
class CountingVibration : public toolkit::Vibration {
public:
    static inline int count = 0;
    bool isSupported() const override { return true; }
    void vibrate(int) override { ++count; }
};

inline QStringList labels(const QAbstractItemModel* model) {
    QStringList out;
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->index(i, 0).data().toString();
    return out;
}

inline QStringList strings(const boost::json::value& v) {
    QStringList out;
    for (const boost::json::value& e : v.as_array())
        out << js::string(e);
    return out;
}

inline bool shown(const QWidget* w) {
    return !w->isHidden();
}

// The set-up of a test program of the table view: test paths, the texts in English, the stand-in
// as the game server and a counting vibration.
inline bool setUpProgram(StandinGameServer& server, QTemporaryDir& dir) {
    QStandardPaths::setTestModeEnabled(true);
    registerTexts();
    toolkit::TextBundle::instance().setLocaleChain(localeChainFor("en_US"));
    if (!useStandin(server, dir)) return false;
    toolkit::Vibration::setInstance(std::make_unique<CountingVibration>());
    return true;
}

// The run-wide state a test of the table view reads, as a fresh run has it.
inline void resetRunState() {
    Trelvan::IS_TABLET = false;
    Trelvan::VIEWING_PROFILE = false;
    views::Main::INDEX = -1;
    CountingVibration::count = 0;
}

// No pending move of the player, whatever the last table state said.
inline void clearTurn() {
    Card::EVENT = QString();
    Card::ALLOWED.reset();
    Card::MYTURN = false;
}

// A root view for the table view to go back to.
class Root : public toolkit::View {};

class Table {
public:
    explicit Table(StandinGameServer& server, QSize size = QSize(360, 640)) : _server(server) {
        toolkit::Navigator::setTransitionDuration(0);
        _navigator = std::make_unique<toolkit::Navigator>();
        _navigator->resize(size);
        _navigator->show();
        _navigator->pushView<Root>(nullptr, toolkit::Transition::None);
        // The device keys, as the application routes them.
        _router = std::make_unique<toolkit::KeyRouter>(_navigator.get());
        qApp->installEventFilter(_router.get());
    }
    ~Table() {
        qApp->removeEventFilter(_router.get());
        _navigator.reset();
    }

    // Pushes the table view with a record; with connect, ticks once so that it connects, and
    // waits for "LOGIN".
    bool open(const boost::json::value& data = record(), bool connect = true) {
        _navigator->pushView(
            [] {
                auto* main = new views::Main;
                // Ticks come by hand only (handleTimer), so that no test races the clock.
                main->connection()->timer().setInterval(std::chrono::hours(1));
                return main;
            },
            data, toolkit::Transition::None);
        main = qobject_cast<views::Main*>(_navigator->activeView());
        if (!main) return false;
        _messages = std::make_unique<QSignalSpy>(main->connection(), &views::MainConnection::messageHandled);
        if (!connect) return true;
        main->connection()->handleTimer();
        return QTest::qWaitFor([this] { return _server.events().contains("LOGIN"); }, 5000);
    }

    // Sends one server message and waits until the view has applied it.
    bool deliver(std::string_view json) {
        const qsizetype before = _messages->count();
        _server.send(boost::json::parse(json));
        return QTest::qWaitFor([&] { return _messages->count() > before; }, 5000);
    }

    // The commands the view sent after "LOGIN", as "EVENT arg" ("EVENT" alone without an argument);
    // the connection's own keep-alives left out.
    QStringList commands() const {
        QStringList out;
        for (const standin::ClientFrame& f : _server.frames()) {
            if (f.event() == "LOGIN" || f.event() == "ALIVE") continue;
            const std::optional<QString> arg = f.arg();
            out << (arg ? f.event() + ' ' + *arg : f.event());
        }
        return out;
    }

    // Waits until every command the view has sent by now has reached the server: a keep-alive sent
    // after them through the same connection has arrived.
    bool commandsArrived() {
        const auto alives = [this] { return _server.events().count(QStringLiteral("ALIVE")); };
        const qsizetype before = alives();
        main->connection()->fetch(QStringLiteral("ALIVE"));
        return QTest::qWaitFor([&] { return alives() > before; }, 5000);
    }

    toolkit::Navigator* navigator() const { return _navigator.get(); }
    views::Main* main = nullptr;

private:
    StandinGameServer& _server;
    std::unique_ptr<toolkit::Navigator> _navigator;
    std::unique_ptr<toolkit::KeyRouter> _router;
    std::unique_ptr<QSignalSpy> _messages;
};

} // namespace tablefixture
