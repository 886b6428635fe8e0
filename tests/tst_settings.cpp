// The settings view: its two boxes read from the store on activation and written back on
// deactivation, the vibration box per platform, and the rate button's threshold and store page.
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/ShellStage.h"
#include "toolkit/Device.h"
#include "toolkit/Navigator.h"
#include "views/shell/Settings.h"

#include <QCheckBox>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <boost/json.hpp>
#include <memory>

namespace json = boost::json;
using namespace shell;
using toolkit::Device;
using toolkit::Navigator;

Q_DECLARE_METATYPE(json::value)

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init() { _stage = std::make_unique<Stage>(); }
    void cleanup() { _stage.reset(); }

    void settingsLoadAndSave_data();
    void settingsLoadAndSave();
    void settingsWithoutVibrationOnQnx();
    void rateThreshold_data();
    void rateThreshold();
    void storePagePerPlatform_data();
    void storePagePerPlatform();
    void rateButtonOpensStorePage();

private:
    std::unique_ptr<Stage> _stage;
};

void TestSettings::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    registerTexts();
    Navigator::setTransitionDuration(0);
}

// --- Settings ---

void TestSettings::settingsLoadAndSave_data() {
    QTest::addColumn<json::value>("talonStored");
    QTest::addColumn<json::value>("muteStored");
    QTest::addColumn<bool>("talonTicked");
    QTest::addColumn<bool>("vibrationTicked");
    QTest::newRow("empty store") << json::value() << json::value() << false << true;
    QTest::newRow("both true") << json::value(true) << json::value(true) << true << false;
    QTest::newRow("both false") << json::value(false) << json::value(false) << false << true;
    QTest::newRow("values of other types") << json::value(1) << json::value("") << true << true;
}

void TestSettings::settingsLoadAndSave() {
    QFETCH(json::value, talonStored);
    QFETCH(json::value, muteStored);
    QFETCH(bool, talonTicked);
    QFETCH(bool, vibrationTicked);
    if (!talonStored.is_null()) Trelvan::SO().set("TALON_HIGHER", talonStored);
    if (!muteStored.is_null()) Trelvan::SO().set("MUTE_VIBRATION", muteStored);
    _stage->startMenu();
    tap(_stage->child<QListView>("login"), 8);
    QTRY_VERIFY(qobject_cast<views::Settings*>(_stage->navigator->activeView()));

    auto* talon = _stage->child<QCheckBox>("talon");
    auto* vibration = _stage->child<QCheckBox>("vibration");
    QVERIFY(vibration->isVisible());
    QCOMPARE(talon->isChecked(), talonTicked);
    QCOMPARE(vibration->isChecked(), vibrationTicked);
    // Ticking stores nothing by itself.
    talon->click();
    vibration->click();
    QCOMPARE(Trelvan::SO().get("TALON_HIGHER"), talonStored);

    // Leaving writes both keys, the vibration box inverted, and flushes them.
    _stage->barButton("back")->click();
    QTRY_VERIFY(_stage->menu());
    QCOMPARE(storedOnDisk("TALON_HIGHER"), json::value(!talonTicked));
    QCOMPARE(storedOnDisk("MUTE_VIBRATION"), json::value(vibrationTicked));

    // Opening the view again shows what was stored.
    tap(_stage->child<QListView>("login"), 8);
    QTRY_VERIFY(qobject_cast<views::Settings*>(_stage->navigator->activeView()));
    QCOMPARE(_stage->child<QCheckBox>("talon")->isChecked(), !talonTicked);
    QCOMPARE(_stage->child<QCheckBox>("vibration")->isChecked(), !vibrationTicked);
}

void TestSettings::settingsWithoutVibrationOnQnx() {
    Device::instance().setPlatform(QStringLiteral("QNX 10,3"));
    Trelvan::SO().set("NGAMES", 150);
    _stage->navigator->pushView<views::Settings>(nullptr, toolkit::Transition::None);
    auto* talon = _stage->child<QCheckBox>("talon");
    auto* vibration = _stage->child<QCheckBox>("vibration");
    auto* rate = _stage->child<QPushButton>("rate");
    QVERIFY(!vibration->isVisible());
    QVERIFY(rate->isVisible());
    // The rate button closes up right under the talon box, one gap below it.
    QTRY_COMPARE(rate->geometry().top() - talon->geometry().bottom() - 1, 8);

    _stage->navigator->replaceView<StandIn>(nullptr, toolkit::Transition::None);
    QTRY_VERIFY(dynamic_cast<StandIn*>(_stage->navigator->activeView()));
    QCOMPARE(storedOnDisk("MUTE_VIBRATION"), json::value(false));
}

void TestSettings::rateThreshold_data() {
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

void TestSettings::rateThreshold() {
    QFETCH(json::value, games);
    QFETCH(bool, offered);
    if (!games.is_null()) Trelvan::SO().set("NGAMES", games);
    _stage->navigator->pushView<views::Settings>(nullptr, toolkit::Transition::None);
    QCOMPARE(_stage->child<QPushButton>("rate")->isVisible(), offered);
}

void TestSettings::storePagePerPlatform_data() {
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

void TestSettings::storePagePerPlatform() {
    QFETCH(QString, platform);
    QFETCH(QString, manufacturer);
    QFETCH(QString, page);
    QCOMPARE(views::Settings::storePageFor(platform, manufacturer), page);
}

void TestSettings::rateButtonOpensStorePage() {
    // The four pages are distinct settings; the fixture's settings file holds all four.
    const QStringList pages{views::Settings::APP_STORE(), views::Settings::PLAY_MARKET(),
                            views::Settings::SAMSUNG_APPS(), views::Settings::APP_WORLD()};
    QCOMPARE(QSet<QString>(pages.begin(), pages.end()).size(), 4);
    QVERIFY(!pages.contains(QString()));

    Trelvan::SO().set("NGAMES", 101);
    Device::instance().setPlatform(QStringLiteral("AND 11"));
    Device::instance().setManufacturer(QStringLiteral("samsung"));
    _stage->navigator->pushView<views::Settings>(nullptr, toolkit::Transition::None);
    _stage->child<QPushButton>("rate")->click();
    QCOMPARE(_stage->opened, QList<QUrl>{QUrl(views::Settings::SAMSUNG_APPS())});
    QVERIFY(qobject_cast<views::Settings*>(_stage->navigator->activeView()));

    Device::instance().setPlatform(QStringLiteral("DESKTOP"));
    _stage->child<QPushButton>("rate")->click();
    QCOMPARE(_stage->opened.size(), 1);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
