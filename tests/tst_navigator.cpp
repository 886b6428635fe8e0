#include "support/EventCounter.h"
#include "toolkit/Callout.h"
#include "toolkit/ClampedLabel.h"
#include "toolkit/Device.h"
#include "toolkit/KeyRouter.h"
#include "toolkit/Navigator.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <boost/json/value.hpp>

using toolkit::Navigator;
using toolkit::Transition;
using toolkit::View;

namespace {

// Writes every step of a view's life into a shared log as "step:name", the name being the view data.
class LoggingView : public View {
public:
    explicit LoggingView(QStringList* log) : _log(log) {
        connect(this, &View::activated, this, [this] { write("activated"); });
        connect(this, &View::deactivated, this, [this] { write("deactivated"); });
        ++s_instances;
    }
    ~LoggingView() override { _log->append("destroyed:" + _name); }

    // Called by a view's onActivate when set: lets a test make requests from inside a handler.
    std::function<void(LoggingView*)> whenActive;
    bool visibleAtDeactivation = false;
    // What the view keeps of itself while covered; null keeps nothing.
    boost::json::value kept;
    static inline int s_instances = 0;

protected:
    void init() override {
        _name = QString::fromUtf8(data().is_string() ? data().get_string().c_str() : "?");
        setTitle(_name);
        write("init");
    }
    void onActivate() override {
        write("onActivate");
        if (whenActive) whenActive(this);
    }
    void onDeactivate() override {
        visibleAtDeactivation = isVisible();
        write("onDeactivate");
    }
    boost::json::value saveState() const override { return kept; }
    void restoreState(const boost::json::value& state) override {
        kept = state;
        write("restored " + QString::fromUtf8(state.is_string() ? state.get_string().c_str() : "?"));
    }

private:
    void write(const QString& step) { _log->append(step + ":" + _name); }
    QStringList* _log;
    QString _name;
};

} // namespace

class NavigatorTest : public QObject {
    Q_OBJECT

private:
    QStringList _log;
    std::unique_ptr<Navigator> _navigator;
    std::function<void(LoggingView*)> _nextWhenActive;

    toolkit::ViewFactory factory() {
        return [this] {
            auto* view = new LoggingView(&_log);
            view->whenActive = std::exchange(_nextWhenActive, nullptr);
            return view;
        };
    }
    void push(const char* name, Transition t = Transition::Default) {
        _navigator->pushView(factory(), name, t);
    }
    QString activeName() const {
        return _navigator->activeView() ? _navigator->activeView()->title() : QString();
    }
    // The navigator shown and active at a search view below the menu, its text input focused.
    QLineEdit* showSearch() {
        _navigator->show();
        QApplication::setActiveWindow(_navigator.get());
        if (!QTest::qWaitForWindowActive(_navigator.get())) return nullptr;
        push("menu");
        push("search");
        auto* input = new QLineEdit(_navigator->activeView());
        input->show();
        input->setFocus();
        return input;
    }
    // A modal callout opened by input, with the focus ("focused") or the focus left in the input
    // ("behind").
    toolkit::Callout* openCallout(QLineEdit* input, const QString& focus) {
        auto* panel = new toolkit::Callout(_navigator->activeView());
        (new QVBoxLayout(panel))->addWidget(new QPushButton("yes", panel));
        panel->open(input, true);
        if (focus == "behind") input->setFocus();
        return panel;
    }
    // Lets deferred deletions run, then hands over the log so far.
    QStringList takeLog() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return std::exchange(_log, {});
    }

