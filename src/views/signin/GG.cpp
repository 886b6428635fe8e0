#include "views/signin/GG.h"

#include "toolkit/Device.h"

#include <QRegularExpression>

namespace views {

GGProvider::GGProvider() : OAuthProvider(GG::KEY, QStringLiteral("Google+")) {}

website::Request::Form GGProvider::authorizationQuery() const {
    return {{QStringLiteral("response_type"), QStringLiteral("code")},
            {QStringLiteral("redirect_uri"), redirectAddress()},
            {QStringLiteral("state"), QString::number(toolkit::Device::uptimeMs())},
            {QStringLiteral("scope"), QStringLiteral("profile")}};
}

std::optional<TitleEnd> GGProvider::readTitle(const QUrl& location, const QString& title) const {
    // Any other host may title its page as it likes.
    if (!isOnAuthorizationHost(location)) return std::nullopt;
    // Words and pairs apart by blanks or "&": a value ends at the first blank, so a word after the
    // code is not part of it, and however many blanks follow the status word, the pairs are read.
    static const QRegularExpression separators(QStringLiteral("[\\s&]+"));
    const QString pairs = title.split(separators, Qt::SkipEmptyParts).join(u'&');
    const QString code = answerValue(QStringLiteral("code"), pairs);
    if (!code.isNull()) return TitleEnd{OAuthAnswer{{QStringLiteral("code"), code}}};
    if (!answerValue(QStringLiteral("error"), pairs).isNull()) return TitleEnd{};
    return std::nullopt;
}

OAuthStep GGProvider::firstStep(const OAuthAnswer& answer) const {
    return {authorizationHostRequest(QStringLiteral("/o/oauth2/token")),
            website::Request::Form{{QStringLiteral("code"), answer.value(QStringLiteral("code"))},
                                   {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                   {QStringLiteral("client_id"), appId()},
                                   {QStringLiteral("client_secret"), setting("app_secret")},
                                   {QStringLiteral("redirect_uri"), redirectAddress()}}};
}

std::optional<OAuthStep> GGProvider::nextStep(int, const boost::json::value& reply) const {
    const std::optional<QString> token = website::readAccessToken(reply);
    if (!token) return std::nullopt;
    return OAuthStep{
        apiRequest(QStringLiteral("/oauth2/v1/userinfo"), QStringLiteral("access_token=") + encoded(*token)),
        std::nullopt};
}

std::optional<website::ProviderUser> GGProvider::readUser(const boost::json::value& reply) const {
    return website::readGoogleUser(reply);
}

const GGProvider& GG::PROVIDER() {
    static const GGProvider provider;
    return provider;
}

GG::GG(QWidget* parent) : OAuthSignIn(PROVIDER(), parent) {}

} // namespace views
