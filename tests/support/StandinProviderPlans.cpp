// The networks of the stand-in identity provider: each one's registration, addresses and answers,
// and its endpoints, which check every field a client sends and answer anything else with the
// network's own error shape.
#include "support/StandinProviderPlan.h"
#include "toolkit/Js.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <algorithm>
#include <boost/json/serialize.hpp>

namespace json = boost::json;
using standin::Network;
using standin::WebReply;
using standin::WebRequest;

namespace {

using Fields = QList<QPair<QString, QString>>;

QByteArray jsonBody(const json::value& value) {
    return QByteArray::fromStdString(json::serialize(value));
}

QString queryField(const WebRequest& request, const char* name) {
    return request.query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
}

QStringList sortedNames(QStringList names) {
    names.sort();
    return names;
}

// Whether the query holds exactly these names, each once.
bool queryNames(const WebRequest& request, const QStringList& expected) {
    QStringList names;
    for (const auto& [name, value] : request.query.queryItems(QUrl::FullyDecoded))
        names << name;
    return sortedNames(names) == sortedNames(expected);
}

// Whether a form POST carries exactly these fields, each once, with these values.
bool formIs(const WebRequest& request, const Fields& expected) {
    if (request.method != "POST") return false;
    QStringList names;
    for (const QByteArray& pair : request.body.split('&'))
        names << QUrl::fromPercentEncoding(pair.left(pair.indexOf('=')).replace('+', ' '));
    QStringList wanted;
    for (const auto& [name, value] : expected) {
        if (request.formField(name) != value) return false;
        wanted << name;
    }
    return sortedNames(names) == sortedNames(wanted);
}

QString md5(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The request's parameters as decoded "name=value" texts without those of the names left out,
// sorted by character code and joined with nothing between them: what both signed APIs sign.
QString signedPairs(const WebRequest& request, const QStringList& leftOut) {
    QStringList texts;
    for (const auto& [name, value] : request.query.queryItems(QUrl::FullyDecoded))
        if (!leftOut.contains(name)) texts << name + '=' + value;
    std::sort(texts.begin(), texts.end());
    return texts.join(QString());
}

// A signature as the APIs accept it: 32 lower-case hexadecimal digits, equal to the one made.
bool signatureIs(const WebRequest& request, const QString& made) {
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    const QString sig = queryField(request, "sig");
    return hex.match(sig).hasMatch() && sig == made;
}

// --- VKontakte ---

// users.get: the player for their own id with the fields and version the client asks for.
WebReply vkProfile(const StandinProvider& provider, const WebRequest& request) {
    if (queryField(request, "fields") != u"city,photo_big,sex" || queryField(request, "v") != u"5.10" ||
        queryField(request, "user_ids").isEmpty())
        return {
            .body =
                R"({"error":{"error_code":100,"error_msg":"One of the parameters specified was missing or invalid"}})"};
    json::array users;
    if (queryField(request, "user_ids") == provider.userId()) users.push_back(provider.user());
    return {.body = jsonBody(json::object{{"response", users}})};
}

// --- Facebook ---

// "/me": the player of the token.
WebReply facebookProfile(const StandinProvider& provider, const WebRequest& request) {
    if (queryField(request, "access_token") != provider.accessToken())
        return {
            .status = 400,
            .body =
                R"({"error":{"message":"Invalid OAuth access token.","type":"OAuthException","code":190}})"};
    return {.body = jsonBody(provider.user())};
}

// --- Odnoklassniki ---

WebReply okExchange(const StandinProvider& provider, const WebRequest& request) {
    if (!formIs(request, {{"code", provider.authCode()},
                          {"redirect_uri", provider.redirectAddress()},
                          {"grant_type", "authorization_code"},
                          {"client_id", provider.appId()},
                          {"client_secret", provider.secret()}}))
        return {.body = R"({"error":"invalid_grant","error_description":"Expired code"})"};
    return {.body = jsonBody(json::object{{"access_token", provider.accessToken().toStdString()},
                                          {"token_type", "session"},
                                          {"refresh_token", "ok-standin-refresh"},
                                          {"expires_in", "1800"}})};
}

WebReply okError(int code, const char* message) {
    return {.body = jsonBody(
                json::object{{"error_code", code}, {"error_msg", message}, {"error_data", nullptr}})};
}

// users.getCurrentUser, signed with the token key: the MD5 of the token and the secret.
WebReply okProfile(const StandinProvider& provider, const WebRequest& request) {
    if (!queryNames(request, {"application_key", "format", "method", "access_token", "sig"}) ||
        queryField(request, "application_key") != provider.appKey() ||
        queryField(request, "format") != u"JSON" || queryField(request, "method") != u"users.getCurrentUser")
        return okError(100, "PARAM : Missing required parameter");
    const QString tokenKey = md5(queryField(request, "access_token") + provider.secret());
    if (!signatureIs(request, md5(signedPairs(request, {"sig", "access_token"}) + tokenKey)))
        return okError(104, "PARAM_SIGNATURE : Invalid signature");
    if (queryField(request, "access_token") != provider.accessToken())
        return okError(102, "PARAM_SESSION_EXPIRED : Session expired");
    return {.body = jsonBody(provider.user())};
}

// --- Google ---

WebReply googleExchange(const StandinProvider& provider, const WebRequest& request) {
    if (!formIs(request, {{"code", provider.authCode()},
                          {"grant_type", "authorization_code"},
                          {"client_id", provider.appId()},
                          {"client_secret", provider.secret()},
                          {"redirect_uri", provider.redirectAddress()}}))
        return {.status = 400, .body = R"({"error":"invalid_grant","error_description":"Bad Request"})"};
    return {.body = jsonBody(json::object{{"access_token", provider.accessToken().toStdString()},
                                          {"token_type", "Bearer"},
                                          {"expires_in", 3599}})};
}

WebReply googleProfile(const StandinProvider& provider, const WebRequest& request) {
    if (!queryNames(request, {"access_token"}) ||
        queryField(request, "access_token") != provider.accessToken())
        return {
            .status = 401,
            .body =
                R"({"error":{"errors":[{"domain":"global","reason":"authError","message":"Invalid Credentials"}],"code":401,"message":"Invalid Credentials"}})"};
    return {.body = jsonBody(provider.user())};
}

// --- Mail.Ru ---

WebReply mailRuError(int code, const char* message) {
    return {.body = jsonBody(
                json::object{{"error", json::object{{"error_code", code}, {"error_msg", message}}}})};
}

// users.getInfo, signed with the session's user id in front and the private key at the end.
WebReply mailRuProfile(const StandinProvider& provider, const WebRequest& request) {
    if (!queryNames(request, {"app_id", "method", "session_key", "uids", "sig"}) ||
        queryField(request, "app_id") != provider.appId() ||
        queryField(request, "method") != u"users.getInfo")
        return mailRuError(100, "One of the parameters specified was missing or invalid");
    if (!signatureIs(request, md5(provider.userId() + signedPairs(request, {"sig"}) + provider.secret())))
        return mailRuError(104, "signature check failed");
    if (queryField(request, "session_key") != provider.accessToken())
        return mailRuError(102, "session expired");
    json::array users;
    if (queryField(request, "uids") == provider.userId()) users.push_back(provider.user());
    return {.body = jsonBody(users)};
}

QString pictureFile(const QString& id) {
    return QStringLiteral("/pictures/%1.png").arg(id);
}

QString pairsWithToken(const StandinProvider& provider, const char* rest) {
    return QStringLiteral("access_token=") + QUrl::toPercentEncoding(provider.accessToken()) +
           QLatin1String(rest);
}

QString pairsWithCode(const StandinProvider& provider) {
    return QStringLiteral("code=") + QUrl::toPercentEncoding(provider.authCode());
}

using standin::AnswerPlace;

const standin::ProviderPlan PLANS[] = {
    {.network = Network::VK,
     .code = "VK",
     .name = "VKontakte",
     .appId = "7654321",
     .token = "533bacf01e11f55b536a565b57531ac114461ae8736d6506a3",
     .authPath = "/authorize",
     .redirectPath = "/blank.html",
     .profilePath = "/method/users.get",
     .answerPlace = AnswerPlace::Fragment,
     .pictureField = "photo_big",
     .colour = 0x5181B8,
     .picturePath = pictureFile,
     .approval =
         [](const StandinProvider& p) {
             return pairsWithToken(p, "&expires_in=86400") + QStringLiteral("&user_id=") +
                    QUrl::toPercentEncoding(p.userId());
         },
     .profile = vkProfile},
    {.network = Network::FB,
     .code = "FB",
     .name = "Facebook",
     .appId = "5d4c3b2a19f8e7d6c5b4a39281706f5e",
     .token = "EAAGstandinZCZBtokenZDZD",
     .authPath = "/oauth/authorize",
     .redirectPath = "/connect/login_success.html",
     .profilePath = "/me",
     .answerPlace = AnswerPlace::Fragment,
     .colour = 0x4267B2,
     .picturePath = [](const QString& id) { return QStringLiteral("/%1/picture").arg(id); },
     .approval = [](const StandinProvider& p) { return pairsWithToken(p, "&expires_in=5183999"); },
     .profile = facebookProfile},
    {.network = Network::OK,
     .code = "OK",
     .name = "Odnoklassniki",
     .appId = "1234567",
     .appKey = "CBAPLACEHOLDERKEY",
     .secret = "0123456789ABCDEF01234567",
     .secretSetting = "app_secret",
     .token = "ok.standin-Token_4f1a",
     .authCode = "okcode-7d21",
     .authPath = "/oauth/authorize",
     .redirectPath = "/oauth/success.html",
     .tokenPath = "/oauth/token.do",
     .profilePath = "/fb.do",
     .answerPlace = AnswerPlace::Query,
     .pictureField = "pic_2",
     .colour = 0xEE8208,
     .picturePath = pictureFile,
     .approval = pairsWithCode,
     .exchange = okExchange,
     .profile = okProfile},
    {.network = Network::GG,
     .code = "GG",
     .name = "Google",
     .appId = "123456789012-placeholder0placeholder0placeholder.apps.test.invalid",
     .secret = "Placeholder0Secret0Value",
     .secretSetting = "app_secret",
     .token = "ya29.standin-Token_2b7c",
     .authCode = "4/P7q7W91a-oMsCeLvIaQm6bTrgtp7",
     .authPath = "/o/oauth2/auth",
     .redirectPath = "/o/oauth2/approval",
     .redirectAddress = "urn:ietf:wg:oauth:2.0:oob",
     .tokenPath = "/o/oauth2/token",
     .profilePath = "/oauth2/v1/userinfo",
     .answerPlace = AnswerPlace::Title,
     .pictureField = "picture",
     .firstNameField = "given_name",
     .lastNameField = "family_name",
     .colour = 0xDB4437,
     .picturePath = pictureFile,
     .exchange = googleExchange,
     .profile = googleProfile},
    {.network = Network::MR,
     .code = "MR",
     .name = "Mail.Ru",
     .appId = "654321",
     .secret = "0123456789abcdef0123456789abcdef",
     .secretSetting = "private_key",
     .token = "be6ef89965d58e56dec21acb9b62bdaa",
     .authPath = "/oauth/authorize",
     .redirectPath = "/oauth/success.html",
     .profilePath = "/platform/api",
     .answerPlace = AnswerPlace::Fragment,
     .pictureField = "pic_big",
     .colour = 0x168DE2,
     .picturePath = pictureFile,
     .approval =
         [](const StandinProvider& p) {
             return pairsWithToken(p, "&token_type=bearer&expires_in=86400") +
                    QStringLiteral("&x_mailru_vid=") + QUrl::toPercentEncoding(p.userId());
         },
     .profile = mailRuProfile},
};

} // namespace

namespace standin {

const ProviderPlan& planOf(Network network) {
    for (const ProviderPlan& plan : PLANS)
        if (plan.network == network) return plan;
    Q_UNREACHABLE();
}

} // namespace standin
