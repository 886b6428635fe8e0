#pragma once

#include "website/Request.h"
#include "website/documents/ProviderUser.h"

#include <QHash>
#include <QNetworkRequest>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <boost/json/value.hpp>
#include <optional>

namespace views {

// The values a provider's page ends with (an access token and a user id, or a code), by name.
using OAuthAnswer = QHash<QString, QString>;

// One request of a sign-in after the provider's page has answered.
struct OAuthStep {
    QNetworkRequest request;
    // A form-encoded POST of these fields when set; a GET otherwise.
    std::optional<website::Request::Form> form;
};

// The value of name in a text of "name=value" pairs joined by "&" (a redirect's fragment or
// query): the first pair whose name is exactly name, percent-decoded; a null text when there is
// no such pair or its value is empty.
QString answerValue(const QString& name, const QString& pairs);

// What the client knows of one identity provider: its network code and name, the application's
// registration there (settings, read at every use), the page that asks the player, how the end of
// that page is recognised and read, the requests that follow, and how the provider's profile
// reply becomes the sign-in record. It holds no state: one instance serves every view and every
// sign-in of its provider.
class OAuthProvider {
public:
    virtual ~OAuthProvider() = default;

    // The network code ("VK") and the title of the provider's sign-in view.
    const QString& key() const { return _key; }
    const QString& title() const { return _title; }

    // The authorisation page with its query; empty when the settings name no application id or
    // no page, so that no page opens.
    QUrl authorizationPage() const;

    // Whether url is the redirect address: the same scheme, host, port and path. Its query and
    // fragment carry the answer.
    bool isRedirect(const QUrl& url) const;
    // The answer in a navigation to the redirect address: every value the provider needs, each
    // read by its exact name and none empty; nothing otherwise (a refusal, an error, a value
    // missing).
    std::optional<OAuthAnswer> readRedirect(const QUrl& url) const;

    // The first request once the page has answered.
    virtual OAuthStep firstStep(const OAuthAnswer& answer) const = 0;
    // The request that follows the reply to request number step (from 0), for a provider that
    // needs more than one; none when that reply is the player's profile.
    virtual std::optional<OAuthStep> nextStep(int step, const boost::json::value& reply) const;

    // The sign-in record made from the profile reply: "ID" (the network code and the user id),
    // "AUTH" (the digest of the user id), "FIRST", "LAST", "FEMALE", "AVATAR" and "CITY" where
    // the reply has them. Null when the reply names no usable player.
    boost::json::value record(const boost::json::value& reply) const;

protected:
    OAuthProvider(QString key, QString title);

    QString appId() const;
    // The redirect address registered for the application, as the settings write it.
    QString redirectAddress() const;

    // The authorisation query after "client_id", in the order sent.
    virtual website::Request::Form authorizationQuery() const = 0;
    // The names of the values that the redirect carries in its fragment.
    virtual QStringList answerNames() const = 0;
    // The player in the profile reply.
    virtual std::optional<website::ProviderUser> readUser(const boost::json::value& reply) const = 0;

    // A request for path on the provider's API ("api_base") with query as it is given: every
    // value put into it goes through encoded() first.
    QNetworkRequest apiRequest(const QString& path, const QString& query) const;
    // A value percent-encoded whole, so that it stays one value of one query pair.
    static QString encoded(const QString& value);

private:
    QString setting(const char* name) const;

    QString _key;
    QString _title;
};

} // namespace views
