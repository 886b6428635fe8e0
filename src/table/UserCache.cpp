#include "table/UserCache.h"

#include "app/Util.h"
#include "toolkit/Js.h"
#include "website/Request.h"
#include "website/documents/Document.h"

#include <QCoreApplication>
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

} // namespace

UserCache::UserCache()
    : QObject(QCoreApplication::instance()), _timer(new QTimer(this)),
      _transferTimeout(website::Request::defaultTimeout()) {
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

void UserCache::send(const QStringList& batch) {
    website::Request::Form form{{QStringLiteral("id"), _id}, {QStringLiteral("auth"), _auth}};
    if (!_ids.isNull()) form.append({QStringLiteral("ids"), _ids});
    auto* request = new website::Request(this);
    request->setTimeout(_transferTimeout);
    _inFlight.insert(request, batch);
    connect(request, &website::Request::completed, this,
            [this, request](const QByteArray& body) { handleFinished(request, &body); });
    connect(request, &website::Request::failed, this, [this, request] { handleFinished(request, nullptr); });
    // The form holds the session digest: it goes as the sign-in did, never in clear text.
    request->post(QNetworkRequest(website::secureAddress(QUrl(Util::USER_JSON()))), form);
}

void UserCache::handleFinished(website::Request* request, const QByteArray* body) {
    request->deleteLater();
    const auto entry = _inFlight.constFind(request);
    if (entry == _inFlight.cend()) return;
    const QStringList batch = *entry;
    _inFlight.erase(entry);

    // An answer is final, readable or not; only a batch without one is asked again.
    const bool succeeded = body && storeReply(*body);
    if (!body) {
        for (const QString& id : batch) {
            if (CACHED_USERS.contains(id) || ++_failures[id] > MAX_RETRIES) continue;
            ALREADY_ASKED.remove(id);
            UNKNOWN_USERS.insert(id, 1);
        }
    }
    emit requestFinished(succeeded);
}

bool UserCache::storeReply(const QByteArray& body) {
    const std::optional<json::value> list = website::parseDocument(body);
    if (!list || !list->is_array()) return false;
    updateUsers(*list);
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
    // Dropped without an answer: deleting a request closes it without a report.
    qDeleteAll(cache->_inFlight.keys());
    cache->_inFlight.clear();
    cache->_failures.clear();
    cache->_id.clear();
    cache->_auth.clear();
    cache->_ids = QString();
    cache->_transferTimeout = website::Request::defaultTimeout();
}
