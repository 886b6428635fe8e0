// The stand-in program's ports: a default port gives the same addresses from one start to the
// next (a record remembered from the last run points at them), gives way to a free port when it
// is taken, and a port asked for is never replaced.
#include "support/StandinPorts.h"
#include "support/StandinProvider.h"

#include <QTcpServer>
#include <QTest>

using standin::PortChoice;

class TestStandin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void portChoice_data();
    void portChoice();
};

void TestStandin::portChoice_data() {
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("listens");
    QTest::addColumn<bool>("onThePort");
    QTest::newRow("default, free") << false << false << true << true;
    QTest::newRow("default, taken") << false << true << true << false;
    QTest::newRow("asked, free") << true << false << true << true;
    QTest::newRow("asked, taken") << true << true << false << false;
}

void TestStandin::portChoice() {
    QFETCH(bool, asked);
    QFETCH(bool, taken);
    QFETCH(bool, listens);
    QFETCH(bool, onThePort);
    // A port that is free now stands for the default, so that test runs side by side never meet.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const PortChoice choice{probe.serverPort(), asked};
    probe.close();
    QTcpServer holder;
    if (taken) QVERIFY(holder.listen(QHostAddress::LocalHost, choice.port));

    // Two starts, one after the other, as two runs of the program make them.
    QStringList pictures;
    for (int start = 0; start < 2; ++start) {
        StandinProvider provider(standin::Network::GG);
        QCOMPARE(standin::listenOn(choice, [&](quint16 port) { return provider.listen(port); }), listens);
        if (!listens) return;
        QCOMPARE(provider.server().port() == choice.port, onThePort);
        QVERIFY(provider.server().port() != 0);
        pictures << provider.pictureUrl().toString();
    }
    if (onThePort) QCOMPARE(pictures.at(1), pictures.at(0));
}

QTEST_GUILESS_MAIN(TestStandin)
#include "tst_standin.moc"
