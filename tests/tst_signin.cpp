// Account sign-in: the stored sign-in record and its account card, the website account against the
// stand-in website over a real socket, Game Center through its test double, Play, Reload, and the
// avatar view; all driven through a real navigator in a phone-sized window.
#include "app/Config.h"
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/FakeGameCenter.h"
#include "support/StandinGameServer.h"
#include "support/StandinWebsite.h"
#include "table/Card.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Callout.h"
#include "toolkit/Device.h"
#include "toolkit/Js.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "views/Avatar.h"
#include "views/AvatarImage.h"
#include "views/Confirm.h"
#include "views/DE.h"
#include "views/GC.h"
#include "views/Main.h"
#include "views/MenuEntries.h"
#include "views/ShellPlatform.h"
#include "views/TableLists.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <boost/json.hpp>
#include <memory>

namespace json = boost::json;
using toolkit::Navigator;
using views::AvatarImage;

Q_DECLARE_METATYPE(json::value)

namespace {

const char* const STORED_KEYS[] = {"DE", "GC", "VK", "NGAMES", "LAST_KEY"};
const QString AUTH_PATH = QStringLiteral("/auth-json.php");
const QString MALE = QStringLiteral(":/avatars/male_happy.svg");
const QString FEMALE = QStringLiteral(":/avatars/female_happy.svg");
const std::string DIGEST = "0123456789abcdef0123456789abcdef";

json::value parse(const char* text) {
    return json::parse(text);
}

// A complete record of a network.
json::object goodRecord(const QString& key, const char* first = "Boris") {
    return {{"ID", (key + "2202").toStdString()},
            {"AUTH", DIGEST},
            {"FIRST", first},
            {"LAST", ""},
            {"FEMALE", false},
            {"AVATAR", ""},
            {"CITY", "Berlin"}};
}

// A website answer for the stand-in's account.
json::object accountReply(const char* first = "Anna") {
    return {{"id", "DE1001"}, {"auth", "fedcba9876543210fedcba9876543210"},
            {"first", first}, {"female", true},
            {"avatar", ""},   {"city", "Sochi"}};
}

// The store as the next start of the client reads it from the disk.
json::value storedOnDisk(const char* key) {
    const toolkit::LocalStore reread(QStringLiteral("info"), QFileInfo(Trelvan::SO().path()).path());
    return reread.get(key);
}

QString storedText(const char* key, const char* field) {
    return js::string(js::get(Trelvan::SO().get(key), field));
}

bool shown(const QWidget* w) {
    return !w->isHidden();
}

// A picture of this size in one colour, as PNG bytes.
QByteArray png(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x99, 0x66));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A root view under the sign-in views, standing for the main menu.
class Root : public toolkit::View {
    Q_OBJECT
};

// The client's settings with the website at host over plain HTTP and the game server at servers,
// as a local run has them.
class StandinSettings {
public:
    QString servers;

    bool use(const QString& host, const QString& authScheme = QStringLiteral("http")) {
        if (!_dir.isValid()) return false;
        const QString path = _dir.filePath(QStringLiteral("signin.ini"));
        QFile::remove(path);
        {
            const QSettings base(QStringLiteral(TRELVAN_FIXTURES "/test.ini"), QSettings::IniFormat);
            QSettings copy(path, QSettings::IniFormat);
            for (const QString& key : base.allKeys())
                copy.setValue(key, base.value(key));
            copy.setValue(QStringLiteral("website/host"), host);
            copy.setValue(QStringLiteral("website/auth_scheme"), authScheme);
            copy.setValue(QStringLiteral("server/servers"), servers);
        }
        qputenv("TRELVAN_CONFIG", QFile::encodeName(path));
        Config::reload();
        return true;
    }

private:
    QTemporaryDir _dir;
};

} // namespace

class TestSignIn : public QObject {
    Q_OBJECT
public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void recordCheck_data();
    void recordCheck();
    void saveInfoRoundTrip_data();
    void saveInfoRoundTrip();
    void cardLines_data();
    void cardLines();
    void reloadForgetsOnlyItsNetwork();

    void enterNeedsBothInputs_data();
    void enterNeedsBothInputs();
    void websiteSignIn();
    void formValuesArriveIntact_data();
    void formValuesArriveIntact();
    void refusedReplyKeepsEarlierSignIn_data();
    void refusedReplyKeepsEarlierSignIn();
    void networkErrorPopsView_data();
    void networkErrorPopsView();
    void leavingWhilePendingDropsTheReply();
    void noWebsiteHostAsksNothing();
    void websiteReloadEmptiesForm();
    void registerOpensHttpsPage();

    void gameCenterSignIn_data();
    void gameCenterSignIn();
    void gameCenterFailureShowsReload();
    void gameCenterReload();

    void playCountsGamesAndOpensTable_data();
    void playCountsGamesAndOpensTable();
    void backFromTableShowsCardAfresh();
    void signInAndPlayTheStandinGame();

    void avatarTapOpensAvatarView();
    void avatarViewData_data();
    void avatarViewData();
    void avatarViewLetterboxes();
    void layoutFollowsOrientation();
    void menuOpensSignInViews();

private:
    template <class V> V* open() {
        _navigator->pushView<V>(nullptr, toolkit::Transition::None);
        V* view = nullptr;
        [&] { QTRY_VERIFY((view = qobject_cast<V*>(_navigator->activeView())) != nullptr); }();
        return view;
    }
    template <class V> V* active() const { return qobject_cast<V*>(_navigator->activeView()); }
    void typeAndEnter(views::DE* de, const QString& user, const QString& password);

