#include "support/StandinWebsite.h"

#include "app/Config.h"
#include "toolkit/Js.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServer>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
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
                       record.rawQuery = request.url().query(QUrl::FullyEncoded);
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
    _delayed.clear();
}

bool StandinWebsite::listen(quint16 port, const QString& address) {
    _address = address;
    _port = _server->listen(QHostAddress(address), port);
    for (QTcpServer* server : _server->servers())
        connect(server, &QTcpServer::newConnection, this, [this] { ++_connections; });
    return _port != 0;
}

bool StandinWebsite::useTls() {
    QFile certificateFile(QStringLiteral(TRELVAN_FIXTURES "/tls/standin.crt"));
    QFile keyFile(QStringLiteral(TRELVAN_FIXTURES "/tls/standin.key"));
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) return false;
    const QSslCertificate certificate(&certificateFile);
    const QSslKey key(&keyFile, QSsl::Rsa);
    if (certificate.isNull() || key.isNull()) return false;
    _server->sslSetup(certificate, key);
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    _tls = true;
    return true;
}

QString StandinWebsite::host() const {
    return QStringLiteral("%1:%2").arg(_address).arg(_port);
}

QUrl StandinWebsite::url(const QString& pathAndQuery) const {
    return QUrl((_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + host() + pathAndQuery);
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

namespace {

// The path of "path?query" and its query fields, decoded; fields without a name are left out
// ("?&id=7" names one field).
std::pair<QString, QList<QPair<QString, QString>>> splitAddress(const QString& pathAndQuery) {
    const qsizetype mark = pathAndQuery.indexOf('?');
    QList<QPair<QString, QString>> fields;
    if (mark >= 0) {
        const QUrlQuery query(pathAndQuery.mid(mark + 1));
        for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
            if (!name.isEmpty()) fields.append({name, value});
    }
    return {mark < 0 ? pathAndQuery : pathAndQuery.left(mark), fields};
}

QByteArray typeOfFile(const QString& name) {
    return name.endsWith(QLatin1String(".json"))  ? "application/json"
           : name.endsWith(QLatin1String(".png")) ? "image/png"
           : name.endsWith(QLatin1String(".jpg")) ? "image/jpeg"
                                                  : "text/html; charset=utf-8";
}

QString fixturePath(const QString& name) {
    return QStringLiteral(TRELVAN_FIXTURES "/website/") + name;
}

} // namespace

void StandinWebsite::setDocument(const QString& pathAndQuery, const QByteArray& body,
                                 const QByteArray& contentType) {
    auto [path, fields] = splitAddress(pathAndQuery);
    QList<Document>& documents = _documents[path];
    std::sort(fields.begin(), fields.end());
    for (Document& d : documents) {
        if (d.fields != fields) continue;
        d.body = body;
        d.contentType = contentType;
        return;
    }
    documents.append({fields, body, contentType});
}

bool StandinWebsite::setFixtureDocument(const QString& pathAndQuery, const QString& name) {
    QFile file(fixturePath(name));
    if (!file.open(QIODevice::ReadOnly)) return false;
    setDocument(pathAndQuery, file.readAll(), typeOfFile(name));
    return true;
}

void StandinWebsite::removeDocument(const QString& pathAndQuery) {
    auto [path, fields] = splitAddress(pathAndQuery);
    std::sort(fields.begin(), fields.end());
    const auto documents = _documents.find(path);
    if (documents == _documents.end()) return;
    documents->removeIf([&](const Document& d) { return d.fields == fields; });
    if (documents->isEmpty()) _documents.erase(documents);
}

bool StandinWebsite::loadFixtureDocuments() {
    QFile file(fixturePath(QStringLiteral("documents/index.json")));
    if (!file.open(QIODevice::ReadOnly)) return false;
    json::error_code ec;
    const json::value index = json::parse(file.readAll().toStdString(), ec);
    if (ec || !index.is_object()) return false;
    bool all = true;
    for (const auto& [address, name] : index.get_object())
        all = name.is_string() &&
              setFixtureDocument(QString::fromUtf8(address.data(), qsizetype(address.size())),
                                 QStringLiteral("documents/") + js::string(name)) &&
              all;
    return all;
}

void StandinWebsite::setHandler(const QString& path, standin::WebHandler handler) {
    _handlers.insert(path, std::move(handler));
}

const StandinWebsite::Document* StandinWebsite::findDocument(const WebRequest& request) const {
    const auto documents = _documents.constFind(request.path);
    if (documents == _documents.cend()) return nullptr;
    const Document* best = nullptr;
    for (const Document& d : *documents) {
        const bool matches = std::all_of(d.fields.cbegin(), d.fields.cend(), [&](const auto& field) {
            return request.query.hasQueryItem(field.first) &&
                   request.query.queryItemValue(field.first, QUrl::FullyDecoded) == field.second;
        });
        if (matches && (!best || d.fields.size() >= best->fields.size())) best = &d;
    }
    return best;
}

bool StandinWebsite::servePicture(const WebRequest& request, QHttpServerResponder& responder) const {
    static const QString folder = QStringLiteral("/sites/default/files/pictures/");
    if (!request.path.startsWith(folder)) return false;
    const QString name = request.path.mid(folder.size());
    // One file of the folder: nothing above it or below it.
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.startsWith('.')) return false;
    QFile file(fixturePath(QStringLiteral("pictures/") + name));
    if (!file.open(QIODevice::ReadOnly)) return false;
    responder.write(file.readAll(), typeOfFile(name));
    return true;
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
    QFile file(fixturePath(QLatin1String(name)));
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

namespace {

void respond(QHttpServerResponder& responder, const WebReply& reply) {
    const auto status = QHttpServerResponder::StatusCode(reply.status);
    if (reply.headers.isEmpty()) {
        responder.write(reply.body, reply.contentType, status);
        return;
    }
    responder.writeStatusLine(status);
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    for (const auto& [name, value] : reply.headers)
        responder.writeHeader(name, value);
    responder.writeBody(reply.body);
}

} // namespace

void StandinWebsite::answer(WebRequest request, QHttpServerResponder&& responder) {
    _requests.append(request);
    emit requestReceived(request);

    auto scripted = _scripted.find(request.path);
    if (scripted != _scripted.end() && !scripted->isEmpty()) {
        WebReply reply = scripted->takeFirst();
        if (reply.silent) {
            _held.push_back(std::move(responder));
        } else if (reply.delayMs > 0) {
            const int number = _nextDelayed++;
            const int delay = reply.delayMs;
            _delayed.emplace(number, std::pair(std::move(responder), std::move(reply)));
            QTimer::singleShot(delay, this, [this, number] {
                const auto waiting = _delayed.find(number);
                respond(waiting->second.first, waiting->second.second);
                _delayed.erase(waiting);
            });
        } else {
            respond(responder, reply);
        }
        return;
    }
    if (const auto handler = _handlers.constFind(request.path); handler != _handlers.cend()) {
        const WebReply reply = (*handler)(request);
        if (reply.silent)
            _held.push_back(std::move(responder));
        else
            respond(responder, reply);
        return;
    }
    const Document* document = findDocument(request);
    if (!document && request.path == QLatin1String("/user-json.php")) {
        responder.write(userDocument(request), "application/json");
        return;
    }
    if (!document && request.path == QLatin1String("/auth-json.php")) {
        responder.write(signInDocument(request), "application/json");
        return;
    }
    if (document) {
        responder.write(document->body, document->contentType);
        return;
    }
    if (!servePicture(request, responder)) responder.write(QHttpServerResponder::StatusCode::NotFound);
}
