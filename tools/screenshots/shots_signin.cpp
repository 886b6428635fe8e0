// Renders the sign-in screens in a phone-sized window, portrait and landscape, to PNG files: the
// website's sign-in form, the account card after signing in with the stand-in website's test
// account, the Game Center card and the avatar view.
// Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/tools/screenshots/shots_signin [output folder, default "shots"]
// The program uses a store of its own (Qt's test mode) and a stand-in website on 127.0.0.1.
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/Pictures.h"
#include "support/NavigatorWindow.h"
#include "support/StandinWebsite.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "views/signin/DE.h"
#include "views/signin/GC.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <boost/json/object.hpp>

namespace {

const QSize PORTRAIT(480, 800);
const QSize LANDSCAPE(800, 480);

// The test account's picture: a 3:4 portrait, so that letterboxing shows.
QByteArray portraitPicture() {
    QImage image(300, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(0x9C, 0xC9, 0xEE));
    sky.setColorAt(1, QColor(0x2F, 0x6F, 0xB0));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF1, 0xC2, 0x9B));
    painter.drawEllipse(QPointF(150, 150), 70, 85);
    painter.setBrush(QColor(0x33, 0x44, 0x55));
    painter.drawRoundedRect(QRectF(40, 260, 220, 180), 90, 90);
    painter.end();
    return standin::pngBytes(image);
}

class Shots {
public:
    explicit Shots(const QDir& out) : _out(out) {
        _window.show();
        QTest::qWait(100);
    }

    toolkit::Navigator* navigator() const { return _navigator; }

    // The screen in both orientations, as "<name>_portrait.png" and "<name>_landscape.png".
    bool save(const QString& name) {
        bool saved = true;
        for (const auto& [size, suffix] :
             {std::pair{PORTRAIT, "portrait"}, std::pair{LANDSCAPE, "landscape"}}) {
            _window.resize(size);
            QTest::qWait(300);
            const QString file = _out.filePath(QStringLiteral("%1_%2.png").arg(name, QLatin1String(suffix)));
            if (!_window.grab().save(file)) {
                qWarning("%s: not saved", qPrintable(file));
                saved = false;
            }
        }
        _window.resize(PORTRAIT);
        QTest::qWait(100);
        return saved;
    }

private:
    QDir _out;
    NavigatorWindow _window{PORTRAIT};
    toolkit::Navigator* _navigator = _window.navigator();
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots"));
    QDir().mkpath(out.path());

    // The website first: its address is read once, at the first use.
    StandinWebsite site;
    if (!site.listen() || !site.useAsClientWebsite()) {
        qWarning("the stand-in website does not start");
        return 1;
    }
    // The test account with a picture of its own, so that the card and the avatar view show one.
    site.setDocument(QStringLiteral("/sites/default/files/pictures/picture-2202.png"), portraitPicture(),
                     "image/png");
    site.addAccount(QStringLiteral("tester"), QStringLiteral("trelvan"),
                    {{"id", "DE2202"},
                     {"auth", "5f0c9a1e7b3d4c2a8e6f1b0d9c7a5e3f"},
                     {"first", "Boris"},
                     {"female", false},
                     {"avatar", "picture-2202.png"},
                     {"city", "Berlin"}});

    registerTexts();
    Trelvan::applyStyle();
    Trelvan::applyScreenSize(PORTRAIT.width(), PORTRAIT.height());
    toolkit::TextBundle::instance().setLocaleChain({"en_US", "ru_RU", "de_DE"});
    toolkit::Navigator::setTransitionDuration(0);
    for (const char* key : {"DE", "GC"})
        Trelvan::SO().remove(key);

    Shots shots(out);
    bool ok = true;
    shots.navigator()->pushView<views::DE>(nullptr, toolkit::Transition::None);
    QTest::qWait(200);
    auto* de = qobject_cast<views::DE*>(shots.navigator()->activeView());
    if (!de) return 1;
    de->username()->setText(QStringLiteral("tester"));
    de->password()->setText(QStringLiteral("trelvan"));
    ok &= shots.save(QStringLiteral("signin_form"));

    de->fetchButton()->click();
    for (int i = 0; i < 50 && de->play()->isHidden(); ++i)
        QTest::qWait(100);
    QTest::qWait(300); // the picture
    ok &= shots.save(QStringLiteral("signin_card"));

    de->zoomAvatar();
    QTest::qWait(300);
    ok &= shots.save(QStringLiteral("signin_avatar"));

    // Game Center's card: the first name and the male drawing.
    Trelvan::SO().set("GC", boost::json::object{{"ID", "GC0123"},
                                                {"AUTH", "0123456789abcdef0123456789abcdef"},
                                                {"FIRST", "Ann"}});
    shots.navigator()->replaceView<views::GC>(nullptr, toolkit::Transition::None);
    QTest::qWait(200);
    ok &= shots.save(QStringLiteral("signin_gc_card"));
    return ok ? 0 : 1;
}
