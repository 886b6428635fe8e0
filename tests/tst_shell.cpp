// The shell's screens: the splash, the main menu with its language choice and entries, the exit
// confirmation and the help view, driven through a real navigator in a phone-sized window.
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/PageProbe.h"
#include "support/ShellStage.h"
#include "toolkit/Callout.h"
#include "toolkit/Device.h"
#include "toolkit/Js.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "toolkit/WebView.h"
#include "views/common/Art.h"
#include "views/shell/ConfirmExit.h"
#include "views/shell/Help.h"
#include "views/shell/LoadMenu.h"
#include "views/shell/Menu.h"
#include "views/shell/MenuEntries.h"
#include "views/shell/MenuRenderers.h"
#include "views/shell/Settings.h"
#include "views/shell/SplashPicture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <boost/json.hpp>
#include <memory>

namespace json = boost::json;
using namespace shell;
using toolkit::Device;
using toolkit::Navigator;
using toolkit::TextBundle;
using views::MenuEntries;

Q_DECLARE_METATYPE(json::value)

class TestShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init() { _stage = std::make_unique<Stage>(); }
    void cleanup() { _stage.reset(); }

    void splashShowsPictureOnGrey();
    void splashTapReplacesAtOnceAndCancelsTimeout();
    void splashReplacesItselfAfterDelay();
    void splashPictureIsTheSvgIcons_data();
    void splashPictureIsTheSvgIcons();

    void menuLocaleTable_data();
    void menuLocaleTable();
    void languagePickIsStoredAndShownEverywhere();
    void languagePickSurvivesFailedFlush();
    void menuEntriesPerPlatform_data();
    void menuEntriesPerPlatform();
    void menuEntriesOpenRegisteredViews();

    void exitConfirmationPerDevice_data();
    void exitConfirmationPerDevice();
    void exitConfirmationAnswers();

    void helpViewPortRule();
    void helpWebViewLivesWhileActive();
    void helpShowsPageOfCurrentLanguage();
    void backLeavesHelpFromInsideThePage_data();
    void backLeavesHelpFromInsideThePage();

private:
    std::unique_ptr<Stage> _stage;
};

void TestShell::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    registerTexts();
    Navigator::setTransitionDuration(0);
}

// --- Splash ---

void TestShell::splashShowsPictureOnGrey() {
    _stage->navigator->pushView<views::LoadMenu>(nullptr, toolkit::Transition::None);
    toolkit::View* splash = _stage->navigator->activeView();
    QVERIFY(qobject_cast<views::LoadMenu*>(splash));
    QVERIFY(!_stage->navigator->actionBar()->isVisible());
    QCOMPARE(splash->title(), QStringLiteral("Trelvan"));

    const auto* picture = splash->findChild<QLabel*>();
    QVERIFY(picture);
    QVERIFY(!picture->pixmap().isNull());
    QCOMPARE(picture->geometry().center(), splash->rect().center());
    QCOMPARE(splash->grab().toImage().pixelColor(2, 2), QColor(0xF0, 0xF0, 0xF0));
}

void TestShell::splashTapReplacesAtOnceAndCancelsTimeout() {
    _stage->navigator->pushView<views::LoadMenu>(nullptr, toolkit::Transition::None);
    const QPointer<QTimer> timeout =
        _stage->navigator->activeView()->findChild<QTimer*>(QStringLiteral("timeout"));
    QVERIFY(timeout && timeout->isActive());
    QSignalSpy changes(_stage->navigator, &Navigator::viewChanged);
    QTest::mouseClick(_stage->navigator->activeView(), Qt::LeftButton);
    QTRY_VERIFY(_stage->menu());
    QCOMPARE(_stage->navigator->length(), 1);

    // The switch that was armed for 4000 ms is gone with the splash: it replaces nothing later.
    QVERIFY(!timeout || !timeout->isActive());
    QCOMPARE(changes.count(), 1);
    // Nothing leads back to the splash.
    _stage->navigator->popView();
    QVERIFY(_stage->menu());
}

