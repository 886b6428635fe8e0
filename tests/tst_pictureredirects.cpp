// Pictures that move to another host, as the identity providers' picture addresses do (Facebook's
// answers with a redirect to its picture-delivery host): a picture request that carries nothing
// follows to another host, over HTTPS too, but never from https to http; a website picture that
// carries the website's cookie stays with the website. A Facebook seat shows its moved picture.
// Nothing may be printed on the way: every warning fails the case.
#include "app/Config.h"
#include "app/Trelvan.h"
#include "app/Util.h"
#include "support/Pictures.h"
#include "support/RedirectChains.h"
#include "support/StandinWebsite.h"
#include "support/WarningLog.h"
#include "table/User.h"
#include "table/UserCache.h"
#include "website/ImageCache.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <boost/json/parse.hpp>
#include <optional>

using redirects::ANSWER_MS;
using redirects::redirect;
using standin::WebRequest;

namespace {

const QColor DELIVERED(Qt::magenta);
const QString DELIVERED_PATH = QStringLiteral("/delivered.png");
const QString FACEBOOK_ID = QStringLiteral("100004");

} // namespace

class TestPictureRedirects : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pictureRedirects_data();
    void pictureRedirects();
    void facebookSeatShowsMovedPicture();

private:
    // A stand-in by its name in the table: "website" (the client's website, 127.0.0.1, plain
    // HTTP), "facebook" (Facebook's Graph host, 127.0.0.4, plain HTTP), "delivery" (a picture
    // host, 127.0.0.2, HTTPS), "plain" (127.0.0.3, plain HTTP).
    StandinWebsite& server(const QString& name);

    WarningLog _warnings;
    StandinWebsite _website;
    StandinWebsite _facebook;
    StandinWebsite _delivery;
    StandinWebsite _plain;
};

