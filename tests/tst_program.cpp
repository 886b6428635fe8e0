// The client as a player starts it: the real executable, run through QProcess on an X server of the
// suite's own (Xvfb), from a copy of the client and its modules in a folder of its own, as an
// installed copy is. It must load its own modules, never the build folder's, and load the web engine
// as it always does, after the application object and when the first page opens: the window keeps
// its native window and the console holds nothing but the lines allowed. At its menu it has loaded
// none of its modules. A copy without the web engine module keeps running with an empty help page
// and says once which file is missing; one without the pie's module shows an empty pie's area.
#include "app/Trelvan.h"
#include "support/VirtualDisplay.h"
#include "toolkit/Module.h"
#include "toolkit/Navigator.h"
#include "views/shell/LoadMenu.h"
#include "views/shell/Menu.h"
#include "views/stats/PieChart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The client's modules, by the name Module.h gives them.
const QStringList MODULES{QStringLiteral("webengine"), QStringLiteral("sounds"), QStringLiteral("pie")};
// The libraries that only the modules bring.
const QStringList MODULE_LIBRARIES{QStringLiteral("libQt6WebEngineCore"), QStringLiteral("libQt6Multimedia"),
                                   QStringLiteral("libQt6Charts")};
// Run with this argument, the suite's program shows a pie as the client's charts do, in a window of
// its own, and nothing else (showPie): the pie is some screens away from the client's menu.
const char* const SHOW_PIE = "--show-pie";

// The number of colours in a picture, up to 3.
int colours(const QImage& picture) {
    QSet<QRgb> seen;
    for (int y = 0; y < picture.height() && seen.size() < 3; ++y)
        for (int x = 0; x < picture.width() && seen.size() < 3; ++x)
            seen.insert(picture.pixel(x, y));
    return int(seen.size());
}

QStringList xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished();
    return QString::fromLatin1(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// A copy of a built program (the client, or this suite's) in a folder of its own, laid out as the
// build folder and an installed copy are (the program in bin/, the client's modules beside it),
// without the modules left out.
class ProgramCopy {
public:
    explicit ProgramCopy(const QStringList& leftOut = {},
                         const QString& program = QStringLiteral("trelvan")) {
        const QString bin = _dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        _program = bin + u'/' + program;
        _ready =
            _dir.isValid() && QFile::copy(QCoreApplication::applicationDirPath() + u'/' + program, _program);
        for (const QString& name : MODULES) {
            if (leftOut.contains(name)) continue;
            const QString copied = module(name);
            _ready = _ready && QDir().mkpath(QFileInfo(copied).path()) && QFile::copy(built(name), copied);
        }
    }
    bool isReady() const { return _ready; }
    QString program() const { return _program; }
    // The file of the module called name in the copy: where the build folder has it, seen from bin/.
    QString module(const QString& name) const {
        const QString fromBin = QDir(QCoreApplication::applicationDirPath()).relativeFilePath(built(name));
        return QDir::cleanPath(QFileInfo(_program).path() + u'/' + fromBin);
    }
    // The build folder's module called name: this suite runs from the build folder's bin/.
    static QString built(const QString& name) { return toolkit::moduleFile(name.toLatin1().constData()); }

private:
    QTemporaryDir _dir;
    QString _program;
    bool _ready = false;
};

// The client, running as a player runs it: the web engine with the client's own settings, not the
// offscreen suites' software renderer and flags, and a runtime folder as a desktop session has.
class RunningClient {
public:
    explicit RunningClient(const QString& program, const QStringList& arguments = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QUICK_BACKEND", "QTWEBENGINE_CHROMIUM_FLAGS", "QT_XCB_GL_INTEGRATION"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), _runtime.path());
        _process.setProcessEnvironment(environment);
        _process.start(program, arguments);
    }
    ~RunningClient() {
        _process.kill();
        _process.waitForFinished();
    }

    QProcess& process() { return _process; }
    // Ends the client; what it wrote, both outputs, line by line.
    QStringList end() {
        _process.terminate();
        _process.waitForFinished();
        return console();
    }
    // What the client has written so far, both outputs, line by line.
    QStringList console() {
        _console +=
            QString::fromLocal8Bit(_process.readAllStandardOutput() + _process.readAllStandardError());
        return _console.split(u'\n', Qt::SkipEmptyParts);
    }
    // The client's shown top-level windows.
    QStringList windows() const {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                        QString::number(_process.processId())});
    }
    // The window system's picture of a part of window (the whole window when part is empty).
    static QImage picture(const QString& window, const QRect& part = {}) {
        return QGuiApplication::primaryScreen()
            ->grabWindow(window.toULongLong(), part.x(), part.y(), part.isEmpty() ? -1 : part.width(),
                         part.isEmpty() ? -1 : part.height())
            .toImage();
    }
    static void tap(const QString& window, const QPoint& at) {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                 QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    }
    // The files the client has mapped.
    QString maps() const {
        QFile file(QStringLiteral("/proc/%1/maps").arg(_process.processId()));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }
    // Of them, the libraries and modules of the client's own (in a folder called trelvan or named
    // for it), one per line.
    QString ownLibraries() const {
        QStringList own;
        for (const QString& line : maps().split(u'\n')) {
            const QString file = line.section(u' ', -1);
            if (file.endsWith(QStringLiteral(".so")) && file.contains(QStringLiteral("trelvan")) &&
                !own.contains(file))
                own << file;
        }
        return own.join(u'\n');
    }

