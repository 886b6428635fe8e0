// The readers of the website's documents, fed tables of documents: pure functions, no network.
#include "website/documents/Document.h"

#include <QTest>
#include <boost/json/serialize.hpp>

class TestDocuments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void listRows_data();
    void listRows();
};

void TestDocuments::parse_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("readable");
    QTest::newRow("object") << QByteArray(R"({"data":[]})") << true;
    QTest::newRow("top-level scalar") << QByteArray("7") << true;
    QTest::newRow("top-level null") << QByteArray("null") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("cut off") << QByteArray(R"({"data":[{"id":"VK)") << false;
    QTest::newRow("HTML") << QByteArray("<html><body>Fatal error</body></html>") << false;
    QTest::newRow("trailing garbage") << QByteArray("{} x") << false;
    QTest::newRow("32 levels") << QByteArray(32, '[') + QByteArray(32, ']') << true;
    QTest::newRow("33 levels") << QByteArray(33, '[') + QByteArray(33, ']') << false;
}

void TestDocuments::parse() {
    QFETCH(QByteArray, body);
    QFETCH(bool, readable);
    QCOMPARE(website::parseDocument(body).has_value(), readable);
}

void TestDocuments::listRows_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("rows"); // the rows as JSON text; null for none
    QTest::newRow("data") << QByteArray(R"({"data":[{"id":"VK1"}]})") << R"([{"id":"VK1"}])";
    QTest::newRow("empty data counts") << QByteArray(R"({"data":[],"aaData":[{"id":"VK1"}]})") << "[]";
    QTest::newRow("data null, aaData") << QByteArray(R"({"data":null,"aaData":[1,2]})") << "[1,2]";
    QTest::newRow("data an object, aaData") << QByteArray(R"({"data":{"0":1},"aaData":[3]})") << "[3]";
    QTest::newRow("aaData alone") << QByteArray(R"({"aaData":[]})") << "[]";
    QTest::newRow("neither an array") << QByteArray(R"({"data":"x","aaData":7})") << QString();
    QTest::newRow("no keys") << QByteArray("{}") << QString();
    QTest::newRow("top-level array") << QByteArray(R"([{"id":"VK1"}])") << QString();
    QTest::newRow("top-level scalar") << QByteArray(R"("data")") << QString();
    QTest::newRow("null") << QByteArray("null") << QString();
}

void TestDocuments::listRows() {
    QFETCH(QByteArray, document);
    QFETCH(QString, rows);
    const auto parsed = website::parseDocument(document);
    QVERIFY(parsed);
    const boost::json::array* found = website::listRows(*parsed);
    QCOMPARE(found != nullptr, !rows.isNull());
    if (found) QCOMPARE(QString::fromStdString(boost::json::serialize(*found)), rows);
}

QTEST_GUILESS_MAIN(TestDocuments)
#include "tst_documents.moc"
