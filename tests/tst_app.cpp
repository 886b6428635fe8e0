// The application's shared classes: size classes, sign-in helpers, avatar requests, card patterns
// and the command event.
#include "app/Config.h"
#include "app/TrelEvent.h"
#include "app/Trelvan.h"
#include "app/Util.h"
#include "toolkit/Device.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <boost/json.hpp>
#include <cmath>

namespace json = boost::json;

class TestApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizeClass_data();
    void sizeClass();
    void bindableStaticsSignalOnlyChanges();
    void checkInfo_data();
    void checkInfo();
    void rot13_data();
    void rot13();
    void generateHash_data();
    void generateHash();
    void avatarRequest_data();
    void avatarRequest();
    void facebookIdIsEncoded();
    void serversFromSettings();
    void settingsFileWithoutVariable();
    void deviceDescribedBySettings_data();
    void deviceDescribedBySettings();
    void cardPatterns_data();
    void cardPatterns();
    void randRange_data();
    void randRange();
    void trelEventValues();
    void trelEventBubbles();
    void trelEventStopsAtDeletedReceiver();
};

void TestApp::sizeClass_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<uint>("font");
    QTest::addColumn<uint>("row");
    QTest::addColumn<uint>("avatarWidth");
    QTest::addColumn<uint>("avatarHeight");
    QTest::addColumn<bool>("tablet");
    QTest::newRow("239") << 239.0 << 400.0 << 8u << 12u << 60u << 40u << false;
    QTest::newRow("240") << 240.0 << 400.0 << 20u << 24u << 80u << 60u << false;
    QTest::newRow("479") << 479.0 << 600.0 << 20u << 24u << 80u << 60u << false;
    QTest::newRow("479.9 truncated") << 479.9 << 600.0 << 20u << 24u << 80u << 60u << false;
    QTest::newRow("480x320") << 480.0 << 320.0 << 20u << 24u << 80u << 60u << false;
    QTest::newRow("480") << 480.0 << 640.0 << 22u << 24u << 100u << 75u << false;
    QTest::newRow("800x480") << 800.0 << 480.0 << 22u << 24u << 100u << 75u << false;
    QTest::newRow("854x480 tablet") << 854.0 << 480.0 << 22u << 24u << 100u << 75u << true;
    QTest::newRow("639") << 639.0 << 700.0 << 22u << 24u << 100u << 75u << false;
    QTest::newRow("768x576 diagonal exactly 6") << 576.0 << 768.0 << 22u << 24u << 100u << 75u << false;
    QTest::newRow("640") << 640.0 << 640.0 << 24u << 36u << 160u << 120u << false;
    QTest::newRow("1136x640 tablet") << 1136.0 << 640.0 << 24u << 36u << 160u << 120u << true;
    QTest::newRow("899") << 899.0 << 899.0 << 24u << 36u << 160u << 120u << true;
    QTest::newRow("900") << 1600.0 << 900.0 << 36u << 40u << 200u << 160u << true;
    QTest::newRow("1199") << 1199.0 << 1920.0 << 36u << 40u << 200u << 160u << true;
    QTest::newRow("1200") << 1200.0 << 1920.0 << 48u << 60u << 320u << 240u << true;
    QTest::newRow("0") << 0.0 << 0.0 << 8u << 12u << 60u << 40u << false;
    QTest::newRow("NaN") << std::nan("") << 800.0 << 8u << 12u << 60u << 40u << false;
}

void TestApp::sizeClass() {
    QFETCH(double, width);
    QFETCH(double, height);
    // The orientation does not matter: try both.
    for (const auto& [w, h] : {std::pair{width, height}, std::pair{height, width}}) {
        Trelvan::applyScreenSize(w, h);
        QTEST(uint(Trelvan::FONT_SIZE()), "font");
        QTEST(uint(Trelvan::ROW_HEIGHT), "row");
        QTEST(uint(Trelvan::AVATAR_WIDTH()), "avatarWidth");
        QTEST(uint(Trelvan::AVATAR_HEIGHT()), "avatarHeight");
        QTEST(Trelvan::IS_TABLET, "tablet");
    }
}

