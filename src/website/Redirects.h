#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <optional>

class QUrl;

namespace website {

// The port url names, or else its scheme's own: 443 for https, 80 otherwise (QUrl keeps schemes in
// lower case).
int portOf(const QUrl& url);

// The way of one request through the redirects its answers name. The network manager lets Qt
// follow none of them; the request path asks each hop itself, with a request of its own, once this
// decides that the hop may be taken. Each hop is decided once, from the address asked before it and
// from what the request carries:
//
// - What a request carries is settled when it starts: a Cookie header (a session's cookie or the
//   website's fixed picture cookie), a body, credentials (a user name or password in the address,
//   an Authorization header), or its maker's mark (keepToHost) for an address that holds a code, a
//   token or a signature, or whose answer names the player.
// - A request that carries something follows a redirect on its own host alone: the same host as
//   written after QUrl's normalisation, compared exactly, and the same port (or 80 to 443 with the
//   step from http to https). So the Cookie or credentials it carries never reach another host.
// - A request that carries nothing (a picture) may follow to another host and port.
// - No hop goes from https to http, or to anything but http and https, and a request takes at most
//   as many hops as Qt allows (QNetworkRequest::maximumRedirectsAllowed, 50 unless set).
// - A 301 or 302 turns a POST into a GET without a body, as browsers and Qt do; a 303 turns any
//   request into a GET; a 307 or 308 keeps the method and the body.
//
// The decision about what the request carries is not taken again at a hop that drops its body (a
// 303 after a POST): the hops after it may still carry what the first answer put into the address.
class Redirects {
public:
    // A request with body is a POST of it, one without a GET.
    Redirects(QNetworkRequest request, std::optional<QByteArray> body);

    // The request of the hop to ask next, and its body.
    const QNetworkRequest& request() const { return _request; }
    const std::optional<QByteArray>& body() const { return _body; }

    // Moves on to the hop that an answer with status and location (a Location header, perhaps
    // relative to the address asked) names; false, and nothing changed, when status is not a
    // redirect or the hop may not be taken.
    bool follow(int status, const QUrl& location);

    // Whether an answer with status names a hop: 301, 302, 303, 307 or 308.
    static bool isRedirect(int status);
    // Whether a request at from that carries something (or nothing) may follow a redirect to to.
    static bool mayFollow(const QUrl& from, const QUrl& to, bool carries);
    // Whether request, with or without a body, carries something that must stay with its host.
    static bool carries(const QNetworkRequest& request, bool hasBody);
    // Marks request as one that follows redirects on its host alone, as one that carries a cookie
    // does: for an address that holds a code, a token or a signature, or whose answer the client
    // takes as the player's identity.
    static void keepToHost(QNetworkRequest& request);

private:
    QNetworkRequest _request;
    std::optional<QByteArray> _body;
    bool _carries;
    int _hopsLeft;
};

} // namespace website
