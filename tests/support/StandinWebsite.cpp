#include "support/StandinWebsite.h"

#include "app/Config.h"
#include "toolkit/Js.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServer>
#include <QSettings>
#include <QTemporaryDir>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace json = boost::json;

namespace standin {

QByteArray WebRequest::header(QByteArrayView name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

QString WebRequest::formField(const QString& name) const {
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        QByteArray key = equals < 0 ? pair : pair.left(equals);
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        key.replace('+', ' ');
        value.replace('+', ' ');
        if (QString::fromUtf8(QByteArray::fromPercentEncoding(key)) == name)
            return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
    }
    return {};
}

} // namespace standin

using standin::WebReply;
using standin::WebRequest;

StandinWebsite::StandinWebsite(QObject* parent) : QObject(parent), _server(std::make_unique<QHttpServer>()) {
    // One catch-all route: the stand-in decides by path itself, so that every request is recorded.
    _server->route("/<arg>",
                   [this](const QUrl&, const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                       WebRequest record;
                       record.method = QVariant::fromValue(request.method()).toString().toUpper().toLatin1();
                       record.path = request.url().path();
                       record.query = request.query();
                       record.headers = request.headers();
                       record.body = request.body();
                       answer(std::move(record), std::move(responder));
                   });
    loadFixtureUsers();
    loadFixtureAccounts();
}

StandinWebsite::~StandinWebsite() {
    // Held responders refer to the server's sockets: drop them first.
    _held.clear();
}

bool StandinWebsite::listen(quint16 port) {
    _port = _server->listen(QHostAddress::LocalHost, port);
    return _port != 0;
}

QString StandinWebsite::host() const {
    return QStringLiteral("127.0.0.1:%1").arg(_port);
}

QUrl StandinWebsite::url(const QString& pathAndQuery) const {
    return QUrl(QStringLiteral("http://") + host() + pathAndQuery);
}

bool StandinWebsite::useAsClientWebsite() {
    _settingsDir = std::make_unique<QTemporaryDir>();
    if (!_settingsDir->isValid()) return false;
    const QString path = _settingsDir->filePath(QStringLiteral("website.ini"));
    {
        const QSettings current(Config::filePath(), QSettings::IniFormat);
        QSettings copy(path, QSettings::IniFormat);
        for (const QString& key : current.allKeys())
            copy.setValue(key, current.value(key));
        copy.setValue(QStringLiteral("website/host"), host());
        copy.setValue(QStringLiteral("website/scheme"), QStringLiteral("http"));
        copy.setValue(QStringLiteral("website/auth_scheme"), QStringLiteral("http"));
        copy.sync();
        if (copy.status() != QSettings::NoError) return false;
    }
    qputenv("TRELVAN_CONFIG", QFile::encodeName(path));
    Config::reload();
    return true;
}

void StandinWebsite::setDocument(const QString& path, const QByteArray& body, const QByteArray& contentType) {
    _documents.insert(path, {body, contentType});
}

bool StandinWebsite::setFixtureDocument(const QString& path, const QString& name) {
    QFile file(QStringLiteral(TRELVAN_FIXTURES "/website/") + name);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray type = name.endsWith(QLatin1String(".json"))  ? "application/json"
                            : name.endsWith(QLatin1String(".png")) ? "image/png"
                                                                   : "text/html; charset=utf-8";
    setDocument(path, file.readAll(), type);
    return true;
}

void StandinWebsite::removeDocument(const QString& path) {
    _documents.remove(path);
}

void StandinWebsite::addUser(const json::object& player) {
    const json::value* id = player.if_contains("ID");
    if (id && id->is_string())
        _users.insert(QString::fromUtf8(id->get_string().data(), id->get_string().size()), player);
}

void StandinWebsite::queueReply(const QString& path, WebReply reply) {
    _scripted[path].append(std::move(reply));
}

void StandinWebsite::addAccount(const QString& username, const QString& password, const json::object& reply) {
    _accounts.insert(username, {password, reply});
}

QList<WebRequest> StandinWebsite::requests(const QString& path) const {
    QList<WebRequest> out;
    for (const WebRequest& r : _requests)
        if (r.path == path) out.append(r);
    return out;
}

namespace {

// The array of a fixture file in tests/fixtures/website; empty, with a warning, when the file is
// missing or holds anything else.
json::array fixtureArray(const char* name) {
    QFile file(QStringLiteral(TRELVAN_FIXTURES "/website/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("stand-in website: no fixture %s", name);
        return {};
    }
    json::error_code ec;
    json::value list = json::parse(file.readAll().toStdString(), ec);
    if (ec || !list.is_array()) {
        qWarning("stand-in website: %s is not a JSON array", name);
        return {};
    }
    return std::move(list.get_array());
}

} // namespace

void StandinWebsite::loadFixtureUsers() {
    for (const json::value& player : fixtureArray("users.json"))
        if (player.is_object()) addUser(player.get_object());
}

void StandinWebsite::loadFixtureAccounts() {
    for (const json::value& account : fixtureArray("accounts.json")) {
        const QString username = js::string(js::get(account, "username"));
        const QString password = js::string(js::get(account, "password"));
        const json::value& reply = js::get(account, "reply");
        if (!username.isNull() && !password.isNull() && reply.is_object())
            addAccount(username, password, reply.get_object());
    }
}

QByteArray StandinWebsite::signInDocument(const WebRequest& request) const {
    const auto account = _accounts.constFind(request.formField(QStringLiteral("username")));
    const QString password = request.formField(QStringLiteral("password"));
    if (request.method != "POST" || account == _accounts.cend() || password.isNull() ||
        password != account->password)
        return R"({"error":"wrong user name or password"})";
    return QByteArray::fromStdString(json::serialize(account->reply));
}

QByteArray StandinWebsite::userDocument(const WebRequest& request) const {
    json::array reply;
    json::error_code ec;
    const json::value ids = json::parse(request.formField(QStringLiteral("ids")).toStdString(), ec);
    if (!ec && ids.is_array()) {
        for (const json::value& id : ids.get_array()) {
            if (!id.is_string()) continue;
            const auto it =
                _users.constFind(QString::fromUtf8(id.get_string().data(), id.get_string().size()));
            if (it != _users.cend()) reply.push_back(*it);
        }
    }
    return QByteArray::fromStdString(json::serialize(reply));
}

void StandinWebsite::answer(WebRequest request, QHttpServerResponder&& responder) {
    _requests.append(request);
    emit requestReceived(request);

    auto scripted = _scripted.find(request.path);
    if (scripted != _scripted.end() && !scripted->isEmpty()) {
        const WebReply reply = scripted->takeFirst();
        if (reply.silent) {
            _held.push_back(std::move(responder));
            return;
        }
        responder.write(reply.body, reply.contentType, QHttpServerResponder::StatusCode(reply.status));
        return;
    }
    if (request.path == QLatin1String("/user-json.php") && !_documents.contains(request.path)) {
        responder.write(userDocument(request), "application/json");
        return;
    }
    if (request.path == QLatin1String("/auth-json.php") && !_documents.contains(request.path)) {
        responder.write(signInDocument(request), "application/json");
        return;
    }
    const auto document = _documents.constFind(request.path);
    if (document == _documents.cend()) {
        responder.write(QHttpServerResponder::StatusCode::NotFound);
        return;
    }
    responder.write(document->body, document->contentType);
}