void TestApp::bindableStaticsSignalOnlyChanges() {
    Trelvan::applyScreenSize(480, 800);
    QSignalSpy spy(&Trelvan::staticEventDispatcher(), &StaticEventDispatcher::propertyChange);
    Trelvan::applyScreenSize(800, 480); // the same class again
    QCOMPARE(spy.count(), 0);
    Trelvan::applyScreenSize(1200, 1920);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("FONT_SIZE"));
    QCOMPARE(spy.at(0).at(1).toUInt(), 22u);
    QCOMPARE(spy.at(0).at(2).toUInt(), 48u);
    QCOMPARE(spy.at(2).at(0).toString(), QStringLiteral("AVATAR_HEIGHT"));
}

void TestApp::checkInfo_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("ok");
    const QString auth32(32, 'a');
    const auto rec = [&](const QString& id, const QString& auth, const QString& first) {
        return QString(R"({"ID":%1,"AUTH":%2,"FIRST":%3})").arg(id, auth, first);
    };
    QTest::newRow("complete") << rec("\"VKx\"", '"' + auth32 + '"', "\"A\"") << true;
    QTest::newRow("id of 2") << rec("\"VK\"", '"' + auth32 + '"', "\"A\"") << false;
    QTest::newRow("auth of 31") << rec("\"VK1\"", '"' + QString(31, 'a') + '"', "\"A\"") << false;
    QTest::newRow("auth of 33") << rec("\"VK1\"", '"' + QString(33, 'a') + '"', "\"A\"") << false;
    QTest::newRow("first empty") << rec("\"VK1\"", '"' + auth32 + '"', "\"\"") << false;
    QTest::newRow("id a number") << rec("12345", '"' + auth32 + '"', "\"A\"") << false;
    QTest::newRow("first missing") << QString(R"({"ID":"VK1","AUTH":"%1"})").arg(auth32) << false;
    QTest::newRow("null") << "null" << false;
    QTest::newRow("array") << "[1,2]" << false;
}

void TestApp::checkInfo() {
    QFETCH(QString, record);
    QTEST(Trelvan::CHECK_INFO(json::parse(record.toStdString())), "ok");
}

void TestApp::rot13_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("abc") << "abc" << "nop";
    QTest::newRow("Hello") << "Hello" << "Uryyb";
    QTest::newRow("digits and signs") << "7-Z_z" << "7-M_m";
    QTest::newRow("Cyrillic") << QStringLiteral("Привет") << QStringLiteral("Привет");
}

void TestApp::rot13() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(Trelvan::ROT13(in), out);
    QCOMPARE(Trelvan::ROT13(out), in);
}

void TestApp::generateHash_data() {
    // Known MD5 digests of "1234567_<id>_ABCDEFGHIJKLMnopqrst" (the test settings' number and constant).
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("digest");
    QTest::newRow("42") << "42" << "7a95e1f3fb2250c960d16565416a2743";
    QTest::newRow("empty") << "" << "07f224dd5aa4f9304ba9eb32f72bdc59";
    QTest::newRow("null") << QString() << "bf33a35baef41a7dc90b4ed5407fc50f";
    QTest::newRow("UTF-8") << QStringLiteral("Юзер") << "790980f0148ba58d8eb3903a21bfe182";
}

void TestApp::generateHash() {
    QFETCH(QString, userId);
    QTEST(Trelvan::GENERATE_HASH(userId), "digest");
}

