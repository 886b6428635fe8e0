/*
 * Checks a key-value store of JSON values that lives in memory and is written to a file on
 * request. A store is opened by name and folder, set and remove change the values in memory, and
 * flush writes them out and tells whether that worked. Most tests therefore write through one
 * store, flush it and open a second one on the same file to see what a restart would find. They
 * share one temporary folder, so a test must use a store name or subfolder that no other test
 * writes to.
 */
#include "toolkit/LocalStore.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <boost/json/parse.hpp>
#include <limits>

using toolkit::LocalStore;
namespace json = boost::json;

class StoreTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _dir;

    // Must give the same file name as LocalStore does, or the tests would plant and read files
    // that the store does not open.
    QString filePath(const QString& name) const { return _dir.filePath(name + ".json"); }
    // Returns void because QVERIFY leaves the function with a plain return. The bytes are on disk
    // once the QFile is destroyed at the end, before a store opens the file.
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened reads as empty, the same as a file without content.
    QByteArray readFile(const QString& name) const {
        QFile file(filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase() {
        // From here on QStandardPaths answers with test locations, so a path taken from it does
        // not lead into the user's own folders.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(_dir.isValid());
    }

    void valuesKeepTheirTypesAcrossARestart() {
        const json::value record =
            json::parse("{\"ID\":\"VK12\",\"FEMALE\":true,\"nested\":{\"list\":[1,\"a\",null]}}");
        {
            // The block destroys this store before the next one opens, so the values below can
            // only come from the file.
            LocalStore store("types", _dir.path());
            store.set("LOCALE", "de_DE");
            store.set("TALON_HIGHER", true);
            store.set("MUTE_VIBRATION", false);
            store.set("NGAMES", std::int64_t(101));
            store.set("BIG", std::int64_t(9007199254740993)); // 2^53 + 1: lost if it went through a double
            store.set("NEGATIVE", std::int64_t(-7));
            store.set("WHOLE_DOUBLE", 2.0);
            store.set("DOUBLE", 0.1);
            store.set("TEXT", "Ку-ку! \"quoted\"\n");
            store.set("VK", record);
            store.set("LIST", json::array{1, 2.5, "x"});
            // Flushed once before it is removed, so the key is really in the file and the second
            // flush has to take it out again.
            store.set("GONE", "soon removed");
            store.set("NULL", nullptr);
            QVERIFY(store.flush());
            store.remove("GONE");
            QVERIFY(store.flush());
        }
        LocalStore again("types", _dir.path());
        QCOMPARE(again.get("LOCALE"), json::value("de_DE"));
        // The kind is tested first because get_bool() requires a bool; && stops before it is
        // called on another kind.
        QVERIFY(again.get("TALON_HIGHER").is_bool() && again.get("TALON_HIGHER").get_bool());
        QVERIFY(again.get("MUTE_VIBRATION").is_bool() && !again.get("MUTE_VIBRATION").get_bool());
        QVERIFY(again.get("NGAMES").is_int64());
        QCOMPARE(again.get("NGAMES").get_int64(), 101);
        QCOMPARE(again.get("BIG").get_int64(), std::int64_t(9007199254740993));
        QCOMPARE(again.get("NEGATIVE").get_int64(), -7);
        // Written as plain "2" the number would come back as an integer, so the file has to keep a
        // form that parses as a double.
        QVERIFY(again.get("WHOLE_DOUBLE").is_double());
        QCOMPARE(again.get("WHOLE_DOUBLE").get_double(), 2.0);
        QCOMPARE(again.get("DOUBLE").get_double(), 0.1);
        QCOMPARE(again.get("TEXT"), json::value("Ку-ку! \"quoted\"\n"));
        QCOMPARE(again.get("VK"), record);
        QCOMPARE(again.get("LIST"), json::value(json::array{1, 2.5, "x"}));
        // get answers null both for a stored null and for an absent key; only contains tells them
        // apart.
        QVERIFY(again.contains("NULL") && again.get("NULL").is_null());
        // A removed key reads as absent after the restart too.
        QVERIFY(!again.contains("GONE"));
        QVERIFY(again.get("GONE").is_null());
    }

    void getAnswersTheStoredValueItself() {
        LocalStore store("same", _dir.path());
        store.set("DE", json::object{{"ID", "DE1"}});
        // Addresses are compared, not values: get must return a reference into the store's own
        // data, so two calls meet at the same object.
        QCOMPARE(&store.get("DE"), &store.get("DE"));
        QCOMPARE(&store.get("DE"), &store.data().at("DE"));
        QVERIFY(store.get("never").is_null());
        QVERIFY(!store.contains("never"));
    }

    void nonFiniteNumbersDoNotSpoilTheFile() {
        {
            LocalStore store("nan", _dir.path());
            store.set("NAN", std::numeric_limits<double>::quiet_NaN());
            // JSON has no form for NaN or infinity. The nested case shows that the replacement by
            // null reaches inside objects and is not limited to top-level values.
            store.set("DEEP", json::object{{"inf", std::numeric_limits<double>::infinity()}});
            store.set("KEPT", "yes");
            QVERIFY(store.flush());
            // Memory keeps what was set; only the file says null.
            QVERIFY(store.get("NAN").is_double());
        }
        LocalStore again("nan", _dir.path());
        QCOMPARE(again.get("KEPT"), json::value("yes"));
        QVERIFY(again.get("NAN").is_null());
        QVERIFY(again.get("DEEP").at("inf").is_null());
    }

    void unreadableFileGivesAnEmptyStore_data() {
        QTest::addColumn<QByteArray>("content");
        // The length is given because the text starts with a zero byte, where QByteArray would
        // otherwise stop and hold nothing. The 19 includes the closing zero byte.
        QTest::newRow("garbage") << QByteArray("\x00\xff not json at all", 19);
        QTest::newRow("truncated") << QByteArray("{\"LOCALE\":\"en_US\",\"NGA");
        // This row and the next are valid JSON, but a store needs an object at the top, so they
        // count as unreadable too.
        QTest::newRow("array") << QByteArray("[\"LOCALE\",\"en_US\"]");
        QTest::newRow("text") << QByteArray("\"en_US\"");
        QTest::newRow("empty") << QByteArray();
    }
    void unreadableFileGivesAnEmptyStore() {
        QFETCH(QByteArray, content);
        writeFile("bad", content);
        {
            // The store is gone before the file is compared, so a write made on destruction would
            // show up as well.
            LocalStore store("bad", _dir.path());
            QVERIFY(store.data().empty());
            QVERIFY(store.get("LOCALE").is_null());
        }
        // Opening it changed nothing; the next flush replaces it with a readable store.
        QCOMPARE(readFile("bad"), content);
        LocalStore store("bad", _dir.path());
        store.set("LOCALE", "en_US");
        QVERIFY(store.flush());
        // The unnamed store lives until the comparison is over, which keeps the reference from get
        // valid that long.
        QCOMPARE(LocalStore("bad", _dir.path()).get("LOCALE"), json::value("en_US"));
    }

    void fileAndNewFolderAreTheOwnersOnly() {
        // Every right of group and others in one mask; a permission set ANDed with it must leave
        // nothing.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        // A folder that does not exist yet is made.
        const QString folder = _dir.filePath("new/deeper");
        LocalStore fresh("info", folder);
        fresh.set("NGAMES", 1);
        QVERIFY(fresh.flush());
        QCOMPARE(QFile::permissions(fresh.path()) & others, QFileDevice::Permissions());
        QVERIFY(QFile::permissions(fresh.path()) & QFileDevice::ReadOwner);
        QVERIFY(QFile::permissions(fresh.path()) & QFileDevice::WriteOwner);
        QCOMPARE(QFile::permissions(folder) & others, QFileDevice::Permissions());

        // A file that others could read is rewritten for its owner alone.
        writeFile("open", "{}");
        // The file starts as 0644, readable by all; after the flush only the owner's bits may
        // remain.
        QVERIFY(QFile::setPermissions(filePath("open"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ReadGroup | QFileDevice::ReadOther));
        LocalStore open("open", _dir.path());
        open.set("AUTH", "0123456789abcdef0123456789abcdef");
        QVERIFY(open.flush());
        QCOMPARE(QFile::permissions(open.path()) & others, QFileDevice::Permissions());
    }

    void failedFlushReportsItAndKeepsTheValues() {
        // The store's folder cannot be made: a file stands in its place.
        writeFile("blocker", "");
        // filePath adds ".json", so this folder path is exactly the file written above, and no
        // folder can be made there.
        LocalStore store("info", filePath("blocker"));
        store.set("LOCALE", "ru_RU");
        QVERIFY(!store.flush());
        QCOMPARE(store.get("LOCALE"), json::value("ru_RU"));
        // A second change and a second failure: both values must still be in memory, so a failed
        // flush neither drops nor rolls back anything.
        store.set("NGAMES", 2);
        QVERIFY(!store.flush());
        QCOMPARE(store.data().size(), size_t(2));
    }
};

QTEST_GUILESS_MAIN(StoreTest)
#include "tst_store.moc"
