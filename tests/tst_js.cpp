// The JavaScript value rules by which messages and documents are read.
#include "toolkit/Js.h"

#include <boost/json.hpp>

#include <QTest>
#include <clocale>
#include <cmath>
#include <string>

namespace json = boost::json;

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and the slot without that ending then runs once for each row.
class TestJs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void conversions_data();
    void conversions();
    void textNumbersIgnoreTheSystemLocale();
    void looseEquality_data();
    void looseEquality();
    void objectsEqualOnlyThemselves();
    void deepEquality();
    void int32Wrapping();
    void accessorsOfWrongKinds();
};

// Each row gives one JSON text and what it must become as a truth value, a number and a text, so a
// rule changed for one conversion shows up beside the other two.
void TestJs::conversions_data() {
    QTest::addColumn<QString>("value"); // JSON text
    QTest::addColumn<bool>("truthy");
    QTest::addColumn<double>("number"); // NaN compares as NaN
    QTest::addColumn<QString>("text");
    const double nan = std::nan("");
    QTest::newRow("null") << "null" << false << 0.0 << "null";
    QTest::newRow("true") << "true" << true << 1.0 << "true";
    QTest::newRow("false") << "false" << false << 0.0 << "false";
    QTest::newRow("0") << "0" << false << 0.0 << "0";
    // Zero compares equal whatever its sign, so the number column cannot tell -0.0 from 0; the
    // text column still requires the sign to be dropped.
    QTest::newRow("-0.0") << "-0.0" << false << 0.0 << "0";
    QTest::newRow("17") << "17" << true << 17.0 << "17";
    QTest::newRow("1.5") << "1.5" << true << 1.5 << "1.5";
    QTest::newRow("2.0 is an integer text") << "2.0" << true << 2.0 << "2";
    // The value exceeds 32 bits, so a conversion by way of int would change its digits.
    QTest::newRow("large id") << "123456789012" << true << 123456789012.0 << "123456789012";
    // From 1e21 upwards JavaScript writes an exponent, with a plus sign. At the small end the
    // switch lies between the next two rows: 0.000001 stays plain, 1e-7 does not.
    QTest::newRow("1e21") << "1e21" << true << 1e21 << "1e+21";
    QTest::newRow("1e-7") << "1e-7" << true << 1e-7 << "1e-7";
    QTest::newRow("0.000001") << "0.000001" << true << 0.000001 << "0.000001";
    QTest::newRow("0.1") << "0.1" << true << 0.1 << "0.1";
    QTest::newRow("empty text") << "\"\"" << false << 0.0 << "";
    // Only a text of length zero is falsy. Blanks count as 0 when read as a number, yet the text
    // itself is truthy.
    QTest::newRow("blank text") << "\"  \"" << true << 0.0 << "  ";
    QTest::newRow("numeric text") << "\" 42 \"" << true << 42.0 << " 42 ";
    QTest::newRow("text 0 is truthy") << "\"0\"" << true << 0.0 << "0";
    QTest::newRow("hex text") << "\"0x1F\"" << true << 31.0 << "0x1F";
    QTest::newRow("text with letters") << "\"12a\"" << true << nan << "12a";
    QTest::newRow("Infinity text") << "\"-Infinity\"" << true << -double(INFINITY) << "-Infinity";
    QTest::newRow("exponent text") << "\"1e3\"" << true << 1000.0 << "1e3";
    QTest::newRow("overflowing text") << "\"-1e400\"" << true << -double(INFINITY) << "-1e400";
    QTest::newRow("dot only") << "\".\"" << true << nan << ".";
    // An array becomes a number through its joined text: [] gives "" and so 0, ["7"] gives "7" and
    // so 7. A null element joins as nothing, hence "1,,a", which is no number.
    QTest::newRow("empty array") << "[]" << true << 0.0 << "";
    QTest::newRow("one element array") << "[\"7\"]" << true << 7.0 << "7";
    QTest::newRow("array") << "[1,null,\"a\"]" << true << nan << "1,,a";
    QTest::newRow("object") << "{\"a\":1}" << true << nan << "[object Object]";
}

void TestJs::conversions() {
    QFETCH(QString, value);
    QFETCH(double, number);
    const json::value v = json::parse(value.toStdString());
    QTEST(js::truthy(v), "truthy");
    const double n = js::toNumber(v);
    // NaN is unequal even to itself, so such rows ask what kind of value came out instead of
    // comparing it.
    if (std::isnan(number)) QVERIFY(std::isnan(n));
    else QCOMPARE(n, number);
    QTEST(js::toQString(v), "text");
}

