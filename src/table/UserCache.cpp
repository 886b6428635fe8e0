#include "table/UserCache.h"

#include "app/Util.h"
#include "toolkit/Js.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

QPointer<UserCache>& slot() {
    static QPointer<UserCache> cache;
    return cache;
}

// A form value: every byte but the unreserved ones percent-encoded, so that "+" arrives as "+".
QByteArray formValue(const QString& s) {
    return QUrl::toPercentEncoding(s);
}

} // namespace

UserCache::UserCache()
    : QObject(QCoreApplication::instance()), _network(new QNetworkAccessManager(this)),
      _timer(new QTimer(this)) {
    _timer->setInterval(UPDATE_INTERVAL_MS);
    connect(_timer, &QTimer::timeout, this, &UserCache::handleTimer);
}

UserCache& UserCache::instance() {
    if (!slot()) slot() = new UserCache;
    return *slot();
}

bool UserCache::timerRunning() const {
    return _timer->isActive();
}

int UserCache::interval() const {
    return _timer->interval();
}

void UserCache::init(const QString& id, const QString& auth) {
    _id = id;
    _auth = auth;
    // Sent whatever is under way: a batch already out goes on and is answered by itself.
    send({});
    if (!_timer->isActive()) _timer->start();
}

void UserCache::handleTimer() {
    if (busy()) return;
    fetchUsers();
}

void UserCache::fetchUsers() {
    QStringList batch;
    for (auto it = UNKNOWN_USERS.cbegin(); it != UNKNOWN_USERS.cend(); ++it) {
        const QString& id = it.key();
        if (id.size() < MIN_ID_LENGTH || ALREADY_ASKED.contains(id)) continue;
        batch.append(id);
        if (batch.size() == BATCH_SIZE) break;
    }
    if (batch.isEmpty()) return;
    for (const QString& id : std::as_const(batch))
        ALREADY_ASKED.insert(id);
    // The batch, the ids too short to send and those asked before leave the queue; qualifying ids
    // beyond the batch stay for the next tick.
    for (auto it = UNKNOWN_USERS.begin(); it != UNKNOWN_USERS.end();)
        it = it.key().size() < MIN_ID_LENGTH || ALREADY_ASKED.contains(it.key()) ? UNKNOWN_USERS.erase(it)
                                                                                 : ++it;

    json::array ids;
    for (const QString& id : std::as_const(batch))
        ids.emplace_back(id.toStdString());
    _ids = QString::fromStdString(json::serialize(ids));
    send(batch);
}

QByteArray UserCache::formBody() const {
    QByteArray body = "id=" + formValue(_id) + "&auth=" + formValue(_auth);
    if (!_ids.isNull()) body += "&ids=" + formValue(_ids);
    return body;
}

void UserCache::send(const QStringList& batch) {
    QNetworkRequest request{QUrl(Util::USER_JSON())};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(_transferTimeout);
    QNetworkReply* reply = _network->post(request, formBody());
    _inFlight.insert(reply, batch);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleFinished(reply); });
}

void UserCache::handleFinished(QNetworkReply* reply) {
    reply->deleteLater();
    const auto entry = _inFlight.constFind(reply);
    if (entry == _inFlight.cend()) return;
    const QStringList batch = *entry;
    _inFlight.erase(entry);

    const bool succeeded = reply->error() == QNetworkReply::NoError && storeReply(reply->readAll());
    if (!succeeded) {
        // Ask again at a later tick, unless another reply has brought the player meanwhile.
        for (const QString& id : batch) {
            ALREADY_ASKED.remove(id);
            if (!CACHED_USERS.contains(id)) UNKNOWN_USERS.insert(id, 1);
        }
    }
    emit requestFinished(succeeded);
}

bool UserCache::storeReply(const QByteArray& body) {
    json::error_code ec;
    const json::value list = json::parse(std::string_view(body.constData(), size_t(body.size())), ec);
    if (ec || !list.is_array()) return false;
    updateUsers(list);
    return true;
}

void UserCache::updateUsers(const json::value& list) {
    if (!list.is_array()) return;
    // The website's capitalised keys and the player object's own names for them.
    static const std::pair<const char*, const char*> fields[] = {
        {"FIRST", "name"},  {"AVATAR", "avatar"}, {"FEMALE", "female"}, {"CITY", "city"},
        {"MONEY", "money"}, {"NICE", "nice"},     {"GREEN", "green"},   {"RED", "red"}};
    for (const json::value& element : list.get_array()) {
        const json::object* source = element.if_object();
        if (!source) continue;
        const json::value& id = js::get(element, "ID");
        json::object player;
        player["id"] = id.is_null() ? json::value() : json::value(js::toText(id));
        for (const auto& [from, to] : fields)
            if (const json::value* v = source->if_contains(from)) player[to] = *v;
        player["online"] = true;
        CACHED_USERS.insert(id.is_null() ? QStringLiteral("null") : js::toQString(id), std::move(player));
    }
}

void UserCache::reset() {
    CACHED_USERS.clear();
    UNKNOWN_USERS.clear();
    ALREADY_ASKED.clear();
    UserCache* cache = slot();
    if (!cache) return;
    cache->_timer->stop();
    for (QNetworkReply* reply : cache->_inFlight.keys()) {
        // Dropped without an answer: abort() would report to the handler at once.
        reply->disconnect(cache);
        reply->abort();
        reply->deleteLater();
    }
    cache->_inFlight.clear();
    cache->_id.clear();
    cache->_auth.clear();
    cache->_ids = QString();
    cache->_transferTimeout = TRANSFER_TIMEOUT_MS;
}
