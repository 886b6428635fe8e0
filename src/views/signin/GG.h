#pragma once

#include "views/signin/OAuthSignIn.h"

namespace views {

// Google by the code flow with the out-of-band redirect: the sign-in ends on a page of Google's
// accounts host whose title carries the authorisation code ("Success code=…"); a form POST to the
// token endpoint on that host exchanges it for an access token (with the client secret, a
// setting), and the user-info request with that token gives the profile, which becomes the record
// under "GG". Google names no city.
class GGProvider final : public OAuthProvider {
public:
    GGProvider();

    // The title of a page on the authorisation host: a status word and "name=value" pairs, apart
    // by blanks or "&"; "code" ends the sign-in with its value alone, "error" without one.
    std::optional<TitleEnd> readTitle(const QUrl& location, const QString& title) const override;

    int requestCount() const override { return 2; }
    // The code exchange.
    OAuthStep firstStep(const OAuthAnswer& answer) const override;
    // The user-info request with the token of the exchange's reply; none without a token.
    std::optional<OAuthStep> nextStep(int step, const boost::json::value& reply) const override;

protected:
    // With "state", the milliseconds since the program started, and the scope "profile".
    website::Request::Form authorizationQuery() const override;
    // Nothing: no redirect is ever followed, the title answers.
    QStringList answerNames() const override { return {}; }
    QList<const char*> requiredSettings() const override { return {"app_secret"}; }
    std::optional<website::ProviderUser> readUser(const boost::json::value& reply) const override;
};

class GG : public OAuthSignIn {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("GG");
    static const GGProvider& PROVIDER();

    explicit GG(QWidget* parent = nullptr);

protected:
    // The card's city line keeps its bare caption, even for a record that holds a city.
    bool showsCity() const override { return false; }
};

} // namespace views
