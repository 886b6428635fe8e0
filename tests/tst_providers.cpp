// What the client knows of the identity providers, apart from any page or view: which address
// (or, for Google, which page title) ends a provider's page and how its answer is read, the
// authorisation query, and the sign-in record made from a profile reply. The providers' addresses
// are those of tests/fixtures/test.ini. The requests after the page are tested in tst_signedcalls.
#include "app/Trelvan.h"
#include "toolkit/Js.h"
#include "views/signin/FB.h"
#include "views/signin/GG.h"
#include "views/signin/MR.h"
#include "views/signin/OK.h"
#include "views/signin/VK.h"

#include <QTest>
#include <QUrlQuery>
#include <boost/json.hpp>

namespace json = boost::json;

// Lets the tables below have columns of this type. The macro has to stand outside every namespace
// and before the type is first used as a column.
Q_DECLARE_METATYPE(json::value)

namespace {

// A key that matches none of the four gets the FB provider, so a misspelt key in a table shows up
// as a wrong answer and not as an error of its own.
const views::OAuthProvider& providerOf(const QString& key) {
    if (key == u"VK") return views::VK::PROVIDER();
    if (key == u"OK") return views::OK::PROVIDER();
    if (key == u"GG") return views::GG::PROVIDER();
    if (key == u"MR") return views::MR::PROVIDER();
    return views::FB::PROVIDER();
}

// An answer as "name=value" pairs in the order of their names, joined by "&".
QString answerText(const views::OAuthAnswer& answer) {
    QStringList pairs;
    for (auto it = answer.cbegin(); it != answer.cend(); ++it)
        pairs << it.key() + '=' + it.value();
    // Sorting makes the text independent of the order in which the answer holds its pairs. The
    // values are joined as decoded: a value "a+b&c" shows its "&" as it is, so this text is for
    // comparing and can't be split back into pairs.
    pairs.sort();
    return pairs.join('&');
}

// Names come in the order in which the address has them, and a repeated name is listed again, so a
// comparison finds extra, missing and moved pairs alike.
QStringList queryNames(const QUrl& url) {
    QStringList names;
    for (const auto& [name, value] : QUrlQuery(url).queryItems())
        names << name;
    return names;
}

} // namespace

// The tests keep no state between them. Each table is filled by the slot ending in _data and read,
// one row at a time, by the slot of the same name without that ending.
class TestProviders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void redirectReading_data();
    void redirectReading();
    void titleReading_data();
    void titleReading();
    void valueByExactName();
    void authorizationQuery();
    void codeFlowQueries();
    void recordFromProfile_data();
    void recordFromProfile();
};

