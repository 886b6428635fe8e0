// The website account against the stand-in website over a real socket: the form, the request as
// the website receives it, refused and unreadable answers, network failures, leaving while a
// request is pending, Reload and Register; and the local run end to end, from signing in with the
// fixture's test account to a deal played through on the stand-in game server.
#include "app/Config.h"
#include "app/Trelvan.h"
#include "support/SignInStage.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/User.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Callout.h"
#include "toolkit/Js.h"
#include "toolkit/LocalStore.h"
#include "views/game/Confirm.h"
#include "views/game/Main.h"
#include "views/game/TableLists.h"
#include "views/profile/Profile.h"
#include "views/signin/AvatarImage.h"
#include "views/signin/DE.h"
#include "views/signin/GC.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>
#include <boost/json.hpp>

namespace json = boost::json;
using namespace signin;

class TestWebsite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(_stage.start()); }
    void init() { _stage.reset(); }
    void cleanup() { _stage.close(); }

    void enterNeedsBothInputs_data();
    void enterNeedsBothInputs();
    void websiteSignIn();
    void formValuesArriveIntact_data();
    void formValuesArriveIntact();
    void refusedReplyKeepsEarlierSignIn_data();
    void refusedReplyKeepsEarlierSignIn();
    void networkErrorPopsView_data();
    void networkErrorPopsView();
    void leavingWhilePendingDropsTheReply();
    void noWebsiteHostAsksNothing();
    void websiteReloadEmptiesForm();
    void registerOpensHttpsPage();
    void plainHttpOnlyOnLoopback_data();
    void plainHttpOnlyOnLoopback();
    void signInAndPlayTheStandinGame();

private:
    void typeAndEnter(views::DE* de, const QString& user, const QString& password);

    Stage _stage;
};

void TestWebsite::typeAndEnter(views::DE* de, const QString& user, const QString& password) {
    QVERIFY(de);
    de->username()->setText(user);
    de->password()->setText(password);
    QVERIFY(de->fetchButton()->isEnabled());
    QTest::mouseClick(de->fetchButton(), Qt::LeftButton);
}

void TestWebsite::enterNeedsBothInputs_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("both empty") << ""
                                << "" << false;
    QTest::newRow("no password") << "anna"
                                 << "" << false;
    QTest::newRow("no user name") << ""
                                  << "secret" << false;
    QTest::newRow("both") << "anna"
                          << "secret" << true;
    QTest::newRow("a blank each") << " "
                                  << " " << true;
}

void TestWebsite::enterNeedsBothInputs() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, enabled);
    auto* de = _stage.open<views::DE>();
    QVERIFY(!de->fetchButton()->isEnabled());
    de->username()->setText(user);
    de->password()->setText(password);
    QCOMPARE(de->fetchButton()->isEnabled(), enabled);
    // The password is masked and the user name taken as typed.
    QCOMPARE(de->password()->echoMode(), QLineEdit::Password);
    QVERIFY(de->username()->inputMethodHints() & Qt::ImhNoAutoUppercase);
}

void TestWebsite::websiteSignIn() {
    auto* de = _stage.open<views::DE>();
    QVERIFY(shown(de->form()) && shown(de->fetchButton()) && shown(de->registerButton()));
    QVERIFY(!shown(de->play()) && !shown(de->busy()) && !shown(de->reloadButton()));
    QCOMPARE(de->title(), Config::instance().siteName());
    QVERIFY(views::DE::AUTH_URL().endsWith(QStringLiteral("/auth-json.php")));

    typeAndEnter(de, QStringLiteral("anna"), QStringLiteral("secret"));
    QVERIFY(shown(de->busy()));
    QVERIFY(!shown(de->reloadButton()));
    QTRY_VERIFY(shown(de->play()));

    const standin::WebRequest request = _stage.site.requests(AUTH_PATH).value(0);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QVERIFY(!shown(de->form()) && !shown(de->fetchButton()) && !shown(de->registerButton()));
    QVERIFY(shown(de->info()) && shown(de->avatarGroup()) && shown(de->reloadButton()));
    QVERIFY(!shown(de->busy()));
    QCOMPARE(de->first()->text(), QStringLiteral("First name: Anna"));
    QCOMPARE(de->gender()->text(), QStringLiteral("Gender: female"));
    QCOMPARE(de->city()->text(), QStringLiteral("City: Sochi"));
    QCOMPARE(de->avatar()->drawing(), FEMALE);
    QCOMPARE(storedText("DE", "ID"), QStringLiteral("DE1001"));
    QCOMPARE(Trelvan::ID, QStringLiteral("DE1001"));
    QCOMPARE(Trelvan::AUTH, QStringLiteral("fedcba9876543210fedcba9876543210"));
    QCOMPARE(Trelvan::FIRST, QStringLiteral("Anna"));
    // The inputs keep what was typed; the password reaches nothing but the request.
    QCOMPARE(de->username()->text(), QStringLiteral("anna"));
    QCOMPARE(de->password()->text(), QStringLiteral("secret"));
    QFile stored(Trelvan::SO().path());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(!stored.readAll().contains("secret"));
}

