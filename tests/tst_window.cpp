// The client's window on a real window system: the test starts an X server of its own (Xvfb) and
// shows the client's window there, with the web engine set up as in the client. The native window
// that a window manager places and sizes is made once and kept for the whole run.
#include "app/Trelvan.h"
#include "support/VirtualDisplay.h"
#include "toolkit/Navigator.h"
#include "toolkit/WebView.h"
#include "views/shell/Help.h"
#include "views/shell/Menu.h"

#include <QApplication>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

// Counts the native surfaces that a window loses.
class SurfaceWatch : public QObject {
public:
    int destroyed = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            ++destroyed;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        toolkit::Navigator::setTransitionDuration(0);
    }

    // The first web page of the run joins the window without Qt replacing its native window (which
    // a window manager would show as the window vanishing and coming back, maybe elsewhere).
    void nativeWindowSurvivesTheFirstWebPage() {
        Trelvan trelvan;
        QWidget* window = trelvan.window();
        window->show();
        trelvan.init();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QWindow* native = window->windowHandle();
        const WId id = window->winId();
        SurfaceWatch surfaces;
        native->installEventFilter(&surfaces);

        toolkit::Navigator* navigator = trelvan.navigator();
        navigator->replaceView<views::Menu>(nullptr, toolkit::Transition::None);
        QTRY_VERIFY(qobject_cast<views::Menu*>(navigator->activeView()));
        QToolButton* help = nullptr;
        const toolkit::View* menu = navigator->activeView();
        for (QWidget* button : menu->navigationContent() + menu->actionContent())
            if (button->objectName() == u"help") help = qobject_cast<QToolButton*>(button);
        QVERIFY(help);
        help->click();
        QTRY_VERIFY(qobject_cast<views::Help*>(navigator->activeView()));
        toolkit::WebView* web = qobject_cast<views::Help*>(navigator->activeView())->webView();
        QVERIFY(web && !web->isDisposed());
        QSignalSpy complete(web, &toolkit::WebView::complete);
        QVERIFY(complete.wait(30000));

        QCOMPARE(surfaces.destroyed, 0);
        QCOMPARE(window->windowHandle(), native);
        QCOMPARE(window->winId(), id);
        // The page shows in it: the window system's own picture of the page's area holds the
        // page's text, not one flat colour.
        const QRect page = web->viewPort();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QImage shown = window->screen()
                                         ->grabWindow(id, page.x(), page.y(), page.width(), page.height())
                                         .toImage();
                QSet<QRgb> colours;
                for (int y = 0; y < shown.height(); y += 4)
                    for (int x = 0; x < shown.width(); x += 4)
                        colours.insert(shown.pixel(x, y));
                return colours.size() > 2;
            }(),
            10000);
    }
};

int main(int argc, char** argv) {
    const VirtualDisplay display;
    if (!display.use()) return 1;
    // The web engine as the client runs it, not with the other suites' software renderer and flags.
    qunsetenv("QT_QUICK_BACKEND");
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    QApplication app(argc, argv);
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window.moc"
