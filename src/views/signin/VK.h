#pragma once

#include "views/signin/OAuthSignIn.h"

namespace views {

// VKontakte by the token flow: the page's redirect carries the access token and the user id in
// its fragment; the profile comes from the API method users.get for that user id (the token is
// not sent), and its first user becomes the record under "VK".
class VKProvider final : public OAuthProvider {
public:
    VKProvider();

    OAuthStep firstStep(const OAuthAnswer& answer) const override;

protected:
    website::Request::Form authorizationQuery() const override;
    QStringList answerNames() const override;
    std::optional<website::ProviderUser> readUser(const boost::json::value& reply) const override;
};

class VK : public OAuthSignIn {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("VK");
    static const VKProvider& PROVIDER();

    explicit VK(QWidget* parent = nullptr);

    // Asks VKontakte for the profile of userId; the page's token stays unused.
    void fetchInfo(const QString& token, const QString& userId);
};

} // namespace views