// The rows are grouped by provider. Each group begins with addresses that must answer and goes on
// to near misses that differ from them in one respect, so a failing row points at the rule that
// was broken.
void TestProviders::redirectReading_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("answer"); // its pairs in the order of their names; empty: no answer
    const auto row = [](const char* name, const char* key, const char* address, const char* answer) {
        QTest::newRow(name) << key << address << answer;
    };
    const auto vk = [&](const char* name, const char* address, const char* answer) {
        row(name, "VK", address, answer);
    };
    // The expected text leaves out expires_in: an answer holds just the values the provider needs,
    // not every pair in the address.
    vk("VK as sent", "https://oauth.vk.test.invalid/blank.html#access_token=T1&expires_in=86400&user_id=5",
       "access_token=T1&user_id=5");
    vk("VK any order", "https://oauth.vk.test.invalid/blank.html#user_id=5&expires_in=86400&access_token=T1",
       "access_token=T1&user_id=5");
    // Pairs are split before they are decoded. The token a%2Bb%26c becomes "a+b&c", and its
    // decoded "&" must not end the value or start another pair.
    vk("VK encoded value", "https://oauth.vk.test.invalid/blank.html#access_token=a%2Bb%26c&user_id=5",
       "access_token=a+b&c&user_id=5");
    // The same address in another spelling: host names ignore case, and 443 is the port https uses
    // when none is given.
    vk("VK host in capitals", "https://OAUTH.vk.test.invalid:443/blank.html#access_token=T1&user_id=5",
       "access_token=T1&user_id=5");
    // Both values must be there and not empty; this row and the next two take away one at a time.
    vk("VK empty token", "https://oauth.vk.test.invalid/blank.html#access_token=&user_id=5", "");
    vk("VK empty user id", "https://oauth.vk.test.invalid/blank.html#access_token=T1&user_id=", "");
    vk("VK token only", "https://oauth.vk.test.invalid/blank.html#access_token=T1", "");
    // Names are compared whole. Here one name has the wanted text at its end and the other at its
    // start, so a search for the text inside the address would wrongly find both.
    vk("VK key inside another", "https://oauth.vk.test.invalid/blank.html#xaccess_token=T1&user_id_x=5", "");
    vk("VK error", "https://oauth.vk.test.invalid/blank.html#error=access_denied&error_reason=user_denied",
       "");
    // This provider's values are read from the fragment, after the "#". The same pairs in the
    // query don't count.
    vk("VK in the query", "https://oauth.vk.test.invalid/blank.html?access_token=T1&user_id=5", "");
    vk("VK decoy path", "https://oauth.vk.test.invalid/decoy.html#access_token=T1&user_id=5", "");
    // The path has to be equal; beginning with the registered path is not enough.
    vk("VK path below", "https://oauth.vk.test.invalid/blank.html/x#access_token=T1&user_id=5", "");
    vk("VK other host", "https://evil.test/blank.html#access_token=T1&user_id=5", "");
    // The registered host is only the beginning of this one, whose domain is evil.test.
    vk("VK host as prefix", "https://oauth.vk.test.invalid.evil.test/blank.html#access_token=T1&user_id=5",
       "");
    vk("VK other port", "https://oauth.vk.test.invalid:8443/blank.html#access_token=T1&user_id=5", "");
    vk("VK other scheme", "http://oauth.vk.test.invalid/blank.html#access_token=T1&user_id=5", "");
    // What stands before the "@" is a user name, so the host of this address is evil.test.
    vk("VK host as user", "https://oauth.vk.test.invalid@evil.test/blank.html#access_token=T1&user_id=5", "");
    vk("VK host in path", "https://evil.test/oauth.vk.test.invalid/blank.html#access_token=T1&user_id=5", "");
    // Here the token alone makes an answer; the state that comes back is not part of it.
    row("FB as sent", "FB",
        "https://www.fb.test.invalid/connect/login_success.html#access_token=EAA1&expires_in=5183999&state=7",
        "access_token=EAA1");
    row("FB token last", "FB",
        "https://www.fb.test.invalid/connect/login_success.html#state=7&access_token=EAA1",
        "access_token=EAA1");
    row("FB empty token", "FB",
        "https://www.fb.test.invalid/connect/login_success.html#access_token=&state=7", "");
    // A name without "=" has no value and counts like an empty one.
    row("FB key without value", "FB",
        "https://www.fb.test.invalid/connect/login_success.html#state=7&access_token", "");
    row("FB other host", "FB", "https://graph.fb.test.invalid/connect/login_success.html#access_token=EAA1",
        "");
    // Odnoklassniki's code comes in the query.
    const char* okRedirect = "http://connect.mr.test.invalid/oauth/success.html";
    const auto ok = [&](const char* name, const QString& rest, const char* answer) {
        // The pointer from qPrintable is good until this call returns. That is long enough, as row
        // turns the text into the table's QString before it returns.
        row(name, "OK", qPrintable(okRedirect + rest), answer);
    };
    ok("OK as sent", "?code=c0de-1.x_y/z", "code=c0de-1.x_y/z");
    // The code is found by its name wherever it stands among the pairs.
    ok("OK with other pairs", "?permissions_granted=VALUABLE_ACCESS&code=c0de", "code=c0de");
    ok("OK encoded code", "?code=a%2Bb%26c", "code=a+b&c");
    ok("OK empty code", "?code=&state=1", "");
    ok("OK error", "?error=access_denied", "");
    ok("OK key inside another", "?xcode=c0de", "");
    // The reverse of the VK rows: the code is expected in the query, and one in the fragment is
    // ignored.
    ok("OK code in the fragment", "#code=c0de", "");
    row("OK decoy path", "OK", "http://connect.mr.test.invalid/oauth/decoy.html?code=c0de", "");
    // The registered address is an http one, so the https form of it is another address and
    // doesn't answer.
    row("OK other scheme", "OK", "https://connect.mr.test.invalid/oauth/success.html?code=c0de", "");
    // Mail.Ru's token and user id come in the fragment.
    const char* mrRedirect = "http://connect.mr.test.invalid/oauth/success.html";
    const auto mr = [&](const char* name, const QString& rest, const char* answer) {
        row(name, "MR", qPrintable(mrRedirect + rest), answer);
    };
    // The registered address is the same as for OK, but the values are read from the fragment, and
    // both the token and x_mailru_vid are required.
    mr("MR as sent", "#access_token=be6e&token_type=bearer&expires_in=86400&x_mailru_vid=1541",
       "access_token=be6e&x_mailru_vid=1541");
    mr("MR user id first", "#x_mailru_vid=1541&access_token=be6e", "access_token=be6e&x_mailru_vid=1541");
    mr("MR token only", "#access_token=be6e&expires_in=86400", "");
    mr("MR user id only", "#x_mailru_vid=1541", "");
    mr("MR empty user id", "#access_token=be6e&x_mailru_vid=", "");
    // The address is split at its real "#" first. The encoded one, %23, belongs to the token and
    // is decoded with it, so be6e%23x reads as "be6e#x".
    mr("MR cut at the hash", "#access_token=be6e%23x&x_mailru_vid=1541",
       "access_token=be6e#x&x_mailru_vid=1541");
    mr("MR in the query", "?access_token=be6e&x_mailru_vid=1541", "");
    // Google has no redirect address: no navigation answers.
    row("GG out of band", "GG", "urn:ietf:wg:oauth:2.0:oob?code=4/x", "");
    // Even the approval page with a code in its address is no answer here; for this provider the
    // code is read from the page's title, in titleReading.
    row("GG approval page", "GG", "https://accounts.gg.test.invalid/o/oauth2/approval?code=4/x", "");
}