void TestPictureRedirects::initTestCase() {
    _warnings.start();
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(_website.listen());
    QVERIFY(_facebook.listen(0, QStringLiteral("127.0.0.4")));
    QVERIFY(_delivery.useTls());
    QVERIFY(_delivery.listen(0, QStringLiteral("127.0.0.2")));
    QVERIFY(_plain.listen(0, QStringLiteral("127.0.0.3")));
    for (StandinWebsite* host : {&_delivery, &_plain})
        host->setDocument(DELIVERED_PATH, standin::solidPng(QSize(60, 80), DELIVERED), "image/png");
    // The client's settings with this website and Facebook's Graph host on a host of its own, as
    // on the real hosts (one of the website's host would get the website's cookie).
    QVERIFY(_website.useAsClientWebsite());
    {
        QSettings settings(qEnvironmentVariable("TRELVAN_CONFIG"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("domains/facebook_graph"), _facebook.host());
    }
    Config::reload();
    QCOMPARE(QUrl(Util::fbAvatar(FACEBOOK_ID)).host(), QStringLiteral("127.0.0.4"));
}

void TestPictureRedirects::init() {
    for (StandinWebsite* host : {&_website, &_facebook, &_delivery, &_plain})
        host->clearRequests();
    _warnings.take();
}

void TestPictureRedirects::cleanup() {
    _warnings.verifyNonePrinted();
}

StandinWebsite& TestPictureRedirects::server(const QString& name) {
    if (name == u"website") return _website;
    if (name == u"facebook") return _facebook;
    if (name == u"delivery") return _delivery;
    return _plain;
}

void TestPictureRedirects::pictureRedirects_data() {
    QTest::addColumn<QStringList>("hosts"); // the picture's first host, then where each redirect goes
    QTest::addColumn<int>("asked");         // how many of them are asked
    QTest::addColumn<bool>("shown");
    QTest::newRow("Facebook's picture to another https host")
        << QStringList{"facebook", "delivery"} << 2 << true;
    QTest::newRow("Facebook's picture to another http host") << QStringList{"facebook", "plain"} << 2 << true;
    QTest::newRow("Facebook's picture up to https, then back to http")
        << QStringList{"facebook", "delivery", "plain"} << 2 << false;
    QTest::newRow("an https picture to an http host") << QStringList{"delivery", "plain"} << 1 << false;
    // The website's pictures carry the website's cookie: they stay on the website's host.
    QTest::newRow("a website picture to another https host")
        << QStringList{"website", "delivery"} << 1 << false;
    QTest::newRow("a website picture to another http host") << QStringList{"website", "plain"} << 1 << false;
}

// A picture's redirects, through the image cache as every picture of the client goes: followed to
// other hosts while the picture carries nothing and no hop goes from https to http; a host after
// the refused hop gets no connection, and no host but the first ever gets a cookie.
void TestPictureRedirects::pictureRedirects() {
    QFETCH(QStringList, hosts);
    QFETCH(int, asked);
    QFETCH(bool, shown);
    QStringList paths;
    for (qsizetype i = 0; i < hosts.size(); ++i)
        paths << (i + 1 == hosts.size() ? DELIVERED_PATH : QStringLiteral("/hop%1.png").arg(i));
    const QString& id = FACEBOOK_ID;
    paths[0] = hosts[0] == u"facebook"  ? QStringLiteral("/%1/picture").arg(id)
               : hosts[0] == u"website" ? QStringLiteral("/sites/default/files/pictures/anna.png")
                                        : QStringLiteral("/first.png");
    for (qsizetype i = 0; i + 1 < hosts.size(); ++i)
        server(hosts[i]).queueReply(paths[i], redirect(302, server(hosts[i + 1]).url(paths[i + 1])));
    // The address as the client forms it for each kind of picture.
    const QString address = hosts[0] == u"facebook"  ? Util::fbAvatar(id)
                            : hosts[0] == u"website" ? QStringLiteral("anna.png")
                                                     : server(hosts[0]).url(paths[0]).toString();
    const AvatarSource source = Trelvan::avatarRequest(address);
    QVERIFY(source.request);
    QCOMPARE(source.request->hasRawHeader("Cookie"), hosts[0] == u"website");

    website::ImageCache cache;
    std::optional<QImage> picture;
    cache.load(*source.request, nullptr, [&](const QImage& image) { picture = image; });
    QTRY_VERIFY_WITH_TIMEOUT(picture, ANSWER_MS);
    QCOMPARE(!picture->isNull(), shown);
    if (shown) QCOMPARE(picture->pixelColor(10, 10), DELIVERED);
    for (qsizetype i = 0; i < hosts.size(); ++i) {
        const QList<WebRequest> requests = server(hosts[i]).requests(paths[i]);
        QCOMPARE(requests.size(), i < asked ? 1 : 0);
        if (i > 0 && i < asked) QVERIFY(requests.first().header("Cookie").isEmpty());
        if (i >= asked) QCOMPARE(server(hosts[i]).connections(), 0);
    }
}

// The whole way of a Facebook player's picture: the seat forms the address on Facebook's Graph
// host, which answers with a redirect to the picture-delivery host over HTTPS; the seat shows it.
void TestPictureRedirects::facebookSeatShowsMovedPicture() {
    const QString& id = FACEBOOK_ID;
    const QString delivered = QStringLiteral("/fb/%1.png").arg(id);
    _delivery.setDocument(delivered, standin::solidPng(QSize(100, 100), DELIVERED), "image/png");
    _facebook.queueReply(QStringLiteral("/%1/picture").arg(id), redirect(302, _delivery.url(delivered)));

    QGraphicsScene scene;
    auto* seat = new User;
    scene.addItem(seat);
    seat->setSize({240, 120});
    seat->setData(
        boost::json::parse(QStringLiteral(R"({"id": "FB%1", "bid": "Пас"})").arg(id).toStdString()));
    QTRY_VERIFY_WITH_TIMEOUT(!seat->avatarImage().isNull(), ANSWER_MS);
    QCOMPARE(_delivery.requests(delivered).size(), 1);

    QImage drawn(240, 120, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    scene.render(&painter, QRectF(0, 0, 240, 120), QRectF(0, 0, 240, 120));
    painter.end();
    // The picture fills the seat's left half.
    QCOMPARE(drawn.pixelColor(60, 60), DELIVERED);
}

QTEST_MAIN(TestPictureRedirects)
#include "tst_pictureredirects.moc"
