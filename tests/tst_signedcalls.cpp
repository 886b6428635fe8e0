// The requests of the social sign-ins after the provider's page, apart from any view: the
// signature recipes of Odnoklassniki and Mail.Ru on fixed inputs, the signed calls and the code
// exchanges each provider builds (against the placeholder registrations of
// tests/fixtures/test.ini), and which token replies let a sign-in go on.
#include "app/Config.h"
#include "views/signin/FB.h"
#include "views/signin/GG.h"
#include "views/signin/MR.h"
#include "views/signin/OK.h"
#include "website/Signatures.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;
using website::SignedParams;

Q_DECLARE_METATYPE(json::value)

namespace {

const QString OK_SECRET = QStringLiteral("0123456789ABCDEF01234567");
const QString MR_KEY = QStringLiteral("0123456789abcdef0123456789abcdef");
const SignedParams OK_CALL{
    {"application_key", "CBAPLACEHOLDERKEY"}, {"method", "users.getCurrentUser"}, {"format", "JSON"}};

SignedParams mailRuCall(const QString& userId, const QString& token) {
    return {{"method", "users.getInfo"}, {"app_id", "654321"}, {"uids", userId}, {"session_key", token}};
}

bool isDigest(const QString& text) {
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    return hex.match(text).hasMatch();
}

QString formText(const website::Request::Form& form) {
    return QString::fromLatin1(website::Request::formBody(form));
}

// Every request a sign-in of the network sends after its page, with made-up values.
QList<QNetworkRequest> requestsAfterThePage(const QString& key) {
    const json::value tokenReply = json::parse(R"({"access_token":"T1"})");
    if (key == u"FB") return {views::FB::PROVIDER().firstStep({{"access_token", "T1"}}).request};
    if (key == u"MR")
        return {views::MR::PROVIDER().firstStep({{"access_token", "T1"}, {"x_mailru_vid", "5"}}).request};
    const views::OAuthProvider& provider =
        key == u"OK" ? static_cast<const views::OAuthProvider&>(views::OK::PROVIDER())
                     : views::GG::PROVIDER();
    return {provider.firstStep({{"code", "C1"}}).request, provider.nextStep(0, tokenReply)->request};
}

} // namespace

class TestSignedCalls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signatures_data();
    void signatures();
    void okProfileCall();
    void mailRuProfileCall();
    void codeExchanges();
    void tokenReplies_data();
    void tokenReplies();
    void secretsTravelOverHttps_data();
    void secretsTravelOverHttps();
};

void TestSignedCalls::signatures_data() {
    QTest::addColumn<QString>("network");
    QTest::addColumn<QString>("lead"); // the access token (OK) or the user id (MR)
    QTest::addColumn<SignedParams>("params");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sig");
    QTest::newRow("OK users.getCurrentUser") << "OK"
                                             << "ok.standin-Token_4f1a" << OK_CALL << OK_SECRET
                                             << "application_key=CBAPLACEHOLDERKEYformat=JSONmethod=users."
                                                "getCurrentUser6a185a09e5550843f5f2acc1d082c54b"
                                             << "e59f3883007ccae9c3c796ef50f9794a";
    QTest::newRow("OK token with reserved characters")
        << "OK"
        << "a+b/c=&d" << OK_CALL << OK_SECRET
        << "application_key=CBAPLACEHOLDERKEYformat=JSONmethod=users."
           "getCurrentUser426af8d48f96c64dde07944a534a9f06"
        << "7d295e13cba1c19b80223eb8d13673fb";
    // By character code: capitals first, and "=" (61) before "_" (95).
    QTest::newRow("OK sorted by character code")
        << "OK"
        << "t" << SignedParams{{"b", "2"}, {"B", "1"}, {"a_b", "x"}, {"a", "y"}} << "s"
        << "B=1a=ya_b=xb=24d682ec4eed27c53849758bc13b6e179"
        << "700e6e0f6f218e6d4a88f260358fa37b";
    QTest::newRow("MR users.getInfo")
        << "MR"
        << "15410773191172635989" << mailRuCall("15410773191172635989", "be6ef89965d58e56dec21acb9b62bdaa")
        << MR_KEY
        << "15410773191172635989app_id=654321method=users.getInfosession_key=be6ef89965d58e56dec21acb9b62bdaa"
           "uids=15410773191172635989" +
               MR_KEY
        << "3c5a28935b9da06da3bb16f6c368aef3";
    QTest::newRow("MR token with reserved characters")
        << "MR"
        << "42" << mailRuCall("42", "a+b/c=&d") << MR_KEY
        << "42app_id=654321method=users.getInfosession_key=a+b/c=&duids=42" + MR_KEY
        << "6f9245a25c923e497281222822115c91";
    QTest::newRow("MR text signed as UTF-8") << "MR"
                                             << "7" << SignedParams{{"name", "Вера"}} << "k"
                                             << "7name=Вераk"
                                             << "d0786648b2efb65d6dba1a37b7afc801";
}