void TestShell::splashReplacesItselfAfterDelay() {
    _stage->navigator->pushView<views::LoadMenu>(nullptr, toolkit::Transition::None);
    auto* timeout = _stage->navigator->activeView()->findChild<QTimer*>(QStringLiteral("timeout"));
    QVERIFY(timeout);
    QVERIFY(timeout->isActive() && timeout->isSingleShot());
    QCOMPARE(timeout->interval(), views::LoadMenu::DELAY_MS);
    QVERIFY(qobject_cast<views::LoadMenu*>(_stage->navigator->activeView()));
    // Its time is up.
    QMetaObject::invokeMethod(timeout, "timeout");
    QTRY_VERIFY(_stage->menu());
    QCOMPARE(_stage->navigator->length(), 1);
}

void TestShell::splashPictureIsTheSvgIcons_data() {
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 0.75})
        QTest::addRow("%g", ratio) << ratio;
}

// The splash's picture, whether drawn in the background before the splash or by the splash itself,
// is the picture Qt's SVG icons draw, at every device pixel ratio: of the same size in pixels and
// in design units, pixel for pixel.
void TestShell::splashPictureIsTheSvgIcons() {
    QFETCH(qreal, ratio);
    const QSize size = views::splash::naturalSize();
    QCOMPARE(size, QSize(300, 260));
    const QPixmap expected = views::art::icon(QStringLiteral("load_menu")).pixmap(size, ratio);
    for (const bool prepared : {false, true}) {
        if (prepared) views::splash::prepare(ratio);
        const QPixmap drawn = views::splash::icon().pixmap(size, ratio);
        QCOMPARE(drawn.size(), expected.size());
        QCOMPARE(drawn.devicePixelRatio(), expected.devicePixelRatio());
        QVERIFY(drawn.toImage() == expected.toImage());
    }
}

// --- Menu: language ---

void TestShell::menuLocaleTable_data() {
    QTest::addColumn<json::value>("stored");
    QTest::addColumn<QStringList>("chain");
    QTest::addColumn<QString>("play");
    QTest::addColumn<QString>("flag");

    const QStringList english{"en_US", "ru_RU", "en_US", "de_DE"};
    QTest::newRow("nothing stored") << json::value() << DEFAULT_CHAIN << "Играть через "
                                    << "ru_RU";
    QTest::newRow("en_US") << json::value("en_US") << english << "Play via"
                           << "en_US";
    QTest::newRow("ru_RU") << json::value("ru_RU") << DEFAULT_CHAIN << "Играть через "
                           << "ru_RU";
    QTest::newRow("de_DE") << json::value("de_DE") << QStringList{"de_DE", "ru_RU", "en_US", "de_DE"}
                           << "Spielen über"
                           << "de_DE";
    QTest::newRow("two characters") << json::value("en") << DEFAULT_CHAIN << "Играть через "
                                    << "ru_RU";
    QTest::newRow("empty") << json::value("") << DEFAULT_CHAIN << "Играть через "
                           << "ru_RU";
    QTest::newRow("a number") << json::value(12345) << DEFAULT_CHAIN << "Играть через "
                              << "ru_RU";
    QTest::newRow("an object") << json::value(json::object{{"en_US", true}}) << DEFAULT_CHAIN
                               << "Играть через "
                               << "ru_RU";
    // Five characters of no known language go first all the same; Russian answers, with its flag.
    QTest::newRow("unknown language")
        << json::value("fr_FR") << QStringList{"fr_FR", "ru_RU", "en_US", "de_DE"} << "Играть через "
        << "ru_RU";
}