void TestWebsite::formValuesArriveIntact_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("plus and ampersand") << "anna"
                                        << "a+b&c=d";
    QTest::newRow("percent and hash") << "an%20na"
                                      << "100%#?";
    QTest::newRow("non-ASCII") << "Пётр"
                               << "пароль-ßü-密码";
    QTest::newRow("blanks kept") << " anna "
                                 << "  two  blanks ";
}

// The website receives user name and password exactly as typed, and signs the player in with them.
void TestWebsite::formValuesArriveIntact() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    _stage.site.addAccount(user, password, accountReply("Typed"));
    auto* de = _stage.open<views::DE>();
    typeAndEnter(de, user, password);
    QTRY_VERIFY(!shown(de->busy()));

    const standin::WebRequest request = _stage.site.requests(AUTH_PATH).value(0);
    QCOMPARE(request.formField(QStringLiteral("username")), user);
    QCOMPARE(request.formField(QStringLiteral("password")), password);
    QCOMPARE(de->first()->text(), QStringLiteral("First name: Typed"));
}

void TestWebsite::refusedReplyKeepsEarlierSignIn_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("refusal") << QByteArray(R"({"error":"wrong password"})") << QByteArray("application/json");
    QTest::newRow("AUTH of 31") << QByteArray(
                                       R"({"id":"DE5","auth":"0123456789abcdef0123456789abcde","first":"X"})")
                                << QByteArray("application/json");
    QTest::newRow("id of 2") << QByteArray(
                                    R"({"id":"DE","auth":"0123456789abcdef0123456789abcdef","first":"X"})")
                             << QByteArray("application/json");
    QTest::newRow("no first name")
        << QByteArray(R"({"id":"DE5","auth":"0123456789abcdef0123456789abcdef","first":""})")
        << QByteArray("application/json");
    QTest::newRow("an array") << QByteArray("[1,2]") << QByteArray("application/json");
    QTest::newRow("JSON null") << QByteArray("null") << QByteArray("application/json");
    QTest::newRow("HTML page") << QByteArray("<html><body>Maintenance</body></html>")
                               << QByteArray("text/html");
    QTest::newRow("empty body") << QByteArray() << QByteArray("application/json");
}

// A reply that makes no complete record changes nothing: the earlier sign-in of the run and the
// stored records stay; the form stays with its texts and Reload shown.
void TestWebsite::refusedReplyKeepsEarlierSignIn() {
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, type);
    Trelvan::SO().set("GC", goodRecord("GC"));
    auto* gc = _stage.open<views::GC>();
    QVERIFY(gc->saveInfo(parse(R"({"id":"0123","first":"Ann"})")));
    _stage.navigator()->popView(toolkit::Transition::None);

    _stage.site.queueReply(AUTH_PATH, {200, body, type});
    auto* de = _stage.open<views::DE>();
    typeAndEnter(de, QStringLiteral("anna"), QStringLiteral("nope"));
    QTRY_VERIFY(shown(de->reloadButton()));

    QCOMPARE(_stage.site.requests(AUTH_PATH).size(), 1);
    QVERIFY(!shown(de->busy()));
    QVERIFY(shown(de->form()) && shown(de->fetchButton()));
    QVERIFY(!shown(de->play()) && !shown(de->info()));
    QCOMPARE(de->username()->text(), QStringLiteral("anna"));
    QCOMPARE(de->password()->text(), QStringLiteral("nope"));
    QVERIFY(storedOnDisk("DE").is_null());
    QCOMPARE(storedText("GC", "ID"), QStringLiteral("GC0123"));
    QCOMPARE(Trelvan::ID, QStringLiteral("GC0123"));
    QCOMPARE(Trelvan::FIRST, QStringLiteral("Ann"));
    QCOMPARE(Trelvan::AUTH, Trelvan::GENERATE_HASH(QStringLiteral("0123")));
}