// The signed texts and their digests, worked out by hand: Odnoklassniki's never holds the token,
// only its key; Mail.Ru's starts with the user id and ends with the private key.
void TestSignedCalls::signatures() {
    QFETCH(QString, network);
    QFETCH(QString, lead);
    QFETCH(SignedParams, params);
    QFETCH(QString, secret);
    QFETCH(QString, text);
    QFETCH(QString, sig);
    const bool ok = network == u"OK";
    const QString signedText =
        ok ? website::okSignedText(params, lead, secret) : website::mailRuSignedText(lead, params, secret);
    const QString signature =
        ok ? website::okSignature(params, lead, secret) : website::mailRuSignature(lead, params, secret);
    QCOMPARE(signedText, text);
    QCOMPARE(signature, sig);
    QVERIFY(isDigest(signature));
    QCOMPARE(website::md5Hex(signedText), signature);
    if (ok) {
        QVERIFY(!signedText.contains(lead));
        QVERIFY(!signedText.contains(u"access_token"));
    } else {
        QVERIFY(signedText.startsWith(lead) && signedText.endsWith(secret));
    }
}

// users.getCurrentUser: application_key, format, method, access_token and sig in this order, every
// value encoded in the address and signed as it is; the secret is never sent.
void TestSignedCalls::okProfileCall() {
    const views::OKProvider& provider = views::OK::PROVIDER();
    QCOMPARE(provider.profileRequest("ok.standin-Token_4f1a").url(),
             QUrl("https://api.ok.test.invalid/fb.do?application_key=CBAPLACEHOLDERKEY&format=JSON"
                  "&method=users.getCurrentUser&access_token=ok.standin-Token_4f1a"
                  "&sig=e59f3883007ccae9c3c796ef50f9794a"));
    const QUrl reserved = provider.profileRequest("a+b/c=&d").url();
    QCOMPARE(reserved.query(QUrl::FullyEncoded),
             QStringLiteral("application_key=CBAPLACEHOLDERKEY&format=JSON&method=users.getCurrentUser"
                            "&access_token=a%2Bb%2Fc%3D%26d&sig=7d295e13cba1c19b80223eb8d13673fb"));
    QVERIFY(!reserved.toString().contains(OK_SECRET));
}

