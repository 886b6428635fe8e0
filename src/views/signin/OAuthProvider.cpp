#include "views/signin/OAuthProvider.h"

#include "app/Config.h"
#include "app/Trelvan.h"
#include "website/Redirects.h"

#include <boost/json/object.hpp>
#include <boost/json/string.hpp>

namespace views {

namespace {

bool isWebAddress(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == u"https" || url.scheme() == u"http");
}

// A request to the provider. Each carries a code, a token or the application's secret, or answers
// with the player's profile: over HTTPS (plain HTTP only to a stand-in on this machine), and
// following redirects on the provider's host alone, whether it has a body or not.
QNetworkRequest providerRequest(const QUrl& url) {
    QNetworkRequest request(website::secureAddress(url));
    website::Redirects::keepToHost(request);
    return request;
}

} // namespace

QString answerValue(const QString& name, const QString& pairs) {
    for (const QStringView pair : QStringView(pairs).split(u'&')) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals < 0 || QUrl::fromPercentEncoding(pair.left(equals).toUtf8()) != name) continue;
        // The first pair of that name decides: a second one cannot replace an empty first.
        const QString value = QUrl::fromPercentEncoding(pair.mid(equals + 1).toUtf8());
        return value.isEmpty() ? QString() : value;
    }
    return {};
}

OAuthProvider::OAuthProvider(QString key, QString title) : _key(std::move(key)), _title(std::move(title)) {}

QString OAuthProvider::setting(const char* name) const {
    return Config::instance().provider(_key, QLatin1String(name));
}

QString OAuthProvider::appId() const {
    return setting("app_id");
}

QString OAuthProvider::redirectAddress() const {
    return setting("redirect_url");
}

QUrl OAuthProvider::authorizationPage() const {
    const QString id = appId();
    QUrl page(setting("auth_url"), QUrl::StrictMode);
    if (id.isEmpty() || !isWebAddress(page)) return {};
    for (const char* name : requiredSettings())
        if (setting(name).isEmpty()) return {};
    // The page's own query, if the settings give one, stays in front.
    QString query = page.query(QUrl::FullyEncoded);
    if (!query.isEmpty()) query += u'&';
    website::Request::Form pairs{{QStringLiteral("client_id"), id}};
    pairs += authorizationQuery();
    query += QString::fromLatin1(website::Request::formBody(pairs));
    page.setQuery(query, QUrl::StrictMode);
    return page;
}

bool OAuthProvider::isRedirect(const QUrl& url) const {
    const QUrl redirect(redirectAddress(), QUrl::StrictMode);
    return isWebAddress(redirect) && url.isValid() && url.scheme() == redirect.scheme() &&
           url.host() == redirect.host() && website::portOf(url) == website::portOf(redirect) &&
           url.path(QUrl::FullyEncoded) == redirect.path(QUrl::FullyEncoded);
}

bool OAuthProvider::isOnAuthorizationHost(const QUrl& url) const {
    const QUrl page(setting("auth_url"), QUrl::StrictMode);
    return isWebAddress(page) && url.isValid() && url.scheme() == page.scheme() &&
           url.host() == page.host() && website::portOf(url) == website::portOf(page);
}

std::optional<OAuthAnswer> OAuthProvider::readRedirect(const QUrl& url) const {
    const QStringList names = answerNames();
    if (names.isEmpty() || !isRedirect(url)) return std::nullopt;
    const QString pairs = answerPlace() == AnswerPlace::Query ? url.query(QUrl::FullyEncoded)
                                                              : url.fragment(QUrl::FullyEncoded);
    OAuthAnswer answer;
    for (const QString& name : names) {
        const QString value = answerValue(name, pairs);
        if (value.isNull()) return std::nullopt;
        answer.insert(name, value);
    }
    return answer;
}

std::optional<TitleEnd> OAuthProvider::readTitle(const QUrl&, const QString&) const {
    return std::nullopt;
}

std::optional<OAuthStep> OAuthProvider::nextStep(int, const boost::json::value&) const {
    return std::nullopt;
}

boost::json::value OAuthProvider::record(const boost::json::value& reply) const {
    const std::optional<website::ProviderUser> user = readUser(reply);
    if (!user) return nullptr;
    boost::json::object r;
    r["ID"] = (_key + user->id).toStdString();
    r["AUTH"] = Trelvan::GENERATE_HASH(user->id).toStdString();
    // What the provider did not send stays out of the record.
    if (!user->first.is_null()) r["FIRST"] = user->first;
    if (!user->last.is_null()) r["LAST"] = user->last;
    r["FEMALE"] = user->female;
    if (!user->avatar.is_null()) r["AVATAR"] = user->avatar;
    if (user->city) r["CITY"] = *user->city;
    return r;
}

QNetworkRequest OAuthProvider::apiRequest(const QString& path, const QString& query) const {
    QUrl url(setting("api_base"), QUrl::StrictMode);
    if (!isWebAddress(url)) return QNetworkRequest(QUrl());
    QString base = url.path(QUrl::FullyEncoded);
    while (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + path, QUrl::StrictMode);
    url.setQuery(query, QUrl::StrictMode);
    return providerRequest(url);
}

QNetworkRequest OAuthProvider::authorizationHostRequest(const QString& path) const {
    QUrl url(setting("auth_url"), QUrl::StrictMode);
    if (!isWebAddress(url)) return QNetworkRequest(QUrl());
    return providerRequest(url.resolved(QUrl(path, QUrl::StrictMode)));
}

QString OAuthProvider::encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString OAuthProvider::queryOf(const QList<QPair<QString, QString>>& params) {
    QStringList pairs;
    for (const auto& [name, value] : params)
        pairs << name + u'=' + encoded(value);
    return pairs.join(u'&');
}

} // namespace views