void TestApp::avatarRequest_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("female");
    QTest::addColumn<QString>("expected"); // the address, or the drawing
    QTest::addColumn<QString>("referer");
    QTest::addColumn<bool>("cookie");
    const QString site = "http://site.test.invalid";
    QTest::newRow("null") << QString() << false << ":/avatars/male_happy.svg" << "" << false;
    QTest::newRow("4 chars, female") << "a.jp" << true << ":/avatars/female_happy.svg" << "" << false;
    QTest::newRow("picture name") << "picture-7.jpg" << false << site + "/sites/default/files/pictures/picture-7.jpg"
                                  << site << true;
    QTest::newRow("site path, first size pair goes")
        << "/pic.php?w=100&h=100&w=100&h=100&id=5" << false << site + "/pic.php?w=100&h=100&id=5" << site << true;
    QTest::newRow("capital scheme, VK pictures") << "HTTPS://pp.userapi.com/c1/a.jpg" << false
                                                 << "HTTPS://pp.userapi.com/c1/a.jpg" << "https://vk.com" << false;
    QTest::newRow("former VK domain") << "http://cs1.vkontakte.ru/a.jpg" << false << "http://cs1.vkontakte.ru/a.jpg"
                                      << "http://vk.com" << false;
    QTest::newRow("Facebook pictures, capitals") << "https://SCONTENT.XX.FBCDN.NET/a.jpg" << false
                                                 << "https://SCONTENT.XX.FBCDN.NET/a.jpg" << "https://facebook.com"
                                                 << false;
    QTest::newRow("OK pictures") << "http://i.mycdn.me/x.jpg" << false << "http://i.mycdn.me/x.jpg"
                                 << "http://odnoklassniki.ru" << false;
    QTest::newRow("Mail.Ru pictures") << "http://avt.appsmail.ru/x.jpg" << false << "http://avt.appsmail.ru/x.jpg"
                                      << "http://my.mail.ru" << false;
    QTest::newRow("Google pictures") << "https://lh3.googleusercontent.com/a" << false
                                     << "https://lh3.googleusercontent.com/a" << "https://google.com" << false;
    QTest::newRow("unknown host") << "http://example.org/a.png" << false << "http://example.org/a.png"
                                  << "http://example.org" << false;
    QTest::newRow("website subdomain gets the cookie") << "http://www.site.test.invalid/a.png" << false
                                                       << "http://www.site.test.invalid/a.png"
                                                       << "http://www.site.test.invalid" << true;
    QTest::newRow("look-alike host gets no cookie") << "http://notsite.test.invalid/a.png" << false
                                                    << "http://notsite.test.invalid/a.png"
                                                    << "http://notsite.test.invalid" << false;
    QTest::newRow("website name inside another host") << "http://site.test.invalid.evil.org/a.png" << false
                                                      << "http://site.test.invalid.evil.org/a.png"
                                                      << "http://site.test.invalid.evil.org" << false;
}

void TestApp::avatarRequest() {
    QFETCH(QString, url);
    QFETCH(bool, female);
    QFETCH(QString, expected);
    QFETCH(QString, referer);
    QFETCH(bool, cookie);
    const AvatarSource source = Trelvan::avatarRequest(url, female);
    if (expected.startsWith(":/")) {
        QVERIFY(source.isDrawing());
        QCOMPARE(source.drawing, expected);
        return;
    }
    QVERIFY(!source.isDrawing());
    const QNetworkRequest& request = *source.request;
    QCOMPARE(request.url(), QUrl(expected));
    QCOMPARE(QString::fromUtf8(request.rawHeader("Referer")), referer);
    QCOMPARE(request.rawHeaderList().size(), cookie ? 2 : 1);
    if (cookie) {
        QCOMPARE(request.rawHeader("Cookie"), QByteArray("trel_id=RI46473; trel_auth=97531864209753186420975318642097"));
        QCOMPARE(request.attribute(QNetworkRequest::CookieLoadControlAttribute).toInt(), int(QNetworkRequest::Manual));
    }
}

void TestApp::facebookIdIsEncoded() {
    QCOMPARE(Util::fbAvatar("1000"), QStringLiteral("http://graph.facebook.com/1000/picture?type=large"));
    const QUrl url(Util::fbAvatar("1/../x?y#z"));
    QCOMPARE(url.host(), QStringLiteral("graph.facebook.com"));
    QCOMPARE(url.query(), QStringLiteral("type=large"));
    QVERIFY(!url.hasFragment());
}