// users.getInfo: app_id, method, session_key, uids and sig in this order, whatever the values; the
// token travels only as the session key, and the private key never.
void TestSignedCalls::mailRuProfileCall() {
    const views::MRProvider& provider = views::MR::PROVIDER();
    QCOMPARE(provider.requestCount(), 1);
    const views::OAuthStep step = provider.firstStep(
        {{"access_token", "be6ef89965d58e56dec21acb9b62bdaa"}, {"x_mailru_vid", "15410773191172635989"}});
    QVERIFY(!step.form);
    QCOMPARE(step.request.url(),
             QUrl("https://www.mr-api.test.invalid/platform/api?app_id=654321&method=users.getInfo"
                  "&session_key=be6ef89965d58e56dec21acb9b62bdaa&uids=15410773191172635989"
                  "&sig=3c5a28935b9da06da3bb16f6c368aef3"));
    QCOMPARE(provider.profileRequest("a+b/c=&d", "42").url().query(QUrl::FullyEncoded),
             QStringLiteral("app_id=654321&method=users.getInfo&session_key=a%2Bb%2Fc%3D%26d&uids=42"
                            "&sig=6f9245a25c923e497281222822115c91"));
    // A user id that an address would read otherwise stays one value, signed as it came.
    const QUrl odd = provider.profileRequest("T", "1 &v=1#").url();
    QCOMPARE(odd.query(QUrl::FullyEncoded),
             "app_id=654321&method=users.getInfo&session_key=T&uids=1%20%26v%3D1%23&sig=" +
                 website::mailRuSignature("1 &v=1#", mailRuCall("1 &v=1#", "T"), MR_KEY));
    QVERIFY(!odd.toString().contains(MR_KEY));
}

// The code exchanges: a form POST of exactly the five fields, in the order sent, to Odnoklassniki's
// token endpoint on its API host and to Google's on its authorisation host.
void TestSignedCalls::codeExchanges() {
    const views::OKProvider& ok = views::OK::PROVIDER();
    QCOMPARE(ok.requestCount(), 2);
    const views::OAuthStep okStep = ok.firstStep({{"code", "a+b&c"}});
    QCOMPARE(okStep.request.url(), QUrl("https://api.ok.test.invalid/oauth/token.do"));
    QVERIFY(okStep.form);
    QCOMPARE(formText(*okStep.form),
             "code=a%2Bb%26c&redirect_uri=http%3A%2F%2Fconnect.mr.test.invalid%2Foauth%2Fsuccess.html"
             "&grant_type=authorization_code&client_id=1234567&client_secret=" +
                 OK_SECRET);

    const views::GGProvider& gg = views::GG::PROVIDER();
    QCOMPARE(gg.requestCount(), 2);
    const views::OAuthStep ggStep = gg.firstStep({{"code", "4/P7q7W91a-oMsCe"}});
    QCOMPARE(ggStep.request.url(), QUrl("https://accounts.gg.test.invalid/o/oauth2/token"));
    QVERIFY(ggStep.form);
    QCOMPARE(formText(*ggStep.form),
             QStringLiteral(
                 "code=4%2FP7q7W91a-oMsCe&grant_type=authorization_code"
                 "&client_id=123456789012-placeholder0placeholder0placeholder.apps.test.invalid"
                 "&client_secret=Placeholder0Secret0Value&redirect_uri=urn%3Aietf%3Awg%3Aoauth%3A2.0%3Aoob"));
}

void TestSignedCalls::tokenReplies_data() {
    QTest::addColumn<json::value>("reply");
    QTest::addColumn<QString>("token"); // empty: the sign-in stops
    const auto row = [](const char* name, const char* reply, const char* token) {
        QTest::newRow(name) << json::parse(reply) << token;
    };
    row("token", R"({"access_token":"T1","token_type":"session","expires_in":"1800"})", "T1");
    row("reserved characters", R"({"access_token":"a+b/c=&d"})", "a+b/c=&d");
    row("no token", R"({"token_type":"Bearer"})", "");
    row("null token", R"({"access_token":null})", "");
    row("empty token", R"({"access_token":""})", "");
    row("number token", R"({"access_token":5})", "");
    row("error object", R"({"error":"invalid_grant","error_description":"Expired code"})", "");
    row("array", R"([{"access_token":"T1"}])", "");
    row("text", R"("T1")", "");
    row("null", "null", "");
}