private:
    QTemporaryDir _runtime;
    QProcess _process;
    QString _console;
};

} // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void copyRunsOnItsOwnModules();
    void copyWithoutTheEngineKeepsRunning();
    void copyWithoutThePieKeepsRunning();

private:
    // Brings the client, just started, to its menu; its window, or empty.
    QString toMenu(RunningClient& client);
    bool menuShown(const QString& window) const;

    // Where the menu's help button is, and what it looks like, in the client's window; and the
    // views' area below the action bar, where the help view shows its page.
    QRect _help;
    QImage _helpButton;
    QRect _viewArea;
    // The splash, as the window shows it.
    QImage _splash;
};

void ProgramTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    toolkit::Navigator::setTransitionDuration(0);
    // The client's splash and menu, made here as the client makes them, and then gone before any
    // client runs.
    Trelvan trelvan;
    QWidget* window = trelvan.window();
    window->show();
    trelvan.init();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(qobject_cast<views::LoadMenu*>(trelvan.navigator()->activeView()));
    _splash = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    trelvan.navigator()->replaceView<views::Menu>(nullptr, toolkit::Transition::None);
    QTRY_VERIFY(qobject_cast<views::Menu*>(trelvan.navigator()->activeView()));
    const toolkit::View* menu = trelvan.navigator()->activeView();
    for (QWidget* button : menu->navigationContent() + menu->actionContent())
        if (button->objectName() == u"help") _help = QRect(button->mapTo(window, QPoint()), button->size());
    QVERIFY(!_help.isEmpty());
    _helpButton = window->grab(_help).toImage();
    _viewArea = QRect(menu->mapTo(window, QPoint()), menu->size());
}

QString ProgramTest::toMenu(RunningClient& client) {
    if (!client.process().waitForStarted()) return {};
    QString window;
    // The splash is drawn, as the client draws it (its picture drawn while the window was made); a
    // tap skips it.
    const bool splash = QTest::qWaitFor(
        [&] {
            const QStringList windows = client.windows();
            window = windows.size() == 1 ? windows.constFirst() : QString();
            return !window.isEmpty() && RunningClient::picture(window) == _splash;
        },
        30000);
    if (!splash) return {};
    RunningClient::tap(window, _viewArea.center());
    return QTest::qWaitFor([&] { return menuShown(window); }, 10000) ? window : QString();
}

bool ProgramTest::menuShown(const QString& window) const {
    return RunningClient::picture(window, _help) == _helpButton.convertToFormat(QImage::Format_RGB32);
}