void TestApp::serversFromSettings() {
    QCOMPARE(Util::SERVERS(), (QStringList{"game.test.invalid:80", "game.test.invalid:443", "game.test.invalid:8080"}));
    QCOMPARE(Util::XML_SOCKET(), QStringLiteral("xmlsocket://game.test.invalid:80"));
    QCOMPARE(Util::USER_JSON(), QStringLiteral("http://site.test.invalid/user-json.php"));
    QCOMPARE(Util::COLORS().value("VK"), QColor(0x336699));
    QVERIFY(!Util::COLORS().contains("XX"));
}

void TestApp::deviceDescribedBySettings_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("manufacturer");
    QTest::newRow("no device named: a desktop") << QByteArray() << "DESKTOP"
                                                << "";
    QTest::newRow("a Samsung phone") << QByteArray("[device]\nplatform=AND 4.4\nmanufacturer=samsung\n")
                                     << "AND 4.4"
                                     << "samsung";
}

void TestApp::deviceDescribedBySettings() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, platform);
    QFETCH(QString, manufacturer);
    QTemporaryDir dir;
    const QString path = dir.filePath("device.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(settings);
    file.close();
    const QByteArray variable = qgetenv("TRELVAN_CONFIG");
    qputenv("TRELVAN_CONFIG", QFile::encodeName(path));
    Config::reload();
    Trelvan::describeDevice();
    qputenv("TRELVAN_CONFIG", variable);
    Config::reload();
    QCOMPARE(toolkit::Device::instance().platform(), platform);
    QCOMPARE(toolkit::Device::instance().manufacturer(), manufacturer);
}

void TestApp::settingsFileWithoutVariable() {
    // Named as the client names itself, the file is the one the setup notes tell players to write.
    QCoreApplication::setOrganizationName(QStringLiteral("Trelvan"));
    QCoreApplication::setApplicationName(QStringLiteral("trelvan"));
    QTemporaryDir home;
    const QByteArray variable = qgetenv("TRELVAN_CONFIG"), configHome = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("TRELVAN_CONFIG");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    const QString path = Config::filePath();
    for (const auto& [name, value] : {std::pair{"TRELVAN_CONFIG", variable}, std::pair{"XDG_CONFIG_HOME", configHome}})
        value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    QCOMPARE(path, home.filePath(QStringLiteral("Trelvan/trelvan.ini")));
    QCOMPARE(Config::filePath(), QString::fromLocal8Bit(variable));
}

void TestApp::cardPatterns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("black");
    QTest::newRow("null") << QString() << false << false << false;
    QTest::newRow("empty") << "" << false << false << false;
    QTest::newRow("7") << "7" << false << false << false;
    QTest::newRow("7♠") << "7♠" << true << false << true;
    QTest::newRow("10♥") << "10♥" << true << true << false;
    QTest::newRow("Д♦") << "Д♦" << true << true << false;
    QTest::newRow("6♦") << "6♦" << true << true << false;
    QTest::newRow("second token red") << "7♣ 8♥" << true << true << true;
    QTest::newRow("bare suit") << "♥" << false << false << false;
    QTest::newRow("Latin rank") << "x♥" << true << false << false;
    QTest::newRow("К♠") << "К♠" << true << false << true;
    QTest::newRow("К♥") << "К♥" << true << true << false;
}

void TestApp::cardPatterns() {
    QFETCH(QString, text);
    QFETCH(bool, red);
    QTEST(Util::isValid(text), "valid");
    QCOMPARE(Util::isRed(text), red);
    QTEST(Util::isBlack(text), "black");
    QCOMPARE(Util::redHtml(text), red ? "<font color=\"#FF0000\">" + text + "</font>" : text);
}

