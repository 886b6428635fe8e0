// Renders the sign-in screens in a phone-sized window, portrait and landscape, to PNG files: the
// website's sign-in form, the account card after signing in with the stand-in website's test
// account, the Game Center card and the avatar view.
// Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/tools/screenshots/shots_signin [output folder, default "shots"]
// The program uses a store of its own (Qt's test mode) and a stand-in website on 127.0.0.1.
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/OrientationShots.h"
#include "support/PlayerPicture.h"
#include "support/ShotsFolder.h"
#include "support/StandinWebsite.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "views/signin/DE.h"
#include "views/signin/GC.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <boost/json/object.hpp>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out = screenshotsFolder(argc, argv, QStringLiteral("shots"));

    // The website first: its address is read once, at the first use.
    StandinWebsite site;
    if (!site.listen() || !site.useAsClientWebsite()) {
        qWarning("the stand-in website does not start");
        return 1;
    }
    // The test account with a picture of its own, so that the card and the avatar view show one.
    site.setDocument(QStringLiteral("/sites/default/files/pictures/picture-2202.png"),
                     standin::portraitPicture(QColor(0x9C, 0xC9, 0xEE), QColor(0x2F, 0x6F, 0xB0)),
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
    Trelvan::applyScreenSize(OrientationShots::PORTRAIT.width(), OrientationShots::PORTRAIT.height());
    toolkit::TextBundle::instance().setLocaleChain({"en_US", "ru_RU", "de_DE"});
    toolkit::Navigator::setTransitionDuration(0);
    for (const char* key : {"DE", "GC"})
        Trelvan::SO().remove(key);

    OrientationShots shots(out);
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
