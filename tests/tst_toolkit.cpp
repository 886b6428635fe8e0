#include "support/FakeGameCenter.h"
#include "support/PageProbe.h"
#include "support/RecordingVibration.h"
#include "toolkit/Callout.h"
#include "toolkit/ClampedLabel.h"
#include "toolkit/Device.h"
#include "toolkit/SoundEffect.h"
#include "toolkit/Sounds.h"
#include "toolkit/TextClip.h"
#include "toolkit/WebView.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using boost::json::value;
using toolkit::Callout;

namespace {

// A callout with one button that closes it with commit and a data value.
class YesCallout : public Callout {
public:
    explicit YesCallout(QWidget* parent = nullptr) : Callout(parent) {
        auto* column = new QVBoxLayout(this);
        yes = new QPushButton("Yes", this);
        yes->setFixedSize(80, 30);
        column->addWidget(yes);
        connect(yes, &QPushButton::clicked, this, [this] { close(true, value("chosen")); });
    }
    QPushButton* yes;
};

struct Closing {
    bool commit;
    value data;
};

// A category of the tests' own, which a logging rule set through the API turns down before the
// engine starts.
Q_LOGGING_CATEGORY(othersLog, "trelvan.test.others")

} // namespace

class ToolkitTest : public QObject {
    Q_OBJECT

public:
    // The suite runs as on a machine without a sound output, whatever this one has: the sound
    // server's client looks for a server where there is none. Qt's sounds go through that client
    // alone (PipeWire answers it as a PulseAudio server too), and the server named in the
    // environment outranks the one in its settings files or announced by an X display.
    static void initMain() { qputenv("PULSE_SERVER", "unix:/nonexistent"); }

private:
    // A window with an owner button near its top and one at its bottom, where callouts open.
    std::unique_ptr<QWidget> _window;
    QPushButton* _top = nullptr;
    QPushButton* _bottom = nullptr;
    QPushButton* _behind = nullptr;

