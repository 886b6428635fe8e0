// The stand-ins as a program, for running the client on a machine without the real servers.
// The game server listens on 127.0.0.1 and plays a script of server messages to every client
// that connects; point the client at it with the setting [server] servers=127.0.0.1:<port>.
#include "support/StandinGameServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

bool startGameServer(StandinGameServer& game, quint16 port, const QString& scriptPath, QTextStream& out) {
    QString error;
    const std::optional<standin::Script> script = standin::loadScript(scriptPath, &error);
    if (!script) {
        out << "cannot read the script " << scriptPath << ": " << error << Qt::endl;
        return false;
    }
    if (!game.listen(1, port)) return false;
    game.setScript(*script);
    // Only the command names: the sign-in record carries the player's digest.
    QObject::connect(
        &game, &StandinGameServer::frameReceived, &game, [&out](const standin::ClientFrame& frame) {
            out << "game server: connection " << frame.connection << " sent " << frame.event() << Qt::endl;
        });
    out << "game server: " << game.serverList().join(',')
        << " (setting [server] servers=" << game.serverList().join(',') << ")" << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("trelvan-standin");

    QCommandLineParser parser;
    parser.setApplicationDescription("Stand-in game server for running the Trelvan client locally.");
    parser.addHelpOption();
    const QCommandLineOption gamePort(
        "game-port", "Port of the game server on 127.0.0.1 (default: any free port).", "port", "0");
    const QCommandLineOption gameScript("game-script",
                                        "Script of server messages played to every client (JSON lines).",
                                        "file", TRELVAN_FIXTURES "/wire/lobby.jsonl");
    parser.addOptions({gamePort, gameScript});
    parser.process(app);

    QTextStream out(stdout);
    StandinGameServer game;
    if (!startGameServer(game, parser.value(gamePort).toUShort(), parser.value(gameScript), out)) return 1;
    return app.exec();
}
