// Renders the social sign-in screens in a phone-sized window, portrait and landscape, to PNG files,
// against the stand-in identity providers: the provider's page open over the view, the account
// card after signing in (VKontakte and Facebook), and the failed look after the player refused.
// Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/tools/screenshots/shots_oauth [output folder, default "shots"]
// The program uses a store of its own (Qt's test mode) and stand-ins on 127.0.0.1.
#include "app/Config.h"
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/NavigatorWindow.h"
#include "support/StandinProvider.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "toolkit/WebView.h"
#include "views/signin/AvatarImage.h"
#include "views/signin/FB.h"
#include "views/signin/VK.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

const QSize PORTRAIT(480, 800);
const QSize LANDSCAPE(800, 480);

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

class Shots {
public:
    explicit Shots(const QDir& out) : _out(out) {
        _window.show();
        QTest::qWait(100);
    }

    toolkit::Navigator* navigator() const { return _navigator; }
    template <class V> V* open() {
        _navigator->pushView<V>(nullptr, toolkit::Transition::None);
        QTest::qWaitFor([this] { return qobject_cast<V*>(_navigator->activeView()) != nullptr; });
        return qobject_cast<V*>(_navigator->activeView());
    }
    void close() {
        _navigator->popView(toolkit::Transition::None);
        QTest::qWait(200);
    }

    // The screen in both orientations, as "<name>_portrait.png" and "<name>_landscape.png".
    bool save(const QString& name) {
        bool saved = true;
        for (const auto& [size, suffix] :
             {std::pair{PORTRAIT, "portrait"}, std::pair{LANDSCAPE, "landscape"}}) {
            _window.resize(size);
            QTest::qWait(800); // the page lays itself out again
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

// Waits until the view shows its card with its picture; false after 30 s.
bool waitForCard(views::OAuthSignIn* view) {
    return QTest::qWaitFor([view] { return !view->play()->isHidden() && !view->avatar()->image().isNull(); },
                           30000);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots"));
    QDir().mkpath(out.path());

    StandinProvider vk(standin::Network::VK);
    StandinProvider fb(standin::Network::FB);
    const QTemporaryDir settingsDir;
    if (!vk.listen() || !fb.listen() || !settingsDir.isValid() || !useStandins(settingsDir, {&vk, &fb})) {
        qWarning("the stand-in providers do not start");
        return 1;
    }
    registerTexts();
    Trelvan::applyStyle();
    Trelvan::applyScreenSize(PORTRAIT.width(), PORTRAIT.height());
    toolkit::TextBundle::instance().setLocaleChain({"en_US", "ru_RU", "de_DE"});
    toolkit::Navigator::setTransitionDuration(0);
    for (const char* key : {"VK", "FB"})
        Trelvan::SO().remove(key);

    Shots shots(out);
    bool ok = true;

    // The provider's page over the view, waiting for the player's Allow.
    vk.setMode(standin::AuthMode::Interactive);
    auto* page = shots.open<views::VK>();
    if (!page || !QTest::qWaitFor(
                     [page] { return page->webView() && page->webView()->title() == u"Sign in"; }, 30000)) {
        qWarning("the page does not open");
        return 1;
    }
    ok &= shots.save(QStringLiteral("oauth_page"));

    // Allow: the card.
    page->webView()->view()->page()->runJavaScript(
        QStringLiteral("document.querySelector('a.allow').click()"));
    ok &= waitForCard(page) && shots.save(QStringLiteral("oauth_vk_card"));
    shots.close();

    auto* facebook = shots.open<views::FB>();
    ok &= facebook && waitForCard(facebook) && shots.save(QStringLiteral("oauth_fb_card"));
    shots.close();

    // The player refuses: the failed look, with Reload.
    Trelvan::SO().remove("VK");
    vk.setMode(standin::AuthMode::Deny);
    auto* refused = shots.open<views::VK>();
    ok &= refused && QTest::qWaitFor([refused] { return !refused->webView(); }, 30000) &&
          shots.save(QStringLiteral("oauth_failed"));
    return ok ? 0 : 1;
}
