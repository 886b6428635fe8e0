#pragma once

#include "views/signin/OAuthSignIn.h"

namespace views {

// Odnoklassniki by the code flow: the page's redirect carries an authorisation code in its query;
// a form POST to the token endpoint exchanges it for an access token (with the application's
// secret), and the signed API call users.getCurrentUser gives the profile, which becomes the
// record under "OK". The secret and the application's public key are settings.
class OKProvider final : public OAuthProvider {
public:
    OKProvider();

    int requestCount() const override { return 2; }
    // The code exchange.
    OAuthStep firstStep(const OAuthAnswer& answer) const override;
    // The profile call with the token of the exchange's reply; none without a token.
    std::optional<OAuthStep> nextStep(int step, const boost::json::value& reply) const override;
    // The signed users.getCurrentUser call: application_key, format and method, signed with the
    // token key (the MD5 of the token and the secret), then access_token and sig.
    QNetworkRequest profileRequest(const QString& accessToken) const;

protected:
    website::Request::Form authorizationQuery() const override;
    QStringList answerNames() const override;
    AnswerPlace answerPlace() const override { return AnswerPlace::Query; }
    QList<const char*> requiredSettings() const override { return {"app_key", "app_secret"}; }
    std::optional<website::ProviderUser> readUser(const boost::json::value& reply) const override;
};

class OK : public OAuthSignIn {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("OK");
    static const OKProvider& PROVIDER();

    explicit OK(QWidget* parent = nullptr);
};

} // namespace views
