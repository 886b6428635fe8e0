#include "support/StandinProvider.h"

#include "support/PlayerPicture.h"
#include "toolkit/Js.h"

#include <QColor>
#include <QFile>
#include <QSettings>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace json = boost::json;
using standin::AuthMode;
using standin::Network;
using standin::WebReply;
using standin::WebRequest;

namespace standin {

std::optional<AuthMode> authModeNamed(const QString& name) {
    static const QHash<QString, AuthMode> modes{
        {QStringLiteral("approve"), AuthMode::Approve},
        {QStringLiteral("deny"), AuthMode::Deny},
        {QStringLiteral("stay"), AuthMode::Stay},
        {QStringLiteral("fail"), AuthMode::Fail},
        {QStringLiteral("decoy"), AuthMode::Decoy},
        {QStringLiteral("interactive"), AuthMode::Interactive},
    };
    const auto mode = modes.constFind(name);
    return mode == modes.cend() ? std::nullopt : std::optional(*mode);
}

} // namespace standin

namespace {

QByteArray jsonBody(const json::value& value) {
    return QByteArray::fromStdString(json::serialize(value));
}

// VKontakte's users.get: the player for their own id with the fields and version the client asks for.
WebReply vkProfile(const StandinProvider& provider, const WebRequest& request) {
    const auto field = [&](const char* name) {
        return request.query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
    };
    if (field("fields") != u"city,photo_big,sex" || field("v") != u"5.10" || field("user_ids").isEmpty())
        return {
            .body =
                R"({"error":{"error_code":100,"error_msg":"One of the parameters specified was missing or invalid"}})"};
    json::array users;
    if (field("user_ids") == provider.userId()) users.push_back(provider.user());
    return {.body = jsonBody(json::object{{"response", users}})};
}

// Facebook's "/me": the player of the token.
WebReply facebookProfile(const StandinProvider& provider, const WebRequest& request) {
    if (request.query.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded) !=
        provider.accessToken())
        return {
            .status = 400,
            .body =
                R"({"error":{"message":"Invalid OAuth access token.","type":"OAuthException","code":190}})"};
    return {.body = jsonBody(provider.user())};
}

} // namespace

namespace standin {

struct ProviderPlan {
    Network network;
    const char* code;
    const char* name;
    const char* appId;
    const char* token;
    const char* authPath;
    const char* redirectPath;
    const char* profilePath;
    // The fragment's pairs after the token (and the user id, for VKontakte).
    bool userIdInRedirect;
    const char* expiresIn;
    QRgb colour;
    QString (*picturePath)(const QString& id);
    WebReply (*profile)(const StandinProvider&, const WebRequest&);
};

} // namespace standin

