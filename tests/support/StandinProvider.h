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
enum class Network { VK, FB, OK, GG, MR };

// How the authorisation page answers a request that names the right application and redirect
// address (a wrong one always gets the page "400 invalid client or redirect address"):
enum class AuthMode {
    Approve,     // sends the browser straight on to the redirect address with the token
    Deny,        // sends it on to the redirect address with an error instead of the token
    Stay,        // shows a sign-in page that never goes on
    Fail,        // answers 500 without a page, which the browser reports as a failed load
    Decoy,       // sends it on to a page that is not the end: on another path, its address holding the
                 // values (Google: on another host, its title holding a code)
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
// request), its token endpoint where the network exchanges a code, its user-data endpoint for the
// one player it signs in, and that player's picture. The endpoints check every field they are
// sent (names, values, the signature of a signed call) and answer anything else with the network's
// own error shape.
//
//   VK: "/authorize", "/blank.html", "/method/users.get?user_ids=<id>&fields=city,photo_big,sex&v=5.10"
//       (→ {"response":[user]}; another id → {"response":[]}; other fields or version → an error
//       object), the picture "/pictures/<id>.png". The redirect's fragment:
//       "access_token=<token>&expires_in=86400&user_id=<id>".
//   FB: "/oauth/authorize", "/connect/login_success.html", "/me?access_token=<token>" (→ the user;
//       another token → 400 with an error object), the picture "/<id>/picture". The redirect's
//       fragment: "access_token=<token>&expires_in=5183999" and the request's "state".
//   OK: "/oauth/authorize", "/oauth/success.html" with "?code=<code>"; the POST "/oauth/token.do"
//       (code, redirect_uri, grant_type, client_id, client_secret → {"access_token": …}, else
//       {"error": …}); "/fb.do?application_key=…&format=JSON&method=users.getCurrentUser&
//       access_token=<token>&sig=<sig>" (→ the user; else {"error_code": …, "error_msg": …}).
//   GG: "/o/oauth2/auth" with the out-of-band redirect: the page goes on to "/o/oauth2/approval",
//       titled "Success state=<state>&code=<code>" ("Denied error=access_denied" when refused);
//       the POST "/o/oauth2/token" (code, grant_type, client_id, client_secret, redirect_uri →
//       {"access_token": …}, else 400 {"error": …}); "/oauth2/v1/userinfo?access_token=<token>"
//       (→ the user; else 401 {"error": {…}}).
//   MR: "/oauth/authorize", "/oauth/success.html" with the fragment
//       "access_token=<token>&token_type=bearer&expires_in=86400&x_mailru_vid=<uid>";
//       "/platform/api?app_id=…&method=users.getInfo&session_key=<token>&uids=<uid>&sig=<sig>"
//       (→ [user]; else {"error": {"error_code": …, "error_msg": …}}).
//   OK, GG and MR serve their player's picture as "/pictures/<id>.png".
//
// The players are those of tests/fixtures/providers/players.json (setUser replaces one); a player
// without a picture reference gets the stand-in's picture address. Scripted failures and the
// recorded requests are the server's (StandinWebsite::queueReply, requests). Another network is
// added as one more entry of the table of networks in StandinProviderPlans.cpp.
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
    // The path the page ends on: the redirect page, or Google's approval page.
    QString redirectPath() const;
    // The code exchange's path; empty for a network without one.
    QString tokenPath() const;
    QString profilePath() const;
    static QString decoyPath() { return QStringLiteral("/decoy.html"); }

    // Back to the fixture's player, the default token and code and Approve, with no requests
    // recorded.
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
    // The authorisation code that the page hands out and the token endpoint accepts.
    void setAuthCode(const QString& code) { _code = code; }
    QString authCode() const { return _code; }
    // The application's registration that the stand-in checks: its public key (Odnoklassniki)
    // and its secret (Odnoklassniki's and Google's secret, Mail.Ru's private key); empty where the
    // network has none.
    QString appKey() const;
    QString secret() const;
    // The redirect address the client registers (Google: the out-of-band address).
    QString redirectAddress() const;
    // The picture address of the player.
    QUrl pictureUrl() const;

    // Adds this provider's keys to the client's settings: the application id, key and secret, the
    // authorisation, redirect and API addresses on this stand-in (and, for Facebook, the picture
    // host).
    void configure(QSettings& settings) const;

    // A page of this network's look.
    QByteArray page(const QString& title, const QString& body) const;

private:
    standin::WebReply authorize(const standin::WebRequest& request) const;
    standin::WebReply approvalPage(const standin::WebRequest& request) const;
    // Where the page goes with pairs: the redirect address with them in its fragment or query,
    // or Google's approval page.
    QString endWith(const QString& pairs) const;
    QString approval(const standin::WebRequest& request) const;
    QString refusal() const;
    QString decoy() const;

    const standin::ProviderPlan& _plan;
    std::unique_ptr<StandinWebsite> _server;
    standin::AuthMode _mode = standin::AuthMode::Approve;
    boost::json::object _user;
    QString _token;
    QString _code;
};
