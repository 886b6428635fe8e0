#include "website/Redirects.h"

#include <QUrl>
#include <QVariant>
#include <utility>

namespace website {

namespace {

const QLatin1String HTTP("http");
const QLatin1String HTTPS("https");
// The request attribute of keepToHost.
constexpr auto KEEP_TO_HOST = QNetworkRequest::User;

bool isWebScheme(const QString& scheme) {
    return scheme == HTTP || scheme == HTTPS;
}

} // namespace

int portOf(const QUrl& url) {
    return url.port(url.scheme() == HTTPS ? 443 : 80);
}

Redirects::Redirects(QNetworkRequest request, std::optional<QByteArray> body)
    : _request(std::move(request)), _body(std::move(body)), _carries(carries(_request, _body.has_value())),
      _hopsLeft(_request.maximumRedirectsAllowed()) {}

bool Redirects::follow(int status, const QUrl& location) {
    const QUrl from = _request.url();
    const QUrl to = from.resolved(location);
    if (!isRedirect(status) || location.isEmpty() || !location.isValid() || _hopsLeft <= 0 ||
        !mayFollow(from, to, _carries))
        return false;
    --_hopsLeft;
    _request.setUrl(to);
    if (_body && status != 307 && status != 308) {
        _body.reset();
        _request.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());
        _request.setHeader(QNetworkRequest::ContentLengthHeader, QVariant());
    }
    return true;
}

bool Redirects::isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool Redirects::mayFollow(const QUrl& from, const QUrl& to, bool carries) {
    if (!isWebScheme(from.scheme()) || !isWebScheme(to.scheme()) || to.host().isEmpty()) return false;
    if (from.scheme() == HTTPS && to.scheme() == HTTP) return false;
    if (!carries) return true;
    // The hosts as QUrl keeps them (ASCII in lower case, international names in their ACE form),
    // compared exactly: a comparison without case would fold distinct international names together.
    if (from.host(QUrl::FullyEncoded) != to.host(QUrl::FullyEncoded)) return false;
    const bool upgrade = from.scheme() == HTTP && to.scheme() == HTTPS;
    // Another port of the same host is another service, which may be someone else's; the one step
    // allowed is from http's own port to https's with the upgrade.
    return portOf(to) == portOf(from) || (upgrade && portOf(from) == 80 && portOf(to) == 443);
}

bool Redirects::carries(const QNetworkRequest& request, bool hasBody) {
    return hasBody || request.hasRawHeader("Cookie") || request.hasRawHeader("Authorization") ||
           !request.url().userInfo().isEmpty() || request.attribute(KEEP_TO_HOST).toBool();
}

void Redirects::keepToHost(QNetworkRequest& request) {
    request.setAttribute(KEEP_TO_HOST, true);
}

} // namespace website
