// What the client knows of the identity providers, apart from any page or view: which address
// ends a provider's page and how its answer is read, the authorisation query, and the sign-in
// record made from a profile reply. The providers' addresses are those of tests/fixtures/test.ini.
#include "app/Trelvan.h"
#include "toolkit/Js.h"
#include "views/signin/FB.h"
#include "views/signin/VK.h"

#include <QTest>
#include <QUrlQuery>
#include <boost/json.hpp>

namespace json = boost::json;

Q_DECLARE_METATYPE(json::value)

namespace {

const views::OAuthProvider& providerOf(const QString& key) {
    if (key == u"VK") return views::VK::PROVIDER();
    return views::FB::PROVIDER();
}

} // namespace

class TestProviders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void redirectReading_data();
    void redirectReading();
    void valueByExactName();
    void authorizationQuery();
    void recordFromProfile_data();
    void recordFromProfile();
};

void TestProviders::redirectReading_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("token"); // empty: no answer
    QTest::addColumn<QString>("userId");
    const auto row = [](const char* name, const char* key, const char* address, const char* token,
                        const char* user = "") { QTest::newRow(name) << key << address << token << user; };
    const auto vk = [&](const char* name, const char* address, const char* token, const char* user = "") {
        row(name, "VK", address, token, user);
    };
    vk("VK as sent", "https://oauth.vk.test.invalid/blank.html#access_token=T1&expires_in=86400&user_id=5",
       "T1", "5");
    vk("VK any order", "https://oauth.vk.test.invalid/blank.html#user_id=5&expires_in=86400&access_token=T1",
       "T1", "5");
    vk("VK encoded value", "https://oauth.vk.test.invalid/blank.html#access_token=a%2Bb%26c&user_id=5",
       "a+b&c", "5");
    vk("VK host in capitals", "https://OAUTH.vk.test.invalid:443/blank.html#access_token=T1&user_id=5", "T1",
       "5");
    vk("VK empty token", "https://oauth.vk.test.invalid/blank.html#access_token=&user_id=5", "");
    vk("VK empty user id", "https://oauth.vk.test.invalid/blank.html#access_token=T1&user_id=", "");
    vk("VK token only", "https://oauth.vk.test.invalid/blank.html#access_token=T1", "");
    vk("VK key inside another", "https://oauth.vk.test.invalid/blank.html#xaccess_token=T1&user_id_x=5", "");
    vk("VK error", "https://oauth.vk.test.invalid/blank.html#error=access_denied&error_reason=user_denied",
       "");
    vk("VK in the query", "https://oauth.vk.test.invalid/blank.html?access_token=T1&user_id=5", "");
    vk("VK decoy path", "https://oauth.vk.test.invalid/decoy.html#access_token=T1&user_id=5", "");
    vk("VK path below", "https://oauth.vk.test.invalid/blank.html/x#access_token=T1&user_id=5", "");
    vk("VK other host", "https://evil.test/blank.html#access_token=T1&user_id=5", "");
    vk("VK host as prefix", "https://oauth.vk.test.invalid.evil.test/blank.html#access_token=T1&user_id=5",
       "");
    vk("VK other port", "https://oauth.vk.test.invalid:8443/blank.html#access_token=T1&user_id=5", "");
    vk("VK other scheme", "http://oauth.vk.test.invalid/blank.html#access_token=T1&user_id=5", "");
    vk("VK host as user", "https://oauth.vk.test.invalid@evil.test/blank.html#access_token=T1&user_id=5", "");
    vk("VK host in path", "https://evil.test/oauth.vk.test.invalid/blank.html#access_token=T1&user_id=5", "");
    row("FB as sent", "FB",
        "https://www.fb.test.invalid/connect/login_success.html#access_token=EAA1&expires_in=5183999&state=7",
        "EAA1");
    row("FB token last", "FB",
        "https://www.fb.test.invalid/connect/login_success.html#state=7&access_token=EAA1", "EAA1");
    row("FB empty token", "FB",
        "https://www.fb.test.invalid/connect/login_success.html#access_token=&state=7", "");
    row("FB key without value", "FB",
        "https://www.fb.test.invalid/connect/login_success.html#state=7&access_token", "");
    row("FB other host", "FB", "https://graph.fb.test.invalid/connect/login_success.html#access_token=EAA1",
        "");
}