// A token reply goes on to the profile request with its token, encoded; a reply without a usable
// token stops the sign-in: nothing goes on with "null" in the token's place.
void TestSignedCalls::tokenReplies() {
    QFETCH(json::value, reply);
    QFETCH(QString, token);
    const std::optional<views::OAuthStep> ok = views::OK::PROVIDER().nextStep(0, reply);
    const std::optional<views::OAuthStep> gg = views::GG::PROVIDER().nextStep(0, reply);
    QCOMPARE(ok.has_value(), !token.isEmpty());
    QCOMPARE(gg.has_value(), !token.isEmpty());
    if (token.isEmpty()) return;
    QVERIFY(!ok->form && !gg->form);
    QCOMPARE(ok->request.url(), views::OK::PROVIDER().profileRequest(token).url());
    QCOMPARE(gg->request.url().adjusted(QUrl::RemoveQuery),
             QUrl("https://www.gg-apis.test.invalid/oauth2/v1/userinfo"));
    QCOMPARE(gg->request.url().query(QUrl::FullyEncoded), "access_token=" + QUrl::toPercentEncoding(token));
    // The token goes in the address only.
    QVERIFY(gg->request.rawHeaderList().isEmpty());
}

void TestSignedCalls::secretsTravelOverHttps_data() {
    QTest::addColumn<QString>("setting"); // "group/name"
    QTest::addColumn<QString>("address"); // the setting's value
    QTest::addColumn<QString>("sent");    // the scheme, host and port of the requests on that host
    const auto row = [](const char* name, const char* setting, const char* address, const char* sent) {
        QTest::newRow(name) << setting << address << sent;
    };
    row("OK exchange and call", "ok/api_base", "http://api.ok.example", "https://api.ok.example");
    row("GG exchange", "gg/auth_url", "http://accounts.gg.example/o/oauth2/auth",
        "https://accounts.gg.example");
    row("GG user info", "gg/api_base", "http://www.gg-apis.example", "https://www.gg-apis.example");
    row("MR call", "mr/api_base", "http://www.mr-api.example", "https://www.mr-api.example");
    row("FB profile", "fb/api_base", "HTTP://graph.fb.example:8080", "https://graph.fb.example:8080");
    row("look-alike host", "ok/api_base", "http://127.0.0.1.example", "https://127.0.0.1.example");
    row("other address", "mr/api_base", "http://10.0.0.1:8080", "https://10.0.0.1:8080");
    // A stand-in on this machine has no certificate.
    row("stand-in", "ok/api_base", "http://127.0.0.1:8080", "http://127.0.0.1:8080");
    row("localhost", "gg/auth_url", "http://LocalHost:81/o/oauth2/auth", "http://localhost:81");
    row("IPv6 loopback", "mr/api_base", "http://[::1]:81", "http://[::1]:81");
    row("https kept", "fb/api_base", "https://127.0.0.1:8443", "https://127.0.0.1:8443");
}

// A code, a token or the application's secret goes over plain HTTP only to this machine, whatever
// the settings say: to any other host the request goes over HTTPS.
void TestSignedCalls::secretsTravelOverHttps() {
    QFETCH(QString, setting);
    QFETCH(QString, address);
    QFETCH(QString, sent);
    const QByteArray original = qgetenv("TRELVAN_CONFIG");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    {
        const QSettings base(QString::fromLocal8Bit(original), QSettings::IniFormat);
        QSettings copy(path, QSettings::IniFormat);
        for (const QString& key : base.allKeys())
            copy.setValue(key, base.value(key));
        copy.setValue(setting, address);
    }
    qputenv("TRELVAN_CONFIG", QFile::encodeName(path));
    Config::reload();
    const QString host = QUrl(address).host();
    QList<QUrl> onHost;
    for (const QNetworkRequest& request : requestsAfterThePage(setting.left(2).toUpper()))
        if (request.url().host() == host) onHost << request.url();
    qputenv("TRELVAN_CONFIG", original);
    Config::reload();
    QVERIFY(!onHost.isEmpty());
    for (const QUrl& url : onHost)
        QCOMPARE(url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString(), sent);
}

QTEST_GUILESS_MAIN(TestSignedCalls)
#include "tst_signedcalls.moc"
