// Renders the sign-in screens in a phone-sized window, portrait and landscape, to PNG files: the
// website's sign-in form, the account card after signing in with the stand-in website's test
// account, the Game Center card and the avatar view; then the website's account card with a first
// name and city of two words each and with a 200-character name and a long city, on a phone
// (480 × 800) and a tablet (800 × 1280), portrait and landscape
// (signin_card_<two_words|long>_<phone|tablet>_<portrait|landscape>.png).
// Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/bin/shots_signin [output folder, default "shots"]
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
#include <utility>

namespace {

// A stored record of the website's account with this first name and city.
boost::json::object cardRecord(const QString& first, const QString& city) {
    return {{"ID", "DE3303"},
            {"AUTH", "0123456789abcdef0123456789abcdef"},
            {"FIRST", first.toStdString()},
            {"FEMALE", true},
            {"CITY", city.toStdString()}};
}

} // namespace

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

    // The website's card of stored records whose lines need more room than one line gives.
    const std::pair<const char*, boost::json::object> records[] = {
        {"two_words", cardRecord("Елена Прекрасная", "Нижний Новгород")},
        {"long", cardRecord(QStringLiteral("Александра-Виктория ").repeated(10).left(200),
                            QStringLiteral("Петропавловск-Камчатский Тихоокеанский"))},
    };
    for (const auto& [device, portrait] :
         {std::pair{"phone", QSize(480, 800)}, std::pair{"tablet", QSize(800, 1280)}}) {
        // The size class of the device, before the views that read it are built.
        Trelvan::applyScreenSize(portrait.width(), portrait.height());
        OrientationShots deviceShots(out, 300, portrait);
        for (const auto& [name, record] : records) {
            Trelvan::SO().set("DE", record);
            deviceShots.navigator()->pushView<views::DE>(nullptr, toolkit::Transition::None);
            QTest::qWait(200);
            ok &= deviceShots.save(
                QStringLiteral("signin_card_%1_%2").arg(QLatin1String(name), QLatin1String(device)));
        }
    }
    return ok ? 0 : 1;
}
