// Game Center's sign-in view through its test double: the record that authentication builds from
// the local player, a failure or a change of player that ends with Reload, and Reload itself;
// driven through a real navigator in a phone-sized window.
#include "app/Trelvan.h"
#include "support/FakeGameCenter.h"
#include "support/SignInStage.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/LocalStore.h"
#include "views/signin/GC.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace signin;

class TestGameCenter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(_stage.start()); }
    void init() { _stage.reset(); }
    void cleanup() { _stage.close(); }

    void gameCenterSignIn_data();
    void gameCenterSignIn();
    void gameCenterFailureShowsReload();
    void gameCenterReload();

private:
    Stage _stage;
};

void TestGameCenter::gameCenterSignIn_data() {
    QTest::addColumn<QString>("playerId");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("id"); // the stored "ID"; empty when nothing is stored
    QTest::addColumn<QString>("digits");
    QTest::newRow("prefix removed") << "G:0123"
                                    << "Ann"
                                    << "GC0123"
                                    << "0123";
    QTest::newRow("letters before digits") << "AB:0123"
                                           << "Ann"
                                           << "GC0123"
                                           << "0123";
    QTest::newRow("starts with a digit") << "12x34"
                                         << "Ann"
                                         << "GC12x34"
                                         << "12x34";
    QTest::newRow("no digits") << "G:abc"
                               << "Ann"
                               << ""
                               << "";
    QTest::newRow("no alias") << "G:0123"
                              << ""
                              << ""
                              << "";
    QTest::newRow("no id") << ""
                           << "Ann"
                           << ""
                           << "";
}

// Authentication builds the record from the local player; a player who yields no usable record
// ends with Reload, and Game Center is not asked again by itself.
void TestGameCenter::gameCenterSignIn() {
    QFETCH(QString, playerId);
    QFETCH(QString, alias);
    QFETCH(QString, id);
    QFETCH(QString, digits);
    FakeGameCenter* gc = FakeGameCenter::installed();
    auto* view = _stage.open<views::GC>();
    QCOMPARE(view->title(), QStringLiteral("Apple Game Center"));
    QVERIFY(shown(view->busy()));
    QVERIFY(!shown(view->reloadButton()) && !shown(view->play()));
    QCOMPARE(gc->authenticateCalls(), 1);

    gc->setPlayer(playerId, alias);
    gc->raiseAuthenticated();

    QVERIFY(!shown(view->busy()));
    QVERIFY(shown(view->reloadButton()));
    QCOMPARE(gc->authenticateCalls(), 1);
    if (id.isEmpty()) {
        QVERIFY(Trelvan::SO().get("GC").is_null());
        QVERIFY(Trelvan::ID.isNull());
        QVERIFY(!shown(view->play()));
        return;
    }
    QCOMPARE(storedText("GC", "ID"), id);
    QCOMPARE(storedText("GC", "AUTH"), Trelvan::GENERATE_HASH(digits));
    QCOMPARE(Trelvan::ID, id);
    QCOMPARE(Trelvan::FIRST, alias);
    QVERIFY(shown(view->play()));
    QCOMPARE(view->first()->text(), QStringLiteral("First name: ") + alias);
}

void TestGameCenter::gameCenterFailureShowsReload() {
    FakeGameCenter* gc = FakeGameCenter::installed();
    auto* view = _stage.open<views::GC>();
    gc->raiseNotAuthenticated();
    QVERIFY(!shown(view->busy()) && shown(view->reloadButton()) && !shown(view->play()));

    // Reload asks again; a change of player afterwards also ends the wait with Reload.
    QTest::mouseClick(view->reloadButton(), Qt::LeftButton);
    QCOMPARE(gc->authenticateCalls(), 2);
    QVERIFY(shown(view->busy()) && !shown(view->reloadButton()));
    gc->raiseAuthenticationChanged();
    QVERIFY(!shown(view->busy()) && shown(view->reloadButton()) && !shown(view->play()));
    QVERIFY(Trelvan::SO().get("GC").is_null());
}

void TestGameCenter::gameCenterReload() {
    Trelvan::SO().set("GC", goodRecord("GC"));
    FakeGameCenter* gc = FakeGameCenter::installed();
    auto* view = _stage.open<views::GC>();
    QVERIFY(shown(view->play()) && shown(view->reloadButton()));
    QCOMPARE(gc->authenticateCalls(), 0);

    QTest::mouseClick(view->reloadButton(), Qt::LeftButton);
    QVERIFY(storedOnDisk("GC").is_null());
    QVERIFY(shown(view->busy()));
    QVERIFY(!shown(view->play()) && !shown(view->reloadButton()));
    QCOMPARE(gc->authenticateCalls(), 1);
    QCOMPARE(view->first()->text(), QStringLiteral("First name:"));
}

QTEST_MAIN(TestGameCenter)
#include "tst_gamecenter.moc"