    std::unique_ptr<QWidget> _window;
    Navigator* _navigator = nullptr;
    StandinWebsite _site;
    StandinGameServer _game;
    standin::Script _gameScript;
    StandinSettings _settings;
    QList<QUrl> _opened;
};

void TestSignIn::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // The addresses are read once, at their first use (the help pages ask for the website's): first
    // of all. The game server plays the local run's game, without its pauses.
    QVERIFY(_site.listen());
    QVERIFY(_game.listen());
    _gameScript = standin::fixtureScript(QStringLiteral("wire/game.jsonl"));
    QVERIFY(!_gameScript.isEmpty());
    _gameScript.removeIf([](const json::object& step) { return step.contains("wait"); });
    _settings.servers = _game.serverList().join(',');
    QVERIFY(_settings.use(_site.host()));
    registerTexts();
    Trelvan::applyStyle();
    Trelvan::applyScreenSize(480, 800);
    Navigator::setTransitionDuration(0);
    views::ShellPlatform::setUrlOpener([this](const QUrl& url) { _opened << url; });
}

void TestSignIn::init() {
    toolkit::TextBundle::instance().setLocaleChain({"en_US"});
    toolkit::Device::instance().setPlatform(QStringLiteral("IOS 16,0,0"));
    toolkit::GameCenter::setInstance(std::make_unique<FakeGameCenter>());
    for (const char* key : STORED_KEYS)
        Trelvan::SO().remove(key);
    Trelvan::flushStore();
    Trelvan::ID = Trelvan::AUTH = Trelvan::FIRST = QString();
    _site.clearRequests();
    _game.reset();
    _game.setScript(_gameScript);
    _site.addAccount(QStringLiteral("anna"), QStringLiteral("secret"), accountReply());
    _opened.clear();

    _window = std::make_unique<QWidget>();
    _window->resize(480, 800);
    auto* layout = new QVBoxLayout(_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    _navigator = new Navigator(_window.get());
    layout->addWidget(_navigator);
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
    _navigator->pushView([] { return new Root; }, nullptr, toolkit::Transition::None);
}

void TestSignIn::cleanup() {
    _window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSignIn::typeAndEnter(views::DE* de, const QString& user, const QString& password) {
    de->username()->setText(user);
    de->password()->setText(password);
    QVERIFY(de->fetchButton()->isEnabled());
    QTest::mouseClick(de->fetchButton(), Qt::LeftButton);
}

// --- The stored record and the card ---

void TestSignIn::recordCheck_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<json::value>("record");
    QTest::addColumn<bool>("card");
    for (const QString key : {"DE", "GC"}) {
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s %s", qPrintable(key), name);
        };
        json::object good = goodRecord(key);
        row("complete") << key << json::value(good) << true;
        json::object r = good;
        r["AUTH"] = DIGEST.substr(1);
        row("AUTH of 31") << key << json::value(r) << false;
        r["AUTH"] = DIGEST + "0";
        row("AUTH of 33") << key << json::value(r) << false;
        r = good;
        r["AUTH"] = 12345678901234567.0;
        row("AUTH a number") << key << json::value(r) << false;
        r = good;
        r["ID"] = key.toStdString();
        row("ID of 2") << key << json::value(r) << false;
        r["ID"] = 2202123;
        row("ID a number") << key << json::value(r) << false;
        r = good;
        r["FIRST"] = "";
        row("FIRST empty") << key << json::value(r) << false;
        r.erase("FIRST");
        row("no FIRST") << key << json::value(r) << false;
        row("not an object") << key << parse(R"(["DE2202"])") << false;
    }
}

// A stored record shows the card only when it passes the check; otherwise the view is signed out
// (the website form, or Game Center asked at once) and the record stays stored.
void TestSignIn::recordCheck() {
    QFETCH(QString, key);
    QFETCH(json::value, record);
    QFETCH(bool, card);
    Trelvan::SO().set(key.toStdString(), record);
    views::SignIn* view = key == u"DE" ? static_cast<views::SignIn*>(open<views::DE>()) : open<views::GC>();

    QCOMPARE(shown(view->play()), card);
    QCOMPARE(shown(view->reloadButton()), card);
    if (auto* de = qobject_cast<views::DE*>(view)) {
        QCOMPARE(shown(de->form()), !card);
        QCOMPARE(shown(de->info()), card);
        QVERIFY(_site.requests(AUTH_PATH).isEmpty());
    } else {
        QCOMPARE(shown(view->busy()), !card);
        QCOMPARE(FakeGameCenter::installed()->authenticateCalls(), card ? 0 : 1);
    }
    QVERIFY(js::deepEquals(Trelvan::SO().get(key.toStdString()), record));
    // Showing a stored record never makes it the run's signed-in player.
    QVERIFY(Trelvan::ID.isNull());
}