// Only a navigation to the registered redirect address answers, with each value read by its
// exact name from the part of the address where the provider puts it, and none empty.
void TestProviders::redirectReading() {
    QFETCH(QString, key);
    QFETCH(QString, address);
    QFETCH(QString, answer);
    const std::optional<views::OAuthAnswer> read = providerOf(key).readRedirect(QUrl(address));
    // An empty expected text stands for no answer at all, so the row checks whether there is one
    // before its pairs are compared.
    QCOMPARE(read.has_value(), !answer.isEmpty());
    if (read) QCOMPARE(answerText(*read), answer);
}

// The table first varies the title on a page of the right host, then keeps a good title and varies
// the location. A row that ends the page therefore needs both to be right.
void TestProviders::titleReading_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("end"); // "" the page goes on, "refused", or the code
    const QString approval = QStringLiteral("https://accounts.gg.test.invalid/o/oauth2/approval?as=1");
    const auto row = [&](const char* name, const QString& location, const char* title, const char* end) {
        QTest::newRow(name) << location << title << end;
    };
    // The status word and the blank after it are skipped, and the rest is read as pairs: state=12,
    // then the code. The code's slash, hyphen, dot and underscore belong to it.
    row("as sent", approval, "Success state=12&code=4/P7q7W91a-oMsCe.x_y", "4/P7q7W91a-oMsCe.x_y");
    row("code first", approval, "Success code=4/abc&state=12", "4/abc");
    row("cut at the &", approval, "Success code=4/abc&x", "4/abc");
    // The status word is optional: a title that begins with the pairs themselves is read as well.
    row("no status word", approval, "code=4/abc", "4/abc");
    row("two blanks after the status word", approval, "Success  code=4/abc", "4/abc");
    // A blank ends the value just as "&" does, so "state=12" is not taken into the code.
    row("words after the code", approval, "Success code=4/abc state=12", "4/abc");
    row("refused after two blanks", approval, "Denied  error=access_denied", "refused");
    // The code is decoded once it has been cut out: %2F gives "/" and %2B gives "+".
    row("encoded code", approval, "Success code=4%2Fa%2Bb", "4/a+b");
    // The location is checked by scheme, host and port; the path plays no part, unlike in the
    // redirect rows.
    row("any path of the host", "https://accounts.gg.test.invalid/signin", "Success code=4/abc", "4/abc");
    row("refused", approval, "Denied error=access_denied", "refused");
    // A code without a value neither ends the page nor counts as a refusal. The page simply goes
    // on.
    row("code at the very end", approval, "Success code=", "");
    row("empty code", approval, "Success code=&state=12", "");
    row("key inside another", approval, "Success xcode=4/abc", "");
    row("another title", approval, "Sign in - Google Accounts", "");
    row("no title", approval, "", "");
    // The location says where the title comes from and nothing more; a code in it is not read.
    row("code in the location only", approval + "&code=4/abc", "Request for permission", "");
    row("other host", "https://evil.test/o/oauth2/approval", "Success code=4/evil", "");
    row("host as prefix", "https://accounts.gg.test.invalid.evil.test/", "Success code=4/evil", "");
    row("other port", "https://accounts.gg.test.invalid:8443/", "Success code=4/evil", "");
    row("other scheme", "http://accounts.gg.test.invalid/", "Success code=4/evil", "");
    // An empty location has no host to match, so its title is ignored however good it looks.
    row("no location", "", "Success code=4/evil", "");
}

