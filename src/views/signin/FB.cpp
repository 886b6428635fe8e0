#include "views/signin/FB.h"

#include "app/Util.h"
#include "toolkit/Device.h"

namespace views {

FBProvider::FBProvider() : OAuthProvider(FB::KEY, QStringLiteral("Facebook")) {}

website::Request::Form FBProvider::authorizationQuery() const {
    return {{QStringLiteral("display"), QStringLiteral("touch")},
            {QStringLiteral("response_type"), QStringLiteral("token")},
            {QStringLiteral("state"), QString::number(toolkit::Device::uptimeMs())},
            {QStringLiteral("redirect_uri"), redirectAddress()}};
}

QStringList FBProvider::answerNames() const {
    return {QStringLiteral("access_token")};
}

OAuthStep FBProvider::firstStep(const OAuthAnswer& answer) const {
    return {apiRequest(QStringLiteral("/me"), QStringLiteral("access_token=") +
                                                  encoded(answer.value(QStringLiteral("access_token")))),
            std::nullopt};
}

std::optional<website::ProviderUser> FBProvider::readUser(const boost::json::value& reply) const {
    std::optional<website::ProviderUser> user = website::readFacebookUser(reply);
    if (user) user->avatar = Util::fbAvatar(user->id).toStdString();
    return user;
}

const FBProvider& FB::PROVIDER() {
    static const FBProvider provider;
    return provider;
}

FB::FB(QWidget* parent) : OAuthSignIn(PROVIDER(), parent) {}

} // namespace views
