#pragma once

#include "views/signin/OAuthSignIn.h"

namespace views {

// Mail.Ru by the token flow: the page's redirect carries the access token and the user id
// ("x_mailru_vid") in its fragment; the signed platform call users.getInfo for that user gives
// the profile, whose first user becomes the record under "MR". The token travels only as the
// call's session key; the application's private key (a setting) is signed and never sent.
class MRProvider final : public OAuthProvider {
public:
    MRProvider();

    OAuthStep firstStep(const OAuthAnswer& answer) const override;
    // The signed users.getInfo call: app_id, method, session_key and uids, in that order, signed
    // with the user id in front and the private key at the end, then sig.
    QNetworkRequest profileRequest(const QString& accessToken, const QString& userId) const;

protected:
    website::Request::Form authorizationQuery() const override;
    QStringList answerNames() const override;
    QList<const char*> requiredSettings() const override { return {"private_key"}; }
    std::optional<website::ProviderUser> readUser(const boost::json::value& reply) const override;
};

class MR : public OAuthSignIn {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("MR");
    static const MRProvider& PROVIDER();

    explicit MR(QWidget* parent = nullptr);

    // Asks Mail.Ru for the profile of userId with the page's token.
    void fetchInfo(const QString& token, const QString& userId);
};

} // namespace views