    QHttpServer _server;
    QUrl _base;
    // The paths of the redirect test that the server was asked for.
    QStringList _served;
    // The categories of everything logged since the suite began, and the test's own handler.
    static inline QStringList s_loggedCategories;
    static inline QtMessageHandler s_testLog = nullptr;

private Q_SLOTS:
    void initTestCase() {
        s_testLog = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                s_loggedCategories << QString::fromLatin1(context.category);
                s_testLog(type, context, message);
            });
        // A rule of someone else's, set through the API before the engine's first page.
        QLoggingCategory::setFilterRules(QStringLiteral("trelvan.test.others.debug=false"));
        _server.route("/page", [] {
            return QHttpServerResponse("text/html", "<html><head><title>code=4/abc</title></head></html>");
        });
        _server.route("/untitled", [] {
            return QHttpServerResponse("text/html", "<html><body><p>Signed in</p></body></html>");
        });
        _server.route("/moved", [this] {
            _served << QStringLiteral("/moved");
            QHttpServerResponse moved(QHttpServerResponder::StatusCode::Found);
            moved.setHeader("Location", _base.resolved(QUrl("/target#token=1")).toEncoded());
            return moved;
        });
        _server.route("/target", [this] {
            _served << QStringLiteral("/target");
            return QHttpServerResponse("text/html", "<html><head><title>target</title></head></html>");
        });
        const quint16 port = _server.listen(QHostAddress::LocalHost);
        QVERIFY(port != 0);
        _base = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }

    void init() {
        _window = std::make_unique<QWidget>();
        _window->resize(360, 480);
        _top = new QPushButton("top", _window.get());
        _top->setGeometry(140, 10, 80, 30);
        _bottom = new QPushButton("bottom", _window.get());
        _bottom->setGeometry(140, 440, 80, 30);
        _behind = new QPushButton("behind", _window.get());
        _behind->setGeometry(10, 200, 100, 40);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
    }
    void cleanup() { _window.reset(); }

    void densityClassIsTheNearestStandardOne_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("dpi");
        QTest::newRow("1") << 1.0 << 160;
        QTest::newRow("1.5") << 1.5 << 240;
        QTest::newRow("2") << 2.0 << 320;
        QTest::newRow("3") << 3.0 << 480;
        QTest::newRow("4") << 4.0 << 640;
        QTest::newRow("1.2 is nearer 160") << 1.2 << 160;
        QTest::newRow("1.3 is nearer 240") << 1.3 << 240;
        QTest::newRow("2.6 is nearer 480") << 2.6 << 480;
        QTest::newRow("above the largest") << 5.0 << 640;
        QTest::newRow("below the smallest") << 0.75 << 160;
        QTest::newRow("zero") << 0.0 << 160;
        QTest::newRow("not a number") << std::nan("") << 160;
    }
    void densityClassIsTheNearestStandardOne() {
        QFETCH(double, ratio);
        QFETCH(int, dpi);
        QCOMPARE(toolkit::Device::densityClassForRatio(ratio), dpi);
    }

    void servicesFallBackToTheDesktopOnes() {
        QVERIFY(!toolkit::Vibration::instance().isSupported());
        toolkit::Vibration::setInstance(std::make_unique<RecordingVibration>());
        toolkit::Vibration::instance().vibrate(300);
        QCOMPARE(RecordingVibration::installed()->requests(), QList<int>{300});
        toolkit::Vibration::setInstance(nullptr);
        QVERIFY(!RecordingVibration::installed());
        QVERIFY(!toolkit::Vibration::instance().isSupported());

        QVERIFY(!toolkit::GameCenter::instance().isSupported());
        toolkit::GameCenter::setInstance(std::make_unique<FakeGameCenter>());
        FakeGameCenter* fake = FakeGameCenter::installed();
        QSignalSpy authenticated(fake, &toolkit::GameCenter::playerAuthenticated);
        fake->setPlayer("G:1", "alias");
        toolkit::GameCenter::instance().authenticate();
        fake->raiseAuthenticated();
        QCOMPARE(fake->authenticateCalls(), 1);
        QCOMPARE(authenticated.count(), 1);
        QVERIFY(toolkit::GameCenter::instance().isAuthenticated());
        QCOMPARE(toolkit::GameCenter::instance().localPlayerAlias(), QString("alias"));
        toolkit::GameCenter::setInstance(nullptr);
        QVERIFY(!toolkit::GameCenter::instance().isSupported());
    }

    // A clamped label shows and measures no more of a text than a clipped website text holds,
    // however the text was set, and follows every new text.
    void clampedLabelShowsTheClippedText() {
        toolkit::ClampedLabel label(1000);
        QLabel* plain = &label;
        const QString name = QStringLiteral("Иван ").repeated(5000);
        const QString shown = toolkit::clip(name).simplified();
        plain->setText(name);
        QCOMPARE(label.lines(300).join(u' '), shown);
        const int width = label.sizeHint().width();
        QCOMPARE(label.lines(width), QStringList{shown});
        QCOMPARE(label.lines(width - 1).size(), 2);
        plain->setText(QStringLiteral("Анна\n  Петрова"));
        QCOMPARE(label.lines(300), QStringList{"Анна Петрова"});
        label.setText(name);
        QCOMPARE(label.lines(300).join(u' '), shown);
    }

    // A clamped label asks for the narrowest width that holds its text on one line, also where a
    // line's last glyph reaches past its advance (an "r" in the client's face), and for one line's
    // height at that width.
    void clampedLabelAsksForTheWidthOfOneLine() {
        for (const int pixels : {20, 22, 24, 36}) {
            for (const char* name : {"Frank Miller", "Klaus-Dieter", "Mark O'Neill", "Нижний Новгород"}) {
                toolkit::ClampedLabel label(2);
                QFont font = label.font();
                font.setPixelSize(pixels);
                label.setFont(font);
                label.setText(QString::fromUtf8(name));
                const QSize hint = label.sizeHint();
                QCOMPARE(label.lines(hint.width()).size(), 1);
                QCOMPARE(label.lines(hint.width() - 1).size(), 2);
                QCOMPARE(hint.height(), label.fontMetrics().lineSpacing());
            }
        }
    }

    void modalCalloutTakesAllInputAndClosesOnce() {
        YesCallout callout;
        QList<Closing> closings;
        connect(&callout, &Callout::closed, this, [&](bool commit, const value& data) {
            closings.append({commit, data});
        });
        QSignalSpy behindClicks(_behind, &QPushButton::clicked);

        callout.open(_top, true);
        QVERIFY(callout.isOpen());
        QVERIFY(callout.isVisible());
        QCOMPARE(callout.window(), _window.get());
        // The dimmed window swallows taps; the callout stays open.
        QTest::mouseClick(_window->childAt(_behind->geometry().center()), Qt::LeftButton);
        QCOMPARE(behindClicks.count(), 0);
        QVERIFY(callout.isOpen());
        callout.open(_bottom, true); // already open: nothing changes
        QVERIFY(callout.geometry().top() < _window->height() / 2);

        QTest::mouseClick(callout.yes, Qt::LeftButton);
        QVERIFY(!callout.isOpen());
        QVERIFY(!callout.isVisible());
        QCOMPARE(closings.size(), 1);
        QVERIFY(closings[0].commit);
        QCOMPARE(closings[0].data, value("chosen"));
        callout.close(false);
        QCOMPARE(closings.size(), 1);

        // Closed, the window takes taps again; the same callout opens again.
        QTest::mouseClick(_behind, Qt::LeftButton);
        QCOMPARE(behindClicks.count(), 1);
        callout.open(_top, true);
        QTest::keyClick(&callout, Qt::Key_Escape);
        QCOMPARE(closings.size(), 2);
        QVERIFY(!closings[1].commit);
        QVERIFY(closings[1].data.is_null());
    }

    void nonModalCalloutClosesOnATapOutside() {
        YesCallout callout;
        QList<Closing> closings;
        connect(&callout, &Callout::closed, this, [&](bool commit, const value& data) {
            closings.append({commit, data});
        });
        QSignalSpy behindClicks(_behind, &QPushButton::clicked);

        callout.open(_top);
        QTest::mouseClick(&callout, Qt::LeftButton, {}, QPoint(4, 4)); // on its own frame
        QVERIFY(callout.isOpen());
        QTest::mouseClick(_behind, Qt::LeftButton);
        QVERIFY(!callout.isOpen());
        QCOMPARE(closings.size(), 1);
        QVERIFY(!closings[0].commit);
        QVERIFY(closings[0].data.is_null());
        // The tap that closed it went no further.
        QCOMPARE(behindClicks.count(), 0);
    }

    void calloutStandsByItsOwnerInsideTheWindow_data() {
        QTest::addColumn<bool>("atBottom");
        QTest::addColumn<int>("position");
        QTest::newRow("below an owner at the top") << false << int(Callout::Position::After);
        QTest::newRow("above an owner at the bottom") << true << int(Callout::Position::After);
        QTest::newRow("centred on the owner") << false << int(Callout::Position::Middle);
    }
    void calloutStandsByItsOwnerInsideTheWindow() {
        QFETCH(bool, atBottom);
        QFETCH(int, position);
        const bool middle = Callout::Position(position) == Callout::Position::Middle;
        QPushButton* owner = middle ? _behind : atBottom ? _bottom : _top;
        YesCallout callout;
        callout.setPosition(Callout::Position(position));
        callout.open(owner);
        const QRect panel = callout.geometry();
        QVERIFY(_window->rect().contains(callout.yes->geometry().translated(panel.topLeft())));
        const QPoint yes = callout.yes->mapTo(_window.get(), callout.yes->rect().center());
        QVERIFY(qAbs(yes.x() - owner->geometry().center().x()) <= 1);
        if (middle)
            QVERIFY(qAbs(yes.y() - owner->geometry().center().y()) <= 1);
        else if (atBottom)
            QVERIFY(yes.y() < owner->geometry().top());
        else
            QVERIFY(yes.y() > owner->geometry().bottom());
    }

    void calloutGoesQuietlyWithItsOwnerOrItsMaker() {
        auto* maker = new QWidget(_window.get());
        QPointer<YesCallout> callout = new YesCallout(maker);
        QSignalSpy closed(callout.data(), &Callout::closed);
        auto* owner = new QPushButton("owner", _window.get());
        callout->open(owner, true);
        delete owner;
        QVERIFY(!callout->isOpen());
        QCOMPARE(closed.count(), 0);
        // Made under maker, it now lives in the window; it still goes when maker goes.
        callout->open(_top, true);
        delete maker;
        QTRY_VERIFY(callout.isNull());
        QTest::mouseClick(_behind, Qt::LeftButton); // no scrim left behind
        QVERIFY(_window->childAt(_behind->geometry().center()) == _behind);
    }

    void webViewReportsItsPageAndGoesAwayOnDispose() {
        toolkit::WebView web(_window.get());
        QSignalSpy complete(&web, &toolkit::WebView::complete);
        QSignalSpy location(&web, &toolkit::WebView::locationChanged);
        QSignalSpy errors(&web, &toolkit::WebView::error);
        web.setViewPort(QRect(0, 48, 360, 432));
        const QPointer<QWidget> view = support::shownPage(_window.get());
        QVERIFY(view);
        QCOMPARE(view->parentWidget(), _window.get());
        QCOMPARE(view->geometry(), QRect(0, 48, 360, 432));
        QCOMPARE(web.viewPort(), QRect(0, 48, 360, 432));

        const QUrl page = _base.resolved(QUrl("/page"));
        web.loadUrl(page);
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 20000);
        QCOMPARE(location.first().first().toUrl(), page);
        QCOMPARE(web.location(), page);
        QCOMPARE(web.title(), QString("code=4/abc"));

        web.loadUrl(QUrl("http://127.0.0.1:1/"));
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 20000);

        web.dispose();
        QVERIFY(web.isDisposed());
        QVERIFY(!view->isVisible());
        QTRY_VERIFY(view.isNull());
        web.loadString("<p>after</p>");
        web.dispose();
        QVERIFY(web.location().isEmpty());
    }

    // A refused redirect is never requested and is no error; the page goes on to the next load.
    // Every page has an off-the-record profile of its own.
    void webViewFilterRefusesNavigation() {
        toolkit::WebView web(_window.get());
        QList<std::pair<QUrl, bool>> asked;
        web.setNavigationFilter([&](const QUrl& url, bool mainFrame) {
            asked.append({url, mainFrame});
            return url.path() != u"/target";
        });
        QSignalSpy errors(&web, &toolkit::WebView::error);
        QSignalSpy locations(&web, &toolkit::WebView::locationChanged);
        QSignalSpy titles(&web, &toolkit::WebView::titleChanged);
        QSignalSpy loads(support::shownPage(_window.get()), SIGNAL(loadFinished(bool)));
        _served.clear();
        web.loadUrl(_base.resolved(QUrl("/moved")));
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 2, 20000);
        QCOMPARE(asked[1].first, _base.resolved(QUrl("/target#token=1")));
        QVERIFY(asked[1].second);
        // The load has ended (stopped by the refusal) without the target being asked.
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, 20000);
        QCOMPARE(_served, QStringList{"/moved"});
        QCOMPARE(errors.count(), 0);
        QVERIFY(web.location().path() != u"/target");

        web.loadUrl(_base.resolved(QUrl("/page")));
        QTRY_VERIFY_WITH_TIMEOUT(!titles.isEmpty() && titles.last().first().toString() == u"code=4/abc",
                                 20000);
        QCOMPARE(web.title(), QStringLiteral("code=4/abc"));
        QCOMPARE(locations.last().first().toUrl(), _base.resolved(QUrl("/page")));

        toolkit::WebView other(_window.get());
        const QList<QWidget*> pages = support::pageWidgets(_window.get());
        support::PageProbe* probe = support::PageProbe::instance();
        QVERIFY(probe);
        QCOMPARE(pages.size(), 2);
        QVERIFY(probe->isOffTheRecord(pages[0]) && probe->isOffTheRecord(pages[1]));
        QVERIFY(probe->profile(pages[0]) && probe->profile(pages[1]));
        QVERIFY(probe->profile(pages[0]) != probe->profile(pages[1]));
    }

    // A page without a title has none: the engine's stand-in title, the page's own address, would
    // show what the address carries (a code in its query) as if the page had said it.
    void webViewPageWithoutTitleHasNone() {
        toolkit::WebView web(_window.get());
        QSignalSpy complete(&web, &toolkit::WebView::complete);
        QSignalSpy titles(&web, &toolkit::WebView::titleChanged);
        for (const QString& address :
             {_base.resolved(QUrl("/untitled?state=1&code=4/abc def#x")).toString(),
              QStringLiteral("http://localhost:%1/untitled?code=4%2Fabc").arg(_base.port())}) {
            web.loadUrl(QUrl(address));
            // The engine's own title comes as the address is taken, before the page completes.
            QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 20000);
            complete.clear();
            QCOMPARE(web.location(), QUrl(address));
            QCOMPARE(web.title(), QString());
        }
        for (const QList<QVariant>& title : titles)
            QCOMPARE(title.first().toString(), QString());
    }

    void webViewTitleIsTheOnePageDeclared_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("title");
        const QString credentials = QStringLiteral("http://user:pw@127.0.0.1:%1").arg(_base.port());
        // The code within the engine's 4,096 characters, the address beyond them.
        const QString longQuery = "?state=1&code=4/abc&pad=" + QString(4200, u'a');
        QTest::newRow("untitled, credentials in the address")
            << credentials + "/untitled?state=1&code=4/abc" << QString();
        QTest::newRow("untitled, a long address") << _base.toString() + "/untitled" + longQuery << QString();
        QTest::newRow("titled, credentials in the address") << credentials + "/page?state=1"
                                                            << "code=4/abc";
        QTest::newRow("titled, a long address") << _base.toString() + "/page" + longQuery << "code=4/abc";
    }

    // The title is what the page declared, whatever its address: the engine's stand-in title for
    // an untitled page, which leaves out credentials and stops at 4,096 characters, is no title.
    void webViewTitleIsTheOnePageDeclared() {
        QFETCH(QString, address);
        QFETCH(QString, title);
        toolkit::WebView web(_window.get());
        QSignalSpy complete(&web, &toolkit::WebView::complete);
        QSignalSpy titles(&web, &toolkit::WebView::titleChanged);
        web.loadUrl(QUrl(address));
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 20000);
        QCOMPARE(web.location(), QUrl(address));
        // The engine has titled the page: with the page's own title, or one it made up.
        QWidget* page = support::shownPage(_window.get());
        QVERIFY(page);
        QTRY_VERIFY(!titles.isEmpty() && !page->property("title").toString().isEmpty());
        QTRY_COMPARE(web.title(), title);
        QCOMPARE(titles.last().first().toString(), title);
        if (title.isEmpty())
            for (const QList<QVariant>& reported : titles)
                QCOMPARE(reported.first().toString(), QString());
    }

    // The sound player is a module that the first sound loads. Without a sound output it plays
    // nothing, and however many sounds play, the console holds one line, once: Qt's own, as it
    // looks for the output.
    void soundsWithoutAnOutputSayItOnce() {
        static QStringList lines;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { lines << message; });
        toolkit::Sounds& sounds = toolkit::Sounds::instance();
        for (int round = 0; round < 3; ++round)
            for (const char* sound : {":/sounds/beep.wav", ":/sounds/kuku.wav", ":/sounds/perron.wav"})
                sounds.play(QString::fromLatin1(sound));
        // The first line comes as the player looks for the output; a player that had made a sound
        // would say its own line for it in the same step.
        const bool said = QTest::qWaitFor([] { return !lines.isEmpty(); });
        qInstallMessageHandler(previous);
        QVERIFY(said);
        QVERIFY2(lines.size() == 1, qPrintable(lines.join('\n')));
        QVERIFY(toolkit::SoundEffect::make(QStringLiteral(":/sounds/beep.wav")));
    }

    // The engine describes its set-up as the run's first page starts it: nothing for the client's
    // log, which shows real problems only. The logging rules that others set through the API, before
    // the engine started or after, hold as they were set.
    void webEngineSetUpStaysOffTheLog() {
        toolkit::WebView web(_window.get());
        QSignalSpy complete(&web, &toolkit::WebView::complete);
        web.loadString("<p>page</p>");
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 20000);
        QVERIFY(!s_loggedCategories.contains(QStringLiteral("qt.webenginecontext")));
        QVERIFY(!othersLog().isDebugEnabled());

        const auto restore = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        QLoggingCategory::setFilterRules(QStringLiteral("trelvan.test.others.debug=true"));
        QVERIFY(othersLog().isDebugEnabled());
        // A category of the set-up's name, made now, is as quiet as the engine's own.
        const QLoggingCategory setUp("qt.webenginecontext");
        QVERIFY(!setUp.isInfoEnabled());
        QVERIFY(setUp.isWarningEnabled());
    }

    // Nothing a page writes to its console reaches the client's log.
    void webViewKeepsThePageConsoleToItself() {
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
        toolkit::WebView web(_window.get());
        QSignalSpy titles(&web, &toolkit::WebView::titleChanged);
        web.loadString("<html><head><title>page</title></head><body><script>"
                       "console.log('page says access_token=T1'); console.warn('page warns access_token=T2');"
                       "console.error('page fails access_token=T3'); document.title = 'logged';"
                       "</script></body></html>");
        // The page's messages reach the client before the title that the script sets after them.
        const bool done = QTest::qWaitFor([&] { return web.title() == u"logged"; }, 20000);
        qInstallMessageHandler(previous);
        QVERIFY(done);
        QVERIFY2(!logged.join('\n').contains(u"access_token"), qPrintable(logged.join('\n')));
    }
};

QTEST_MAIN(ToolkitTest)
#include "tst_toolkit.moc"