// Only a navigation to the registered redirect address answers, with each value read by its
// exact name from the fragment, and none empty.
void TestProviders::redirectReading() {
    QFETCH(QString, key);
    QFETCH(QString, address);
    QFETCH(QString, token);
    QFETCH(QString, userId);
    const std::optional<views::OAuthAnswer> answer = providerOf(key).readRedirect(QUrl(address));
    QCOMPARE(answer.has_value(), !token.isEmpty());
    if (!answer) return;
    QCOMPARE(answer->value(QStringLiteral("access_token")), token);
    if (key == u"VK") QCOMPARE(answer->value(QStringLiteral("user_id")), userId);
}

void TestProviders::valueByExactName() {
    using views::OAuthSignIn;
    QCOMPARE(OAuthSignIn::getValue("user_id", "access_token=T&user_id=5"), QStringLiteral("5"));
    QCOMPARE(OAuthSignIn::getValue("user_id", "user_id=5%2F6&user_id=7"), QStringLiteral("5/6"));
    // The first pair of the name decides, also when it is empty.
    QVERIFY(OAuthSignIn::getValue("user_id", "user_id=&user_id=7").isNull());
    QVERIFY(OAuthSignIn::getValue("user_id", "user_id").isNull());
    QVERIFY(OAuthSignIn::getValue("user_id", "USER_ID=5").isNull());
    QVERIFY(OAuthSignIn::getValue("user_id", "").isNull());
    QCOMPARE(OAuthSignIn::getValue("user id", "user%20id=5"), QStringLiteral("5"));
}

// The page's query: VKontakte's four pairs; Facebook's five, with a "state" that grows with the
// time since the start.
void TestProviders::authorizationQuery() {
    const QUrl vk = views::VK::PROVIDER().authorizationPage();
    QCOMPARE(vk.adjusted(QUrl::RemoveQuery), QUrl("https://oauth.vk.test.invalid/authorize"));
    QCOMPARE(
        QUrlQuery(vk).queryItems(QUrl::FullyDecoded),
        (QList<std::pair<QString, QString>>{{"client_id", "7654321"},
                                            {"display", "touch"},
                                            {"response_type", "token"},
                                            {"redirect_uri", "https://oauth.vk.test.invalid/blank.html"}}));
    // The redirect address travels encoded as one value.
    QVERIFY(vk.query(QUrl::FullyEncoded)
                .endsWith(QStringLiteral("&redirect_uri=https%3A%2F%2Foauth.vk.test.invalid%2Fblank.html")));

    const QUrlQuery first(views::FB::PROVIDER().authorizationPage());
    QTest::qWait(20);
    const QUrlQuery second(views::FB::PROVIDER().authorizationPage());
    QStringList sent;
    for (const auto& [name, value] : first.queryItems())
        sent << name;
    QCOMPARE(sent, (QStringList{"client_id", "display", "response_type", "state", "redirect_uri"}));
    QCOMPARE(first.queryItemValue("client_id"), QStringLiteral("5d4c3b2a19f8e7d6c5b4a39281706f5e"));
    QCOMPARE(first.queryItemValue("display"), QStringLiteral("touch"));
    QCOMPARE(first.queryItemValue("response_type"), QStringLiteral("token"));
    QCOMPARE(first.queryItemValue("redirect_uri", QUrl::FullyDecoded),
             QStringLiteral("https://www.fb.test.invalid/connect/login_success.html"));
    bool ok1 = false, ok2 = false;
    const qint64 state1 = first.queryItemValue("state").toLongLong(&ok1);
    const qint64 state2 = second.queryItemValue("state").toLongLong(&ok2);
    QVERIFY(ok1 && ok2 && state1 >= 0);
    QVERIFY(state2 >= state1 + 20);
}

