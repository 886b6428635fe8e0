#pragma once

#include <QNetworkAccessManager>

class QUrl;

namespace website {

// The network access manager behind every request of the client (see network()). Whoever builds
// a request and whatever policies it asks for, the manager decides two things itself:
//
// - Cookies: it keeps none. A request carries only the Cookie header its maker gives it, and what
//   a reply sets goes nowhere, so no cookie of one website reply goes out with later requests.
// - Redirects: a reply follows a redirect only while mayFollowRedirect allows it, hop by hop; at
//   the first other one the reply ends there (aborted, with the redirect's status), so the
//   request's headers and body (a Cookie, a password, a digest) never reach another host.
class NetworkManager final : public QNetworkAccessManager {
    Q_OBJECT
public:
    explicit NetworkManager(QObject* parent = nullptr);

    // Whether a request at from may follow a redirect to to: the same host (compared without
    // case), http or https only and never from https to http, and the same port, where a port
    // left out is the scheme's own. The one change of port allowed is the step from http's own
    // port to https's (80 to 443) that goes with an upgrade to https. Another port of the same
    // host is another service, which may be someone else's.
    static bool mayFollowRedirect(const QUrl& from, const QUrl& to);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;
};

} // namespace website