void TestSignIn::saveInfoRoundTrip_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<json::value>("answer");
    QTest::addColumn<json::value>("expected");
    QTest::newRow("DE") << "DE" << json::value(accountReply())
                        << parse(R"({"ID":"DE1001","AUTH":"fedcba9876543210fedcba9876543210","FIRST":"Anna",
                                     "LAST":"","FEMALE":true,"AVATAR":"","CITY":"Sochi"})");
    json::object odd{{"id", "DE77"}, {"auth", DIGEST}, {"first", "Ola"}, {"female", "yes"}, {"avatar", 5}};
    QTest::newRow("DE values as sent, no city") << "DE" << json::value(odd)
                                                << json::value({{"ID", "DE77"},
                                                                {"AUTH", DIGEST},
                                                                {"FIRST", "Ola"},
                                                                {"LAST", ""},
                                                                {"FEMALE", "yes"},
                                                                {"AVATAR", 5}});
    const std::string hash = Trelvan::GENERATE_HASH(QStringLiteral("0123")).toStdString();
    QTest::newRow("GC") << "GC" << parse(R"({"id":"0123","first":"Ann"})")
                        << json::value({{"ID", "GC0123"}, {"AUTH", hash}, {"FIRST", "Ann"}});
}

// saveInfo stores the record under the view's code, flushed, and makes it the run's player.
void TestSignIn::saveInfoRoundTrip() {
    QFETCH(QString, key);
    QFETCH(json::value, answer);
    QFETCH(json::value, expected);
    // Game Center without a record would be asked at once: give it one to show first.
    Trelvan::SO().set("GC", goodRecord("GC"));
    views::SignIn* view = key == u"DE" ? static_cast<views::SignIn*>(open<views::DE>()) : open<views::GC>();

    QVERIFY(view->saveInfo(answer));
    QVERIFY(js::deepEquals(storedOnDisk(qPrintable(key)), expected));
    QCOMPARE(Trelvan::ID, js::string(js::get(expected, "ID")));
    QCOMPARE(Trelvan::AUTH, js::string(js::get(expected, "AUTH")));
    QCOMPARE(Trelvan::FIRST, js::string(js::get(expected, "FIRST")));
}

void TestSignIn::cardLines_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<json::value>("changes");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("drawing");
    QTest::newRow("male with city") << "DE" << parse("{}") << "Gender: male"
                                    << "City: Berlin" << MALE;
    QTest::newRow("female, no picture") << "DE" << parse(R"({"FEMALE":true})") << "Gender: female"
                                        << "City: Berlin" << FEMALE;
    // Only a Boolean picks the female drawing; any true-like value says female.
    QTest::newRow("female as 1") << "DE" << parse(R"({"FEMALE":1})") << "Gender: female"
                                 << "City: Berlin" << MALE;
    QTest::newRow("no city") << "DE" << parse(R"({"CITY":null})") << "Gender: male"
                             << "City: " << MALE;
    QTest::newRow("picture not a text")
        << "DE" << parse(R"({"AVATAR":12345,"FEMALE":true})") << "Gender: female"
        << "City: Berlin" << FEMALE;
    QTest::newRow("picture too short") << "DE" << parse(R"({"AVATAR":"a.pn"})") << "Gender: male"
                                       << "City: Berlin" << MALE;
    QTest::newRow("city in markup is text") << "DE" << parse(R"({"CITY":"<b>Sochi</b>"})") << "Gender: male"
                                            << "City: <b>Sochi</b>" << MALE;
    // Game Center fills the first name only and always shows the male drawing.
    QTest::newRow("Game Center") << "GC" << parse(R"({"FEMALE":true,"AVATAR":"http://pics.test/a.png"})")
                                 << "Gender:"
                                 << "City:" << MALE;
}

void TestSignIn::cardLines() {
    QFETCH(QString, key);
    QFETCH(json::value, changes);
    QFETCH(QString, gender);
    QFETCH(QString, city);
    QFETCH(QString, drawing);
    json::object record = goodRecord(key);
    for (const auto& [k, v] : changes.as_object())
        record[k] = v;
    Trelvan::SO().set(key.toStdString(), record);
    views::SignIn* view = key == u"DE" ? static_cast<views::SignIn*>(open<views::DE>()) : open<views::GC>();

    QCOMPARE(view->desc()->text(), QStringLiteral("Your data -"));
    QCOMPARE(view->first()->text(), QStringLiteral("First name: Boris"));
    QCOMPARE(view->gender()->text(), gender);
    QCOMPARE(view->city()->text(), city);
    QCOMPARE(view->play()->text(), QStringLiteral("Play"));
    QCOMPARE(view->avatar()->drawing(), drawing);
    const std::optional<AvatarSource> zoom = AvatarImage::zoomSource(js::get(view->record(), "zoom"));
    QVERIFY(zoom && zoom->isDrawing());
    QCOMPARE(zoom->drawing, drawing);
}

void TestSignIn::reloadForgetsOnlyItsNetwork() {
    Trelvan::SO().set("DE", goodRecord("DE"));
    Trelvan::SO().set("VK", goodRecord("VK"));
    auto* de = open<views::DE>();
    QTest::mouseClick(de->reloadButton(), Qt::LeftButton);

    QVERIFY(storedOnDisk("DE").is_null());
    QVERIFY(!storedOnDisk("VK").is_null());
    QVERIFY(de->record().is_null());
    QVERIFY(shown(de->form()));
    QVERIFY(!shown(de->play()));
    QVERIFY(!shown(de->info()));
}