void ProgramTest::copyRunsOnItsOwnModules() {
    const ProgramCopy copy;
    QVERIFY(copy.isReady());
    RunningClient client(copy.program());
    const QString window = toMenu(client);
    QVERIFY2(!window.isEmpty(), qPrintable(client.console().join(u'\n')));
    // What the splash and the menu show needs none of the modules: they and their libraries are
    // left to the first page, sound or chart.
    QStringList loaded = MODULE_LIBRARIES;
    for (const QString& module : MODULES)
        loaded << copy.module(module);
    for (const QString& library : std::as_const(loaded))
        QVERIFY2(!client.maps().contains(library), qPrintable(library + u'\n' + client.ownLibraries()));

    RunningClient::tap(window, _help.center());
    // The help view has loaded the copy's web engine module, and its page is drawn in the window the
    // client showed first. The view's page is made once the view has slid in, and the window shows
    // the slide's last frame while the engine loads: the middle of the view holds the help view's
    // empty background then, and the page's text once it is drawn.
    const QString engine = copy.module(QStringLiteral("webengine"));
    const QRect middle = _viewArea.adjusted(_viewArea.width() / 4, 0, -_viewArea.width() / 4, 0);
    QTRY_VERIFY2_WITH_TIMEOUT(client.maps().contains(engine) &&
                                  colours(RunningClient::picture(window, middle)) > 2,
                              qPrintable(client.ownLibraries()), 30000);
    // (A search of the window tree can miss a window while another one comes or goes.)
    QTRY_COMPARE_WITH_TIMEOUT(client.windows(), QStringList{window}, 10000);
    const QString maps = client.maps();
    for (const QString& module : MODULES)
        QVERIFY2(!maps.contains(ProgramCopy::built(module)), qPrintable(client.ownLibraries()));
    QCOMPARE(client.process().state(), QProcess::Running);

    // The engine says that it runs without its sandbox when told to (as root must); nothing else.
    QStringList allowed;
    if (client.process().processEnvironment().contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")))
        allowed << QStringLiteral("Sandboxing disabled by user.");
    const QStringList console = client.end();
    QVERIFY2(console == allowed, qPrintable(console.join(u'\n')));
}

void ProgramTest::copyWithoutTheEngineKeepsRunning() {
    const ProgramCopy copy({QStringLiteral("webengine")});
    QVERIFY(copy.isReady());
    RunningClient client(copy.program());
    const QString window = toMenu(client);
    QVERIFY2(!window.isEmpty(), qPrintable(client.console().join(u'\n')));

    const QString missing =
        QStringLiteral("A part of the client is missing: ") + copy.module(QStringLiteral("webengine"));
    RunningClient::tap(window, _help.center());
    QTRY_VERIFY2_WITH_TIMEOUT(client.console().contains(missing),
                              qPrintable(client.console().join(u'\n') + u'\n' + client.ownLibraries()),
                              10000);
    // The help view shows, with nothing where the page would be.
    QTRY_COMPARE_WITH_TIMEOUT(colours(RunningClient::picture(window, _viewArea)), 1, 10000);

    // Back (the help view's back button takes the help button's place), into help once more and
    // back: the client still answers, and the module is not looked for again.
    RunningClient::tap(window, _help.center());
    QTRY_VERIFY_WITH_TIMEOUT(menuShown(window), 10000);
    RunningClient::tap(window, _help.center());
    QTRY_COMPARE_WITH_TIMEOUT(colours(RunningClient::picture(window, _viewArea)), 1, 10000);
    RunningClient::tap(window, _help.center());
    QTRY_VERIFY_WITH_TIMEOUT(menuShown(window), 10000);
    QCOMPARE(client.process().state(), QProcess::Running);
    const QStringList console = client.end();
    QVERIFY2(console == QStringList{missing}, qPrintable(console.join(u'\n')));
}

// A copy of the suite's program, with and without the pie's module, shows a pie: drawn, from the
// copy's own module; or, without it, an empty area, one line naming the file, and the program runs
// on.
void ProgramTest::copyWithoutThePieKeepsRunning() {
    for (const bool withModule : {true, false}) {
        const ProgramCopy copy(withModule ? QStringList{} : QStringList{QStringLiteral("pie")},
                               QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QVERIFY(copy.isReady());
        RunningClient pie(copy.program(), {QString::fromLatin1(SHOW_PIE)});
        QVERIFY(pie.process().waitForStarted());
        // The pie's window once painted: a window that has drawn nothing shows the root window's
        // black, an empty one its background.
        const QRgb background = QApplication::palette().window().color().rgb();
        QString window;
        const bool painted = QTest::qWaitFor(
            [&] {
                const QStringList windows = pie.windows();
                window = windows.size() == 1 ? windows.constFirst() : QString();
                if (window.isEmpty()) return false;
                const QImage picture = RunningClient::picture(window);
                return withModule ? colours(picture) > 2 : picture.pixel(0, 0) == background;
            },
            30000);
        QVERIFY2(painted, qPrintable(pie.console().join(u'\n')));
        QCOMPARE(colours(RunningClient::picture(window)) == 1, !withModule);
        QCOMPARE(pie.maps().contains(copy.module(QStringLiteral("pie"))), withModule);
        QVERIFY(!pie.maps().contains(ProgramCopy::built(QStringLiteral("pie"))));
        QCOMPARE(pie.process().state(), QProcess::Running);
        const QStringList console = pie.end();
        const QStringList expected{QStringLiteral("A part of the client is missing: ") +
                                   copy.module(QStringLiteral("pie"))};
        QVERIFY2(console == (withModule ? QStringList() : expected), qPrintable(console.join(u'\n')));
    }
}

// The pie of a chart, of two wedges, in a window of the client's size.
int showPie(int argc, char** argv) {
    QApplication app(argc, argv);
    views::PieChart pie;
    pie.setWedges({{QStringLiteral("A"), 3, Qt::red}, {QStringLiteral("B"), 1, Qt::blue}});
    pie.resize(480, 800);
    pie.show();
    return QApplication::exec();
}

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], SHOW_PIE) == 0) return showPie(argc, argv);
    const VirtualDisplay display;
    if (!display.use()) return 1;
    QApplication app(argc, argv);
    ProgramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_program.moc"
