// What the client sends in clear text when its settings name a website that is not this machine
// and ask for plain HTTP, seen at an HTTP proxy between the client and the network: a request
// that carries the password or the signed-in player's digest goes through a tunnel (HTTPS), a
// document that carries nothing goes as the settings say.
#include "app/Config.h"
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/NavigatorWindow.h"
#include "support/SignInStage.h"
#include "table/UserCache.h"
#include "views/profile/Comments.h"
#include "views/signin/DE.h"

#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json/string.hpp>
#include <memory>

using namespace signin;

namespace {

const QString SITE = QStringLiteral("site.test.invalid");
const QString PASSWORD = QStringLiteral("Pass-Word_77");

// An HTTP proxy on 127.0.0.1 that records every byte the client sends it and refuses every request
// (502), so nothing goes further.
class RecordingProxy : public QObject {
public:
    RecordingProxy() {
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray bytes = socket->readAll();
                    received += bytes;
                    if (bytes.contains("\r\n\r\n")) {
                        socket->write(
                            "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                        socket->disconnectFromHost();
                    }
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    bool listen() { return _server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return _server.serverPort(); }
    // The request lines received ("GET http://…", "CONNECT host:443"), in order.
    QList<QByteArray> requestLines() const {
        QList<QByteArray> lines;
        for (const QByteArray& line : received.split('\n'))
            if (line.startsWith("GET ") || line.startsWith("POST ") || line.startsWith("CONNECT "))
                lines << line.trimmed();
        return lines;
    }

    QByteArray received;

private:
    QTcpServer _server;
};

} // namespace

class TestCleartext : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void secretsGoOnlyThroughATunnel_data();
    void secretsGoOnlyThroughATunnel();

private:
    QTemporaryDir _settingsDir;
    std::unique_ptr<NavigatorWindow> _window;
    RecordingProxy _proxy;
};

void TestCleartext::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // The test settings' website, which is not this machine, over plain HTTP for the sign-in too,
    // as a local run's settings have it. Set before anything reads the website's address.
    QVERIFY(_settingsDir.isValid());
    const QString path = _settingsDir.filePath(QStringLiteral("cleartext.ini"));
    {
        const QSettings base(Config::filePath(), QSettings::IniFormat);
        QSettings copy(path, QSettings::IniFormat);
        for (const QString& key : base.allKeys())
            copy.setValue(key, base.value(key));
        copy.setValue(QStringLiteral("website/auth_scheme"), QStringLiteral("http"));
    }
    qputenv("TRELVAN_CONFIG", QFile::encodeName(path));
    Config::reload();
    QCOMPARE(Config::instance().siteHost(), SITE);
    registerTexts();
    toolkit::Navigator::setTransitionDuration(0);
    QVERIFY(_proxy.listen());
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", _proxy.port()));
}

void TestCleartext::init() {
    Trelvan::ID = Trelvan::AUTH = QString();
    UserCache::reset();
    _proxy.received.clear();
    _window = std::make_unique<NavigatorWindow>(QSize(480, 800));
    _window->show();
    _window->navigator()->pushView([] { return new Root; }, nullptr, toolkit::Transition::None);
}

void TestCleartext::cleanup() {
    _window.reset();
}

void TestCleartext::cleanupTestCase() {
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    UserCache::reset();
}

void TestCleartext::secretsGoOnlyThroughATunnel_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("line"); // the request line the proxy receives
    const QByteArray tunnel = "CONNECT " + SITE.toLatin1() + ":443 HTTP/1.1";
    QTest::newRow("sign-in") << "sign-in" << tunnel;
    QTest::newRow("comments of a signed-in player") << "comments" << tunnel;
    QTest::newRow("user info") << "user info" << tunnel;
    QTest::newRow("comments, nobody signed in")
        << "comments unsigned"
        << "GET http://" + SITE.toLatin1() + "/com-json.php?id=VK1001 HTTP/1.1";
}

// The password and the digest never cross in clear text; the comments' address keeps the
// website's plain HTTP when they carry no digest.
void TestCleartext::secretsGoOnlyThroughATunnel() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, line);
    const QByteArray digest(DIGEST.c_str());
    if (kind == u"sign-in") {
        _window->navigator()->pushView<views::DE>(nullptr, toolkit::Transition::None);
        auto* de = qobject_cast<views::DE*>(_window->navigator()->activeView());
        QVERIFY(de);
        de->username()->setText(QStringLiteral("anna"));
        de->password()->setText(PASSWORD);
        QTest::mouseClick(de->fetchButton(), Qt::LeftButton);
    } else if (kind.startsWith(u"comments")) {
        if (kind == u"comments") {
            Trelvan::ID = QStringLiteral("DE1001");
            Trelvan::AUTH = QString::fromLatin1(digest);
        }
        _window->navigator()->pushView<views::Comments>(boost::json::string("VK1001"),
                                                        toolkit::Transition::None);
    } else {
        UserCache::instance().init(QStringLiteral("DE1001"), QString::fromLatin1(digest));
    }
    QTRY_VERIFY_WITH_TIMEOUT(_proxy.received.contains("\r\n\r\n"), 20000);
    QCOMPARE(_proxy.requestLines().first(), line);
    QVERIFY2(!_proxy.received.contains(digest), _proxy.received.constData());
    QVERIFY2(!_proxy.received.contains(PASSWORD.toLatin1()), _proxy.received.constData());
}

QTEST_MAIN(TestCleartext)
#include "tst_cleartext.moc"