void TestJs::textNumbersIgnoreTheSystemLocale() {
    // The application object takes the C library's locale from the system; where that writes
    // numbers with a decimal comma, texts from the server must still read with a point.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    // A successful setlocale also switches the locale, so the loop ends with the first installed
    // name in force. If none is installed, nothing has changed and the skip below needs no
    // restoring.
    for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE", "ru_RU"})
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    if (!comma) QSKIP("no locale with a decimal comma is installed");
    // Under a decimal comma, a locale-bound reader would stop at the point and give 1 for "1.5".
    const double half = js::toNumber(json::value("1.5"));
    const double small = js::toNumber(json::value(" -2.25e-1 "));
    // The locale is put back before the comparisons, because a failing QCOMPARE leaves the
    // function at once and later tests would run with the comma.
    std::setlocale(LC_NUMERIC, previous.c_str());
    QCOMPARE(half, 1.5);
    QCOMPARE(small, -0.225);
}

void TestJs::looseEquality_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("null null") << "null" << "null" << true;
    QTest::newRow("null 0") << "null" << "0" << false;
    QTest::newRow("null false") << "null" << "false" << false;
    QTest::newRow("null empty text") << "null" << "\"\"" << false;
    QTest::newRow("1 \"1\"") << "1" << "\"1\"" << true;
    QTest::newRow("1 1.0") << "1" << "1.0" << true;
    QTest::newRow("true 1") << "true" << "1" << true;
    QTest::newRow("true \"1\"") << "true" << "\"1\"" << true;
    QTest::newRow("false \"\"") << "false" << "\"\"" << true;
    QTest::newRow("0 \"\"") << "0" << "\"\"" << true;
    // As numbers both sides would be NaN and unequal, so two texts have to be compared as texts.
    QTest::newRow("\"a\" \"a\"") << "\"a\"" << "\"a\"" << true;
    QTest::newRow("\"a\" \"b\"") << "\"a\"" << "\"b\"" << false;
    QTest::newRow("NaN text") << "\"x\"" << "\"x1\"" << false;
    QTest::newRow("array and its text") << "[1,2]" << "\"1,2\"" << true;
    QTest::newRow("one-element array and number") << "[5]" << "5" << true;
    QTest::newRow("object and text") << "{}" << "\"[object Object]\"" << true;
}

void TestJs::looseEquality() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    const json::value x = json::parse(a.toStdString()), y = json::parse(b.toStdString());
    // Checked in both orders, since the operands may be of different kinds and each order must
    // convert the right one.
    QCOMPARE(js::looseEquals(x, y), equal);
    QCOMPARE(js::looseEquals(y, x), equal);
}

// Two separate parses give the same content but distinct objects: loose equality goes by identity,
// deep equality by content.
void TestJs::objectsEqualOnlyThemselves() {
    const json::value a = json::parse(R"({"x":1})"), b = json::parse(R"({"x":1})");
    QVERIFY(js::looseEquals(a, a));
    QVERIFY(!js::looseEquals(a, b));
    QVERIFY(js::deepEquals(a, b));
}

void TestJs::deepEquality() {
    // Member order does not matter and 2 equals 2.0, but the order of array elements does.
    QVERIFY(js::deepEquals(json::parse(R"({"a":[1,{"b":"c"}],"d":2})"), json::parse(R"({"d":2.0,"a":[1,{"b":"c"}]})")));
    QVERIFY(!js::deepEquals(json::parse(R"({"a":[1,2]})"), json::parse(R"({"a":[2,1]})")));
    // A member holding null is not the same as an absent member.
    QVERIFY(!js::deepEquals(json::parse(R"({"a":1})"), json::parse(R"({"a":1,"b":null})")));
    QVERIFY(!js::deepEquals(json::parse("\"1\""), json::parse("1")));
}

void TestJs::int32Wrapping() {
    // The fraction is cut towards zero, then the value wraps modulo 2^32: 4294967297 is 2^32 + 1
    // and gives 1, while 2^31 turns negative. NaN gives 0.
    QCOMPARE(js::toInt32(json::value(4294967297.0)), 1);
    QCOMPARE(js::toInt32(json::value(-1.9)), -1);
    QCOMPARE(js::toInt32(json::value(2147483648LL)), std::int32_t(-2147483648LL));
    QCOMPARE(js::toInt32(json::value("abc")), 0);
    QCOMPARE(js::toUint32(json::value(-1)), 4294967295u);
}

void TestJs::accessorsOfWrongKinds() {
    const json::value v = json::parse(R"({"a":[10,"x"],"s":"","n":3})");
    QCOMPARE(js::toInt32(js::at(js::get(v, "a"), 0)), 10);
    // An index past the end, a member of a number and an index into an object all yield null, so
    // lookups can be chained without checking each step.
    QVERIFY(js::at(js::get(v, "a"), 5).is_null());
    QVERIFY(js::get(js::get(v, "n"), "a").is_null());
    QVERIFY(js::at(v, 0).is_null());
    // A null QString means the value was no text, while "" gives an empty one that is not null;
    // callers can tell the two apart.
    QVERIFY(js::string(js::get(v, "n")).isNull());
    const QString empty = js::string(js::get(v, "s"));
    QVERIFY(!empty.isNull() && empty.isEmpty());
}

QTEST_MAIN(TestJs)
#include "tst_js.moc"
