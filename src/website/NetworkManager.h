#pragma once

#include <QNetworkAccessManager>

namespace website {

// The network access manager behind every request of the client (see network()). Whoever builds
// a request and whatever policies it asks for, the manager decides two things itself:
//
// - Cookies: it keeps none. A request carries only the Cookie header its maker gives it, and what
//   a reply sets goes nowhere, so no cookie of one website reply goes out with later requests.
// - Redirects: it follows none. A reply ends at a redirect with the redirect's status and Location;
//   the request path (Request) decides each hop itself (Redirects) and asks it with a new request.
//   Qt 6.4 asks an address several times when it follows redirects for a request that lets its
//   maker verify each hop, and does not know what a request carries.
class NetworkManager final : public QNetworkAccessManager {
    Q_OBJECT
public:
    explicit NetworkManager(QObject* parent = nullptr);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;
};

} // namespace website
