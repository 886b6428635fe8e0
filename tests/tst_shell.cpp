// The shell's screens: the splash, the main menu with its language choice and entries, the exit
// confirmation, the settings and the help view, driven through a real navigator in a window.
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "toolkit/Callout.h"
#include "toolkit/Device.h"
#include "toolkit/Js.h"
#include "toolkit/KeyRouter.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "toolkit/WebView.h"
#include "views/ConfirmExit.h"
#include "views/Help.h"
#include "views/LoadMenu.h"
#include "views/Menu.h"
#include "views/MenuEntries.h"
#include "views/MenuRenderers.h"
#include "views/Settings.h"
#include "views/ShellPlatform.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <boost/json.hpp>
#include <memory>

namespace json = boost::json;
using toolkit::Device;
using toolkit::Navigator;
using toolkit::TextBundle;
using views::MenuEntries;

Q_DECLARE_METATYPE(json::value)

namespace {

const QStringList DEFAULT_CHAIN{"ru_RU", "en_US", "de_DE"};
const char* const STORED_KEYS[] = {"LOCALE", "NGAMES", "TALON_HIGHER", "MUTE_VIBRATION"};

// A phone-sized window with a navigator and the device keys routed to it.
struct Stage {
    QWidget window;
    Navigator* navigator;

