#include "website/NetworkManager.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>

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

} // namespace

NetworkManager::NetworkManager(QObject* parent) : QNetworkAccessManager(parent) {
    setCookieJar(new NoCookieJar(this));
    setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QNetworkReply* NetworkManager::createRequest(Operation op, const QNetworkRequest& request,
                                             QIODevice* outgoingData) {
    QNetworkRequest own(request);
    // Whatever the request asked for: a redirect ends its reply.
    own.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return QNetworkAccessManager::createRequest(op, own, outgoingData);
}

} // namespace website