// Google's page ends with the title of a page on its authorisation host: the code read by its
// exact name from the pairs after the status word, its value alone up to a blank or "&", or a
// refusal; any other title, or any title of a page elsewhere, lets the page go on.
void TestProviders::titleReading() {
    QFETCH(QString, location);
    QFETCH(QString, title);
    QFETCH(QString, end);
    const std::optional<views::TitleEnd> read = views::GG::PROVIDER().readTitle(QUrl(location), title);
    QCOMPARE(read.has_value(), !end.isEmpty());
    // Rows on which the page goes on stop here. The check of the OK provider at the end therefore
    // runs just for the titles that do end Google's page, where reading one by mistake would show.
    if (!read) return;
    // A refusal ends the page too, but without an answer. That sets it apart from a title to be
    // ignored, for which nothing at all is returned.
    QCOMPARE(read->answer.has_value(), end != u"refused");
    // The code is the one pair of the answer, so the whole text can be compared: for the end
    // "4/abc" it is "code=4/abc".
    if (read->answer) QCOMPARE(answerText(*read->answer), "code=" + end);
    // The other providers never read a title.
    QVERIFY(!views::OK::PROVIDER().readTitle(QUrl(location), title));
}

void TestProviders::valueByExactName() {
    using views::OAuthSignIn;
    QCOMPARE(OAuthSignIn::getValue("user_id", "access_token=T&user_id=5"), QStringLiteral("5"));
    // Two rules at once: the first of two pairs with the same name wins, and its value is decoded,
    // %2F to "/".
    QCOMPARE(OAuthSignIn::getValue("user_id", "user_id=5%2F6&user_id=7"), QStringLiteral("5/6"));
    // The first pair of the name decides, also when it is empty.
    QVERIFY(OAuthSignIn::getValue("user_id", "user_id=&user_id=7").isNull());
    // A name without "=", a name in other letter case and an empty text all give a null string, as
    // does the empty value above, so callers have one result to test for.
    QVERIFY(OAuthSignIn::getValue("user_id", "user_id").isNull());
    QVERIFY(OAuthSignIn::getValue("user_id", "USER_ID=5").isNull());
    QVERIFY(OAuthSignIn::getValue("user_id", "").isNull());
    // The name is decoded before it is compared: "user%20id" matches the name "user id".
    QCOMPARE(OAuthSignIn::getValue("user id", "user%20id=5"), QStringLiteral("5"));
}