    Stage() {
        window.resize(400, 720);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new Navigator(&window);
        layout->addWidget(navigator);
        window.installEventFilter(new toolkit::KeyRouter(navigator, &window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// A view that stands for a sign-in view the client does not have yet.
class StandIn : public toolkit::View {};

// The store as the next start of the client would read it from the disk.
json::value storedOnDisk(const char* key) {
    const toolkit::LocalStore reread(QStringLiteral("info"), QFileInfo(Trelvan::SO().path()).path());
    return reread.get(key);
}

void tap(QListView* list, int row) {
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

QStringList labels(QListView* list, int role = Qt::DisplayRole) {
    QStringList result;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        result << list->model()->index(row, 0).data(role).toString();
    return result;
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT
public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void splashShowsPictureOnGrey();
    void splashTapReplacesAtOnceAndCancelsTimeout();
    void splashReplacesItselfAfterDelay();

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

    void settingsLoadAndSave_data();
    void settingsLoadAndSave();
    void settingsWithoutVibrationOnQnx();
    void rateThreshold_data();
    void rateThreshold();
    void storePagePerPlatform_data();
    void storePagePerPlatform();
    void rateButtonOpensStorePage();

    void helpViewPortRule();
    void helpWebViewLivesWhileActive();
    void helpShowsPageOfCurrentLanguage();

private:
    views::Menu* startMenu();
    views::Menu* menu() const { return qobject_cast<views::Menu*>(_stage->navigator->activeView()); }
    template <class V> V* child(const char* name) const {
        return _stage->navigator->activeView()->findChild<V*>(QString::fromLatin1(name));
    }
    QToolButton* barButton(const char* name) const;

    std::unique_ptr<Stage> _stage;
    QList<QUrl> _opened;
    QList<int> _exits;
};

void TestShell::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    registerTexts();
    Navigator::setTransitionDuration(0);
}

void TestShell::init() {
    for (const char* key : STORED_KEYS)
        Trelvan::SO().remove(key);
    Trelvan::flushStore();
    TextBundle::instance().setLocaleChain(DEFAULT_CHAIN);
    Device::instance().setPlatform(QStringLiteral("DESKTOP"));
    Device::instance().setManufacturer(QString());
    _opened.clear();
    _exits.clear();
    views::ShellPlatform::setUrlOpener([this](const QUrl& url) { _opened << url; });
    views::ShellPlatform::setExitHandler([this](int code) { _exits << code; });
    _stage = std::make_unique<Stage>();
}

void TestShell::cleanup() {
    _stage.reset();
    views::ShellPlatform::setUrlOpener({});
    views::ShellPlatform::setExitHandler({});
}

views::Menu* TestShell::startMenu() {
    _stage->navigator->pushView<views::Menu>(nullptr, toolkit::Transition::None);
    return menu();
}

// While a view is on top, the action bar holds its bar widgets.
QToolButton* TestShell::barButton(const char* name) const {
    const toolkit::View* view = _stage->navigator->activeView();
    for (QWidget* w : view->navigationContent() + view->actionContent())
        if (w->objectName() == QLatin1String(name)) return qobject_cast<QToolButton*>(w);
    return nullptr;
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
    QSignalSpy changes(_stage->navigator, &Navigator::viewChanged);
    QTest::mouseClick(_stage->navigator->activeView(), Qt::LeftButton);
    QTRY_VERIFY(menu());
    QCOMPARE(_stage->navigator->length(), 1);

    // The switch that was armed for 4000 ms does not replace the menu a second time.
    QTest::qWait(views::LoadMenu::DELAY_MS + 300);
    QCOMPARE(changes.count(), 1);
    // Nothing leads back to the splash.
    _stage->navigator->popView();
    QVERIFY(menu());
}

void TestShell::splashReplacesItselfAfterDelay() {
    _stage->navigator->pushView<views::LoadMenu>(nullptr, toolkit::Transition::None);
    QTest::qWait(views::LoadMenu::DELAY_MS - 400);
    QVERIFY(qobject_cast<views::LoadMenu*>(_stage->navigator->activeView()));
    QTRY_VERIFY_WITH_TIMEOUT(menu(), 1500);
    QCOMPARE(_stage->navigator->length(), 1);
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

    views::Menu* menu = startMenu();
    QCOMPARE(TextBundle::instance().localeChain(), chain);
    QCOMPARE(menu->title(), QStringLiteral("Trelvan"));
    QCOMPARE(labels(child<QListView>("login")).first(), play);

    auto* lang = child<QListView>("lang");
    const QStringList locales = labels(lang, views::Menu::LOCALE_ROLE);
    QCOMPARE(locales, (QStringList{"en_US", "ru_RU", "de_DE"}));
    const QIcon expected =
        lang->model()->index(locales.indexOf(flag), 0).data(Qt::DecorationRole).value<QIcon>();
    QCOMPARE(barButton("langBtn")->icon().cacheKey(), expected.cacheKey());
}

void TestShell::languagePickIsStoredAndShownEverywhere() {
    views::Menu* menu = startMenu();
    // Views built before the choice follow it without being rebuilt.
    views::ConfirmExit question;
    views::Settings settings;
    views::LoadMenu splash;

    auto* callout = menu->findChild<toolkit::Callout*>(QStringLiteral("langCallout"));
    QVERIFY(callout);
    barButton("langBtn")->click();
    QTRY_VERIFY(callout->isOpen());
    auto* lang = callout->findChild<QListView*>(QStringLiteral("lang"));
    tap(lang, labels(lang, views::Menu::LOCALE_ROLE).indexOf("de_DE"));

    QVERIFY(!callout->isOpen());
    QCOMPARE(TextBundle::instance().localeChain(), (QStringList{"de_DE", "ru_RU", "en_US", "de_DE"}));
    QCOMPARE(js::string(Trelvan::SO().get("LOCALE")), QStringLiteral("de_DE"));
    QCOMPARE(storedOnDisk("LOCALE"), json::value("de_DE"));

    auto* login = child<QListView>("login");
    QCOMPARE(labels(login),
             (QStringList{"Spielen über", "Spielen über", "Spielen über", "Spielen über", "Spielen über",
                          "Spielen über", "Top der Woche", "Miser des Tages", "Einstellungen"}));
    QCOMPARE(
        labels(login, views::IconItemRenderer::MESSAGE_ROLE),
        (QStringList{"Odnoklassniki", "Mail.Ru", "VKontakte", "Facebook", "Google+", "Trelvan", "", "", ""}));
    const QIcon german = lang->model()->index(2, 0).data(Qt::DecorationRole).value<QIcon>();
    QCOMPARE(barButton("langBtn")->icon().cacheKey(), german.cacheKey());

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
    QTRY_VERIFY(this->menu() && this->menu() != menu);
    QCOMPARE(labels(child<QListView>("login")).last(), QStringLiteral("Einstellungen"));
}

void TestShell::languagePickSurvivesFailedFlush() {
    // A folder where the store's file should be: every flush fails.
    const QString path = Trelvan::SO().path();
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
    views::Menu* menu = startMenu();
    auto* callout = menu->findChild<toolkit::Callout*>(QStringLiteral("langCallout"));
    barButton("langBtn")->click();
    auto* lang = callout->findChild<QListView*>(QStringLiteral("lang"));
    tap(lang, labels(lang, views::Menu::LOCALE_ROLE).indexOf("en_US"));
    QVERIFY(QDir(path).removeRecursively());

    QVERIFY(!callout->isOpen());
    QCOMPARE(labels(child<QListView>("login")).last(), QStringLiteral("Settings"));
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
    startMenu();
    auto* login = child<QListView>("login");
    const QStringList messages = labels(login, views::IconItemRenderer::MESSAGE_ROLE);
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
    startMenu();
    auto* login = child<QListView>("login");

    // Without its view an entry opens nothing.
    QVERIFY(!MenuEntries::factory(MenuEntries::Target::VK));
    tap(login, 2);
    QCOMPARE(_stage->navigator->length(), 1);

    // Once the view is registered, the same entry pushes it.
    MenuEntries::setFactory(MenuEntries::Target::VK, [] { return new StandIn; });
    tap(login, 2);
    QTRY_COMPARE(_stage->navigator->length(), 2);
    QVERIFY(dynamic_cast<StandIn*>(_stage->navigator->activeView()));
    MenuEntries::setFactory(MenuEntries::Target::VK, {});
    _stage->navigator->popView();

    QTRY_VERIFY(menu());
    barButton("help")->click();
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
    views::Menu* menu = startMenu();
    auto* question = menu->findChild<views::ConfirmExit*>();
    QVERIFY(question);

    // On a desktop Escape stands for the Back key.
    QTest::keyClick(&_stage->window, Qt::Key_Escape);
    QCOMPARE(question->isOpen(), asks);
    QVERIFY(_exits.isEmpty());
    QCOMPARE(_stage->navigator->length(), 1);
}

void TestShell::exitConfirmationAnswers() {
    Device::instance().setPlatform(QStringLiteral("AND 11,0,0"));
    Device::instance().setManufacturer(QStringLiteral("Samsung"));
    TextBundle::instance().setLocaleChain(localeChainFor(QStringLiteral("en_US")));
    Trelvan::SO().set("LOCALE", "en_US");
    views::Menu* menu = startMenu();
    auto* question = menu->findChild<views::ConfirmExit*>();
    auto* yes = question->findChild<QPushButton*>(QStringLiteral("yes"));
    auto* no = question->findChild<QPushButton*>(QStringLiteral("no"));
    QSignalSpy closes(question, &toolkit::Callout::closed);

    bool handled = false;
    Q_EMIT Device::instance().backKey(&handled);
    QVERIFY(question->isOpen());
    QCOMPARE(question->findChild<QLabel*>(QStringLiteral("question"))->text(),
             QStringLiteral("Really quit?"));
    QCOMPARE(yes->text(), QStringLiteral("Yes"));
    QCOMPARE(no->text(), QStringLiteral("No"));
    QVERIFY(yes->mapTo(question, QPoint()).x() < no->mapTo(question, QPoint()).x());

    // No: the menu stays as it was, and Back asks again.
    no->click();
    QVERIFY(!question->isOpen());
    QCOMPARE(closes.takeFirst().at(0).toBool(), false);
    QVERIFY(_exits.isEmpty());
    QCOMPARE(this->menu(), menu);
    Q_EMIT Device::instance().backKey(&handled);
    QVERIFY(question->isOpen());

    // Yes: the application ends with code 0.
    yes->click();
    QCOMPARE(closes.takeFirst().at(0).toBool(), true);
    QCOMPARE(_exits, QList<int>{0});

    // A menu that is no longer active does not listen to the Back key.
    _stage->navigator->pushView([] { return new StandIn; });
    QTRY_COMPARE(_stage->navigator->length(), 2);
    Q_EMIT Device::instance().backKey(&handled);
    QCOMPARE(_exits, QList<int>{0});
}

// --- Settings ---

void TestShell::settingsLoadAndSave_data() {
    QTest::addColumn<json::value>("talonStored");
    QTest::addColumn<json::value>("muteStored");
    QTest::addColumn<bool>("talonTicked");
    QTest::addColumn<bool>("vibrationTicked");
    QTest::newRow("empty store") << json::value() << json::value() << false << true;
    QTest::newRow("both true") << json::value(true) << json::value(true) << true << false;
    QTest::newRow("both false") << json::value(false) << json::value(false) << false << true;
    QTest::newRow("values of other types") << json::value(1) << json::value("") << true << true;
}

void TestShell::settingsLoadAndSave() {
    QFETCH(json::value, talonStored);
    QFETCH(json::value, muteStored);
    QFETCH(bool, talonTicked);
    QFETCH(bool, vibrationTicked);
    if (!talonStored.is_null()) Trelvan::SO().set("TALON_HIGHER", talonStored);
    if (!muteStored.is_null()) Trelvan::SO().set("MUTE_VIBRATION", muteStored);
    startMenu();
    tap(child<QListView>("login"), 8);
    QTRY_VERIFY(qobject_cast<views::Settings*>(_stage->navigator->activeView()));

    auto* talon = child<QCheckBox>("talon");
    auto* vibration = child<QCheckBox>("vibration");
    QVERIFY(vibration->isVisible());
    QCOMPARE(talon->isChecked(), talonTicked);
    QCOMPARE(vibration->isChecked(), vibrationTicked);
    // Ticking stores nothing by itself.
    talon->click();
    vibration->click();
    QCOMPARE(Trelvan::SO().get("TALON_HIGHER"), talonStored);

    // Leaving writes both keys, the vibration box inverted, and flushes them.
    barButton("back")->click();
    QTRY_VERIFY(menu());
    QCOMPARE(storedOnDisk("TALON_HIGHER"), json::value(!talonTicked));
    QCOMPARE(storedOnDisk("MUTE_VIBRATION"), json::value(vibrationTicked));

    // Opening the view again shows what was stored.
    tap(child<QListView>("login"), 8);
    QTRY_VERIFY(qobject_cast<views::Settings*>(_stage->navigator->activeView()));
    QCOMPARE(child<QCheckBox>("talon")->isChecked(), !talonTicked);
    QCOMPARE(child<QCheckBox>("vibration")->isChecked(), !vibrationTicked);
}

void TestShell::settingsWithoutVibrationOnQnx() {
    Device::instance().setPlatform(QStringLiteral("QNX 10,3"));
    Trelvan::SO().set("NGAMES", 150);
    _stage->navigator->pushView<views::Settings>(nullptr, toolkit::Transition::None);
    auto* talon = child<QCheckBox>("talon");
    auto* vibration = child<QCheckBox>("vibration");
    auto* rate = child<QPushButton>("rate");
    QVERIFY(!vibration->isVisible());
    QVERIFY(rate->isVisible());
    // The rate button closes up right under the talon box, one gap below it.
    QTRY_COMPARE(rate->geometry().top() - talon->geometry().bottom() - 1, 8);

    _stage->navigator->replaceView<StandIn>(nullptr, toolkit::Transition::None);
    QTRY_VERIFY(dynamic_cast<StandIn*>(_stage->navigator->activeView()));
    QCOMPARE(storedOnDisk("MUTE_VIBRATION"), json::value(false));
}

void TestShell::rateThreshold_data() {
    QTest::addColumn<json::value>("games");
    QTest::addColumn<bool>("offered");
    QTest::newRow("absent") << json::value() << false;
    QTest::newRow("100") << json::value(100) << false;
    QTest::newRow("101") << json::value(101) << true;
    QTest::newRow("100.5") << json::value(100.5) << true;
    QTest::newRow("\"101\" as text") << json::value("101") << true;
    QTest::newRow("\"100\" as text") << json::value("100") << false;
    QTest::newRow("not a number") << json::value("many") << false;
    QTest::newRow("a Boolean") << json::value(true) << false;
}

void TestShell::rateThreshold() {
    QFETCH(json::value, games);
    QFETCH(bool, offered);
    if (!games.is_null()) Trelvan::SO().set("NGAMES", games);
    _stage->navigator->pushView<views::Settings>(nullptr, toolkit::Transition::None);
    QCOMPARE(child<QPushButton>("rate")->isVisible(), offered);
}

void TestShell::storePagePerPlatform_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("page");
    QTest::newRow("iOS") << "IOS 16,1"
                         << "Apple" << views::Settings::APP_STORE();
    QTest::newRow("iOS and Android in one text") << "IOS AND"
                                                 << "Samsung" << views::Settings::APP_STORE();
    QTest::newRow("Android") << "AND 11"
                             << "Google" << views::Settings::PLAY_MARKET();
    QTest::newRow("Samsung") << "AND 11"
                             << "Samsung" << views::Settings::SAMSUNG_APPS();
    QTest::newRow("SAMSUNG") << "AND 11"
                             << "SAMSUNG" << views::Settings::SAMSUNG_APPS();
    QTest::newRow("samsung") << "AND 11"
                             << "samsung" << views::Settings::SAMSUNG_APPS();
    QTest::newRow("QNX") << "QNX 10"
                         << "BlackBerry" << views::Settings::APP_WORLD();
    QTest::newRow("desktop") << "DESKTOP"
                             << "" << QString();
}

void TestShell::storePagePerPlatform() {
    QFETCH(QString, platform);
    QFETCH(QString, manufacturer);
    QFETCH(QString, page);
    QCOMPARE(views::Settings::storePageFor(platform, manufacturer), page);
}

void TestShell::rateButtonOpensStorePage() {
    // The four pages are distinct settings; the fixture's settings file holds all four.
    const QStringList pages{views::Settings::APP_STORE(), views::Settings::PLAY_MARKET(),
                            views::Settings::SAMSUNG_APPS(), views::Settings::APP_WORLD()};
    QCOMPARE(QSet<QString>(pages.begin(), pages.end()).size(), 4);
    QVERIFY(!pages.contains(QString()));

    Trelvan::SO().set("NGAMES", 101);
    Device::instance().setPlatform(QStringLiteral("AND 11"));
    Device::instance().setManufacturer(QStringLiteral("samsung"));
    _stage->navigator->pushView<views::Settings>(nullptr, toolkit::Transition::None);
    child<QPushButton>("rate")->click();
    QCOMPARE(_opened, QList<QUrl>{QUrl(views::Settings::SAMSUNG_APPS())});
    QVERIFY(qobject_cast<views::Settings*>(_stage->navigator->activeView()));

    Device::instance().setPlatform(QStringLiteral("DESKTOP"));
    child<QPushButton>("rate")->click();
    QCOMPARE(_opened.size(), 1);
}

// --- Help ---

void TestShell::helpViewPortRule() {
    // A 320 × 400 view on a 320 × 480 stage (a 640 × 960 screen at twice the density).
    QCOMPARE(views::Help::viewPortFor(QSizeF(320, 480), QSizeF(320, 400)), QRectF(0, 80, 320, 400));
    QCOMPARE(views::Help::viewPortFor(QSizeF(640, 960), QSizeF(640, 800)), QRectF(0, 160, 640, 800));
}

void TestShell::helpWebViewLivesWhileActive() {
    startMenu();
    barButton("help")->click();
    QTRY_VERIFY(qobject_cast<views::Help*>(_stage->navigator->activeView()));
    auto* view = qobject_cast<views::Help*>(_stage->navigator->activeView());
    toolkit::WebView* web = view->webView();
    QVERIFY(web);
    const QPointer<QWebEngineView> engine = web->view();
    QVERIFY(engine);
    // It covers the view's area, below the action bar.
    QCOMPARE(web->viewPort(), QRect(view->mapTo(&_stage->window, QPoint()), view->size()));

    // It follows the stage's size.
    _stage->window.resize(480, 640);
    QTRY_COMPARE(web->viewPort(), QRect(view->mapTo(&_stage->window, QPoint()), view->size()));
    QCOMPARE(web->viewPort().bottomRight(), _stage->window.rect().bottomRight());

    // Leaving disposes of it; a resize afterwards makes nothing.
    barButton("back")->click();
    QTRY_VERIFY(menu());
    QTRY_VERIFY(!engine);
    _stage->window.resize(400, 720);
    QVERIFY(_stage->window.findChildren<QWebEngineView*>().isEmpty());

    // Each visit makes a new one.
    barButton("help")->click();
    QTRY_VERIFY(qobject_cast<views::Help*>(_stage->navigator->activeView()));
    QVERIFY(qobject_cast<views::Help*>(_stage->navigator->activeView())->webView());
}

void TestShell::helpShowsPageOfCurrentLanguage() {
    Trelvan::SO().set("LOCALE", "de_DE");
    startMenu();
    barButton("help")->click();
    QTRY_VERIFY(qobject_cast<views::Help*>(_stage->navigator->activeView()));
    auto* view = qobject_cast<views::Help*>(_stage->navigator->activeView());
    QCOMPARE(view->title(), QStringLiteral("Hilfe"));

    // The page's text arrives asynchronously; ask until the loaded page answers.
    const auto text = std::make_shared<QString>();
    for (int i = 0; i < 200 && !text->contains(QStringLiteral("Spielregeln")); ++i) {
        view->webView()->view()->page()->toPlainText([text](const QString& t) { *text = t; });
        QTest::qWait(100);
    }
    QVERIFY2(text->contains(QStringLiteral("Spielregeln")), qPrintable(*text));
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
