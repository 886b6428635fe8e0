// Renders the social sign-in screens in a phone-sized window, portrait and landscape, to PNG files,
// against the stand-in identity providers: the provider's page open over the view (VKontakte's and
// Google's), the account card after signing in with each of the five networks, and the failed look
// after the player refused.
// Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/bin/shots_oauth [output folder, default "shots"]
// The program uses a store of its own (Qt's test mode) and stand-ins on 127.0.0.1.
#include "app/Config.h"
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/OrientationShots.h"
#include "support/PageProbe.h"
#include "support/ShotsFolder.h"
#include "support/StandinProvider.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "toolkit/WebView.h"
#include "views/signin/AvatarImage.h"
#include "views/signin/FB.h"
#include "views/signin/GG.h"
#include "views/signin/MR.h"
#include "views/signin/OK.h"
#include "views/signin/VK.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The client's settings: those of TRELVAN_CONFIG with the providers on their stand-ins.
bool useStandins(const QTemporaryDir& dir, const QList<StandinProvider*>& providers) {
    const QString path = dir.filePath(QStringLiteral("oauth.ini"));
    {
        const QSettings base(Config::filePath(), QSettings::IniFormat);
        QSettings settings(path, QSettings::IniFormat);
        for (const QString& key : base.allKeys())
            settings.setValue(key, base.value(key));
        for (const StandinProvider* provider : providers)
            provider->configure(settings);
    }
    qputenv("TRELVAN_CONFIG", QFile::encodeName(path));
    Config::reload();
    return true;
}

// Opens a view of class V over the navigator's top view; null when it does not come.
template <class V> V* open(toolkit::Navigator* navigator) {
    navigator->pushView<V>(nullptr, toolkit::Transition::None);
    const auto active = [navigator] { return qobject_cast<V*>(navigator->activeView()); };
    return QTest::qWaitFor([&] { return active() != nullptr; }) ? active() : nullptr;
}

void close(toolkit::Navigator* navigator) {
    navigator->popView(toolkit::Transition::None);
    QTest::qWait(200);
}

// Waits until the view shows its card with its picture; false after 30 s.
bool waitForCard(views::OAuthSignIn* view) {
    return QTest::qWaitFor([view] { return !view->play()->isHidden() && !view->avatar()->image().isNull(); },
                           30000);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out = screenshotsFolder(argc, argv, QStringLiteral("shots"));

    StandinProvider vk(standin::Network::VK);
    StandinProvider fb(standin::Network::FB);
    StandinProvider ok(standin::Network::OK);
    StandinProvider gg(standin::Network::GG);
    StandinProvider mr(standin::Network::MR);
    const QList<StandinProvider*> providers{&vk, &fb, &ok, &gg, &mr};
    const QTemporaryDir settingsDir;
    bool listening = settingsDir.isValid();
    for (StandinProvider* provider : providers)
        listening = listening && provider->listen();
    if (!listening || !useStandins(settingsDir, providers)) {
        qWarning("the stand-in providers do not start");
        return 1;
    }
    registerTexts();
    Trelvan::applyStyle();
    Trelvan::applyScreenSize(OrientationShots::PORTRAIT.width(), OrientationShots::PORTRAIT.height());
    toolkit::TextBundle::instance().setLocaleChain({"en_US", "ru_RU", "de_DE"});
    toolkit::Navigator::setTransitionDuration(0);
    for (const StandinProvider* provider : providers)
        Trelvan::SO().remove(provider->code().toStdString());

    // The page lays itself out again when the window turns.
    OrientationShots shots(out, 800);
    toolkit::Navigator* navigator = shots.navigator();
    bool saved = true;

    // The provider's page over the view, waiting for the player's Allow.
    const auto pageShown = [](views::OAuthSignIn* view) {
        return view &&
               QTest::qWaitFor([view] { return view->webView() && view->webView()->title() == u"Sign in"; },
                               30000);
    };
    vk.setMode(standin::AuthMode::Interactive);
    auto* page = open<views::VK>(navigator);
    if (!pageShown(page)) {
        qWarning("the page does not open");
        return 1;
    }
    saved &= shots.save(QStringLiteral("oauth_page"));

    // Allow: the card.
    support::PageProbe* probe = support::PageProbe::instance();
    if (!probe) return 1;
    probe->runJavaScript(support::shownPage(navigator->window()),
                         QStringLiteral("document.querySelector('a.allow').click()"));
    saved &= waitForCard(page) && shots.save(QStringLiteral("oauth_vk_card"));
    close(navigator);

    // Google's page: its player's names and its long application id.
    gg.setMode(standin::AuthMode::Interactive);
    saved &= pageShown(open<views::GG>(navigator)) && shots.save(QStringLiteral("oauth_gg_page"));
    close(navigator);
    gg.setMode(standin::AuthMode::Approve);

    // The other networks sign in at once.
    const auto card = [&](auto* view, const char* name) {
        const bool shown = view && waitForCard(view) && shots.save(QLatin1String(name));
        close(navigator);
        return shown;
    };
    saved &= card(open<views::FB>(navigator), "oauth_fb_card");
    saved &= card(open<views::OK>(navigator), "oauth_ok_card");
    saved &= card(open<views::GG>(navigator), "oauth_gg_card");
    saved &= card(open<views::MR>(navigator), "oauth_mr_card");

    // The player refuses: the failed look, with Reload.
    Trelvan::SO().remove("VK");
    vk.setMode(standin::AuthMode::Deny);
    auto* refused = open<views::VK>(navigator);
    saved &= refused && QTest::qWaitFor([refused] { return !refused->webView(); }, 30000) &&
             shots.save(QStringLiteral("oauth_failed"));
    return saved ? 0 : 1;
}