void TestShell::menuLocaleTable() {
    QFETCH(json::value, stored);
    QFETCH(QStringList, chain);
    QFETCH(QString, play);
    QFETCH(QString, flag);
    if (!stored.is_null()) Trelvan::SO().set("LOCALE", stored);

    views::Menu* menu = _stage->startMenu();
    QCOMPARE(TextBundle::instance().localeChain(), chain);
    QCOMPARE(menu->title(), QStringLiteral("Trelvan"));
    QCOMPARE(labels(_stage->child<QListView>("login")).first(), play);

    auto* lang = _stage->child<QListView>("lang");
    const QStringList locales = labels(lang, views::Menu::LOCALE_ROLE);
    QCOMPARE(locales, (QStringList{"en_US", "ru_RU", "de_DE"}));
    const QIcon expected =
        lang->model()->index(locales.indexOf(flag), 0).data(Qt::DecorationRole).value<QIcon>();
    QCOMPARE(_stage->barButton("langBtn")->icon().cacheKey(), expected.cacheKey());
}

void TestShell::languagePickIsStoredAndShownEverywhere() {
    views::Menu* menu = _stage->startMenu();
    // Views built before the choice follow it without being rebuilt.
    views::ConfirmExit question;
    views::Settings settings;
    views::LoadMenu splash;

    auto* callout = menu->findChild<toolkit::Callout*>(QStringLiteral("langCallout"));
    QVERIFY(callout);
    _stage->barButton("langBtn")->click();
    QTRY_VERIFY(callout->isOpen());
    auto* lang = callout->findChild<QListView*>(QStringLiteral("lang"));
    tap(lang, labels(lang, views::Menu::LOCALE_ROLE).indexOf("de_DE"));

    QVERIFY(!callout->isOpen());
    QCOMPARE(TextBundle::instance().localeChain(), (QStringList{"de_DE", "ru_RU", "en_US", "de_DE"}));
    QCOMPARE(js::string(Trelvan::SO().get("LOCALE")), QStringLiteral("de_DE"));
    QCOMPARE(storedOnDisk("LOCALE"), json::value("de_DE"));

    auto* login = _stage->child<QListView>("login");
    QCOMPARE(labels(login),
             (QStringList{"Spielen über", "Spielen über", "Spielen über", "Spielen über", "Spielen über",
                          "Spielen über", "Top der Woche", "Miser des Tages", "Einstellungen"}));
    QCOMPARE(
        labels(login, renderers::IconItemRenderer::MESSAGE_ROLE),
        (QStringList{"Odnoklassniki", "Mail.Ru", "VKontakte", "Facebook", "Google+", "Trelvan", "", "", ""}));
    const QIcon german = lang->model()->index(2, 0).data(Qt::DecorationRole).value<QIcon>();
    QCOMPARE(_stage->barButton("langBtn")->icon().cacheKey(), german.cacheKey());

    QCOMPARE(question.findChild<QLabel*>(QStringLiteral("question"))->text(),
             QStringLiteral("Spiel beenden?"));
    QCOMPARE(question.findChild<QPushButton*>(QStringLiteral("yes"))->text(), QStringLiteral("Ja"));
    QCOMPARE(settings.title(), QStringLiteral("Einstellungen"));
    QCOMPARE(settings.findChild<QCheckBox*>(QStringLiteral("talon"))->text(),
             QStringLiteral("Kartenpaar höher"));
    QCOMPARE(splash.title(), QStringLiteral("Trelvan"));

    // Coming back from a pushed view builds a new menu, in the language chosen last.
    tap(login, 8);
    QTRY_VERIFY(qobject_cast<views::Settings*>(_stage->navigator->activeView()));
    _stage->navigator->popView();
    QTRY_VERIFY(_stage->menu() && _stage->menu() != menu);
    QCOMPARE(labels(_stage->child<QListView>("login")).last(), QStringLiteral("Einstellungen"));
}