void TestProviders::recordFromProfile_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<json::value>("reply");
    QTest::addColumn<json::value>("record"); // without "AUTH"; null: no record
    const auto row = [](const char* name, const char* key, const char* reply, const char* record) {
        QTest::newRow(name) << key << json::parse(reply) << json::parse(record);
    };
    row("VK female with city", "VK",
        R"({"response":[{"id":1,"first_name":"Вера","last_name":"С","sex":1,"photo_big":"http://p/1.jpg",
            "city":{"id":2,"title":"Сочи"}}]})",
        R"({"ID":"VK1","FIRST":"Вера","LAST":"С","FEMALE":true,"AVATAR":"http://p/1.jpg","CITY":"Сочи"})");
    row("VK sex 2 is male", "VK", R"({"response":[{"id":1,"first_name":"A","sex":2}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":false})");
    row("VK sex text 2 is male", "VK", R"({"response":[{"id":1,"first_name":"A","sex":"2"}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":false})");
    row("VK sex 0 is female", "VK", R"({"response":[{"id":1,"first_name":"A","sex":0}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":true})");
    row("VK no sex is female", "VK", R"({"response":[{"id":1,"first_name":"A"}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":true})");
    row("VK city without title", "VK", R"({"response":[{"id":1,"first_name":"A","sex":2,"city":{"id":3}}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":false})");
    row("VK id as text", "VK", R"({"response":[{"id":"durov.p_1-x","first_name":"A","sex":2}]})",
        R"({"ID":"VKdurov.p_1-x","FIRST":"A","FEMALE":false})");
    row("VK large id", "VK", R"({"response":[{"id":9007199254740992,"first_name":"A","sex":2}]})",
        R"({"ID":"VK9007199254740992","FIRST":"A","FEMALE":false})");
    row("VK fraction id", "VK", R"({"response":[{"id":1.5,"first_name":"A"}]})", "null");
    row("VK id with a blank", "VK", R"({"response":[{"id":"1 2","first_name":"A"}]})", "null");
    row("VK id with a slash", "VK", R"({"response":[{"id":"../1","first_name":"A"}]})", "null");
    row("VK empty id", "VK", R"({"response":[{"id":"","first_name":"A"}]})", "null");
    row("VK no id", "VK", R"({"response":[{"first_name":"A"}]})", "null");
    row("VK empty response", "VK", R"({"response":[]})", "null");
    row("VK error", "VK", R"({"error":{"error_code":5,"error_msg":"User authorization failed"}})", "null");
    row("FB male in Berlin", "FB",
        R"({"id":"100004","first_name":"Oleg","last_name":"Frost","gender":"male","location":{"name":"Berlin"}})",
        R"({"ID":"FB100004","FIRST":"Oleg","LAST":"Frost","FEMALE":false,"AVATAR":"{picture}","CITY":"Berlin"})");
    row("FB female", "FB", R"({"id":"7","first_name":"A","gender":"female"})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":true,"AVATAR":"{picture}"})");
    row("FB no gender", "FB", R"({"id":"7","first_name":"A"})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":true,"AVATAR":"{picture}"})");
    row("FB other gender text", "FB", R"({"id":"7","first_name":"A","gender":"Male"})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":true,"AVATAR":"{picture}"})");
    row("FB location null", "FB", R"({"id":"7","first_name":"A","gender":"male","location":null})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":false,"AVATAR":"{picture}"})");
    row("FB location without name", "FB",
        R"({"id":7,"first_name":"A","gender":"male","location":{"id":"1"}})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":false,"AVATAR":"{picture}"})");
    row("FB error", "FB", R"({"error":{"message":"Invalid OAuth access token.","code":190}})", "null");
    row("FB id with a query", "FB", R"({"id":"7?type=small","first_name":"A"})", "null");
}

// The record of a profile reply: the network code before the provider's id, the digest of that
// id, the names as sent, the gender rule, the picture and the city; no record without a usable id.
void TestProviders::recordFromProfile() {
    QFETCH(QString, key);
    QFETCH(json::value, reply);
    QFETCH(json::value, record);
    const json::value made = providerOf(key).record(reply);
    if (record.is_null()) {
        QVERIFY(made.is_null());
        return;
    }
    json::object expected = record.as_object();
    const QString id = js::string(expected["ID"]).mid(2);
    expected["AUTH"] = Trelvan::GENERATE_HASH(id).toStdString();
    // Facebook's picture: the template on its Graph host, with the id in place of "XXX".
    if (js::string(js::get(expected, "AVATAR")) == u"{picture}")
        expected["AVATAR"] = ("http://graph.facebook.com/" + id + "/picture?type=large").toStdString();
    QVERIFY2(js::deepEquals(made, expected), json::serialize(made).c_str());
}

QTEST_GUILESS_MAIN(TestProviders)
#include "tst_providers.moc"
