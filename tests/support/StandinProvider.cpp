/*
 * Plays the web side of a network's sign-in: an authorization address, a redirect page, a profile
 * answer, a picture and, where the plan has one, a token exchange, served by one StandinWebsite. A
 * plan picked by network supplies paths, credentials and answer format. The handlers read the
 * mode, code and user when a request comes, so changing these alters the next answer without
 * registering the handlers again. listen() has to succeed first, since the addresses handed out
 * hold the port; it then calls reset(), which loads the player and publishes the picture.
 */
#include "support/StandinProvider.h"

#include "support/PlayerPicture.h"
#include "support/StandinProviderPlan.h"
#include "toolkit/Js.h"

#include <QColor>
#include <QFile>
#include <QSettings>
#include <boost/json/parse.hpp>

namespace json = boost::json;
using standin::AnswerPlace;
using standin::AuthMode;
using standin::Network;
using standin::WebReply;
using standin::WebRequest;

namespace standin {

// Matching is exact and case-sensitive: "deny" gives AuthMode::Deny, while "Deny" or an empty name
// gives nothing.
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

// The players of tests/fixtures/providers/players.json, by network code.
json::object fixturePlayer(const char* code) {
    QFile file(QStringLiteral(TRELVAN_FIXTURES "/providers/players.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("stand-in provider: no fixture providers/players.json");
        return {};
    }
    // With an error code passed in, malformed JSON does not throw; players is null then.
    json::error_code ec;
    const json::value players = json::parse(file.readAll().toStdString(), ec);
    const json::value& player = js::get(players, code);
    // The player is copied out, because players ends with this function. Anything but an object
    // under the code becomes an empty player.
    return player.is_object() ? player.get_object() : json::object{};
}

} // namespace

// Registers the routes before a port is taken. The path methods read _plan, so it has to be set
// before this body runs. The handlers capture this, which holds as long as the server is owned
// here.
StandinProvider::StandinProvider(Network network, QObject* parent)
    : QObject(parent), _plan(standin::planOf(network)), _server(std::make_unique<StandinWebsite>()) {
    _server->setHandler(authPath(), [this](const WebRequest& request) { return authorize(request); });
    _server->setHandler(profilePath(),
                        [this](const WebRequest& request) { return _plan.profile(*this, request); });
    if (_plan.exchange)
        _server->setHandler(tokenPath(),
                            [this](const WebRequest& request) { return _plan.exchange(*this, request); });
    // With the answer in the title, the page depends on the request's query and on _code, so it is
    // built per request. Otherwise the address carries the answer and one fixed page is enough.
    if (_plan.answerPlace == AnswerPlace::Title)
        _server->setHandler(redirectPath(),
                            [this](const WebRequest& request) { return approvalPage(request); });
    else
        _server->setDocument(redirectPath(), page(QString(), QString()), "text/html; charset=utf-8");
    // Google's decoy, on another host, is titled as its approval page is.
    const QString decoyTitle = _plan.answerPlace == AnswerPlace::Title ? QStringLiteral("Success code=decoy")
                                                                       : QStringLiteral("Decoy");
    _server->setDocument(decoyPath(), page(decoyTitle, QStringLiteral("<p>A page that is not the end.</p>")),
                         "text/html; charset=utf-8");
}

StandinProvider::~StandinProvider() = default;

// The reset follows the listening because the picture address it may write into the player's
// record needs the port. When the port cannot be taken, no player is loaded and the state stays as
// it was.
bool StandinProvider::listen(quint16 port) {
    if (!_server->listen(port)) return false;
    reset();
    return true;
}

void StandinProvider::reset() {
    _mode = AuthMode::Approve;
    _token = QLatin1String(_plan.token);
    _code = QLatin1String(_plan.authCode);
    json::object user = fixturePlayer(_plan.code);
    // pictureUrl() below builds its path from userId(), which reads _user, so the player must be
    // stored before the picture field is filled in. setUser() then stores the completed record.
    _user = user;
    // The stand-in's own picture address needs the port.
    if (_plan.pictureField && !user.contains(_plan.pictureField))
        user[_plan.pictureField] = pictureUrl().toString().toStdString();
    setUser(user);
    _server->clearRequests();
    _server->clearQueuedReplies();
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

QString StandinProvider::tokenPath() const {
    return QLatin1String(_plan.tokenPath);
}

QString StandinProvider::profilePath() const {
    return QLatin1String(_plan.profilePath);
}

QString StandinProvider::appKey() const {
    return QLatin1String(_plan.appKey);
}

QString StandinProvider::secret() const {
    return QLatin1String(_plan.secret);
}

// A plan's fixed address is what the client must send as redirect_uri and what configure() writes
// to the settings. endWith() still leads to this server's own redirect path.
QString StandinProvider::redirectAddress() const {
    return _plan.redirectAddress ? QLatin1String(_plan.redirectAddress) : url(redirectPath()).toString();
}

void StandinProvider::setUser(const json::object& user) {
    _user = user;
    const QColor colour = QColor::fromRgb(_plan.colour);
    // userId() reads the _user stored above, so the picture is published under the new player's
    // id; in the other order it would land on the previous one's.
    _server->setDocument(_plan.picturePath(userId()), standin::portraitPicture(colour.lighter(150), colour),
                         "image/png");
}

QString StandinProvider::userId() const {
    // Odnoklassniki and Mail.Ru call it "uid".
    const json::value* id = _user.if_contains("id");
    // "id" wins when a record holds both keys; with neither, the id is empty.
    if (!id) id = _user.if_contains("uid");
    return id ? js::toQString(*id) : QString();
}

// Builds the path as setUser() does, so the address meets the picture published there.
QUrl StandinProvider::pictureUrl() const {
    return url(_plan.picturePath(userId()));
}

void StandinProvider::configure(QSettings& settings) const {
    const QString group = code().toLower() + '/';
    settings.setValue(group + QStringLiteral("app_id"), appId());
    if (_plan.appKey) settings.setValue(group + QStringLiteral("app_key"), appKey());
    if (_plan.secretSetting) settings.setValue(group + QLatin1String(_plan.secretSetting), secret());
    settings.setValue(group + QStringLiteral("auth_url"), url(authPath()).toString());
    settings.setValue(group + QStringLiteral("redirect_url"), redirectAddress());
    settings.setValue(group + QStringLiteral("api_base"), url(QString()).toString());
    // Facebook's picture addresses are formed on its Graph host.
    if (_plan.network == Network::FB) settings.setValue(QStringLiteral("domains/facebook_graph"), host());
}

// Pairs must come percent-encoded, as they are appended unchanged: "a=1" ends the address with
// "#a=1" for a fragment and "?a=1" otherwise. A browser does not send the fragment to the server,
// so Title needs the query form for approvalPage() to see the pairs.
QString StandinProvider::endWith(const QString& pairs) const {
    switch (_plan.answerPlace) {
    case AnswerPlace::Fragment:
        return url(redirectPath()).toString() + '#' + pairs;
    case AnswerPlace::Query:
    case AnswerPlace::Title:
        break;
    }
    return url(redirectPath()).toString() + '?' + pairs;
}

QString StandinProvider::approval(const WebRequest& request) const {
    QStringList pairs;
    if (_plan.approval) pairs << _plan.approval(*this);
    const QString state = request.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // The state was decoded when read, so it is encoded again here: "a&b" goes back as
    // "state=a%26b" and stays one pair. A request without a state gets none back.
    if (!state.isEmpty()) pairs << QStringLiteral("state=") + QUrl::toPercentEncoding(state);
    return pairs.join('&');
}

// Already percent-encoded for endWith(). approvalPage() knows a refusal by the "error" key, so
// that key has to stay.
QString StandinProvider::refusal() const {
    return QStringLiteral(
        "error=access_denied&error_reason=user_denied&error_description=User%20denied%20your%20request");
}

QString StandinProvider::decoy() const {
    // Google's: a page on another host (the same server under another name) titled with a code.
    if (_plan.answerPlace == AnswerPlace::Title)
        return QStringLiteral("http://localhost:%1%2").arg(_server->port()).arg(decoyPath());
    // Holds a code in the query and a token in the fragment at once, so a client that looked for
    // such pairs without checking the path would take this page for the end of the sign-in.
    return url(decoyPath()).toString() +
           QStringLiteral("?code=decoy#access_token=decoy&user_id=666&x_mailru_vid=666");
}

// Google's approval page, where the sign-in ends: its title holds the code (the address does not),
// or the error of a refusal.
WebReply StandinProvider::approvalPage(const WebRequest& request) const {
    const bool refused = request.query.hasQueryItem(QStringLiteral("error"));
    QString title = QStringLiteral("Denied ") + request.query.query(QUrl::FullyDecoded);
    QString body = QStringLiteral("<p>Access was denied.</p>");
    if (!refused) {
        const QString state = request.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
        // With state "s1" and code "c1" the title is "Success state=s1&code=c1"; without a state
        // it is "Success code=c1".
        title = QStringLiteral("Success ") +
                (state.isEmpty() ? QString() : QStringLiteral("state=%1&").arg(state)) +
                QStringLiteral("code=") + _code;
        body = QStringLiteral("<p>Please copy this code, switch to your application and paste it there:</p>"
                              "<p><b>%1</b></p>")
                   .arg(_code.toHtmlEscaped());
    }
    return {.body = page(title, body), .contentType = "text/html; charset=utf-8"};
}

// The title is escaped here, but the body goes in as markup, so callers escape the variable text
// they put into it. One arg() call fills the four places in a single pass, so a "%1" inside a
// title or body is not taken for a place marker.
QByteArray StandinProvider::page(const QString& title, const QString& body) const {
    const QString colour = QColor::fromRgb(_plan.colour).name();
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>%1</title>"
               "<style>body{margin:0;font-family:sans-serif;color:#222;background:#f4f5f7}"
               "header{background:%2;color:#fff;padding:14px 16px;font-size:20px;font-weight:bold}"
               "main{padding:16px;line-height:1.4;overflow-wrap:anywhere}"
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
    // This check precedes the mode, so a wrong client id or redirect address gets 400 even under
    // Deny or Fail. Both are compared decoded and must match exactly.
    if (field("client_id") != appId() || field("redirect_uri") != redirectAddress())
        return {.status = 400,
                .body = page(QStringLiteral("Error"),
                             QStringLiteral("<p>400: invalid client or redirect address.</p>")),
                .contentType = html};
    const auto redirect = [](const QString& to) {
        return WebReply{.status = 302, .contentType = "text/plain", .headers = {{"Location", to.toUtf8()}}};
    };
    // Escaped at this point because the pages below insert it into their body as markup.
    const QString who = (js::toQString(js::get(_user, _plan.firstNameField)) + ' ' +
                         js::toQString(js::get(_user, _plan.lastNameField)))
                            .toHtmlEscaped();
    switch (_mode) {
    case AuthMode::Approve:
        return redirect(endWith(approval(request)));
    case AuthMode::Deny:
        return redirect(endWith(refusal()));
    case AuthMode::Decoy:
        return redirect(decoy());
    case AuthMode::Fail:
        // The body stays empty: this mode answers with the bare status and never reaches the
        // redirect address.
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
    // The buttons link straight to the addresses that Approve and Deny redirect to, so a press
    // ends the sign-in without another request here. Escaping turns "&" into "&amp;" in the links,
    // which the browser undoes. The values go through one arg() call because the refusal contains
    // "%20", which a further arg() call could read as a place marker.
    return {.body =
                page(QStringLiteral("Sign in"),
                     QStringLiteral("<p>The application <b>%1</b> asks for your name, gender, city and "
                                    "picture.</p><p>You are <b>%2</b>.</p>"
                                    "<a class=\"button allow\" href=\"%3\">Allow</a>"
                                    "<a class=\"button deny\" href=\"%4\">Deny</a>"
                                    "<p class=\"note\">A stand-in on this computer: nothing leaves it.</p>")
                         .arg(appId().toHtmlEscaped(), who, endWith(approval(request)).toHtmlEscaped(),
                              endWith(refusal()).toHtmlEscaped())),
            .contentType = html};
}