void TestShell::languagePickSurvivesFailedFlush() {
    // A folder where the store's file should be: every flush fails.
    const QString path = Trelvan::SO().path();
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
    views::Menu* menu = _stage->startMenu();
    auto* callout = menu->findChild<toolkit::Callout*>(QStringLiteral("langCallout"));
    _stage->barButton("langBtn")->click();
    auto* lang = callout->findChild<QListView*>(QStringLiteral("lang"));
    tap(lang, labels(lang, views::Menu::LOCALE_ROLE).indexOf("en_US"));
    QVERIFY(QDir(path).removeRecursively());

    QVERIFY(!callout->isOpen());
    QCOMPARE(labels(_stage->child<QListView>("login")).last(), QStringLiteral("Settings"));
    QCOMPARE(js::string(Trelvan::SO().get("LOCALE")), QStringLiteral("en_US"));
}

// --- Menu: entries ---

void TestShell::menuEntriesPerPlatform_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("count");
    QTest::newRow("iOS") << "IOS 16,1,0"
                         << "Apple Game Center" << 10;
    QTest::newRow("iOS inside the text") << "Apple IOS"
                                         << "Apple Game Center" << 10;
    QTest::newRow("Android") << "AND 11,0,0"
                             << "Odnoklassniki" << 9;
    QTest::newRow("desktop") << "DESKTOP"
                             << "Odnoklassniki" << 9;
    QTest::newRow("ios in small letters") << "ios 16"
                                          << "Odnoklassniki" << 9;
}

void TestShell::menuEntriesPerPlatform() {
    QFETCH(QString, platform);
    QFETCH(QString, first);
    QFETCH(int, count);
    Device::instance().setPlatform(platform);
    _stage->startMenu();
    auto* login = _stage->child<QListView>("login");
    const QStringList messages = labels(login, renderers::IconItemRenderer::MESSAGE_ROLE);
    QCOMPARE(messages.size(), count);
    QCOMPARE(messages.first(), first);

    QList<MenuEntries::Target> targets;
    for (int row = 0; row < count; ++row)
        targets << MenuEntries::Target(login->model()->index(row, 0).data(views::Menu::TARGET_ROLE).toInt());
    QList<MenuEntries::Target> expected{
        MenuEntries::Target::OK,      MenuEntries::Target::MR,        MenuEntries::Target::VK,
        MenuEntries::Target::FB,      MenuEntries::Target::GG,        MenuEntries::Target::DE,
        MenuEntries::Target::LoadTop, MenuEntries::Target::LoadDaily, MenuEntries::Target::Settings};
    if (count == 10) expected.prepend(MenuEntries::Target::GC);
    QCOMPARE(targets, expected);
    for (int row = 0; row < count; ++row)
        QVERIFY(!login->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
}

void TestShell::menuEntriesOpenRegisteredViews() {
    _stage->startMenu();
    auto* login = _stage->child<QListView>("login");

    // Without its view an entry opens nothing (the client's own VKontakte view is set aside).
    const toolkit::ViewFactory own = MenuEntries::factory(MenuEntries::Target::VK);
    MenuEntries::setFactory(MenuEntries::Target::VK, {});
    tap(login, 2);
    QCOMPARE(_stage->navigator->length(), 1);

    // Once the view is registered, the same entry pushes it.
    MenuEntries::setFactory(MenuEntries::Target::VK, [] { return new StandIn; });
    tap(login, 2);
    QTRY_COMPARE(_stage->navigator->length(), 2);
    const bool pushed = dynamic_cast<StandIn*>(_stage->navigator->activeView());
    MenuEntries::setFactory(MenuEntries::Target::VK, own);
    QVERIFY(pushed);
    _stage->navigator->popView();

    QTRY_VERIFY(_stage->menu());
    _stage->barButton("help")->click();
    QTRY_VERIFY(qobject_cast<views::Help*>(_stage->navigator->activeView()));
}

// --- Exit confirmation ---

void TestShell::exitConfirmationPerDevice_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<bool>("asks");
    QTest::newRow("Samsung Android") << "AND 11,0,0"
                                     << "Samsung" << true;
    QTest::newRow("SAMSUNG capitals") << "AND 11,0,0"
                                      << "SAMSUNG ELECTRONICS" << true;
    QTest::newRow("samsung small") << "AND 9"
                                   << "samsung" << true;
    QTest::newRow("other Android") << "AND 11,0,0"
                                   << "Google" << false;
    QTest::newRow("Samsung without Android") << "IOS 16"
                                             << "Samsung" << false;
    QTest::newRow("desktop") << "DESKTOP"
                             << "" << false;
}