void TestWebsite::networkErrorPopsView_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("server error status") << false;
    QTest::newRow("connection refused") << true;
}

// A failed request closes the view; the stored record of the network is left alone.
void TestWebsite::networkErrorPopsView() {
    QFETCH(bool, refused);
    QString host = _stage.site.host();
    if (refused) {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        host = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    } else {
        _stage.site.queueReply(AUTH_PATH, {500, "oops", "text/plain"});
    }
    QVERIFY(_stage.useWebsite(host));
    const json::object earlier = goodRecord("DE", "");
    Trelvan::SO().set("DE", earlier);
    auto* de = _stage.open<views::DE>();
    typeAndEnter(de, QStringLiteral("anna"), QStringLiteral("secret"));

    QTRY_VERIFY(_stage.active<Root>());
    QCOMPARE(_stage.navigator()->length(), 1);
    QVERIFY(js::deepEquals(Trelvan::SO().get("DE"), earlier));
    QVERIFY(Trelvan::ID.isNull());
    QVERIFY(_stage.useStandinWebsite());
}

// Back while the request is pending closes it; its answer, whenever it comes, changes nothing.
void TestWebsite::leavingWhilePendingDropsTheReply() {
    _stage.site.queueReply(AUTH_PATH, {200, {}, {}, true});
    QPointer<views::DE> de = _stage.open<views::DE>();
    typeAndEnter(de, QStringLiteral("anna"), QStringLiteral("secret"));
    QTRY_COMPARE(_stage.site.heldRequests(), 1);
    QVERIFY(de->isFetching());
    QTest::mouseClick(de->backButton(), Qt::LeftButton);
    QTRY_VERIFY(_stage.active<Root>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Gone, with its request: no answer can reach anything now.
    QVERIFY(!de);
    QVERIFY(Trelvan::SO().get("DE").is_null());
    QVERIFY(Trelvan::ID.isNull());
}

// Without a website in the settings Enter cannot start a request: the form stays, with Reload.
void TestWebsite::noWebsiteHostAsksNothing() {
    QVERIFY(_stage.useWebsite(QString()));
    auto* de = _stage.open<views::DE>();
    typeAndEnter(de, QStringLiteral("anna"), QStringLiteral("secret"));
    // The view's one request is not running: nothing went out, and no failure will come to pop it.
    QVERIFY(!de->isFetching());
    QVERIFY(!shown(de->busy()) && shown(de->reloadButton()));
    QVERIFY(shown(de->form()) && de->fetchButton()->isEnabled());
    QVERIFY(_stage.active<views::DE>());
    QVERIFY(_stage.site.requests().isEmpty());
    QVERIFY(_stage.useStandinWebsite());
}

void TestWebsite::websiteReloadEmptiesForm() {
    auto* de = _stage.open<views::DE>();
    typeAndEnter(de, QStringLiteral("anna"), QStringLiteral("secret"));
    QTRY_VERIFY(shown(de->play()));
    QTest::mouseClick(de->reloadButton(), Qt::LeftButton);

    QVERIFY(storedOnDisk("DE").is_null());
    QVERIFY(de->username()->text().isEmpty());
    QVERIFY(de->password()->text().isEmpty());
    QVERIFY(!de->fetchButton()->isEnabled());
    QVERIFY(shown(de->form()) && shown(de->fetchButton()));
    QVERIFY(!shown(de->play()) && !shown(de->info()));
    // The run's signed-in player stays who signed in last.
    QCOMPARE(Trelvan::ID, QStringLiteral("DE1001"));
}

void TestWebsite::registerOpensHttpsPage() {
    QVERIFY(_stage.useWebsite(QStringLiteral("site.test.invalid"), QString()));
    auto* de = _stage.open<views::DE>();
    de->username()->setText(QStringLiteral("anna"));
    QTest::mouseClick(de->registerButton(), Qt::LeftButton);
    QCOMPARE(_stage.opened, QList<QUrl>{QUrl(QStringLiteral("https://site.test.invalid/user/register"))});
    QCOMPARE(views::DE::AUTH_URL(), QStringLiteral("https://site.test.invalid/auth-json.php"));
    QVERIFY(shown(de->form()));
    QCOMPARE(de->username()->text(), QStringLiteral("anna"));
    QVERIFY(_stage.useStandinWebsite());
}

void TestWebsite::plainHttpOnlyOnLoopback_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("scheme"); // the setting website/auth_scheme
    QTest::addColumn<QString>("address");
    QTest::newRow("stand-in") << "127.0.0.1:8080"
                              << "http"
                              << "http://127.0.0.1:8080/auth-json.php";
    QTest::newRow("loopback range") << "127.0.0.2"
                                    << "http"
                                    << "http://127.0.0.2/auth-json.php";
    QTest::newRow("localhost") << "LocalHost:81"
                               << "http"
                               << "http://localhost:81/auth-json.php";
    QTest::newRow("IPv6 loopback") << "[::1]:81"
                                   << "http"
                                   << "http://[::1]:81/auth-json.php";
    QTest::newRow("real host asking for http") << "site.example"
                                               << "http"
                                               << "https://site.example/auth-json.php";
    QTest::newRow("look-alike host") << "127.0.0.1.evil.org"
                                     << "http"
                                     << "https://127.0.0.1.evil.org/auth-json.php";
    QTest::newRow("other address") << "10.0.0.1:8080"
                                   << "http"
                                   << "https://10.0.0.1:8080/auth-json.php";
    QTest::newRow("loopback on https") << "127.0.0.1:8443"
                                       << "https"
                                       << "https://127.0.0.1:8443/auth-json.php";
}

