// Device keys on a real window system: the test starts an X server of its own (Xvfb, on a display it
// is free to take) whose keyboard repeats a held key, runs a view navigator there with the client's
// key router, and presses keys with XTest (xdotool). The router asks the server to repeat a held key
// by presses alone, so that every release the client gets is the key being let go.
#include "support/EventCounter.h"
#include "support/NavigatorWindow.h"
#include "support/VirtualDisplay.h"
#include "toolkit/Callout.h"
#include "toolkit/Device.h"
#include "toolkit/KeyRouter.h"
#include "toolkit/Navigator.h"
#include "toolkit/View.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The repeat of the test's X server: a held key repeats after 300 ms, every 30 ms.
constexpr int REPEAT_DELAY_MS = 300;
constexpr int REPEAT_INTERVAL_MS = 30;

// A screen with a search box that holds the keyboard focus.
class SearchView : public toolkit::View {
public:
    SearchView() : search(new QLineEdit(this)) { (new QVBoxLayout(this))->addWidget(search); }
    QLineEdit* search;
};

// The client's window on the X server, four search views deep, with the client's key router
// watching the whole application; counts the Back and Menu keys that the router raises.
class RoutedWindow {
public:
    RoutedWindow() : _router(window.navigator()) {
        qApp->installEventFilter(&_router);
        auto& device = toolkit::Device::instance();
        _back = QObject::connect(&device, &toolkit::Device::backKey, [this](bool*) { ++backKeys; });
        _menu = QObject::connect(&device, &toolkit::Device::menuKey, [this](bool*) { ++menuKeys; });
    }
    ~RoutedWindow() {
        QObject::disconnect(_back);
        QObject::disconnect(_menu);
        qApp->removeEventFilter(&_router);
    }

    // Shows the window active, with the top view's search box focused.
    bool show() {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) return false;
        for (int i = 0; i < 4; ++i)
            navigator()->pushView<SearchView>();
        search()->setFocus();
        return true;
    }
    toolkit::Navigator* navigator() const { return window.navigator(); }
    QLineEdit* search() const { return static_cast<SearchView*>(navigator()->activeView())->search; }

    NavigatorWindow window{QSize(360, 480)};
    int backKeys = 0;
    int menuKeys = 0;

private:
    toolkit::KeyRouter _router;
    QMetaObject::Connection _back;
    QMetaObject::Connection _menu;
};

bool xdotool(const QStringList& actions) {
    return QProcess::execute(QStringLiteral("xdotool"), actions) == 0;
}

// Lets go of a key when the test ends, also when it fails while the key is down, so that the next
// test starts with every key up (letting go of a key that is up does nothing).
auto lettingGoOf(const QString& key) {
    return qScopeGuard([key] { xdotool({QStringLiteral("keyup"), key}); });
}

} // namespace

class HeldKeyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        toolkit::Navigator::setTransitionDuration(0);
    }

    void heldKeyCountsOnceOnItsRelease_data() {
        QTest::addColumn<QString>("keyName");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("callout");
        QTest::newRow("Escape in the search box") << "Escape" << int(Qt::Key_Escape) << false;
        QTest::newRow("F2 in the search box") << "F2" << int(Qt::Key_F2) << false;
        QTest::newRow("Escape with a callout open") << "Escape" << int(Qt::Key_Escape) << true;
    }

    // A held key does nothing while it is down, however often the X server repeats it, and counts
    // once when it is released: Back goes back one view, Menu opens the menu once, and an open
    // callout closes and takes Back for itself. No widget sees the repeats.
    void heldKeyCountsOnceOnItsRelease() {
        QFETCH(QString, keyName);
        QFETCH(int, key);
        QFETCH(bool, callout);
        RoutedWindow routed;
        QVERIFY(routed.show());
        // What the window system delivers (installed after the router, so it sees every key
        // first), and what reaches the search box.
        EventCounter delivered(keyEventsOf(Qt::Key(key), routed.window.windowHandle()));
        qApp->installEventFilter(&delivered);
        const auto stopCounting = qScopeGuard([&] { qApp->removeEventFilter(&delivered); });
        EventCounter reached(keyEventsOf(Qt::Key(key), routed.search()));
        routed.search()->installEventFilter(&reached);
        toolkit::Callout* panel = nullptr;
        if (callout) {
            panel = new toolkit::Callout(routed.navigator()->activeView());
            (new QVBoxLayout(panel))->addWidget(new QPushButton(QStringLiteral("yes"), panel));
            panel->open(routed.search(), true);
            routed.search()->setFocus();
        }

        const auto letGo = lettingGoOf(keyName);
        QVERIFY(xdotool({QStringLiteral("keydown"), keyName}));
        // The server repeats the held key, by presses alone: no release comes while it is down.
        QTRY_VERIFY_WITH_TIMEOUT(delivered.countOf(QEvent::KeyPress) >= 8,
                                 REPEAT_DELAY_MS + 20 * REPEAT_INTERVAL_MS + 5000);
        QCOMPARE(delivered.countOf(QEvent::KeyRelease), 0);
        QCOMPARE(routed.backKeys + routed.menuKeys, 0);
        QCOMPARE(routed.navigator()->length(), 4);
        QCOMPARE(panel && panel->isOpen(), callout);
        QCOMPARE(reached.count, 0);

        QVERIFY(xdotool({QStringLiteral("keyup"), keyName}));
        // The release is the last event of the hold: once it counted, every repeat was handled.
        const int expected = callout ? 0 : 1;
        if (callout)
            QTRY_VERIFY(!panel->isOpen());
        else
            QTRY_COMPARE(routed.backKeys + routed.menuKeys, 1);
        QCOMPARE(routed.backKeys, key == Qt::Key_Escape ? expected : 0);
        QCOMPARE(routed.menuKeys, key == Qt::Key_F2 ? 1 : 0);
        QCOMPARE(routed.navigator()->length(), 4 - routed.backKeys);
        QCOMPARE(reached.count, 0);
        QCOMPARE(delivered.countOf(QEvent::KeyRelease), 1);
    }

    // The player taps Back and presses it again while the client is busy: when the client comes
    // back, the tap's release waits in line with only the second press behind it, so the key is
    // down again as the release is handled. The tap counts all the same, at once, and the second
    // press counts on its own release.
    void tapWhileBusyCountsApart() {
        RoutedWindow routed;
        QVERIFY(routed.show());
        EventCounter delivered(keyEventsOf(Qt::Key_Escape, routed.window.windowHandle()));
        qApp->installEventFilter(&delivered);
        const auto stopCounting = qScopeGuard([&] { qApp->removeEventFilter(&delivered); });

        const auto letGo = lettingGoOf(QStringLiteral("Escape"));
        QProcess player;
        player.start(QStringLiteral("xdotool"),
                     {"keydown", "Escape", "keyup", "Escape", "sleep", "0.1", "keydown", "Escape"});
        // The client is busy for a second: this thread handles no event while the keys queue up,
        // and goes on only once the player is done.
        QThread::sleep(1);
        QVERIFY(player.waitForFinished(10000));
        QCOMPARE(player.exitCode(), 0);
        // Once the server has repeated the held key a few times, the tap's release was handled.
        QTRY_VERIFY_WITH_TIMEOUT(delivered.countOf(QEvent::KeyPress) >= 6,
                                 REPEAT_DELAY_MS + 10 * REPEAT_INTERVAL_MS + 5000);
        QCOMPARE(routed.backKeys, 1);
        QCOMPARE(routed.navigator()->length(), 3);

        QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("Escape")}));
        QTRY_COMPARE(routed.backKeys, 2);
        QCOMPARE(routed.navigator()->length(), 2);
    }
};

int main(int argc, char** argv) {
    const VirtualDisplay display(REPEAT_DELAY_MS, REPEAT_INTERVAL_MS);
    if (!display.use()) return 1;
    QApplication app(argc, argv);
    HeldKeyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_heldkeys.moc"
