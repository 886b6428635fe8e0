#include "views/signin/MR.h"

#include "website/Signatures.h"

namespace views {

namespace {
const QString TOKEN = QStringLiteral("access_token");
const QString USER_ID = QStringLiteral("x_mailru_vid");
} // namespace

MRProvider::MRProvider() : OAuthProvider(MR::KEY, QStringLiteral("Mail.Ru")) {}

website::Request::Form MRProvider::authorizationQuery() const {
    return {{QStringLiteral("display"), QStringLiteral("touch")},
            {QStringLiteral("response_type"), QStringLiteral("token")},
            {QStringLiteral("redirect_uri"), redirectAddress()}};
}

QStringList MRProvider::answerNames() const {
    return {TOKEN, USER_ID};
}

OAuthStep MRProvider::firstStep(const OAuthAnswer& answer) const {
    return {profileRequest(answer.value(TOKEN), answer.value(USER_ID)), std::nullopt};
}

QNetworkRequest MRProvider::profileRequest(const QString& accessToken, const QString& userId) const {
    const website::SignedParams params =
        website::sortedForSigning({{QStringLiteral("method"), QStringLiteral("users.getInfo")},
                                   {QStringLiteral("app_id"), appId()},
                                   {QStringLiteral("uids"), userId},
                                   {QStringLiteral("session_key"), accessToken}});
    const QString sig = website::mailRuSignature(userId, params, setting("private_key"));
    return apiRequest(QStringLiteral("/platform/api"),
                      queryOf(params + website::SignedParams{{QStringLiteral("sig"), sig}}));
}

std::optional<website::ProviderUser> MRProvider::readUser(const boost::json::value& reply) const {
    return website::readMailRuUser(reply);
}

const MRProvider& MR::PROVIDER() {
    static const MRProvider provider;
    return provider;
}

MR::MR(QWidget* parent) : OAuthSignIn(PROVIDER(), parent) {}

void MR::fetchInfo(const QString& token, const QString& userId) {
    startRequests({{TOKEN, token}, {USER_ID, userId}});
}

} // namespace views
