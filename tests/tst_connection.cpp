// The table view's connection against the stand-in game server over real sockets on 127.0.0.1:
// sign-in, command envelopes, frame reassembly, bad frames, the order of server entries and the
// pinning of the one that delivered data, keep-alive, the move countdown and deactivation.
// The timer's interval is made very long and its tick handler is called by hand.
#include "app/Config.h"
#include "app/Util.h"
#include "support/ServerFrames.h"
#include "support/StandinGameServer.h"
#include "toolkit/TcpConnector.h"
#include "views/game/MainConnection.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <memory>

using standin::Script;
using views::MainConnection;

namespace {

const QString PLATFORM = QStringLiteral("DESKTOP 6,4,0");

boost::json::object record() {
    return {{"ID", "VK123"},
            {"AUTH", "0123456789abcdef0123456789abcdef"},
            {"FIRST", "Аня"},
            {"LAST", "B"},
            {"FEMALE", true},
            {"CITY", ""},
            {"AVATAR", "http://pics.test/1.jpg"},
            {"zoom", {{"url", "http://pics.test/1.jpg"}}}};
}

boost::json::object step(std::string_view json) {
    return boost::json::parse(json).as_object();
}

QString text(const boost::json::value& value) {
    return QString::fromStdString(boost::json::serialize(value));
}

// A JSON string's content; anything else as JSON text.
QString stringOf(const boost::json::value& value) {
    return value.is_string() ? QString::fromUtf8(value.get_string().data(), value.get_string().size())
                             : text(value);
}

} // namespace

class TestConnection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void signsInWithTheRecordOnConnect();
    void sendsArgumentOnlyWhenGiven_data();
    void sendsArgumentOnlyWhenGiven();
    void deliversFramesSplitAnywhereOrCoalesced();
    void reconnectsToThePinnedEntryAfterABadFrame_data();
    void reconnectsToThePinnedEntryAfterABadFrame();
    void triesEntriesInOrderUntilOneDeliversData();
    void attemptsOnTicksOneElevenTwentyOne();
    void makesOneConnectionRequestPerAttempt();
    void keepsAliveAfterNinetySilentTicks();
    void dropsCommandsBeforeARecord();
    void dropsCommandsWhileDisconnected();
    void dropsCommandsTooLongToFrame();
    void countsDownThePlayersMoveWhileConnected();
    void deactivationClosesWithoutAWord();
    void framesBehindAFailingMessageStillArrive();

private:
    // Starts the connection and waits until it has signed in.
    void connectAndSignIn();
    // Ticks once by hand and waits until that attempt, the n-th to connect, has lost its connection.
    void attemptAndLose(int attempt);

    StandinGameServer _server;
    QTemporaryDir _settingsDir;
    std::unique_ptr<MainConnection> _connection;
    std::unique_ptr<QSignalSpy> _lost;
    std::unique_ptr<QSignalSpy> _connects;
    QStringList _messages;
};

void TestConnection::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(_server.listen(3));
    // The stand-in's three ports replace the game host's 80, 443 and 8080.
    const QString settings = _settingsDir.filePath("connection.ini");
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[server]\nhost=game.test.invalid\nservers=\"" + _server.serverList().join(',').toUtf8() +
               "\"\n");
    file.close();
    qputenv("TRELVAN_CONFIG", settings.toLocal8Bit());
    Config::reload();
    QCOMPARE(Util::SERVERS(), _server.serverList());
}

void TestConnection::init() {
    _server.reset();
    _messages.clear();
    _connection = std::make_unique<MainConnection>();
    _connection->timer().setInterval(std::chrono::hours(1));
    _lost = std::make_unique<QSignalSpy>(_connection.get(), &MainConnection::disconnected);
    _connects = std::make_unique<QSignalSpy>(_connection.get(), &MainConnection::connected);
    _connection->setMessageHandler([this](const boost::json::value& message) { _messages << text(message); });
}

void TestConnection::cleanup() {
    _lost.reset();
    _connects.reset();
    _connection.reset();
    QTRY_COMPARE(_server.openConnections(), 0);
}

void TestConnection::connectAndSignIn() {
    _connection->start(record(), PLATFORM);
    _connection->handleTimer();
    QTRY_VERIFY(_connection->isConnected());
    QTRY_COMPARE(_server.events(), QStringList{"LOGIN"});
}

void TestConnection::attemptAndLose(int attempt) {
    _connection->handleTimer();
    QTRY_COMPARE(_connects->count(), attempt);
    QTRY_VERIFY(!_connection->isConnected());
    QCOMPARE(_connection->ticks(), 0); // the restarted timer's tick 1 makes the next attempt
    QVERIFY(_connection->timer().isActive());
}