// --- Website account ---

void TestSignIn::enterNeedsBothInputs_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("both empty") << ""
                                << "" << false;
    QTest::newRow("no password") << "anna"
                                 << "" << false;
    QTest::newRow("no user name") << ""
                                  << "secret" << false;
    QTest::newRow("both") << "anna"
                          << "secret" << true;
    QTest::newRow("a blank each") << " "
                                  << " " << true;
}

void TestSignIn::enterNeedsBothInputs() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, enabled);
    auto* de = open<views::DE>();
    QVERIFY(!de->fetchButton()->isEnabled());
    de->username()->setText(user);
    de->password()->setText(password);
    QCOMPARE(de->fetchButton()->isEnabled(), enabled);
    // The password is masked and the user name taken as typed.
    QCOMPARE(de->password()->echoMode(), QLineEdit::Password);
    QVERIFY(de->username()->inputMethodHints() & Qt::ImhNoAutoUppercase);
}

void TestSignIn::websiteSignIn() {
    auto* de = open<views::DE>();
    QVERIFY(shown(de->form()) && shown(de->fetchButton()) && shown(de->registerButton()));
    QVERIFY(!shown(de->play()) && !shown(de->busy()) && !shown(de->reloadButton()));
    QCOMPARE(de->title(), Config::instance().siteName());
    QVERIFY(views::DE::AUTH_URL().endsWith(QStringLiteral("/auth-json.php")));

    typeAndEnter(de, QStringLiteral("anna"), QStringLiteral("secret"));
    QVERIFY(shown(de->busy()));
    QVERIFY(!shown(de->reloadButton()));
    QTRY_VERIFY(shown(de->play()));

    const standin::WebRequest request = _site.requests(AUTH_PATH).value(0);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QVERIFY(!shown(de->form()) && !shown(de->fetchButton()) && !shown(de->registerButton()));
    QVERIFY(shown(de->info()) && shown(de->avatarGroup()) && shown(de->reloadButton()));
    QVERIFY(!shown(de->busy()));
    QCOMPARE(de->first()->text(), QStringLiteral("First name: Anna"));
    QCOMPARE(de->gender()->text(), QStringLiteral("Gender: female"));
    QCOMPARE(de->city()->text(), QStringLiteral("City: Sochi"));
    QCOMPARE(de->avatar()->drawing(), FEMALE);
    QCOMPARE(storedText("DE", "ID"), QStringLiteral("DE1001"));
    QCOMPARE(Trelvan::ID, QStringLiteral("DE1001"));
    QCOMPARE(Trelvan::AUTH, QStringLiteral("fedcba9876543210fedcba9876543210"));
    QCOMPARE(Trelvan::FIRST, QStringLiteral("Anna"));
    // The inputs keep what was typed; the password reaches nothing but the request.
    QCOMPARE(de->username()->text(), QStringLiteral("anna"));
    QCOMPARE(de->password()->text(), QStringLiteral("secret"));
    QFile stored(Trelvan::SO().path());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(!stored.readAll().contains("secret"));
}

void TestSignIn::formValuesArriveIntact_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("plus and ampersand") << "anna"
                                        << "a+b&c=d";
    QTest::newRow("percent and hash") << "an%20na"
                                      << "100%#?";
    QTest::newRow("non-ASCII") << "Пётр"
                               << "пароль-ßü-密码";
    QTest::newRow("blanks kept") << " anna "
                                 << "  two  blanks ";
}

// The website receives user name and password exactly as typed, and signs the player in with them.
void TestSignIn::formValuesArriveIntact() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    _site.addAccount(user, password, accountReply("Typed"));
    auto* de = open<views::DE>();
    typeAndEnter(de, user, password);
    QTRY_VERIFY(!shown(de->busy()));

    const standin::WebRequest request = _site.requests(AUTH_PATH).value(0);
    QCOMPARE(request.formField(QStringLiteral("username")), user);
    QCOMPARE(request.formField(QStringLiteral("password")), password);
    QCOMPARE(de->first()->text(), QStringLiteral("First name: Typed"));
}

void TestSignIn::refusedReplyKeepsEarlierSignIn_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("refusal") << QByteArray(R"({"error":"wrong password"})") << QByteArray("application/json");
    QTest::newRow("AUTH of 31") << QByteArray(
                                       R"({"id":"DE5","auth":"0123456789abcdef0123456789abcde","first":"X"})")
                                << QByteArray("application/json");
    QTest::newRow("id of 2") << QByteArray(
                                    R"({"id":"DE","auth":"0123456789abcdef0123456789abcdef","first":"X"})")
                             << QByteArray("application/json");
    QTest::newRow("no first name")
        << QByteArray(R"({"id":"DE5","auth":"0123456789abcdef0123456789abcdef","first":""})")
        << QByteArray("application/json");
    QTest::newRow("an array") << QByteArray("[1,2]") << QByteArray("application/json");
    QTest::newRow("JSON null") << QByteArray("null") << QByteArray("application/json");
    QTest::newRow("HTML page") << QByteArray("<html><body>Maintenance</body></html>")
                               << QByteArray("text/html");
    QTest::newRow("empty body") << QByteArray() << QByteArray("application/json");
}