// The page's query: VKontakte's four pairs; Facebook's five, with a "state" that grows with the
// time since the start.
void TestProviders::authorizationQuery() {
    const QUrl vk = views::VK::PROVIDER().authorizationPage();
    QCOMPARE(vk.adjusted(QUrl::RemoveQuery), QUrl("https://oauth.vk.test.invalid/authorize"));
    // The whole list is compared, so an added pair or a changed order fails as well. The extra
    // parentheses keep the commas of the list from being taken as separate arguments of the macro.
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
    // Time passes: the state, the milliseconds since the start, grows by at least as much.
    QTest::qWait(20);
    // The address is built anew on each call. Asking a second time, after the wait, is what shows
    // the state growing.
    const QUrlQuery second(views::FB::PROVIDER().authorizationPage());
    QStringList sent;
    for (const auto& [name, value] : first.queryItems())
        sent << name;
    // The names are compared as a list and the values one by one below, because the state differs
    // from run to run and can't stand in a fixed list.
    QCOMPARE(sent, (QStringList{"client_id", "display", "response_type", "state", "redirect_uri"}));
    QCOMPARE(first.queryItemValue("client_id"), QStringLiteral("5d4c3b2a19f8e7d6c5b4a39281706f5e"));
    QCOMPARE(first.queryItemValue("display"), QStringLiteral("touch"));
    QCOMPARE(first.queryItemValue("response_type"), QStringLiteral("token"));
    QCOMPARE(first.queryItemValue("redirect_uri", QUrl::FullyDecoded),
             QStringLiteral("https://www.fb.test.invalid/connect/login_success.html"));
    bool ok1 = false, ok2 = false;
    // ok1 and ok2 tell a state that is no number from one of 0, as toLongLong gives 0 for both.
    const qint64 state1 = first.queryItemValue("state").toLongLong(&ok1);
    const qint64 state2 = second.queryItemValue("state").toLongLong(&ok2);
    QVERIFY(ok1 && ok2 && state1 >= 0);
    // The wait lasts at least 20 ms, so a first state of 105 needs a second of 125 or more. There
    // is no upper bound, as a busy machine can take longer.
    QVERIFY(state2 >= state1 + 20);
}

// The code flows' and Mail.Ru's queries: exactly their pairs, in the order sent; Google's with a
// "state" that grows and no "display".
void TestProviders::codeFlowQueries() {
    const QUrl ok = views::OK::PROVIDER().authorizationPage();
    QCOMPARE(ok.adjusted(QUrl::RemoveQuery), QUrl("https://www.ok.test.invalid/oauth/authorize"));
    // Compared with VK's query, this one has a "layout" pair and asks for a code instead of a
    // token.
    QCOMPARE(QUrlQuery(ok).queryItems(QUrl::FullyDecoded),
             (QList<std::pair<QString, QString>>{
                 {"client_id", "1234567"},
                 {"display", "touch"},
                 {"layout", "m"},
                 {"response_type", "code"},
                 {"redirect_uri", "http://connect.mr.test.invalid/oauth/success.html"}}));
    const QUrl mr = views::MR::PROVIDER().authorizationPage();
    QCOMPARE(mr.adjusted(QUrl::RemoveQuery), QUrl("https://connect.mr.test.invalid/oauth/authorize"));
    QCOMPARE(QUrlQuery(mr).queryItems(QUrl::FullyDecoded),
             (QList<std::pair<QString, QString>>{
                 {"client_id", "654321"},
                 {"display", "touch"},
                 {"response_type", "token"},
                 {"redirect_uri", "http://connect.mr.test.invalid/oauth/success.html"}}));

    const QUrl first = views::GG::PROVIDER().authorizationPage();
    QTest::qWait(20); // time passes, and the state with it
    // This second address is needed for its state alone; the other checks use the first.
    const QUrl second = views::GG::PROVIDER().authorizationPage();
    QCOMPARE(first.adjusted(QUrl::RemoveQuery), QUrl("https://accounts.gg.test.invalid/o/oauth2/auth"));
    // The list of names also proves that there is no "display" pair.
    QCOMPARE(queryNames(first),
             (QStringList{"client_id", "response_type", "redirect_uri", "state", "scope"}));
    const QUrlQuery query(first);
    QCOMPARE(query.queryItemValue("client_id"),
             QStringLiteral("123456789012-placeholder0placeholder0placeholder.apps.test.invalid"));
    QCOMPARE(query.queryItemValue("response_type"), QStringLiteral("code"));
    // The redirect value is a URN and not a web address, which fits with this provider answering
    // through a title and not through a navigation.
    QCOMPARE(query.queryItemValue("redirect_uri", QUrl::FullyDecoded),
             QStringLiteral("urn:ietf:wg:oauth:2.0:oob"));
    QCOMPARE(query.queryItemValue("scope"), QStringLiteral("profile"));
    // A state that can't be read counts as 0 in both addresses, and 20 <= 0 fails, so no separate
    // check of the conversion is needed.
    QVERIFY(query.queryItemValue("state").toLongLong() + 20 <=
            QUrlQuery(second).queryItemValue("state").toLongLong());
    // No secret ever goes into a page's address.
    for (const QUrl& page : {ok, mr, first})
        for (const char* secret : {"0123456789ABCDEF01234567", "Placeholder0Secret0Value",
                                   "0123456789abcdef0123456789abcdef", "CBAPLACEHOLDERKEY"})
            QVERIFY(!page.toString().contains(QLatin1String(secret)));
}