void TestConnection::signsInWithTheRecordOnConnect() {
    connectAndSignIn();
    QCOMPARE(_connects->count(), 1);

    const standin::ClientFrame& login = _server.frames().constFirst();
    const boost::json::object& envelope = login.envelope.as_object();
    QStringList keys;
    for (const auto& entry : envelope)
        keys << QString::fromStdString(std::string(entry.key()));
    QCOMPARE(keys, (QStringList{"ID", "AUTH", "EVENT", "ARG"}));
    QCOMPARE(stringOf(envelope.at("ID")), "VK123");
    QCOMPARE(stringOf(envelope.at("AUTH")), "0123456789abcdef0123456789abcdef");

    // "ARG" is a string holding the record's JSON text, without "zoom" and with "MOBILE".
    QVERIFY(envelope.at("ARG").is_string());
    boost::json::object sent = boost::json::parse(envelope.at("ARG").as_string()).as_object();
    QCOMPARE(stringOf(sent.at("MOBILE")), PLATFORM);
    QVERIFY(!sent.contains("zoom"));
    sent.erase("MOBILE");
    boost::json::object expected = record();
    expected.erase("zoom");
    QCOMPARE(text(sent), text(expected));
}

void TestConnection::sendsArgumentOnlyWhenGiven_data() {
    QTest::addColumn<QString>("arg");
    QTest::addColumn<std::optional<QString>>("sent");
    QTest::newRow("null: no ARG") << QString() << std::optional<QString>();
    QTest::newRow("empty: empty ARG") << QString("") << std::optional<QString>("");
    QTest::newRow("text") << QString("10♥ \"quoted\"") << std::optional<QString>("10♥ \"quoted\"");
}

void TestConnection::sendsArgumentOnlyWhenGiven() {
    QFETCH(QString, arg);
    QFETCH(std::optional<QString>, sent);
    connectAndSignIn();
    _connection->fetch("CHAT", arg);
    QTRY_COMPARE(_server.frames().size(), 2);
    const standin::ClientFrame& chat = _server.frames().at(1);
    QCOMPARE(chat.event(), "CHAT");
    QCOMPARE(chat.arg(), sent);
    QCOMPARE(stringOf(chat.envelope.at("ID")), "VK123");
}

void TestConnection::deliversFramesSplitAnywhereOrCoalesced() {
    const boost::json::value first = boost::json::parse(R"({"users":[{"id":"VK123","pos":0}],"bid":"6♠"})");
    const boost::json::value second = boost::json::parse(R"({"chat":{"id":"FB7","text":"hi"}})");
    const qsizetype streamSize = standin::messageFrame(first).size() + standin::messageFrame(second).size();

    boost::json::array pair{first, second};
    Script script{step(R"({"expect":"LOGIN"})")};
    for (qsizetype at = 1; at < streamSize; ++at)
        script.append(boost::json::object{{"frames", pair}, {"split", at}, {"delay", 3}});
    script.append(boost::json::object{{"frames", boost::json::array{first, second, first, second}}});
    _server.setScript(script);

    // Each message must come right after its own restart of the timer: record that, then tick so
    // that a missing restart before the next message shows.
    QList<bool> restarted;
    _connection->setMessageHandler([&](const boost::json::value& message) {
        _messages << text(message);
        restarted << (_connection->ticks() == 0 && _connection->timer().isActive());
        _connection->handleTimer();
    });
    connectAndSignIn();

    const int expectedCount = static_cast<int>(2 * (streamSize - 1) + 4);
    QTRY_COMPARE_WITH_TIMEOUT(_messages.size(), expectedCount, 20000);
    for (int i = 0; i < expectedCount; ++i)
        QCOMPARE(_messages.at(i), text(i % 2 == 0 ? first : second));
    QCOMPARE(restarted, QList<bool>(expectedCount, true));
    QVERIFY(_connection->isConnected());
    QCOMPARE(_lost->count(), 0);
}

void TestConnection::reconnectsToThePinnedEntryAfterABadFrame_data() {
    QTest::addColumn<QString>("fixture");
    QTest::newRow("length 0") << "wire/bad-length-zero.jsonl";
    QTest::newRow("negative length") << "wire/bad-length-negative.jsonl";
    QTest::newRow("body not zlib") << "wire/bad-zlib.jsonl";
    QTest::newRow("text not JSON") << "wire/bad-json.jsonl";
    QTest::newRow("text not UTF-8") << "wire/bad-utf8.jsonl";
    QTest::newRow("close inside a frame") << "wire/close-mid-frame.jsonl";
}