void TestApp::randRange_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("result");
    QTest::newRow("lowest") << -6 << 6 << 0.0 << -6;
    QTest::newRow("just below half a step") << -6 << 6 << 0.04 << -6;
    QTest::newRow("half a step") << -6 << 6 << 1.0 / 24 << -5;
    QTest::newRow("highest") << -6 << 6 << 0.9999 << 6;
    QTest::newRow("a above b") << 0 << -10 << 0.5 << -5;
    QTest::newRow("a equals b") << 5 << 5 << 0.7 << 5;
}

void TestApp::randRange() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(double, r);
    QTEST(Util::randRange(a, b, r), "result");
    for (int i = 0; i < 200; ++i) {
        const int v = Util::randRange(a, b);
        QVERIFY(v >= std::min(a, b) && v <= std::max(a, b));
    }
}

void TestApp::trelEventValues() {
    TrelEvent e(TrelEvent::ACTION, TrelEvent::JOIN);
    QVERIFY(e.arg().isNull());
    QVERIFY(!e.bubbles());
    QVERIFY(!e.cancelable());
    TrelEvent withArg(TrelEvent::ACTION, TrelEvent::JOIN, "17", true, true);
    QCOMPARE(withArg.toString(), QStringLiteral("type: action, event: JOIN"));
    std::unique_ptr<TrelEvent> copy(withArg.clone());
    QVERIFY(copy.get() != &withArg);
    QCOMPARE(copy->typeName(), QStringLiteral("action"));
    QCOMPARE(copy->type(), TrelEvent::Type);
    QCOMPARE(copy->event(), withArg.event());
    QCOMPARE(copy->arg(), withArg.arg());
    QCOMPARE(copy->bubbles(), true);
    QCOMPARE(copy->cancelable(), true);
    QCOMPARE(TrelEvent(TrelEvent::ACTION, QString()).toString(), QStringLiteral("type: action, event: null"));
    QCOMPARE(TrelEvent::MISERE2, QStringLiteral("MISERE2"));
}

namespace {
// Accepts command events and records them.
class Receiver : public QWidget {
public:
    using QWidget::QWidget;
    QStringList seen;
    bool accept = true;
    bool event(QEvent* e) override {
        if (e->type() != TrelEvent::Type) return QWidget::event(e);
        auto* action = static_cast<TrelEvent*>(e);
        seen << action->event() + ':' + action->arg();
        e->setAccepted(accept);
        return true;
    }
};
} // namespace

void TestApp::trelEventBubbles() {
    Receiver top;
    auto* middle = new Receiver(&top);
    middle->accept = false;
    auto* source = new QWidget(middle);

    TrelEvent bubbling(TrelEvent::ACTION, TrelEvent::PLAY, QStringLiteral("7♠"), true);
    QVERIFY(TrelEvent::dispatch(source, bubbling));
    QCOMPARE(middle->seen, QStringList{"PLAY:7♠"});
    QCOMPARE(top.seen, QStringList{"PLAY:7♠"});

    TrelEvent flat(TrelEvent::ACTION, TrelEvent::PLAY, QStringLiteral("8♠"));
    QVERIFY(!TrelEvent::dispatch(source, flat));
    QCOMPARE(top.seen.size(), 1);
}

void TestApp::trelEventStopsAtDeletedReceiver() {
    // A receiver that deletes itself without accepting must not be walked past.
    class SelfDeleting : public QWidget {
    public:
        using QWidget::QWidget;
        bool event(QEvent* e) override {
            if (e->type() != TrelEvent::Type) return QWidget::event(e);
            e->ignore();
            delete this;
            return true;
        }
    };
    Receiver top;
    auto* middle = new SelfDeleting(&top);
    TrelEvent bubbling(TrelEvent::ACTION, TrelEvent::PLAY, QStringLiteral("7♠"), true);
    QVERIFY(!TrelEvent::dispatch(middle, bubbling));
    QVERIFY(top.seen.isEmpty());
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