// A reply that makes no complete record changes nothing: the earlier sign-in of the run and the
// stored records stay; the form stays with its texts and Reload shown.
void TestSignIn::refusedReplyKeepsEarlierSignIn() {
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, type);
    Trelvan::SO().set("GC", goodRecord("GC"));
    auto* gc = open<views::GC>();
    QVERIFY(gc->saveInfo(parse(R"({"id":"0123","first":"Ann"})")));
    _navigator->popView(toolkit::Transition::None);

    _site.queueReply(AUTH_PATH, {200, body, type});
    auto* de = open<views::DE>();
    typeAndEnter(de, QStringLiteral("anna"), QStringLiteral("nope"));
    QTRY_VERIFY(shown(de->reloadButton()));

    QCOMPARE(_site.requests(AUTH_PATH).size(), 1);
    QVERIFY(!shown(de->busy()));
    QVERIFY(shown(de->form()) && shown(de->fetchButton()));
    QVERIFY(!shown(de->play()) && !shown(de->info()));
    QCOMPARE(de->username()->text(), QStringLiteral("anna"));
    QCOMPARE(de->password()->text(), QStringLiteral("nope"));
    QVERIFY(storedOnDisk("DE").is_null());
    QCOMPARE(storedText("GC", "ID"), QStringLiteral("GC0123"));
    QCOMPARE(Trelvan::ID, QStringLiteral("GC0123"));
    QCOMPARE(Trelvan::FIRST, QStringLiteral("Ann"));
    QCOMPARE(Trelvan::AUTH, Trelvan::GENERATE_HASH(QStringLiteral("0123")));
}

void TestSignIn::networkErrorPopsView_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("server error status") << false;
    QTest::newRow("connection refused") << true;
}

// A failed request closes the view; the stored record of the network is left alone.
void TestSignIn::networkErrorPopsView() {
    QFETCH(bool, refused);
    QString host = _site.host();
    if (refused) {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        host = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    } else {
        _site.queueReply(AUTH_PATH, {500, "oops", "text/plain"});
    }
    QVERIFY(_settings.use(host));
    const json::object earlier = goodRecord("DE", "");
    Trelvan::SO().set("DE", earlier);
    auto* de = open<views::DE>();
    typeAndEnter(de, QStringLiteral("anna"), QStringLiteral("secret"));

    QTRY_VERIFY(active<Root>());
    QCOMPARE(_navigator->length(), 1);
    QVERIFY(js::deepEquals(Trelvan::SO().get("DE"), earlier));
    QVERIFY(Trelvan::ID.isNull());
    QVERIFY(_settings.use(_site.host()));
}

