#include "website/NetworkManager.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>

namespace website {

namespace {

// A cookie store that keeps nothing and has nothing to give: a cookie that one website reply sets
// would otherwise go out with every later request to that host.
class NoCookieJar final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

const QLatin1String HTTP("http");
const QLatin1String HTTPS("https");

// The port url names, or else its scheme's own (QUrl keeps schemes in lower case).
int portOf(const QUrl& url) {
    return url.port(url.scheme() == HTTPS ? 443 : 80);
}

} // namespace

NetworkManager::NetworkManager(QObject* parent) : QNetworkAccessManager(parent) {
    setCookieJar(new NoCookieJar(this));
}

bool NetworkManager::mayFollowRedirect(const QUrl& from, const QUrl& to) {
    const bool upgrade = from.scheme() == HTTP && to.scheme() == HTTPS;
    if (!upgrade && (from.scheme() != to.scheme() || (to.scheme() != HTTP && to.scheme() != HTTPS)))
        return false;
    if (to.host().isEmpty() || from.host().compare(to.host(), Qt::CaseInsensitive) != 0) return false;
    return portOf(to) == portOf(from) || (upgrade && portOf(from) == 80 && portOf(to) == 443);
}

QNetworkReply* NetworkManager::createRequest(Operation op, const QNetworkRequest& request,
                                             QIODevice* outgoingData) {
    QNetworkRequest own(request);
    // Whatever the request asked for: each redirect comes to the check below, none is followed
    // without it.
    own.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, own, outgoingData);
    // Each hop is judged from the address before it.
    connect(reply, &QNetworkReply::redirected, reply, [reply, at = own.url()](const QUrl& target) mutable {
        if (!mayFollowRedirect(at, target)) {
            reply->abort();
            return;
        }
        at = target;
        Q_EMIT reply->redirectAllowed();
    });
    return reply;
}

} // namespace website
