#include "views/signin/OK.h"

#include "website/Signatures.h"

namespace views {

OKProvider::OKProvider() : OAuthProvider(OK::KEY, QStringLiteral("Odnoklassniki")) {}

website::Request::Form OKProvider::authorizationQuery() const {
    return {{QStringLiteral("display"), QStringLiteral("touch")},
            {QStringLiteral("layout"), QStringLiteral("m")},
            {QStringLiteral("response_type"), QStringLiteral("code")},
            {QStringLiteral("redirect_uri"), redirectAddress()}};
}

QStringList OKProvider::answerNames() const {
    return {QStringLiteral("code")};
}

OAuthStep OKProvider::firstStep(const OAuthAnswer& answer) const {
    return {apiRequest(QStringLiteral("/oauth/token.do"), QString()),
            website::Request::Form{{QStringLiteral("code"), answer.value(QStringLiteral("code"))},
                                   {QStringLiteral("redirect_uri"), redirectAddress()},
                                   {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                   {QStringLiteral("client_id"), appId()},
                                   {QStringLiteral("client_secret"), setting("app_secret")}}};
}

std::optional<OAuthStep> OKProvider::nextStep(int, const boost::json::value& reply) const {
    const std::optional<QString> token = website::readAccessToken(reply);
    if (!token) return std::nullopt;
    return OAuthStep{profileRequest(*token), std::nullopt};
}

QNetworkRequest OKProvider::profileRequest(const QString& accessToken) const {
    const website::SignedParams params =
        website::sortedForSigning({{QStringLiteral("application_key"), setting("app_key")},
                                   {QStringLiteral("method"), QStringLiteral("users.getCurrentUser")},
                                   {QStringLiteral("format"), QStringLiteral("JSON")}});
    const QString sig = website::okSignature(params, accessToken, setting("app_secret"));
    // The token follows the signed parameters; it is signed only through the token key.
    return apiRequest(QStringLiteral("/fb.do"),
                      queryOf(params + website::SignedParams{{QStringLiteral("access_token"), accessToken},
                                                             {QStringLiteral("sig"), sig}}));
}

std::optional<website::ProviderUser> OKProvider::readUser(const boost::json::value& reply) const {
    return website::readOkUser(reply);
}

const OKProvider& OK::PROVIDER() {
    static const OKProvider provider;
    return provider;
}

OK::OK(QWidget* parent) : OAuthSignIn(PROVIDER(), parent) {}

} // namespace views