// Back while the request is pending closes it; its answer, whenever it comes, changes nothing.
void TestSignIn::leavingWhilePendingDropsTheReply() {
    _site.queueReply(AUTH_PATH, {200, {}, {}, true});
    auto* de = open<views::DE>();
    typeAndEnter(de, QStringLiteral("anna"), QStringLiteral("secret"));
    QTRY_COMPARE(_site.heldRequests(), 1);
    QVERIFY(de->isFetching());
    QTest::mouseClick(de->backButton(), Qt::LeftButton);
    QTRY_VERIFY(active<Root>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(50);
    QVERIFY(Trelvan::SO().get("DE").is_null());
    QVERIFY(Trelvan::ID.isNull());
}

// Without a website in the settings Enter cannot start a request: the form stays, with Reload.
void TestSignIn::noWebsiteHostAsksNothing() {
    QVERIFY(_settings.use(QString()));
    auto* de = open<views::DE>();
    typeAndEnter(de, QStringLiteral("anna"), QStringLiteral("secret"));
    QVERIFY(!de->isFetching());
    QVERIFY(!shown(de->busy()) && shown(de->reloadButton()));
    QVERIFY(shown(de->form()) && de->fetchButton()->isEnabled());
    QTest::qWait(50);
    QVERIFY(active<views::DE>());
    QVERIFY(_site.requests().isEmpty());
    QVERIFY(_settings.use(_site.host()));
}

void TestSignIn::websiteReloadEmptiesForm() {
    auto* de = open<views::DE>();
    typeAndEnter(de, QStringLiteral("anna"), QStringLiteral("secret"));
    QTRY_VERIFY(shown(de->play()));
    QTest::mouseClick(de->reloadButton(), Qt::LeftButton);

    QVERIFY(storedOnDisk("DE").is_null());
    QVERIFY(de->username()->text().isEmpty());
    QVERIFY(de->password()->text().isEmpty());
    QVERIFY(!de->fetchButton()->isEnabled());
    QVERIFY(shown(de->form()) && shown(de->fetchButton()));
    QVERIFY(!shown(de->play()) && !shown(de->info()));
    // The run's signed-in player stays who signed in last.
    QCOMPARE(Trelvan::ID, QStringLiteral("DE1001"));
}

void TestSignIn::registerOpensHttpsPage() {
    QVERIFY(_settings.use(QStringLiteral("site.test.invalid"), QString()));
    auto* de = open<views::DE>();
    de->username()->setText(QStringLiteral("anna"));
    QTest::mouseClick(de->registerButton(), Qt::LeftButton);
    QCOMPARE(_opened, QList<QUrl>{QUrl(QStringLiteral("https://site.test.invalid/user/register"))});
    QCOMPARE(views::DE::AUTH_URL(), QStringLiteral("https://site.test.invalid/auth-json.php"));
    QVERIFY(shown(de->form()));
    QCOMPARE(de->username()->text(), QStringLiteral("anna"));
    QVERIFY(_settings.use(_site.host()));
}

// --- Game Center ---

void TestSignIn::gameCenterSignIn_data() {
    QTest::addColumn<QString>("playerId");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("id"); // the stored "ID"; empty when nothing is stored
    QTest::addColumn<QString>("digits");
    QTest::newRow("prefix removed") << "G:0123"
                                    << "Ann"
                                    << "GC0123"
                                    << "0123";
    QTest::newRow("letters before digits") << "AB:0123"
                                           << "Ann"
                                           << "GC0123"
                                           << "0123";
    QTest::newRow("starts with a digit") << "12x34"
                                         << "Ann"
                                         << "GC12x34"
                                         << "12x34";
    QTest::newRow("no digits") << "G:abc"
                               << "Ann"
                               << ""
                               << "";
    QTest::newRow("no alias") << "G:0123"
                              << ""
                              << ""
                              << "";
    QTest::newRow("no id") << ""
                           << "Ann"
                           << ""
                           << "";
}

// Authentication builds the record from the local player; a player who yields no usable record
// ends with Reload, and Game Center is not asked again by itself.
void TestSignIn::gameCenterSignIn() {
    QFETCH(QString, playerId);
    QFETCH(QString, alias);
    QFETCH(QString, id);
    QFETCH(QString, digits);
    FakeGameCenter* gc = FakeGameCenter::installed();
    auto* view = open<views::GC>();
    QCOMPARE(view->title(), QStringLiteral("Apple Game Center"));
    QVERIFY(shown(view->busy()));
    QVERIFY(!shown(view->reloadButton()) && !shown(view->play()));
    QCOMPARE(gc->authenticateCalls(), 1);

    gc->setPlayer(playerId, alias);
    gc->raiseAuthenticated();

    QVERIFY(!shown(view->busy()));
    QVERIFY(shown(view->reloadButton()));
    QCOMPARE(gc->authenticateCalls(), 1);
    if (id.isEmpty()) {
        QVERIFY(Trelvan::SO().get("GC").is_null());
        QVERIFY(Trelvan::ID.isNull());
        QVERIFY(!shown(view->play()));
        return;
    }
    QCOMPARE(storedText("GC", "ID"), id);
    QCOMPARE(storedText("GC", "AUTH"), Trelvan::GENERATE_HASH(digits));
    QCOMPARE(Trelvan::ID, id);
    QCOMPARE(Trelvan::FIRST, alias);
    QVERIFY(shown(view->play()));
    QCOMPARE(view->first()->text(), QStringLiteral("First name: ") + alias);
}

void TestSignIn::gameCenterFailureShowsReload() {
    FakeGameCenter* gc = FakeGameCenter::installed();
    auto* view = open<views::GC>();
    gc->raiseNotAuthenticated();
    QVERIFY(!shown(view->busy()) && shown(view->reloadButton()) && !shown(view->play()));

    // Reload asks again; a change of player afterwards also ends the wait with Reload.
    QTest::mouseClick(view->reloadButton(), Qt::LeftButton);
    QCOMPARE(gc->authenticateCalls(), 2);
    QVERIFY(shown(view->busy()) && !shown(view->reloadButton()));
    gc->raiseAuthenticationChanged();
    QVERIFY(!shown(view->busy()) && shown(view->reloadButton()) && !shown(view->play()));
    QVERIFY(Trelvan::SO().get("GC").is_null());
}

void TestSignIn::gameCenterReload() {
    Trelvan::SO().set("GC", goodRecord("GC"));
    FakeGameCenter* gc = FakeGameCenter::installed();
    auto* view = open<views::GC>();
    QVERIFY(shown(view->play()) && shown(view->reloadButton()));
    QCOMPARE(gc->authenticateCalls(), 0);

    QTest::mouseClick(view->reloadButton(), Qt::LeftButton);
    QVERIFY(storedOnDisk("GC").is_null());
    QVERIFY(shown(view->busy()));
    QVERIFY(!shown(view->play()) && !shown(view->reloadButton()));
    QCOMPARE(gc->authenticateCalls(), 1);
    QCOMPARE(view->first()->text(), QStringLiteral("First name:"));
}

// --- Play ---

void TestSignIn::playCountsGamesAndOpensTable_data() {
    QTest::addColumn<json::value>("stored");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("first game") << json::value() << qint64(1);
    QTest::newRow("100") << json::value(100) << qint64(101);
    QTest::newRow("text 12") << json::value("12") << qint64(13);
    QTest::newRow("fraction cut off") << json::value(2.7) << qint64(3);
    QTest::newRow("not a number") << json::value("many") << qint64(1);
    QTest::newRow("a Boolean") << json::value(true) << qint64(1);
}

void TestSignIn::playCountsGamesAndOpensTable() {
    QFETCH(json::value, stored);
    QFETCH(qint64, expected);
    if (!stored.is_null()) Trelvan::SO().set("NGAMES", stored);
    Trelvan::SO().set("DE", goodRecord("DE"));
    auto* de = open<views::DE>();
    const json::value record = de->record();
    QTest::mouseClick(de->play(), Qt::LeftButton);

    QCOMPARE(js::toNumber(storedOnDisk("NGAMES")), double(expected));
    QCOMPARE(js::string(storedOnDisk("LAST_KEY")), QStringLiteral("DE"));
    QTRY_VERIFY(active<views::Main>());
    QCOMPARE(_navigator->length(), 3);
    QVERIFY(js::deepEquals(active<views::Main>()->data(), record));
    QCOMPARE(js::string(js::get(active<views::Main>()->data(), "ID")), QStringLiteral("DE2202"));
}

void TestSignIn::backFromTableShowsCardAfresh() {
    Trelvan::SO().set("DE", goodRecord("DE"));
    QTest::mouseClick(open<views::DE>()->play(), Qt::LeftButton);
    QTRY_VERIFY(active<views::Main>());
    // Meanwhile the stored record changed: coming back reads it again.
    Trelvan::SO().set("DE", goodRecord("DE", "Boris II"));
    _navigator->popView(toolkit::Transition::None);
    QTRY_VERIFY(active<views::DE>());
    auto* de = active<views::DE>();
    QVERIFY(shown(de->play()) && shown(de->info()));
    QCOMPARE(de->first()->text(), QStringLiteral("First name: Boris II"));
}

// The local run end to end: the fixture's test account signs in on the stand-in website, Play
// reaches the stand-in server's lobby, and the scripted deal is played through to the score.
void TestSignIn::signInAndPlayTheStandinGame() {
    auto* de = open<views::DE>();
    typeAndEnter(de, QStringLiteral("tester"), QStringLiteral("trelvan"));
    QTRY_VERIFY(shown(de->play()));
    QTest::mouseClick(de->play(), Qt::LeftButton);
    QTRY_VERIFY(active<views::Main>());
    views::Main* main = active<views::Main>();
    QTRY_COMPARE(main->state(), views::Main::STATE_IN_LOBBY);
    QTRY_COMPARE(main->games()->rowCount(), 2);

    QListView* lobby = main->lobbyList();
    QTest::mouseClick(lobby->viewport(), Qt::LeftButton, {},
                      lobby->visualRect(main->games()->index(0)).center());
    QTRY_COMPARE(main->state(), views::Main::STATE_IN_GAME);
    QStringList moves;
    QString last;
    // Every move offers one choice: take it from the bids list, as a player taps it.
    while (moves.size() < 13) {
        const auto offered = [&] { return js::string(js::get(js::at(main->args()->items(), 0), "arg")); };
        QTRY_VERIFY(Card::MYTURN && !offered().isEmpty() && offered() != last);
        last = offered();
        moves << js::string(js::get(js::at(main->args()->items(), 0), "event")) + ' ' + last;
        main->showBids();
        QListView* bids = main->bidsList();
        QTest::mouseClick(bids->viewport(), Qt::LeftButton, {},
                          bids->visualRect(main->args()->index(0)).center());
        QTRY_COMPARE(_game.events().size(), moves.size() + 2);
    }
    QTRY_COMPARE(main->titleTxt()->text(), QStringLiteral("6♠: 9"));
    QCOMPARE(moves.mid(0, 4), (QStringList{"BID 6♠", "DISCARD 7♣", "DISCARD 8♣", "PLAY Т♠"}));

    main->handleLeave();
    if (main->confirmLeave()->isOpen()) main->confirmLeave()->yesButton()->click();
    QTRY_COMPARE(main->state(), views::Main::STATE_IN_LOBBY);
    QStringList sent = _game.events();
    sent.removeAll(QStringLiteral("ALIVE"));
    QCOMPARE(sent.first(), QStringLiteral("LOGIN"));
    QCOMPARE(sent.mid(1, 2), (QStringList{"JOIN", "BID"}));
    QCOMPARE(sent.count(QStringLiteral("PLAY")), 10);
    QCOMPARE(sent.last(), QStringLiteral("LEAVE"));
    QCOMPARE(js::string(
                 js::get(json::parse(_game.frames().first().arg().value_or(QString()).toStdString()), "ID")),
             QStringLiteral("DE2202"));
}

// --- The avatar view ---

void TestSignIn::avatarTapOpensAvatarView() {
    json::object record = goodRecord("DE");
    record["FEMALE"] = true;
    Trelvan::SO().set("DE", record);
    auto* de = open<views::DE>();
    QTest::mouseClick(de->avatarGroup(), Qt::LeftButton);
    QTRY_VERIFY(active<views::Avatar>());
    auto* avatar = active<views::Avatar>();
    QVERIFY(avatar->title().isEmpty());
    QCOMPARE(avatar->image()->drawing(), FEMALE);
    QTest::mouseClick(avatar->backButton(), Qt::LeftButton);
    QTRY_VERIFY(active<views::DE>());
    QVERIFY(shown(active<views::DE>()->play()));
}

void TestSignIn::avatarViewData_data() {
    QTest::addColumn<json::value>("data");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("drawing");
    const json::value male = AvatarImage::zoomEntry(Trelvan::avatarRequest(QString()));
    QTest::newRow("sign-in record") << json::value({{"ID", "DE1"}, {"zoom", male}}) << "" << MALE;
    QTest::newRow("profile") << json::value({{"name", "Вера"}, {"zoom", male}}) << "Вера" << MALE;
    QTest::newRow("name a number") << json::value({{"name", 42}}) << "42"
                                   << "";
    QTest::newRow("name null") << json::value({{"name", nullptr}}) << ""
                               << "";
    QTest::newRow("no data") << json::value() << ""
                             << "";
    QTest::newRow("unknown drawing") << parse(R"({"zoom":{"drawing":":/cards/hearts_7.svg"}})") << ""
                                     << "";
}

void TestSignIn::avatarViewData() {
    QFETCH(json::value, data);
    QFETCH(QString, title);
    QFETCH(QString, drawing);
    _navigator->pushView<views::Avatar>(data, toolkit::Transition::None);
    QTRY_VERIFY(active<views::Avatar>());
    auto* avatar = active<views::Avatar>();
    QCOMPARE(avatar->title(), title);
    QCOMPARE(avatar->image()->drawing(), drawing);
    QCOMPARE(avatar->image()->pictureRect().isEmpty(), drawing.isEmpty());
}

// The picture fills the view as far as it can with its proportions kept, centred, also after the
// device turns; a loaded picture is scaled like a drawing.
void TestSignIn::avatarViewLetterboxes() {
    _site.setDocument(QStringLiteral("/sites/default/files/pictures/wide.png"), png({200, 100}), "image/png");
    _site.setDocument(QStringLiteral("/sites/default/files/pictures/tall.png"), png({20, 60}), "image/png");
    for (const char* name : {"wide.png", "tall.png"}) {
        const json::value data{
            {"zoom", AvatarImage::zoomEntry(Trelvan::avatarRequest(QString::fromLatin1(name)))}};
        _navigator->pushView<views::Avatar>(data, toolkit::Transition::None);
        QTRY_VERIFY(active<views::Avatar>());
        AvatarImage* image = active<views::Avatar>()->image();
        QTRY_VERIFY(!image->image().isNull());
        for (const QSize window : {QSize(480, 800), QSize(800, 480)}) {
            _window->resize(window);
            QTRY_COMPARE(_window->size(), window);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QRectF area = image->rect();
            const QRectF picture = image->pictureRect();
            const QSizeF natural = image->image().size();
            QCOMPARE(picture.width() / picture.height(), natural.width() / natural.height());
            // It touches two opposite edges and leaves equal bands at the other two.
            QVERIFY(qFuzzyCompare(picture.width(), area.width()) ||
                    qFuzzyCompare(picture.height(), area.height()));
            QVERIFY(qAbs(picture.center().x() - area.center().x()) < 0.01);
            QVERIFY(qAbs(picture.center().y() - area.center().y()) < 0.01);
            QVERIFY(picture.width() > natural.width());
        }
        _navigator->popView(toolkit::Transition::None);
        QTRY_VERIFY(active<Root>());
    }
    const QList<standin::WebRequest> pictures =
        _site.requests(QStringLiteral("/sites/default/files/pictures/wide.png"));
    QCOMPARE(pictures.size(), 1);
    QVERIFY(!pictures[0].header("Referer").isEmpty());
}

// Portrait stands the content one under the other, centred across; landscape side by side.
void TestSignIn::layoutFollowsOrientation() {
    Trelvan::SO().set("GC", goodRecord("GC"));
    auto* gc = open<views::GC>();
    QCOMPARE(gc->layoutState(), views::SignIn::PORTRAIT);
    QVERIFY(gc->info()->y() > gc->avatarGroup()->y());
    QVERIFY(qAbs(gc->avatarGroup()->geometry().center().x() - gc->width() / 2) <= 1);
    QCOMPARE(gc->avatar()->size(), QSize(int(Trelvan::AVATAR_WIDTH()), int(Trelvan::AVATAR_HEIGHT())));
    _window->resize(800, 480);
    QTRY_COMPARE(gc->layoutState(), views::SignIn::LANDSCAPE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(gc->info()->x() > gc->avatarGroup()->x());
    QVERIFY(gc->play()->x() > gc->info()->x());

    _navigator->popView(toolkit::Transition::None);
    auto* de = open<views::DE>();
    QTRY_COMPARE(de->layoutState(), views::SignIn::LANDSCAPE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const auto centre = [](const QWidget* w) { return w->geometry().center(); };
    QVERIFY(qAbs(centre(de->registerButton()).x() - centre(de->fetchButton()).x()) <= 1);
    QVERIFY(de->registerButton()->y() > de->fetchButton()->y());
    _window->resize(480, 800);
    QTRY_COMPARE(de->layoutState(), views::SignIn::PORTRAIT);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(de->registerButton()->x() > de->fetchButton()->x());
    QVERIFY(qAbs(centre(de->registerButton()).y() - centre(de->fetchButton()).y()) <= 1);

    // A new size class resizes the card's picture at once.
    Trelvan::applyScreenSize(900, 1600);
    QCOMPARE(de->avatar()->size(), QSize(200, 160));
    Trelvan::applyScreenSize(480, 800);
}

void TestSignIn::menuOpensSignInViews() {
    using views::MenuEntries;
    std::unique_ptr<toolkit::View> de(MenuEntries::factory(MenuEntries::Target::DE)());
    std::unique_ptr<toolkit::View> gc(MenuEntries::factory(MenuEntries::Target::GC)());
    QVERIFY(qobject_cast<views::DE*>(de.get()));
    QVERIFY(qobject_cast<views::GC*>(gc.get()));
}

QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
