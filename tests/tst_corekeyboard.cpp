// Device keys on an X server that does not offer the client its keyboard extension: the test starts
// an X server of its own (Xvfb) and connects to it as an untrusted client, as ssh -X forwards one,
// to which the server offers next to no extension. Qt runs there on the core keyboard; the client's
// key router must neither ask for the extension's presses-only repeats (libxcb would close the
// connection) nor stop the device keys from working.
#include "support/NavigatorWindow.h"
#include "support/VirtualDisplay.h"
#include "toolkit/Device.h"
#include "toolkit/KeyRouter.h"
#include "toolkit/Navigator.h"
#include "toolkit/View.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <xcb/xcb.h>
// The keyboard extension's header names a member "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Presses keys with XTest as a trusted client: the test's own connection is offered no XTest.
bool xdotool(const QStringList& actions) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XAUTHORITY"), QStringLiteral("/dev/null"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), actions);
    return tool.waitForFinished() && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Writes an authority file whose cookie the X server of display takes as an untrusted client's.
bool writeUntrustedAuthority(const QByteArray& display, const QString& file) {
    // Made empty first, so that xauth does not say that it makes it.
    if (!QFile(file).open(QIODevice::WriteOnly)) return false;
    return QProcess::execute(QStringLiteral("xauth"), {QStringLiteral("-f"), file, QStringLiteral("generate"),
                                                       QString::fromLatin1(display), QStringLiteral("."),
                                                       QStringLiteral("untrusted")}) == 0;
}

} // namespace

class CoreKeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(connection());
        const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection(), &xcb_xkb_id);
        QVERIFY2(xkb && !xkb->present, "the display offers the keyboard extension");
        toolkit::Navigator::setTransitionDuration(0);
    }

    void tapCountsOnce_data() {
        QTest::addColumn<QString>("keyName");
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << "Escape" << int(Qt::Key_Escape);
        QTest::newRow("F2") << "F2" << int(Qt::Key_F2);
    }

    // The router keeps the client's connection to the server, and a tap of Back or Menu counts
    // once, on its release: Back goes back one view, Menu is raised once.
    void tapCountsOnce() {
        QFETCH(QString, keyName);
        QFETCH(int, key);
        NavigatorWindow window(QSize(360, 480));
        toolkit::KeyRouter router(window.navigator());
        QCOMPARE(xcb_connection_has_error(connection()), 0);
        qApp->installEventFilter(&router);
        const auto stopRouting = qScopeGuard([&] { qApp->removeEventFilter(&router); });
        int backKeys = 0;
        int menuKeys = 0;
        auto& device = toolkit::Device::instance();
        const QMetaObject::Connection back =
            connect(&device, &toolkit::Device::backKey, this, [&](bool*) { ++backKeys; });
        const QMetaObject::Connection menu =
            connect(&device, &toolkit::Device::menuKey, this, [&](bool*) { ++menuKeys; });
        const auto disconnectKeys = qScopeGuard([&] {
            disconnect(back);
            disconnect(menu);
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // An untrusted client may not take the keyboard focus itself: a trusted one (as a window
        // manager is) gives it.
        QVERIFY(xdotool({QStringLiteral("windowfocus"), QString::number(window.winId())}));
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (int i = 0; i < 3; ++i)
            window.navigator()->pushView<toolkit::View>();

        // Pressed and let go at once.
        QVERIFY(xdotool({QStringLiteral("key"), keyName}));
        QTRY_COMPARE(backKeys + menuKeys, 1);
        QCOMPARE(backKeys, key == Qt::Key_Escape ? 1 : 0);
        QCOMPARE(window.navigator()->length(), 3 - backKeys);
        QCOMPARE(xcb_connection_has_error(connection()), 0);
    }
};

int main(int argc, char** argv) {
    const VirtualDisplay display;
    if (!display.use()) return 1;
    const QTemporaryDir folder;
    const QString authority = folder.filePath(QStringLiteral("untrusted"));
    if (!folder.isValid() || !writeUntrustedAuthority(display.display(), authority)) {
        std::fputs("xauth could not write an untrusted client's authority (the xauth package provides it)\n",
                   stderr);
        return 1;
    }
    qputenv("XAUTHORITY", QFile::encodeName(authority));
    QApplication app(argc, argv);
    CoreKeyboardTest test;
    const int failed = QTest::qExec(&test, argc, argv);
    // Once libxcb has closed the connection, Qt's reader of X events never ends, and the
    // application object would wait for it for ever.
    if (xcb_connection_has_error(connection()) != 0) std::_Exit(failed != 0 ? failed : 1);
    return failed;
}

#include "tst_corekeyboard.moc"
