// Device keys held down on a real window system: the test starts an X server of its own (Xvfb, on a
// display it is free to take) whose keyboard repeats a held key, runs a view navigator there with the
// client's key router, and holds keys with XTest (xdotool). The X server sends a held key as a
// release and a press every few milliseconds, which Qt does not always mark as a repeat.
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

// Counts the key events of one key that reach one object: the window, where the window system
// delivers them, or a widget.
class KeyCounter : public QObject {
public:
    KeyCounter(Qt::Key key, QObject* target) : _key(key), _target(target) {}
    int presses = 0;
    int releases = 0;
    int marked = 0;   // of them, marked as repeats
    quint32 code = 0; // the window system's code of the key

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != _target) return false;
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != _key) return false;
        ++(event->type() == QEvent::KeyPress ? presses : releases);
        if (key->isAutoRepeat()) ++marked;
        code = key->nativeScanCode();
        return false;
    }

private:
    Qt::Key _key;
    QObject* _target;
};

bool xdotool(const char* action, const QString& key) {
    return QProcess::execute(QStringLiteral("xdotool"), {QString::fromLatin1(action), key}) == 0;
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
        NavigatorWindow window(QSize(360, 480));
        toolkit::Navigator* navigator = window.navigator();
        toolkit::KeyRouter router(navigator);
        qApp->installEventFilter(&router);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (int i = 0; i < 4; ++i)
            navigator->pushView<SearchView>();
        auto* view = static_cast<SearchView*>(navigator->activeView());
        view->search->setFocus();
        // What the window system delivers (installed after the router, so it sees every key
        // first), and what reaches the search box.
        KeyCounter delivered(Qt::Key(key), window.windowHandle());
        qApp->installEventFilter(&delivered);
        KeyCounter reached(Qt::Key(key), view->search);
        view->search->installEventFilter(&reached);
        toolkit::Callout* panel = nullptr;
        if (callout) {
            panel = new toolkit::Callout(view);
            (new QVBoxLayout(panel))->addWidget(new QPushButton(QStringLiteral("yes"), panel));
            panel->open(view->search, true);
            view->search->setFocus();
        }
        int backKeys = 0;
        int menuKeys = 0;
        auto& device = toolkit::Device::instance();
        const auto back = connect(&device, &toolkit::Device::backKey, this, [&](bool*) { ++backKeys; });
        const auto menu = connect(&device, &toolkit::Device::menuKey, this, [&](bool*) { ++menuKeys; });

        QVERIFY(xdotool("keydown", keyName));
        // The server repeats the held key: a press, then release and press pairs.
        QTRY_VERIFY_WITH_TIMEOUT(delivered.presses >= 8, REPEAT_DELAY_MS + 20 * REPEAT_INTERVAL_MS + 5000);
        QCOMPARE(backKeys + menuKeys, 0);
        QCOMPARE(navigator->length(), 4);
        QCOMPARE(panel && panel->isOpen(), callout);
        QCOMPARE(reached.presses + reached.releases, 0);
        // A repeat that Qt failed to mark, as it comes when the press was not yet read as Qt handed
        // on the release: a plain release and press of the held key.
        for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
            QKeyEvent unmarked(type, key, Qt::NoModifier, delivered.code, 0, 0);
            QApplication::sendEvent(view->search, &unmarked);
        }
        QCOMPARE(backKeys + menuKeys, 0);
        QCOMPARE(panel && panel->isOpen(), callout);
        QCOMPARE(reached.presses + reached.releases, 0);

        QVERIFY(xdotool("keyup", keyName));
        // The release is the last event of the hold: once it counted, every repeat was handled.
        const int expected = callout ? 0 : 1;
        if (callout)
            QTRY_VERIFY(!panel->isOpen());
        else
            QTRY_COMPARE(backKeys + menuKeys, 1);
        QCOMPARE(backKeys, key == Qt::Key_Escape ? expected : 0);
        QCOMPARE(menuKeys, key == Qt::Key_F2 ? 1 : 0);
        QCOMPARE(navigator->length(), 4 - backKeys);
        QCOMPARE(reached.presses + reached.releases, 0);
        qInfo("%d presses, %d releases, %d of them marked as repeats", delivered.presses, delivered.releases,
              delivered.marked);
        disconnect(back);
        disconnect(menu);
        qApp->removeEventFilter(&delivered);
        qApp->removeEventFilter(&router);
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
