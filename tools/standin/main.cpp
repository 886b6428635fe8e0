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
// With --settings the program writes a settings file for the client that points it at all of
// them (the server list, the website's host, plain HTTP for the sign-in document, each
// provider's application id, placeholder secrets and addresses) on top of the keys of
// --base-settings; the file appears once every stand-in listens.
#include "support/StandinGameServer.h"
#include "support/StandinProvider.h"
#include "support/StandinWebsite.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTextStream>
#include <optional>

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

bool startWebsite(StandinWebsite& site, quint16 port, QTextStream& out) {
    if (!site.listen(port)) return false;
    if (!site.loadFixtureDocuments()) out << "website: some fixture documents cannot be read" << Qt::endl;
    // Only the path: a sign-in request carries the player's password.
    QObject::connect(&site, &StandinWebsite::requestReceived, &site,
                     [&out](const standin::WebRequest& request) {
                         out << "website: " << request.method << ' ' << request.path << Qt::endl;
                     });
    out << "website: " << site.host() << " (setting [website] host=" << site.host() << ")" << Qt::endl;
    return true;
}

bool startProvider(StandinProvider& provider, standin::AuthMode mode, QTextStream& out) {
    if (!provider.listen()) return false;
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
    const QCommandLineOption gamePort(
        "game-port", "Port of the game server on 127.0.0.1 (default: any free port).", "port", "0");
    const QCommandLineOption gameScript("game-script",
                                        "Script of server messages played to every client (JSON lines).",
                                        "file", TRELVAN_FIXTURES "/wire/lobby.jsonl");
    const QCommandLineOption websitePort(
        "website-port", "Port of the website on 127.0.0.1 (default: any free port).", "port", "0");
    const QCommandLineOption settingsFile(
        "settings", "Write the client's settings for the stand-ins to this file once they listen.", "file");
    const QCommandLineOption baseSettings(
        "base-settings", "Settings file whose other keys the written settings keep.", "file");
    const QCommandLineOption providerMode(
        "provider-mode",
        "How the identity providers' authorisation pages answer: interactive (a page with an Allow "
        "link, the default), approve, deny, stay, fail or decoy.",
        "mode", "interactive");
    parser.addOptions({gamePort, gameScript, websitePort, settingsFile, baseSettings, providerMode});
    parser.process(app);

    QTextStream out(stdout);
    // A port that is not one ends the program rather than quietly becoming any free port.
    const auto port = [&](const QCommandLineOption& option) -> std::optional<quint16> {
        bool ok = false;
        const quint16 number = parser.value(option).toUShort(&ok);
        if (ok) return number;
        out << "not a port: " << parser.value(option) << Qt::endl;
        return std::nullopt;
    };
    const std::optional<quint16> gameAt = port(gamePort);
    const std::optional<quint16> websiteAt = port(websitePort);
    if (!gameAt || !websiteAt) return 1;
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
    for (const standin::Network network : {standin::Network::VK, standin::Network::FB, standin::Network::OK,
                                           standin::Network::GG, standin::Network::MR}) {
        auto* provider = new StandinProvider(network, &app);
        providers << provider;
        if (!startProvider(*provider, *mode, out)) {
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
