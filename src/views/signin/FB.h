#pragma once

#include "views/signin/OAuthSignIn.h"

namespace views {

// Facebook by the token flow: the page's redirect carries the access token in its fragment; the
// profile comes from the Graph API's "/me" with that token, and becomes the record under "FB"
// with the picture address formed from the user id.
class FBProvider final : public OAuthProvider {
public:
    FBProvider();

    OAuthStep firstStep(const OAuthAnswer& answer) const override;

protected:
    // With "state", the milliseconds since the program started, before the redirect address.
    website::Request::Form authorizationQuery() const override;
    QStringList answerNames() const override;
    std::optional<website::ProviderUser> readUser(const boost::json::value& reply) const override;
};

class FB : public OAuthSignIn {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("FB");
    static const FBProvider& PROVIDER();

    explicit FB(QWidget* parent = nullptr);
};

} // namespace views