private Q_SLOTS:
    void init() {
        Navigator::setTransitionDuration(0);
        _log.clear();
        _navigator = std::make_unique<Navigator>();
        _navigator->resize(360, 480);
        connect(_navigator.get(), &Navigator::viewChanged, this,
                [this](View* view) { _log.append("viewChanged:" + view->title()); });
    }
    void cleanup() {
        _navigator.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void coveredViewIsDestroyedAndRebuiltOnReturn() {
        push("menu");
        QCOMPARE(takeLog(),
                 QStringList({"init:menu", "onActivate:menu", "activated:menu", "viewChanged:menu"}));
        QPointer<View> firstMenu = _navigator->activeView();

        push("help");
        QCOMPARE(takeLog(),
                 QStringList({"onDeactivate:menu", "deactivated:menu", "init:help", "onActivate:help",
                              "activated:help", "viewChanged:help", "destroyed:menu"}));
        QVERIFY(firstMenu.isNull());
        QCOMPARE(_navigator->length(), 2);

        const int before = LoggingView::s_instances;
        _navigator->popView();
        QCOMPARE(takeLog(),
                 QStringList({"onDeactivate:help", "deactivated:help", "init:menu", "onActivate:menu",
                              "activated:menu", "viewChanged:menu", "destroyed:help"}));
        // A new view, built from the same factory and data.
        QCOMPARE(LoggingView::s_instances, before + 1);
        QCOMPARE(_navigator->activeView()->data(), boost::json::value("menu"));
        QCOMPARE(_navigator->activeView()->navigator(), _navigator.get());
        QCOMPARE(_navigator->length(), 1);
    }

    // A covered view's state goes to the view built when it comes back, right after init; a view
    // that replaces it, or one that was never covered, starts afresh.
    void coveredViewKeepsItsState() {
        push("list");
        static_cast<LoggingView*>(_navigator->activeView())->kept = "filters";
        push("replay");
        push("profile");
        _navigator->popView();
        takeLog();
        _navigator->popView();
        QCOMPARE(takeLog(), QStringList({"onDeactivate:replay", "deactivated:replay", "init:list",
                                         "restored filters:list", "onActivate:list", "activated:list",
                                         "viewChanged:list", "destroyed:replay"}));
        QCOMPARE(static_cast<LoggingView*>(_navigator->activeView())->kept, boost::json::value("filters"));

        _navigator->replaceView(factory(), "list");
        push("replay");
        _navigator->popView();
        QVERIFY(!takeLog().join(' ').contains("restored"));
    }

    void leavingViewIsOffTheScreenBeforeItGoes() {
        _navigator->show();
        push("menu");
        auto* menu = static_cast<LoggingView*>(_navigator->activeView());
        QVERIFY(menu->isVisible());
        push("help");
        // Still on screen while it was being deactivated, hidden at once afterwards although it is
        // deleted later.
        QVERIFY(menu->visibleAtDeactivation);
        QVERIFY(!menu->isVisible());
        QVERIFY(_navigator->activeView()->isVisible());
        QVERIFY(_navigator->activeView()->isActive());
    }

    void replaceAndPopToFirstLeaveNothingBehind() {
        push("splash");
        _navigator->replaceView(factory(), "menu", Transition::SlideDown);
        QCOMPARE(_navigator->length(), 1);
        QCOMPARE(activeName(), QString("menu"));
        takeLog();
        // Nothing to go back to: a pop does nothing at all.
        _navigator->popView();
        QCOMPARE(takeLog(), QStringList());
        QCOMPARE(activeName(), QString("menu"));

        push("top");
        push("profile");
        push("replay");
        _navigator->popToFirstView();
        QCOMPARE(_navigator->length(), 1);
        QCOMPARE(activeName(), QString("menu"));
        QCOMPARE(takeLog().filter("init:"),
                 QStringList({"init:top", "init:profile", "init:replay", "init:menu"}));
    }

    void requestsFromHandlersWaitForTheChangeToEnd() {
        // The splash's activation asks for the menu at once; the menu comes after the splash has
        // been announced, never in the middle of the splash's own change.
        _nextWhenActive = [this](LoggingView* view) {
            view->navigator()->replaceView(factory(), "menu", Transition::SlideDown);
        };
        push("splash");
        QCOMPARE(takeLog(),
                 QStringList({"init:splash", "onActivate:splash", "activated:splash", "viewChanged:splash",
                              "onDeactivate:splash", "deactivated:splash", "init:menu", "onActivate:menu",
                              "activated:menu", "viewChanged:menu", "destroyed:splash"}));
    }

    void requestsDuringATransitionAreQueued() {
        Navigator::setTransitionDuration(150);
        _navigator->show();
        QVERIFY(QTest::qWaitForWindowExposed(_navigator.get()));
        push("menu"); // the first view has nothing to slide against: it comes at once
        QVERIFY(!_navigator->isTransitionRunning());
        takeLog();

        push("top");
        QVERIFY(_navigator->isTransitionRunning());
        push("profile", Transition::SlideUp);
        _navigator->popView();
        // Built but not yet activated while the slide runs; the queued requests wait.
        QCOMPARE(activeName(), QString("top"));
        QVERIFY(!_navigator->activeView()->isActive());
        QCOMPARE(_navigator->length(), 2);

        QTRY_VERIFY_WITH_TIMEOUT(!_navigator->isTransitionRunning() && _navigator->length() == 2 &&
                                     activeName() == "top" && _navigator->activeView()->isActive(),
                                 5000);
        QCOMPARE(takeLog().filter(QRegularExpression("^(onActivate|onDeactivate|viewChanged):")),
                 QStringList({"onDeactivate:menu", "onActivate:top", "viewChanged:top", "onDeactivate:top",
                              "onActivate:profile", "viewChanged:profile", "onDeactivate:profile",
                              "onActivate:top", "viewChanged:top"}));
    }

    void actionBarFollowsTheActiveView() {
        _navigator->show();
        push("menu");
        View* menu = _navigator->activeView();
        auto* help = new QPushButton("?", menu);
        auto* hidden = new QPushButton("bids", menu);
        hidden->hide();
        menu->setNavigationContent({help});
        menu->setActionContent({hidden});
        toolkit::ActionBar* bar = _navigator->actionBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->isAncestorOf(help));
        QVERIFY(help->isVisible());
        // A widget the view hid stays hidden in the bar until the view shows it.
        QVERIFY(bar->isAncestorOf(hidden));
        QVERIFY(!hidden->isVisible());
        hidden->show();
        QVERIFY(hidden->isVisible());

        menu->setTitle("Меню");
        QCOMPARE(bar->titleText(), QString("Меню"));
        menu->setActionBarVisible(false);
        QVERIFY(!bar->isVisible());
        menu->setActionBarVisible(true);

        // Dropped from the bar: back under the view, hidden.
        menu->setActionContent({});
        QVERIFY(menu->isAncestorOf(hidden));
        QVERIFY(!hidden->isVisible());

        QPointer<QPushButton> guard = help;
        push("help");
        QCOMPARE(bar->titleText(), QString("help"));
        QVERIFY(!bar->isAncestorOf(help));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The bar's widgets went with their view.
        QVERIFY(guard.isNull());
    }

    // A title wider than the bar is elided on one line, the buttons beside it kept in view, and
    // the navigator keeps its size.
    void longTitleIsElided() {
        _navigator->show();
        push("menu");
        View* menu = _navigator->activeView();
        auto* back = new QPushButton("<", menu);
        menu->setNavigationContent({back});
        const QString title = QStringLiteral("Александра-Виктория ").repeated(150);
        menu->setTitle(title);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        auto* shown = _navigator->actionBar()->findChild<toolkit::ClampedLabel*>();
        QVERIFY(shown);
        QCOMPARE(shown->text(), title);
        const QStringList lines = shown->lines(shown->width());
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].endsWith(u'…'));
        toolkit::ActionBar* bar = _navigator->actionBar();
        const auto inBar = [bar](QWidget* w) { return QRect(w->mapTo(bar, QPoint()), w->size()); };
        QVERIFY(bar->rect().contains(inBar(back)));
        QVERIFY(!inBar(shown).intersects(inBar(back)));
        QCOMPARE(_navigator->size(), QSize(360, 480));
    }

    void backKeyGoesToTheViewsThenToTheNavigator() {
        // Watching the whole application, as the client does: the router takes Back and Menu at the
        // first widget they reach, so each press counts once.
        toolkit::KeyRouter router(_navigator.get());
        qApp->installEventFilter(&router);
        _navigator->show();
        push("menu");
        push("settings");
        // Keys reach a focused widget inside the view first.
        const auto focusedIn = [](View* view) {
            auto* button = new QPushButton("focused", view);
            button->setFocus();
            return button;
        };
        QPushButton* focused = focusedIn(_navigator->activeView());

        int backKeys = 0;
        int menuKeys = 0;
        bool consume = true;
        auto& device = toolkit::Device::instance();
        const auto backConnection = connect(&device, &toolkit::Device::backKey, this, [&](bool* handled) {
            ++backKeys;
            if (consume) *handled = true;
        });
        const auto menuConnection =
            connect(&device, &toolkit::Device::menuKey, this, [&](bool*) { ++menuKeys; });

        // The key acts on its release; a handler that consumes Back keeps the view.
        QTest::keyPress(focused, Qt::Key_Escape);
        QCOMPARE(backKeys, 0);
        QTest::keyRelease(focused, Qt::Key_Escape);
        QCOMPARE(backKeys, 1);
        QCOMPARE(_navigator->length(), 2);
        // A release whose press a widget took does nothing.
        QTest::keyRelease(focused, Qt::Key_Escape);
        QCOMPARE(backKeys, 1);
        // Otherwise the navigator goes back one view per press, and no further than the first.
        consume = false;
        QTest::keyClick(focused, Qt::Key_Escape);
        QCOMPARE(_navigator->length(), 1);
        QCOMPARE(activeName(), QString("menu"));
        focused = focusedIn(_navigator->activeView());
        QTest::keyClick(focused, Qt::Key_Back);
        QCOMPARE(_navigator->length(), 1);
        QCOMPARE(backKeys, 3);

        QTest::keyClick(focused, Qt::Key_F2);
        QTest::keyClick(focused, Qt::Key_Menu);
        QCOMPARE(menuKeys, 2);
        disconnect(backConnection);
        disconnect(menuConnection);
        qApp->removeEventFilter(&router);
    }
    void backKeyFromAnyFocus_data() {
        QTest::addColumn<bool>("throughWindow");
        QTest::addColumn<QString>("callout");
        for (const bool throughWindow : {true, false}) {
            const char* route = throughWindow ? "window system" : "to the focused widget";
            QTest::addRow("%s: text input", route) << throughWindow << "";
            QTest::addRow("%s: callout with the focus", route) << throughWindow << "focused";
            QTest::addRow("%s: callout, focus in the text input", route) << throughWindow << "behind";
        }
    }

    // Back acts from a text input, which keeps every other key; an open callout takes it first,
    // wherever the focus is. Each press counts once.
    void backKeyFromAnyFocus() {
        QFETCH(bool, throughWindow);
        QFETCH(QString, callout);
        toolkit::KeyRouter router(_navigator.get());
        qApp->installEventFilter(&router);
        QLineEdit* input = showSearch();
        QVERIFY(input);
        QSignalSpy returns(input, &QLineEdit::returnPressed);
        int backKeys = 0;
        const auto connection = connect(&toolkit::Device::instance(), &toolkit::Device::backKey, this,
                                        [&](bool*) { ++backKeys; });
        const auto click = [&](Qt::Key key) {
            if (throughWindow)
                QTest::keyClick(_navigator->windowHandle(), key);
            else
                QTest::keyClick(QApplication::focusWidget(), key);
        };

        for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_Return})
            click(key);
        QCOMPARE(input->text(), QString("ab"));
        QCOMPARE(returns.count(), 1);

        if (!callout.isEmpty()) {
            toolkit::Callout* panel = openCallout(input, callout);
            QSignalSpy closings(panel, &toolkit::Callout::closed);
            QCOMPARE(QApplication::focusWidget() == input, callout == "behind");
            click(Qt::Key_Escape);
            QVERIFY(!panel->isOpen());
            QCOMPARE(closings.count(), 1);
            QCOMPARE(closings.at(0).at(0).toBool(), false);
            QCOMPARE(backKeys, 0);
            QCOMPARE(_navigator->length(), 2);
        }
        click(Qt::Key_Escape);
        QCOMPARE(backKeys, 1);
        QCOMPARE(_navigator->length(), 1);
        QCOMPARE(activeName(), QString("menu"));
        disconnect(connection);
    }

    void heldKeyCountsOnceOnItsRelease_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("callout");
        QTest::addColumn<bool>("pressesOnly");
        QTest::newRow("Back from a text input") << int(Qt::Key_Escape) << "" << false;
        QTest::newRow("Menu from a text input") << int(Qt::Key_F2) << "" << false;
        QTest::newRow("Back, callout with the focus") << int(Qt::Key_Escape) << "focused" << false;
        QTest::newRow("Back, callout, focus in the text input") << int(Qt::Key_Back) << "behind" << false;
        QTest::newRow("Back repeated by presses") << int(Qt::Key_Escape) << "" << true;
        QTest::newRow("Back repeated by presses, callout") << int(Qt::Key_Escape) << "behind" << true;
    }

    // A held key comes as a press, then pairs of a release and a press marked as repeats, or, from
    // an X server asked for it, as unmarked presses: the repeats reach no widget and do nothing,
    // and the key counts once, on its last release.
    void heldKeyCountsOnceOnItsRelease() {
        QFETCH(int, key);
        QFETCH(QString, callout);
        QFETCH(bool, pressesOnly);
        toolkit::KeyRouter router(_navigator.get());
        qApp->installEventFilter(&router);
        QLineEdit* input = showSearch();
        QVERIFY(input);
        toolkit::Callout* panel = callout.isEmpty() ? nullptr : openCallout(input, callout);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        EventCounter repeats(isMarkedRepeat);
        focused->installEventFilter(&repeats);
        int backKeys = 0;
        int menuKeys = 0;
        auto& device = toolkit::Device::instance();
        const auto back = connect(&device, &toolkit::Device::backKey, this, [&](bool*) { ++backKeys; });
        const auto menu = connect(&device, &toolkit::Device::menuKey, this, [&](bool*) { ++menuKeys; });
        const auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
            QApplication::sendEvent(focused, &event);
        };

        send(QEvent::KeyPress, false);
        for (int i = 0; i < 5; ++i) {
            if (!pressesOnly) send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, !pressesOnly);
        }
        QCOMPARE(backKeys + menuKeys, 0);
        QCOMPARE(_navigator->length(), 2);
        QCOMPARE(panel && panel->isOpen(), panel != nullptr);

        send(QEvent::KeyRelease, false);
        const bool isMenu = key == Qt::Key_F2;
        QCOMPARE(menuKeys, isMenu ? 1 : 0);
        // An open callout takes Back; otherwise the navigator goes back one view.
        QCOMPARE(backKeys, isMenu || panel ? 0 : 1);
        QVERIFY(!panel || !panel->isOpen());
        QCOMPARE(_navigator->length(), isMenu || panel ? 2 : 1);
        QCOMPARE(repeats.count, 0);
        disconnect(back);
        disconnect(menu);
    }
};

QTEST_MAIN(NavigatorTest)
#include "tst_navigator.moc"
