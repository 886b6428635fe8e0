// The run script's start of the client: the web engine's sandbox is turned off only where it
// cannot start (for root), so a player's provider pages keep it. The script runs in a copy of the
// repository's layout whose setup, build and client are stand-ins, with "id" answering the user
// id of the row.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString SOURCE_ROOT = QStringLiteral(TRELVAN_FIXTURES "/../..");

bool writeProgram(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("#!/bin/sh\n" + text + '\n');
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestRunScript : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sandboxOffOnlyForRoot_data();
    void sandboxOffOnlyForRoot();
};

void TestRunScript::sandboxOffOnlyForRoot_data() {
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("sandbox"); // the client's QTWEBENGINE_DISABLE_SANDBOX, "kept" when unset
    QTest::newRow("root") << "0"
                          << "1";
    QTest::newRow("a player") << "1000"
                              << "kept";
}

void TestRunScript::sandboxOffOnlyForRoot() {
    QFETCH(QString, uid);
    QFETCH(QString, sandbox);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const char* folder : {"scripts", "build/bin", "bin"})
        QVERIFY(QDir(root.path()).mkpath(folder));
    QVERIFY(QFile::copy(SOURCE_ROOT + "/scripts/run", root.filePath("scripts/run")));
    QVERIFY(writeProgram(root.filePath("scripts/setup"), "exit 0"));
    QVERIFY(writeProgram(root.filePath("scripts/build"), "exit 0"));
    QVERIFY(writeProgram(root.filePath("build/bin/trelvan"),
                         "echo \"sandbox=${QTWEBENGINE_DISABLE_SANDBOX:-kept}\""));
    QVERIFY(writeProgram(root.filePath("bin/id"), "echo " + uid.toLatin1()));
    // A game host in the settings: the client starts at once, without the local stand-ins.
    const QString settings = root.filePath("trelvan.ini");
    QFile ini(settings);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[server]\nhost=game.example\n");
    ini.close();

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    env.insert(QStringLiteral("PATH"), root.filePath("bin") + ':' + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("TRELVAN_CONFIG"), settings);
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("bash"), {root.filePath("scripts/run")});
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(run.readAllStandardOutput()).trimmed(), "sandbox=" + sandbox);
}

QTEST_GUILESS_MAIN(TestRunScript)
#include "tst_runscript.moc"
