#pragma once

#include "support/StandinWebsite.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <boost/json/object.hpp>
#include <memory>
#include <optional>

class QSettings;

namespace standin {

// The social networks that have a stand-in.
enum class Network { VK, FB };

// How the authorisation page answers a request that names the right application and redirect
// address (a wrong one always gets the page "400 invalid client or redirect address"):
enum class AuthMode {
    Approve,     // sends the browser straight on to the redirect address with the token
    Deny,        // sends it on to the redirect address with an error instead of the token
    Stay,        // shows a sign-in page that never goes on
    Fail,        // answers 500 without a page, which the browser reports as a failed load
    Decoy,       // sends it on to a page on another path whose address holds a token and a user id
    Interactive, // shows a page with "Allow" and "Deny" links to the redirect address (manual runs)
};

// The mode of a command-line name ("approve", "deny", …); nothing for an unknown name.
std::optional<AuthMode> authModeNamed(const QString& name);

// What differs between the networks (StandinProvider.cpp).
struct ProviderPlan;

} // namespace standin

// A stand-in identity provider: an HTTP server on 127.0.0.1 that plays one network's
// authorisation page (it checks the client id and the redirect address, then answers by its
// mode), its redirect page (which a client must never request: the stand-in records every
// request), its user-data endpoint for the one player it signs in, and that player's picture.
//
//   VK: "/authorize", "/blank.html", "/method/users.get?user_ids=<id>&fields=city,photo_big,sex&v=5.10"
//       (→ {"response":[user]}; another id → {"response":[]}; other fields or version → an error
//       object), the picture "/pictures/<id>.png". The redirect's fragment:
//       "access_token=<token>&expires_in=86400&user_id=<id>".
//   FB: "/oauth/authorize", "/connect/login_success.html", "/me?access_token=<token>" (→ the user;
//       another token → 400 with an error object), the picture "/<id>/picture". The redirect's
//       fragment: "access_token=<token>&expires_in=5183999" and the request's "state".
//
// The players are those of tests/fixtures/providers/players.json (setUser replaces one); a VK
// player without "photo_big" gets the stand-in's picture address. Scripted failures and the
// recorded requests are the server's (StandinWebsite::queueReply, requests). Another network is
// added as one more entry of the table of networks in StandinProvider.cpp.
class StandinProvider : public QObject {
    Q_OBJECT
public:
    explicit StandinProvider(standin::Network network, QObject* parent = nullptr);
    ~StandinProvider() override;

    // Listens on 127.0.0.1 (any free port when port is 0).
    bool listen(quint16 port = 0);
    // "127.0.0.1:port".
    QString host() const { return _server->host(); }
    QUrl url(const QString& pathAndQuery) const { return _server->url(pathAndQuery); }
    StandinWebsite& server() { return *_server; }

    // The network code ("VK") and the settings group of the client ("vk").
    QString code() const;
    QString appId() const;
    QString authPath() const;
    QString redirectPath() const;
    QString profilePath() const;
    static QString decoyPath() { return QStringLiteral("/decoy.html"); }

    // Back to the fixture's player, the default token and Approve, with no requests recorded.
    void reset();

    void setMode(standin::AuthMode mode) { _mode = mode; }
    standin::AuthMode mode() const { return _mode; }
    // The player's user object as the user-data endpoint answers with it.
    void setUser(const boost::json::object& user);
    const boost::json::object& user() const { return _user; }
    // The player's id as text (the "id" of the user object).
    QString userId() const;
    // The access token that the redirect hands out and the user-data endpoint accepts.
    void setAccessToken(const QString& token) { _token = token; }
    QString accessToken() const { return _token; }
    // The picture address of the player.
    QUrl pictureUrl() const;

    // Adds this provider's keys to the client's settings: the application id, the authorisation,
    // redirect and API addresses on this stand-in (and, for Facebook, the picture host).
    void configure(QSettings& settings) const;

private:
    standin::WebReply authorize(const standin::WebRequest& request) const;
    QString redirectWith(const QString& fragment) const;
    QString approval(const standin::WebRequest& request) const;
    QString refusal() const;
    QByteArray page(const QString& title, const QString& body) const;

    const standin::ProviderPlan& _plan;
    std::unique_ptr<StandinWebsite> _server;
    standin::AuthMode _mode = standin::AuthMode::Approve;
    boost::json::object _user;
    QString _token;
};