namespace {

const standin::ProviderPlan PLANS[] = {
    {Network::VK, "VK", "VKontakte", "7654321", "533bacf01e11f55b536a565b57531ac114461ae8736d6506a3",
     "/authorize", "/blank.html", "/method/users.get", true, "86400", 0x5181B8,
     [](const QString& id) { return QStringLiteral("/pictures/%1.png").arg(id); }, vkProfile},
    {Network::FB, "FB", "Facebook", "5d4c3b2a19f8e7d6c5b4a39281706f5e", "EAAGstandinZCZBtokenZDZD",
     "/oauth/authorize", "/connect/login_success.html", "/me", false, "5183999", 0x4267B2,
     [](const QString& id) { return QStringLiteral("/%1/picture").arg(id); }, facebookProfile},
};

const standin::ProviderPlan& planOf(Network network) {
    for (const standin::ProviderPlan& plan : PLANS)
        if (plan.network == network) return plan;
    Q_UNREACHABLE();
}

// The players of tests/fixtures/providers/players.json, by network code.
json::object fixturePlayer(const char* code) {
    QFile file(QStringLiteral(TRELVAN_FIXTURES "/providers/players.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("stand-in provider: no fixture providers/players.json");
        return {};
    }
    json::error_code ec;
    const json::value players = json::parse(file.readAll().toStdString(), ec);
    const json::value& player = js::get(players, code);
    return player.is_object() ? player.get_object() : json::object{};
}

} // namespace

StandinProvider::StandinProvider(Network network, QObject* parent)
    : QObject(parent), _plan(planOf(network)), _server(std::make_unique<StandinWebsite>()) {
    _server->setHandler(authPath(), [this](const WebRequest& request) { return authorize(request); });
    _server->setHandler(profilePath(),
                        [this](const WebRequest& request) { return _plan.profile(*this, request); });
    _server->setDocument(redirectPath(), page(QString(), QString()), "text/html; charset=utf-8");
    _server->setDocument(
        decoyPath(), page(QStringLiteral("Decoy"), QStringLiteral("<p>A page that is not the redirect.</p>")),
        "text/html; charset=utf-8");
}

StandinProvider::~StandinProvider() = default;

bool StandinProvider::listen(quint16 port) {
    if (!_server->listen(port)) return false;
    reset();
    return true;
}

void StandinProvider::reset() {
    _mode = AuthMode::Approve;
    _token = QLatin1String(_plan.token);
    json::object user = fixturePlayer(_plan.code);
    _user = user;
    // VKontakte sends a picture address; the stand-in's own needs the port.
    if (_plan.network == Network::VK && !user.contains("photo_big"))
        user["photo_big"] = pictureUrl().toString().toStdString();
    setUser(user);
    _server->clearRequests();
}

QString StandinProvider::code() const {
    return QLatin1String(_plan.code);
}

QString StandinProvider::appId() const {
    return QLatin1String(_plan.appId);
}

QString StandinProvider::authPath() const {
    return QLatin1String(_plan.authPath);
}

QString StandinProvider::redirectPath() const {
    return QLatin1String(_plan.redirectPath);
}

QString StandinProvider::profilePath() const {
    return QLatin1String(_plan.profilePath);
}

void StandinProvider::setUser(const json::object& user) {
    _user = user;
    const QColor colour = QColor::fromRgb(_plan.colour);
    _server->setDocument(_plan.picturePath(userId()), standin::portraitPicture(colour.lighter(150), colour),
                         "image/png");
}

QString StandinProvider::userId() const {
    const json::value* id = _user.if_contains("id");
    return id ? js::toQString(*id) : QString();
}

QUrl StandinProvider::pictureUrl() const {
    return url(_plan.picturePath(userId()));
}

void StandinProvider::configure(QSettings& settings) const {
    const QString group = code().toLower() + '/';
    settings.setValue(group + QStringLiteral("app_id"), appId());
    settings.setValue(group + QStringLiteral("auth_url"), url(authPath()).toString());
    settings.setValue(group + QStringLiteral("redirect_url"), url(redirectPath()).toString());
    settings.setValue(group + QStringLiteral("api_base"), url(QString()).toString());
    // Facebook's picture addresses are formed on its Graph host.
    if (_plan.network == Network::FB) settings.setValue(QStringLiteral("domains/facebook_graph"), host());
}

QString StandinProvider::redirectWith(const QString& fragment) const {
    return url(redirectPath()).toString() + '#' + fragment;
}

QString StandinProvider::approval(const WebRequest& request) const {
    QString fragment = QStringLiteral("access_token=") + QUrl::toPercentEncoding(_token) +
                       QStringLiteral("&expires_in=") + QLatin1String(_plan.expiresIn);
    if (_plan.userIdInRedirect) fragment += QStringLiteral("&user_id=") + QUrl::toPercentEncoding(userId());
    const QString state = request.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    if (!state.isEmpty()) fragment += QStringLiteral("&state=") + QUrl::toPercentEncoding(state);
    return fragment;
}

QString StandinProvider::refusal() const {
    return QStringLiteral(
        "error=access_denied&error_reason=user_denied&error_description=User%20denied%20your%20request");
}

QByteArray StandinProvider::page(const QString& title, const QString& body) const {
    const QString colour = QColor::fromRgb(_plan.colour).name();
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>%1</title>"
               "<style>body{margin:0;font-family:sans-serif;color:#222;background:#f4f5f7}"
               "header{background:%2;color:#fff;padding:14px 16px;font-size:20px;font-weight:bold}"
               "main{padding:16px;line-height:1.4}"
               "a.button{display:block;margin:12px 0;padding:12px;border-radius:6px;text-align:center;"
               "text-decoration:none;font-size:18px}"
               "a.allow{background:%2;color:#fff}a.deny{background:#dde1e6;color:#222}"
               ".note{color:#777;font-size:13px}</style></head>"
               "<body><header>%3</header><main>%4</main></body></html>")
        .arg(title.toHtmlEscaped(), colour, QString::fromLatin1(_plan.name).toHtmlEscaped(), body)
        .toUtf8();
}

WebReply StandinProvider::authorize(const WebRequest& request) const {
    const auto field = [&](const char* name) {
        return request.query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
    };
    const QByteArray html = "text/html; charset=utf-8";
    if (field("client_id") != appId() || field("redirect_uri") != url(redirectPath()).toString())
        return {.status = 400,
                .body = page(QStringLiteral("Error"),
                             QStringLiteral("<p>400: invalid client or redirect address.</p>")),
                .contentType = html};
    const auto redirect = [](const QString& to) {
        return WebReply{.status = 302, .contentType = "text/plain", .headers = {{"Location", to.toUtf8()}}};
    };
    const QString who =
        (js::toQString(js::get(_user, "first_name")) + ' ' + js::toQString(js::get(_user, "last_name")))
            .toHtmlEscaped();
    switch (_mode) {
    case AuthMode::Approve:
        return redirect(redirectWith(approval(request)));
    case AuthMode::Deny:
        return redirect(redirectWith(refusal()));
    case AuthMode::Decoy:
        return redirect(url(decoyPath()).toString() + QStringLiteral("#access_token=decoy&user_id=666"));
    case AuthMode::Fail:
        return {.status = 500, .contentType = html};
    case AuthMode::Stay:
        return {.body = page(QStringLiteral("Sign in"),
                             QStringLiteral("<p>Signing in as <b>%1</b>…</p>"
                                            "<p class=\"note\">This page waits for ever.</p>")
                                 .arg(who)),
                .contentType = html};
    case AuthMode::Interactive:
        break;
    }
    return {.body =
                page(QStringLiteral("Sign in"),
                     QStringLiteral("<p>The application <b>%1</b> asks for your name, gender, city and "
                                    "picture.</p><p>You are <b>%2</b>.</p>"
                                    "<a class=\"button allow\" href=\"%3\">Allow</a>"
                                    "<a class=\"button deny\" href=\"%4\">Deny</a>"
                                    "<p class=\"note\">A stand-in on this computer: nothing leaves it.</p>")
                         .arg(appId().toHtmlEscaped(), who, redirectWith(approval(request)).toHtmlEscaped(),
                              redirectWith(refusal()).toHtmlEscaped())),
            .contentType = html};
}