void TestProviders::recordFromProfile_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<json::value>("reply");
    QTest::addColumn<json::value>("record"); // without "AUTH"; null: no record
    const auto row = [](const char* name, const char* key, const char* reply, const char* record) {
        // Both texts are parsed while the table is filled, so a slip in a row's JSON throws there
        // and not in the test. The text "null" becomes the JSON null that means no record.
        QTest::newRow(name) << key << json::parse(reply) << json::parse(record);
    };
    // The user is the first element of the "response" array. The city's title becomes CITY and
    // photo_big becomes AVATAR.
    row("VK female with city", "VK",
        R"({"response":[{"id":1,"first_name":"Вера","last_name":"С","sex":1,"photo_big":"http://p/1.jpg",
            "city":{"id":2,"title":"Сочи"}}]})",
        R"({"ID":"VK1","FIRST":"Вера","LAST":"С","FEMALE":true,"AVATAR":"http://p/1.jpg","CITY":"Сочи"})");
    // Fields that the reply lacks are left out of the record; they don't appear as null or as
    // empty text. This row has no LAST, AVATAR or CITY.
    row("VK sex 2 is male", "VK", R"({"response":[{"id":1,"first_name":"A","sex":2}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":false})");
    // The sex may come as text, and "2" counts the same as the number 2.
    row("VK sex text 2 is male", "VK", R"({"response":[{"id":1,"first_name":"A","sex":"2"}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":false})");
    // For this provider 2 alone means male. Another value, or none as in the next row, gives
    // FEMALE true.
    row("VK sex 0 is female", "VK", R"({"response":[{"id":1,"first_name":"A","sex":0}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":true})");
    row("VK no sex is female", "VK", R"({"response":[{"id":1,"first_name":"A"}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":true})");
    row("VK city without title", "VK", R"({"response":[{"id":1,"first_name":"A","sex":2,"city":{"id":3}}]})",
        R"({"ID":"VK1","FIRST":"A","FEMALE":false})");
    // An id may be text made of letters, digits, dots, underscores and hyphens. It is put behind
    // the network code unchanged.
    row("VK id as text", "VK", R"({"response":[{"id":"durov.p_1-x","first_name":"A","sex":2}]})",
        R"({"ID":"VKdurov.p_1-x","FIRST":"A","FEMALE":false})");
    // The id, 2 to the 53rd power, has to come out digit for digit, without an exponent or
    // rounding.
    row("VK large id", "VK", R"({"response":[{"id":9007199254740992,"first_name":"A","sex":2}]})",
        R"({"ID":"VK9007199254740992","FIRST":"A","FEMALE":false})");
    // An id that is not a whole number gives no record; it is not rounded to one.
    row("VK fraction id", "VK", R"({"response":[{"id":1.5,"first_name":"A"}]})", "null");
    row("VK id with a blank", "VK", R"({"response":[{"id":"1 2","first_name":"A"}]})", "null");
    // Dots are accepted in "durov.p_1-x" above, so here it is the slash that rules the id out.
    row("VK id with a slash", "VK", R"({"response":[{"id":"../1","first_name":"A"}]})", "null");
    row("VK empty id", "VK", R"({"response":[{"id":"","first_name":"A"}]})", "null");
    row("VK no id", "VK", R"({"response":[{"first_name":"A"}]})", "null");
    // An array without a first element is treated like an error reply: no record, and no
    // exception.
    row("VK empty response", "VK", R"({"response":[]})", "null");
    row("VK error", "VK", R"({"error":{"error_code":5,"error_msg":"User authorization failed"}})", "null");
    // The "{picture}" in the expected record is a mark of this table. recordFromProfile replaces
    // it with the picture's address made from the id, as the reply itself brings no picture.
    row("FB male in Berlin", "FB",
        R"({"id":"100004","first_name":"Oleg","last_name":"Frost","gender":"male","location":{"name":"Berlin"}})",
        R"({"ID":"FB100004","FIRST":"Oleg","LAST":"Frost","FEMALE":false,"AVATAR":"{picture}","CITY":"Berlin"})");
    row("FB female", "FB", R"({"id":"7","first_name":"A","gender":"female"})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":true,"AVATAR":"{picture}"})");
    row("FB no gender", "FB", R"({"id":"7","first_name":"A"})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":true,"AVATAR":"{picture}"})");
    // The comparison with "male" minds the letter case, so "Male" counts as any other text and
    // gives FEMALE true.
    row("FB other gender text", "FB", R"({"id":"7","first_name":"A","gender":"Male"})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":true,"AVATAR":"{picture}"})");
    row("FB location null", "FB", R"({"id":"7","first_name":"A","gender":"male","location":null})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":false,"AVATAR":"{picture}"})");
    // Two cases in one row: an id sent as a number gives the same "FB7" as the text "7", and a
    // location without a name leaves CITY out.
    row("FB location without name", "FB",
        R"({"id":7,"first_name":"A","gender":"male","location":{"id":"1"}})",
        R"({"ID":"FB7","FIRST":"A","FEMALE":false,"AVATAR":"{picture}"})");
    row("FB error", "FB", R"({"error":{"message":"Invalid OAuth access token.","code":190}})", "null");
    // The id becomes part of the picture's address, where a "?" would begin a query of its own.
    // Such an id gives no record.
    row("FB id with a query", "FB", R"({"id":"7?type=small","first_name":"A"})", "null");
    // Here the id is called "uid", and the location's city is plain text, where VK has an object
    // with a title.
    row("OK female in Kazan", "OK",
        R"({"uid":"561234567890","first_name":"Ольга","last_name":"К","gender":"female","pic_2":"http://p/2.jpg",
            "location":{"city":"Казань","countryCode":"RU"}})",
        R"({"ID":"OK561234567890","FIRST":"Ольга","LAST":"К","FEMALE":true,)"
        R"("AVATAR":"http://p/2.jpg","CITY":"Казань"})");
    row("OK male", "OK", R"({"uid":"5","first_name":"A","gender":"male"})",
        R"({"ID":"OK5","FIRST":"A","FEMALE":false})");
    row("OK no gender", "OK", R"({"uid":"5","first_name":"A"})", R"({"ID":"OK5","FIRST":"A","FEMALE":true})");
    // The same rule as for FB: just the lower-case "male" gives FEMALE false.
    row("OK other gender text", "OK", R"({"uid":"5","first_name":"A","gender":"MALE"})",
        R"({"ID":"OK5","FIRST":"A","FEMALE":true})");
    row("OK location without city", "OK",
        R"({"uid":5,"first_name":"A","gender":"male","location":{"countryCode":"RU"}})",
        R"({"ID":"OK5","FIRST":"A","FEMALE":false})");
    row("OK error", "OK",
        R"({"error_code":104,"error_msg":"PARAM_SIGNATURE : Invalid signature","error_data":null})", "null");
    row("OK uid with a blank", "OK", R"({"uid":"5 6","first_name":"A"})", "null");
    // The reply names a city twice, but the record has no CITY: for this provider none is taken.
    // The 21-digit id is too large for a 64-bit integer, so it must be carried as text.
    row("GG male", "GG",
        R"({"id":"109876543210987654321","given_name":"Greta","family_name":"L","gender":"male",
            "picture":"https://lh3.test/p.jpg","location":{"city":"Oslo"},"city":"Oslo"})",
        R"({"ID":"GG109876543210987654321","FIRST":"Greta","LAST":"L","FEMALE":false,)"
        R"("AVATAR":"https://lh3.test/p.jpg"})");
    row("GG female", "GG", R"({"id":"7","given_name":"A","gender":"female"})",
        R"({"ID":"GG7","FIRST":"A","FEMALE":true})");
    row("GG no gender, no picture", "GG", R"({"id":"7","given_name":"A"})",
        R"({"ID":"GG7","FIRST":"A","FEMALE":true})");
    row("GG error", "GG", R"({"error":{"code":401,"message":"Invalid Credentials"}})", "null");
    // This provider's user is the reply itself, so one wrapped in an array gives no record. For MR
    // it is the other way round.
    row("GG user in an array", "GG", R"([{"id":"7","given_name":"A"}])", "null");
    // The user is the first element of a top-level array, and the sex is coded differently from
    // VK: 0 is male. The uid is beyond the range of a signed 64-bit integer, and the city's name
    // lies two levels down in the location.
    row("MR male in Samara", "MR",
        R"([{"uid":"15410773191172635989","first_name":"Михаил","last_name":"О","sex":0,"pic_big":"http://p/b",
             "location":{"country":{"name":"Россия"},"city":{"name":"Самара","id":"1"}}}])",
        R"({"ID":"MR15410773191172635989","FIRST":"Михаил","LAST":"О","FEMALE":false,)"
        R"("AVATAR":"http://p/b","CITY":"Самара"})");
    row("MR sex 1 is female", "MR", R"([{"uid":"5","first_name":"A","sex":1}])",
        R"({"ID":"MR5","FIRST":"A","FEMALE":true})");
    // As with VK, the number may come as text: "0" is male too.
    row("MR sex text 0 is male", "MR", R"([{"uid":"5","first_name":"A","sex":"0"}])",
        R"({"ID":"MR5","FIRST":"A","FEMALE":false})");
    // A null sex must not be taken for 0, which would make this user male; it counts like a
    // missing one.
    row("MR sex null is female", "MR", R"([{"uid":"5","first_name":"A","sex":null}])",
        R"({"ID":"MR5","FIRST":"A","FEMALE":true})");
    row("MR no sex is female", "MR", R"([{"uid":"5","first_name":"A"}])",
        R"({"ID":"MR5","FIRST":"A","FEMALE":true})");
    // The location is there but has no city, and in the next row the city has no name. A missing
    // step anywhere on the way leaves CITY out.
    row("MR location without city", "MR",
        R"([{"uid":"5","first_name":"A","sex":0,"location":{"country":{}}}])",
        R"({"ID":"MR5","FIRST":"A","FEMALE":false})");
    row("MR city without name", "MR",
        R"([{"uid":"5","first_name":"A","sex":0,"location":{"city":{"id":"1"}}}])",
        R"({"ID":"MR5","FIRST":"A","FEMALE":false})");
    row("MR empty array", "MR", "[]", "null");
    // The first element decides. A usable user behind it is not looked for.
    row("MR first element null", "MR", R"([null,{"uid":"5","first_name":"A"}])", "null");
    row("MR user not in an array", "MR", R"({"uid":"5","first_name":"A"})", "null");
    row("MR error", "MR", R"({"error":{"error_code":104,"error_msg":"signature check failed"}})", "null");
}

