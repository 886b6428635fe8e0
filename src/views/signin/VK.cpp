#include "views/signin/VK.h"

namespace views {

VKProvider::VKProvider() : OAuthProvider(VK::KEY, QStringLiteral("VKontakte")) {}

website::Request::Form VKProvider::authorizationQuery() const {
    return {{QStringLiteral("display"), QStringLiteral("touch")},
            {QStringLiteral("response_type"), QStringLiteral("token")},
            {QStringLiteral("redirect_uri"), redirectAddress()}};
}

QStringList VKProvider::answerNames() const {
    return {QStringLiteral("access_token"), QStringLiteral("user_id")};
}

OAuthStep VKProvider::firstStep(const OAuthAnswer& answer) const {
    return {apiRequest(QStringLiteral("/method/users.get"),
                       QStringLiteral("user_ids=") + encoded(answer.value(QStringLiteral("user_id"))) +
                           QStringLiteral("&fields=city,photo_big,sex&v=5.10")),
            std::nullopt};
}

std::optional<website::ProviderUser> VKProvider::readUser(const boost::json::value& reply) const {
    return website::readVkUser(reply);
}

const VKProvider& VK::PROVIDER() {
    static const VKProvider provider;
    return provider;
}

VK::VK(QWidget* parent) : OAuthSignIn(PROVIDER(), parent) {}

void VK::fetchInfo(const QString& token, const QString& userId) {
    startRequests({{QStringLiteral("access_token"), token}, {QStringLiteral("user_id"), userId}});
}

} // namespace views
