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

// How a page's title ended the sign-in, for a provider whose last page says it in its title.
struct TitleEnd {
    // The values; none when the title reports a refusal or an error.
    std::optional<OAuthAnswer> answer;
};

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

    // The authorisation page with its query; empty when the settings name no application id, no
    // page or no value of a secret the provider needs, so that no page opens.
    QUrl authorizationPage() const;

    // Whether url is the redirect address: the same scheme, host, port and path. Its query or
    // fragment carries the answer.
    bool isRedirect(const QUrl& url) const;
    // The answer in a navigation to the redirect address: every value the provider needs, each
    // read by its exact name from the part of the address where the provider puts it, and none
    // empty; nothing otherwise (a refusal, an error, a value missing).
    std::optional<OAuthAnswer> readRedirect(const QUrl& url) const;
    // Whether the title of the page at location ends the sign-in, and how; nothing while the page
    // goes on. Only a provider that answers in a page's title reads it (by default: never).
    virtual std::optional<TitleEnd> readTitle(const QUrl& location, const QString& title) const;

    // How many requests a sign-in makes after the page: 1 (the profile) or 2 (a code exchange,
    // then the profile).
    virtual int requestCount() const { return 1; }
    // The first request once the page has answered.
    virtual OAuthStep firstStep(const OAuthAnswer& answer) const = 0;
    // The request that follows the reply to request number step (from 0) when that is not the
    // last; none when the reply does not let the sign-in go on (a token reply without a token).
    virtual std::optional<OAuthStep> nextStep(int step, const boost::json::value& reply) const;

    // The sign-in record made from the profile reply: "ID" (the network code and the user id),
    // "AUTH" (the digest of the user id), "FIRST", "LAST", "FEMALE", "AVATAR" and "CITY" where
    // the reply has them. Null when the reply names no usable player.
    boost::json::value record(const boost::json::value& reply) const;

protected:
    OAuthProvider(QString key, QString title);

    // Where the redirect carries the page's answer.
    enum class AnswerPlace { Fragment, Query };

    QString appId() const;
    // The redirect address registered for the application, as the settings write it.
    QString redirectAddress() const;
    // A setting of the provider's group ("app_secret"); empty when the settings name none.
    QString setting(const char* name) const;
    // Whether url is on the authorisation page's host: the same scheme, host and port.
    bool isOnAuthorizationHost(const QUrl& url) const;

    // The authorisation query after "client_id", in the order sent.
    virtual website::Request::Form authorizationQuery() const = 0;
    // The names of the values that the redirect carries, and where it carries them.
    virtual QStringList answerNames() const = 0;
    virtual AnswerPlace answerPlace() const { return AnswerPlace::Fragment; }
    // The settings besides the application id that a sign-in cannot do without (the secrets).
    virtual QList<const char*> requiredSettings() const { return {}; }
    // The player in the profile reply.
    virtual std::optional<website::ProviderUser> readUser(const boost::json::value& reply) const = 0;

    // The provider's requests: over HTTPS, unless the settings name plain HTTP to this machine (a
    // stand-in), and following no redirect to another host.
    //
    // A request for path on the provider's API ("api_base") with query as it is given: every
    // value put into it goes through encoded() first.
    QNetworkRequest apiRequest(const QString& path, const QString& query) const;
    // A request for path on the authorisation page's host (its host and port).
    QNetworkRequest authorizationHostRequest(const QString& path) const;
    // A value percent-encoded whole, so that it stays one value of one query pair.
    static QString encoded(const QString& value);
    // "name=value&…" of params in their order, each value encoded whole.
    static QString queryOf(const QList<QPair<QString, QString>>& params);

private:
    QString _key;
    QString _title;
};

} // namespace views