void TestShell::exitConfirmationPerDevice() {
    QFETCH(QString, platform);
    QFETCH(QString, manufacturer);
    QFETCH(bool, asks);
    Device::instance().setPlatform(platform);
    Device::instance().setManufacturer(manufacturer);
    views::Menu* menu = _stage->startMenu();
    auto* question = menu->findChild<views::ConfirmExit*>();
    QVERIFY(question);

    // On a desktop Escape stands for the Back key.
    _stage->back();
    QCOMPARE(question->isOpen(), asks);
    QVERIFY(_stage->exits.isEmpty());
    QCOMPARE(_stage->navigator->length(), 1);
}

void TestShell::exitConfirmationAnswers() {
    Device::instance().setPlatform(QStringLiteral("AND 4.4"));
    Device::instance().setManufacturer(QStringLiteral("samsung"));
    TextBundle::instance().setLocaleChain(localeChainFor(QStringLiteral("en_US")));
    Trelvan::SO().set("LOCALE", "en_US");
    views::Menu* menu = _stage->startMenu();
    auto* question = menu->findChild<views::ConfirmExit*>();
    auto* yes = question->findChild<QPushButton*>(QStringLiteral("yes"));
    auto* no = question->findChild<QPushButton*>(QStringLiteral("no"));
    QSignalSpy closes(question, &toolkit::Callout::closed);

    _stage->back();
    QVERIFY(question->isOpen());
    QCOMPARE(question->findChild<QLabel*>(QStringLiteral("question"))->text(),
             QStringLiteral("Really quit?"));
    QCOMPARE(yes->text(), QStringLiteral("Yes"));
    QCOMPARE(no->text(), QStringLiteral("No"));
    QVERIFY(yes->mapTo(question, QPoint()).x() < no->mapTo(question, QPoint()).x());

    // No: the menu stays as it was, and Back asks again (the tapped button, hidden with the
    // question, must not keep the keys).
    QTest::mouseClick(no, Qt::LeftButton);
    QVERIFY(!question->isOpen());
    QCOMPARE(closes.takeFirst().at(0).toBool(), false);
    QVERIFY(_stage->exits.isEmpty());
    QCOMPARE(_stage->menu(), menu);
    _stage->back();
    QVERIFY(question->isOpen());

    // Back on the open question closes it without an answer; its release does not ask again.
    _stage->back();
    QVERIFY(!question->isOpen());
    QCOMPARE(closes.takeFirst().at(0).toBool(), false);
    _stage->back();
    QVERIFY(question->isOpen());

    // Yes: the application ends with code 0.
    QTest::mouseClick(yes, Qt::LeftButton);
    QCOMPARE(closes.takeFirst().at(0).toBool(), true);
    QCOMPARE(_stage->exits, QList<int>{0});

    // A menu that is no longer active does not listen to the Back key, which goes back from
    // the settings to a new menu.
    tap(_stage->child<QListView>("login"), 8);
    QTRY_VERIFY(qobject_cast<views::Settings*>(_stage->navigator->activeView()));
    _stage->back();
    QTRY_VERIFY(_stage->menu());
    QCOMPARE(_stage->navigator->length(), 1);
    QCOMPARE(_stage->exits, QList<int>{0});
}

// --- Help ---

void TestShell::helpViewPortRule() {
    // A 320 × 400 view on a 320 × 480 stage (a 640 × 960 screen at twice the density).
    QCOMPARE(toolkit::WebView::viewPortFor(QSize(320, 480), QSize(320, 400)), QRect(0, 80, 320, 400));
    QCOMPARE(toolkit::WebView::viewPortFor(QSize(640, 960), QSize(640, 800)), QRect(0, 160, 640, 800));
}