void TestConnection::reconnectsToThePinnedEntryAfterABadFrame() {
    QFETCH(QString, fixture);
    // The first entry closes at once; the second sends one good message, then the bad frame.
    _server.setScript(0, Script{step(R"({"close":true})")});
    _server.setScript(1, standin::fixtureScript(fixture));
    _connection->start(record(), PLATFORM);

    attemptAndLose(1);
    QCOMPARE(_connection->goodServerIndex(), -1);
    attemptAndLose(2);
    QCOMPARE(_messages, QStringList{R"({"seq":1})"}); // nothing of the bad frame is applied
    QCOMPARE(_connection->goodServerIndex(), 1);
    QCOMPARE(_connection->awaitedLength(), 0);

    _connection->handleTimer();
    QTRY_COMPARE(_server.acceptedListeners(), (QList<int>{0, 1, 1}));
    QTRY_COMPARE(_messages.size(), 2); // the new connection reads from a clean start
}

void TestConnection::triesEntriesInOrderUntilOneDeliversData() {
    _server.setScript(Script{step(R"({"close":true})")});
    _connection->start(record(), PLATFORM);
    for (int attempt = 1; attempt <= 4; ++attempt)
        attemptAndLose(attempt);
    QCOMPARE(_server.acceptedListeners(), (QList<int>{0, 1, 2, 0}));
    QCOMPARE(_connection->goodServerIndex(), -1);

    // The fifth attempt goes to the second entry, which answers; from then on only it is tried.
    _server.setScript(1, Script{step(R"({"expect":"LOGIN"})"), step(R"({"send":{"lobby":[]}})"),
                                step(R"({"close":true})")});
    for (int attempt = 5; attempt <= 7; ++attempt)
        attemptAndLose(attempt);
    QCOMPARE(_server.acceptedListeners(), (QList<int>{0, 1, 2, 0, 1, 1, 1}));
    QCOMPARE(_connection->goodServerIndex(), 1);
    QCOMPARE(_messages.size(), 3);
}

void TestConnection::attemptsOnTicksOneElevenTwentyOne() {
    _connection->start(record(), PLATFORM);
    // Ticked without returning to the event loop, no attempt answers: a new one replaces the
    // pending one on ticks 1, 11 and 21 only.
    QList<int> attemptTicks;
    for (int tick = 1; tick <= 25; ++tick) {
        const int before = _connection->serverIndex();
        _connection->handleTimer();
        QVERIFY(!_connection->isConnected());
        if (_connection->serverIndex() != before) attemptTicks << tick;
    }
    QCOMPARE(attemptTicks, (QList<int>{1, 11, 21}));
    // Only the newest attempt is still alive.
    QTRY_COMPARE(_server.events(), QStringList{"LOGIN"});
    QCOMPARE(_server.frames().constFirst().listener, 2);
}

void TestConnection::makesOneConnectionRequestPerAttempt() {
    // Nobody listens: every attempt is refused. A request is made once per attempt, also where
    // the socket layer would try an address a second time by itself.
    for (int listener = 0; listener < 3; ++listener)
        QVERIFY(_server.setRefusing(listener, true));
    QList<QHostAddress> requests;
    connect(&_connection->connector(), &toolkit::TcpConnector::attempting, this,
            [&](const QHostAddress& address) { requests << address; });
    _connection->start(record(), PLATFORM);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        _connection->handleTimer();
        QTRY_COMPARE(_lost->count(), attempt);
        QCOMPARE(requests.size(), attempt);
        QCOMPARE(requests.last(), QHostAddress(QHostAddress::LocalHost));
    }
    QCOMPARE(_connection->ticks(), 0); // each refusal restarts the timer for the next attempt

    // Listening again, the next attempt signs in with its one request.
    for (int listener = 0; listener < 3; ++listener)
        QVERIFY(_server.setRefusing(listener, false));
    _connection->handleTimer();
    QTRY_COMPARE(_server.events(), QStringList{"LOGIN"});
    QCOMPARE(requests.size(), 4);
    QCOMPARE(_server.acceptedListeners(), QList<int>{0});
}

void TestConnection::keepsAliveAfterNinetySilentTicks() {
    _server.setScript(Script{step(R"({"expect":"LOGIN"})"), step(R"({"send":{"lobby":[]}})")});
    connectAndSignIn();
    QTRY_COMPARE(_messages.size(), 1);

    for (int tick = 1; tick <= 89; ++tick)
        _connection->handleTimer();
    _server.send(boost::json::parse(R"({"lobby+":"FB7"})")); // a frame on tick 89 postpones "ALIVE"
    QTRY_COMPARE(_messages.size(), 2);
    QCOMPARE(_connection->ticks(), 0);
    for (int tick = 1; tick <= 89; ++tick)
        _connection->handleTimer();
    // A command sent now arrives after anything the 89 ticks sent: nothing but it. (A move, which
    // the stand-in leaves unanswered here: it sends a chat line back, which is a frame.)
    _connection->fetch("PLAY", "7♠");
    QTRY_COMPARE(_server.events(), (QStringList{"LOGIN", "PLAY"}));

    _connection->handleTimer();
    QTRY_COMPARE(_server.events(), (QStringList{"LOGIN", "PLAY", "ALIVE"}));
    QCOMPARE(_server.frames().last().arg(), std::nullopt);
    for (int tick = 91; tick <= 180; ++tick)
        _connection->handleTimer();
    QTRY_COMPARE(_server.events(), (QStringList{"LOGIN", "PLAY", "ALIVE", "ALIVE"}));
}

