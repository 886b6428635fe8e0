// Renders the shell's screens in a phone-sized window to PNG files: the splash, the menu in
// Russian, English and German, the language callout, settings, help and the exit question.
// Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/bin/shots_shell [output folder, default "shots"]
// The program uses a store of its own (Qt's test mode), so a player's stored settings stay as they are.
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/NavigatorWindow.h"
#include "support/PageProbe.h"
#include "support/ShotsFolder.h"
#include "toolkit/Callout.h"
#include "toolkit/Device.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "toolkit/WebView.h"
#include "views/shell/ConfirmExit.h"
#include "views/shell/Help.h"
#include "views/shell/LoadMenu.h"
#include "views/shell/Menu.h"
#include "views/shell/Settings.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QListView>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class Shots {
public:
    explicit Shots(const QDir& out) : _out(out) {
        _window.show();
        QTest::qWait(100);
    }

    toolkit::Navigator* navigator() const { return _navigator; }

    // The window as the player sees it; an embedded web page is painted in at its place, since a
    // grab of the window leaves the web engine's surface out.
    bool save(const QString& name) {
        QTest::qWait(300);
        QPixmap shot = _window.grab();
        auto* help = qobject_cast<views::Help*>(_navigator->activeView());
        if (QWidget* page = support::shownPage(&_window); help && help->webView() && page) {
            QPainter painter(&shot);
            painter.drawPixmap(help->webView()->viewPort().topLeft(), page->grab());
        }
        const bool saved = shot.save(_out.filePath(name + QStringLiteral(".png")));
        if (!saved) qWarning("%s: not saved", qPrintable(name));
        return saved;
    }

    QToolButton* barButton(const QString& name) const {
        const toolkit::View* view = _navigator->activeView();
        for (QWidget* w : view->navigationContent() + view->actionContent())
            if (w->objectName() == name) return qobject_cast<QToolButton*>(w);
        return nullptr;
    }

    // Shows a new menu with this language stored, as the next start of the client would.
    void menuIn(const char* locale) {
        Trelvan::SO().set("LOCALE", locale);
        _navigator->replaceView<views::Menu>(nullptr, toolkit::Transition::None);
        QTest::qWait(100);
    }

private:
    QDir _out;
    NavigatorWindow _window{QSize(400, 720)};
    toolkit::Navigator* _navigator = _window.navigator();
};

// Waits until the help page has loaded, then a little longer for it to paint.
void waitForHelp(toolkit::Navigator* navigator) {
    auto* help = qobject_cast<views::Help*>(navigator->activeView());
    if (!help || !help->webView()) return;
    QEventLoop loop;
    QObject::connect(help->webView(), &toolkit::WebView::complete, &loop,
                     [&loop] { QTimer::singleShot(800, &loop, &QEventLoop::quit); });
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out = screenshotsFolder(argc, argv, QStringLiteral("shots"));

    registerTexts();
    Trelvan::applyStyle();
    toolkit::Navigator::setTransitionDuration(0);
    // A Samsung phone that has played a while: every element of these screens is shown.
    toolkit::Device::instance().setPlatform(QStringLiteral("AND 11,0,0"));
    toolkit::Device::instance().setManufacturer(QStringLiteral("Samsung"));
    toolkit::LocalStore& store = Trelvan::SO();
    store.set("NGAMES", 150);
    store.set("TALON_HIGHER", false);
    store.set("MUTE_VIBRATION", false);

    Shots shots(out);
    bool ok = true;
    shots.navigator()->pushView<views::LoadMenu>(nullptr, toolkit::Transition::None);
    ok &= shots.save(QStringLiteral("splash"));

    shots.menuIn("ru_RU");
    ok &= shots.save(QStringLiteral("menu_ru"));
    shots.menuIn("de_DE");
    ok &= shots.save(QStringLiteral("menu_de"));
    shots.menuIn("en_US");
    ok &= shots.save(QStringLiteral("menu_en"));

    shots.barButton(QStringLiteral("langBtn"))->click();
    ok &= shots.save(QStringLiteral("menu_language"));
    if (auto* callout =
            shots.navigator()->window()->findChild<toolkit::Callout*>(QStringLiteral("langCallout")))
        callout->close();

    bool handled = false;
    Q_EMIT toolkit::Device::instance().backKey(&handled);
    ok &= shots.save(QStringLiteral("exit"));
    if (auto* question = shots.navigator()->window()->findChild<views::ConfirmExit*>()) question->close();

    shots.navigator()->pushView<views::Settings>();
    ok &= shots.save(QStringLiteral("settings"));
    shots.navigator()->popView();

    shots.navigator()->pushView<views::Help>();
    waitForHelp(shots.navigator());
    ok &= shots.save(QStringLiteral("help"));
    shots.navigator()->popView();
    QTest::qWait(100);
    return ok ? 0 : 1;
}