void TestShell::helpWebViewLivesWhileActive() {
    _stage->startMenu();
    _stage->barButton("help")->click();
    QTRY_VERIFY(qobject_cast<views::Help*>(_stage->navigator->activeView()));
    auto* view = qobject_cast<views::Help*>(_stage->navigator->activeView());
    toolkit::WebView* web = view->webView();
    QVERIFY(web);
    const QPointer<QWidget> engine = support::shownPage(&_stage->window);
    QVERIFY(engine);
    // It covers the view's area, below the action bar.
    QCOMPARE(web->viewPort(), QRect(view->mapTo(&_stage->window, QPoint()), view->size()));

    // It follows the stage's size.
    _stage->window.resize(480, 640);
    QTRY_COMPARE(web->viewPort(), QRect(view->mapTo(&_stage->window, QPoint()), view->size()));
    QCOMPARE(web->viewPort().bottomRight(), _stage->window.rect().bottomRight());

    // Leaving disposes of it; a resize afterwards makes nothing.
    _stage->barButton("back")->click();
    QTRY_VERIFY(_stage->menu());
    QTRY_VERIFY(!engine);
    _stage->window.resize(400, 720);
    QVERIFY(support::pageWidgets(&_stage->window).isEmpty());

    // Each visit makes a new one.
    _stage->barButton("help")->click();
    QTRY_VERIFY(qobject_cast<views::Help*>(_stage->navigator->activeView()));
    QVERIFY(qobject_cast<views::Help*>(_stage->navigator->activeView())->webView());
}

void TestShell::helpShowsPageOfCurrentLanguage() {
    Trelvan::SO().set("LOCALE", "de_DE");
    _stage->startMenu();
    _stage->barButton("help")->click();
    QTRY_VERIFY(qobject_cast<views::Help*>(_stage->navigator->activeView()));
    auto* view = qobject_cast<views::Help*>(_stage->navigator->activeView());
    QCOMPARE(view->title(), QStringLiteral("Hilfe"));

    // The page's text arrives asynchronously; ask until the loaded page answers.
    QWidget* page = support::shownPage(&_stage->window);
    QVERIFY(page && support::PageProbe::instance());
    const auto text = std::make_shared<QString>();
    for (int i = 0; i < 200 && !text->contains(QStringLiteral("Spielregeln")); ++i) {
        support::PageProbe::instance()->runJavaScript(page, QStringLiteral("document.body.innerText"),
                                                      [text](const QVariant& t) { *text = t.toString(); });
        QTest::qWait(100);
    }
    QVERIFY2(text->contains(QStringLiteral("Spielregeln")), qPrintable(*text));
}

void TestShell::backLeavesHelpFromInsideThePage_data() {
    QTest::addColumn<bool>("throughWindow");
    QTest::newRow("window system") << true;
    QTest::newRow("to the page's widget") << false;
}

// A tap into the page gives it the keyboard focus; Back still leaves the help view.
void TestShell::backLeavesHelpFromInsideThePage() {
    QFETCH(bool, throughWindow);
    _stage->startMenu();
    _stage->barButton("help")->click();
    QTRY_VERIFY(_stage->active<views::Help>());
    QWidget* engine = support::shownPage(&_stage->window);
    QVERIFY(engine);
    QSignalSpy loaded(engine, SIGNAL(loadFinished(bool)));
    QVERIFY(loaded.wait(10000));
    QWidget* page = engine->focusProxy();
    QVERIFY(page);
    QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
    QTRY_COMPARE(QApplication::focusWidget(), page);
    if (throughWindow)
        _stage->back();
    else
        QTest::keyClick(page, Qt::Key_Escape);
    QTRY_VERIFY(_stage->menu());
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