void TestConnection::dropsCommandsBeforeARecord() {
    _connection->handleTimer(); // connects, but there is no record to sign in with
    QTRY_VERIFY(_connection->isConnected());
    _connection->fetch("CHAT", "before");
    _connection->start(record(), PLATFORM);
    _connection->fetch("CHAT", "after");
    QTRY_COMPARE(_server.events(), QStringList{"CHAT"});
    QCOMPARE(_server.frames().constFirst().arg(), "after");
}

void TestConnection::dropsCommandsWhileDisconnected() {
    _connection->start(record(), PLATFORM);
    _connection->fetch("CHAT", "before any attempt");
    _connection->handleTimer();
    QVERIFY(!_connection->isConnected());
    _connection->fetch("CHAT", "while connecting"); // a Qt socket would send this once connected
    QTRY_COMPARE(_server.events(), QStringList{"LOGIN"});
    _connection->fetch("CHAT", "connected");
    // The last command sent has arrived, and with it every frame written before it.
    QTRY_COMPARE(_server.events(), (QStringList{"LOGIN", "CHAT"}));
    QCOMPARE(_server.frames().size(), 2);
    QCOMPARE(_server.frames().at(1).arg(), "connected");
}

void TestConnection::dropsCommandsTooLongToFrame() {
    connectAndSignIn();
    const qsizetype overhead =
        QByteArray(R"({"ID":"VK123","AUTH":"0123456789abcdef0123456789abcdef","EVENT":"CHAT","ARG":""})")
            .size();
    const QString longest(65535 - overhead, 'a');
    _connection->fetch("CHAT", longest + 'a');
    _connection->fetch("CHAT", longest);
    QTRY_COMPARE(_server.events(), (QStringList{"LOGIN", "CHAT"}));
    QCOMPARE(_server.frames().at(1).text.size(), 65535);
    QCOMPARE(_server.frames().at(1).arg(), longest);
}

void TestConnection::countsDownThePlayersMoveWhileConnected() {
    connectAndSignIn();
    QStringList labels;
    QStringList beeps; // the label shown when each beep sounds
    connect(_connection.get(), &MainConnection::countdownChanged, this,
            [&](const QString& label) { labels << label; });
    connect(_connection.get(), &MainConnection::countdownBeep, this, [&] { beeps << labels.last(); });

    _connection->setAct(12);
    for (int tick = 0; tick < 14; ++tick)
        _connection->handleTimer();
    QCOMPARE(labels, (QStringList{"11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1", ""}));
    QVERIFY(labels.last().isEmpty());
    QCOMPARE(beeps, (QStringList{"10", "8", "6", "4", "2"}));
    QCOMPARE(_connection->act(), 0);

    // The countdown rests while the connection is down.
    _connection->setAct(5);
    _connection->disconnect(true);
    _connection->handleTimer();
    QCOMPARE(_connection->act(), 5);
    QTRY_VERIFY(_connection->isConnected());
    _connection->handleTimer();
    QCOMPARE(_connection->act(), 4);
}

void TestConnection::deactivationClosesWithoutAWord() {
    connectAndSignIn();
    _connection->disconnect(false);
    QCOMPARE(_lost->count(), 1);
    QVERIFY(!_connection->isConnected());
    QVERIFY(!_connection->timer().isActive());
    // The server has seen the end. Another attempt would need the timer, which stays stopped.
    QTRY_COMPARE(_server.openConnections(), 0);
    QCOMPARE(_server.events(), QStringList{"LOGIN"});
    QCOMPARE(_server.acceptedListeners().size(), 1);
    QCOMPARE(_lost->count(), 1); // the socket's close did not start a reconnection
    QVERIFY(!_connection->timer().isActive());
}

void TestConnection::framesBehindAFailingMessageStillArrive() {
    _server.setScript(Script{step(R"({"expect":"LOGIN"})"), step(R"({"frames":[{"n":1},{"n":2},{"n":3}]})")});
    // The view's handler gives up on the first message; the connection catches what it throws.
    _connection->setMessageHandler([this](const boost::json::value& message) {
        _messages << text(message);
        if (message.at("n") == 1) throw std::runtime_error("cannot apply");
    });
    connectAndSignIn();
    QTRY_COMPARE(_messages, (QStringList{R"({"n":1})", R"({"n":2})", R"({"n":3})"}));
    QVERIFY(_connection->isConnected());
}

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