// The record of a profile reply: the network code before the provider's id, the digest of that
// id, the names as sent, the gender rule, the picture and the city; no record without a usable id.
void TestProviders::recordFromProfile() {
    QFETCH(QString, key);
    QFETCH(json::value, reply);
    QFETCH(json::value, record);
    const json::value made = providerOf(key).record(reply);
    // A row without a record ends here, before the code below takes the expected value as an
    // object, which a null is not.
    if (record.is_null()) {
        QVERIFY(made.is_null());
        return;
    }
    json::object expected = record.as_object();
    // Drops the two letters of the network code: "VK1" gives "1". The digest and the picture's
    // address are both made from this bare id.
    const QString id = js::string(expected["ID"]).mid(2);
    // The expected digest comes from the client's own function, so this test shows which text is
    // hashed, the id without its network code, and not that the hash itself is right.
    expected["AUTH"] = Trelvan::GENERATE_HASH(id).toStdString();
    // Facebook's picture: the template on its Graph host, with the id in place of "XXX".
    if (js::string(js::get(expected, "AVATAR")) == u"{picture}")
        expected["AVATAR"] = ("http://graph.facebook.com/" + id + "/picture?type=large").toStdString();
    // When the records differ, the failure message prints the one that was made, so it can be held
    // against the row.
    QVERIFY2(js::deepEquals(made, expected), json::serialize(made).c_str());
}

// No widget is created here, although the view headers are included, so the suite does without a
// display.
QTEST_GUILESS_MAIN(TestProviders)
#include "tst_providers.moc"