// A password goes over plain HTTP only to this machine, whatever the settings say.
void TestWebsite::plainHttpOnlyOnLoopback() {
    QFETCH(QString, host);
    QFETCH(QString, scheme);
    QFETCH(QString, address);
    QVERIFY(_stage.useWebsite(host, scheme));
    QCOMPARE(views::DE::AUTH_URL(), address);
    QCOMPARE(views::DE::REGISTER_URL(), QString(address).replace("/auth-json.php", "/user/register"));
    QVERIFY(_stage.useStandinWebsite());
}

// The local run end to end: the fixture's test account signs in on the stand-in website, Play
// reaches the stand-in server's lobby, and the scripted deal is played through to the score, with
// a look at an opponent's profile in the middle of it.
void TestWebsite::signInAndPlayTheStandinGame() {
    QVERIFY(_stage.site.loadFixtureDocuments()); // the opponent's profile
    auto* de = _stage.open<views::DE>();
    typeAndEnter(de, QStringLiteral("tester"), QStringLiteral("trelvan"));
    QTRY_VERIFY(shown(de->play()));
    QTest::mouseClick(de->play(), Qt::LeftButton);
    QTRY_VERIFY(_stage.active<views::Main>());
    views::Main* main = _stage.active<views::Main>();
    QTRY_COMPARE(main->state(), views::Main::STATE_IN_LOBBY);
    // Four tables, two of them with free seats.
    QTRY_COMPARE(main->games()->rowCount(), 4);
    QCOMPARE(main->games()->vacantCount(), 2);

    const auto tapFirstTable = [&] {
        QListView* lobby = main->lobbyList();
        QTest::mouseClick(lobby->viewport(), Qt::LeftButton, {},
                          lobby->visualRect(main->games()->index(0)).center());
    };
    tapFirstTable();
    QTRY_COMPARE(main->state(), views::Main::STATE_IN_GAME);
    QStringList moves;
    QString last;
    const auto offered = [&] { return js::string(js::get(js::at(main->args()->items(), 0), "arg")); };
    // Every move offers one choice: take it from the bids list, as a player taps it.
    while (moves.size() < 13) {
        QTRY_VERIFY(Card::MYTURN && !offered().isEmpty() && offered() != last);
        last = offered();
        if (moves.size() == 5) {
            // Mid-deal the player looks at an opponent: the profile takes the table view's place
            // and its connection closes; Back builds the table view again, which signs in again
            // and is put back in the same deal, the same move pending.
            Deck* deck = main->deckComp();
            const QRectF seat = deck->_user[Deck::LEFT]->sceneBoundingRect();
            QTest::mouseClick(deck->viewport(), Qt::LeftButton, {}, deck->mapFromScene(seat.center()));
            QTRY_VERIFY(_stage.active<views::Profile>());
            QTRY_COMPARE(_stage.game.openConnections(), 0);
            _stage.active<views::Profile>()->backButton()->click();
            QTRY_VERIFY(_stage.active<views::Main>());
            main = _stage.active<views::Main>();
            QTRY_COMPARE(offered(), last);
            QCOMPARE(main->state(), views::Main::STATE_IN_GAME);
            QVERIFY(Card::MYTURN);
            QCOMPARE(_stage.game.events().count(QStringLiteral("LOGIN")), 2);
        }
        moves << js::string(js::get(js::at(main->args()->items(), 0), "event")) + ' ' + last;
        const qsizetype sent = _stage.game.events().size();
        main->showBids();
        QListView* bids = main->bidsList();
        QTest::mouseClick(bids->viewport(), Qt::LeftButton, {},
                          bids->visualRect(main->args()->index(0)).center());
        QTRY_COMPARE(_stage.game.events().size(), sent + 1);
    }
    QTRY_COMPARE(main->titleTxt()->text(), QStringLiteral("6♠: 9"));
    QCOMPARE(moves.mid(0, 6),
             (QStringList{"BID 6♠", "DISCARD 7♣", "DISCARD 8♣", "PLAY Т♠", "PLAY К♠", "PLAY Д♠"}));

    main->handleLeave();
    if (main->confirmLeave()->isOpen()) main->confirmLeave()->yesButton()->click();
    QTRY_COMPARE(main->state(), views::Main::STATE_IN_LOBBY);
    QStringList sent = _stage.game.events();
    sent.removeAll(QStringLiteral("ALIVE"));
    QCOMPARE(sent.first(), QStringLiteral("LOGIN"));
    QCOMPARE(sent.mid(1, 2), (QStringList{"JOIN", "BID"}));
    QCOMPARE(sent.count(QStringLiteral("JOIN")), 1);
    QCOMPARE(sent.count(QStringLiteral("PLAY")), 10);
    QCOMPARE(sent.last(), QStringLiteral("LEAVE"));

    // Leaving in the middle of the next deal brings the lobby back too. (The tables come in the
    // lobby's second message.)
    QTRY_COMPARE(main->games()->rowCount(), 4);
    tapFirstTable();
    QTRY_COMPARE(main->state(), views::Main::STATE_IN_GAME);
    QTRY_VERIFY(Card::MYTURN);
    main->handleLeave();
    QVERIFY(main->confirmLeave()->isOpen());
    main->confirmLeave()->yesButton()->click();
    QTRY_COMPARE(main->state(), views::Main::STATE_IN_LOBBY);
    QTRY_COMPARE(main->games()->rowCount(), 4);
    QCOMPARE(_stage.game.events().mid(_stage.game.events().size() - 2), (QStringList{"JOIN", "LEAVE"}));
    QCOMPARE(js::string(js::get(
                 json::parse(_stage.game.frames().first().arg().value_or(QString()).toStdString()), "ID")),
             QStringLiteral("DE2202"));

    // The player has left the table: Back to the sign-in and Play again bring the lobby.
    main->handleLeave();
    QTRY_VERIFY(_stage.active<views::DE>());
    QTest::mouseClick(_stage.active<views::DE>()->play(), Qt::LeftButton);
    QTRY_VERIFY(_stage.active<views::Main>());
    main = _stage.active<views::Main>();
    QTRY_COMPARE(main->games()->rowCount(), 4);
    QCOMPARE(main->state(), views::Main::STATE_IN_LOBBY);
}

QTEST_MAIN(TestWebsite)
#include "tst_website.moc"
