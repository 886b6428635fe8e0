// The stand-ins as a program, for running the client on a machine without the real servers.
// The game server listens on 127.0.0.1 and plays a script of server messages to every client
// that connects; point the client at it with the setting [server] servers=127.0.0.1:<port>.
// The website listens on 127.0.0.1 too: it signs in the accounts of
// tests/fixtures/website/accounts.json and answers the user-info document. So do the identity
// providers of the social sign-ins (VKontakte, Facebook, Odnoklassniki, Google, Mail.Ru), each on a
// port of its own: their authorisation pages sign in the players of
// tests/fixtures/providers/players.json, by default on a page with an "Allow" link
// (--provider-mode).
//
// The ports are the same from run to run unless they are taken (then any free ones): a social
// sign-in's record keeps its picture's address on the stand-in, which must still answer after a
// restart.
//
// With --settings the program writes a settings file for the client that points it at all of
// them (the server list, the website's host, plain HTTP for the sign-in document, each
// provider's application id, placeholder secrets and addresses) on top of the keys of
// --base-settings; the file appears once every stand-in listens.
#include "support/StandinGameServer.h"
#include "support/StandinPorts.h"
#include "support/StandinProvider.h"
#include "support/StandinWebsite.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTextStream>
#include <optional>

namespace {

using standin::PortChoice;

// The default ports: the game server's, the website's and the first identity provider's; the
// others follow it in the order VK, FB, OK, GG, MR. Below the range that the system hands out to
// outgoing connections, so that one of those rarely holds them.
constexpr quint16 GAME_PORT = 27310;
constexpr quint16 WEBSITE_PORT = 27311;
constexpr quint16 PROVIDER_PORT = 27312;

// Says so when a default port was taken and another one is used.
void notePort(QTextStream& out, const QString& name, const PortChoice& choice, quint16 port) {
    if (choice.port != 0 && port != choice.port)
        out << name << ": port " << choice.port << " is taken, using " << port << " instead" << Qt::endl;
}

bool startGameServer(StandinGameServer& game, const PortChoice& port, const QString& scriptPath,
                     QTextStream& out) {
    QString error;
    const std::optional<standin::Script> script = standin::loadScript(scriptPath, &error);
    if (!script) {
        out << "cannot read the script " << scriptPath << ": " << error << Qt::endl;
        return false;
    }
    if (!standin::listenOn(port, [&game](quint16 at) { return game.listen(1, at); })) return false;
    notePort(out, QStringLiteral("game server"), port, game.ports().constFirst());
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

bool startWebsite(StandinWebsite& site, const PortChoice& port, QTextStream& out) {
    if (!standin::listenOn(port, [&site](quint16 at) { return site.listen(at); })) return false;
    notePort(out, QStringLiteral("website"), port, site.port());
    if (!site.loadFixtureDocuments()) out << "website: some fixture documents cannot be read" << Qt::endl;
    // Only the path: a sign-in request carries the player's password.
    QObject::connect(&site, &StandinWebsite::requestReceived, &site,
                     [&out](const standin::WebRequest& request) {
                         out << "website: " << request.method << ' ' << request.path << Qt::endl;
                     });
    out << "website: " << site.host() << " (setting [website] host=" << site.host() << ")" << Qt::endl;
    return true;
}

bool startProvider(StandinProvider& provider, const PortChoice& port, standin::AuthMode mode,
                   QTextStream& out) {
    if (!standin::listenOn(port, [&provider](quint16 at) { return provider.listen(at); })) return false;
    notePort(out, provider.code(), port, provider.server().port());
    provider.setMode(mode);
    // Only the method and the path: addresses and bodies carry tokens, codes and secrets.
    QObject::connect(&provider.server(), &StandinWebsite::requestReceived, &provider,
                     [&out, code = provider.code()](const standin::WebRequest& request) {
                         out << code << ": " << request.method << ' ' << request.path << Qt::endl;
                     });
    out << provider.code() << ": " << provider.host() << Qt::endl;
    return true;
}

// The client's settings for the stand-ins: the keys of base (when given) with the server list,
// the website and the providers replaced. Written under another name first and renamed, so that a
// reader never sees half a file; readable by its owner only, since base may hold the application's
// secrets.
bool writeSettings(const QString& path, const QString& base, const StandinGameServer& game,
                   const StandinWebsite& site, const QList<StandinProvider*>& providers) {
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        // Owner-only before the first key is written: the settings keep the permissions of the
        // file they replace, so base's secrets are never readable by others, not even briefly.
        QFile empty(partial);
        if (!empty.open(QIODevice::WriteOnly) || !empty.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
            return false;
    }
    {
        QSettings settings(partial, QSettings::IniFormat);
        if (!base.isEmpty()) {
            const QSettings from(base, QSettings::IniFormat);
            for (const QString& key : from.allKeys())
                settings.setValue(key, from.value(key));
        }
        settings.setValue(QStringLiteral("server/servers"), game.serverList().join(','));
        settings.setValue(QStringLiteral("website/host"), site.host());
        settings.setValue(QStringLiteral("website/scheme"), QStringLiteral("http"));
        // The stand-in has no certificate: the sign-in document goes over plain HTTP, on 127.0.0.1 only.
        settings.setValue(QStringLiteral("website/auth_scheme"), QStringLiteral("http"));
        for (const StandinProvider* provider : providers)
            provider->configure(settings);
        settings.sync();
        if (settings.status() != QSettings::NoError) return false;
    }
    QFile::remove(path);
    return QFile::rename(partial, path);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("trelvan-standin");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Stand-in game server and website for running the Trelvan client locally.");
    parser.addHelpOption();
    // A default port that is taken gives way to a free one; a port given here does not.
    const QCommandLineOption gamePort("game-port", "Port of the game server on 127.0.0.1 (0: any free port).",
                                      "port", QString::number(GAME_PORT));
    const QCommandLineOption gameScript("game-script",
                                        "Script of server messages played to every client (JSON lines).",
                                        "file", TRELVAN_FIXTURES "/wire/lobby.jsonl");
    const QCommandLineOption websitePort("website-port",
                                         "Port of the website on 127.0.0.1 (0: any free port).", "port",
                                         QString::number(WEBSITE_PORT));
    const QCommandLineOption providerPort(
        "provider-port",
        "Port of the first identity provider on 127.0.0.1; VKontakte, Facebook, Odnoklassniki, Google "
        "and Mail.Ru take it and the next four (0: any free ports).",
        "port", QString::number(PROVIDER_PORT));
    const QCommandLineOption settingsFile(
        "settings", "Write the client's settings for the stand-ins to this file once they listen.", "file");
    const QCommandLineOption baseSettings(
        "base-settings", "Settings file whose other keys the written settings keep.", "file");
    const QCommandLineOption providerMode(
        "provider-mode",
        "How the identity providers' authorisation pages answer: interactive (a page with an Allow "
        "link, the default), approve, deny, stay, fail or decoy.",
        "mode", "interactive");
    parser.addOptions(
        {gamePort, gameScript, websitePort, providerPort, settingsFile, baseSettings, providerMode});
    parser.process(app);

    QTextStream out(stdout);
    // A port that is not one ends the program rather than quietly becoming any free port; room is
    // left above it for the servers that take the next ports.
    const auto port = [&](const QCommandLineOption& option, int following = 0) -> std::optional<PortChoice> {
        bool ok = false;
        const quint16 number = parser.value(option).toUShort(&ok);
        if (ok && number <= 65535 - following) return PortChoice{number, parser.isSet(option)};
        out << "not a port: " << parser.value(option) << Qt::endl;
        return std::nullopt;
    };
    const std::optional<PortChoice> gameAt = port(gamePort);
    const std::optional<PortChoice> websiteAt = port(websitePort);
    const std::optional<PortChoice> providersAt = port(providerPort, 4);
    if (!gameAt || !websiteAt || !providersAt) return 1;
    const std::optional<standin::AuthMode> mode = standin::authModeNamed(parser.value(providerMode));
    if (!mode) {
        out << "not a provider mode: " << parser.value(providerMode) << Qt::endl;
        return 1;
    }
    StandinGameServer game;
    if (!startGameServer(game, *gameAt, parser.value(gameScript), out)) return 1;
    StandinWebsite site;
    if (!startWebsite(site, *websiteAt, out)) {
        out << "the website cannot listen on port " << parser.value(websitePort) << Qt::endl;
        return 1;
    }
    QList<StandinProvider*> providers;
    PortChoice providerAt = *providersAt;
    for (const standin::Network network : {standin::Network::VK, standin::Network::FB, standin::Network::OK,
                                           standin::Network::GG, standin::Network::MR}) {
        auto* provider = new StandinProvider(network, &app);
        providers << provider;
        const bool started = startProvider(*provider, providerAt, *mode, out);
        if (providerAt.port != 0) ++providerAt.port;
        if (!started) {
            out << "the " << provider->code() << " stand-in cannot listen" << Qt::endl;
            return 1;
        }
    }
    if (parser.isSet(settingsFile)) {
        if (!writeSettings(parser.value(settingsFile), parser.value(baseSettings), game, site, providers)) {
            out << "cannot write the settings file " << parser.value(settingsFile) << Qt::endl;
            return 1;
        }
        out << "client settings: " << parser.value(settingsFile) << Qt::endl;
    }
    return app.exec();
}
