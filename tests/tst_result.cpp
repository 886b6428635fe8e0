// The finished-game row: its texts and colours for an item, where its fields lie, and its height.
#include "renderers/ItemRoles.h"
#include "renderers/Result.h"
#include "support/NavigatorWindow.h"
#include "support/ReplayFixtures.h"
#include "toolkit/Js.h"
#include "toolkit/TextClip.h"

#include <QListView>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTest>
#include <boost/json.hpp>
#include <random>

namespace json = boost::json;

using Colors = QList<QColor>;

namespace {

// How the row once decided that a text reads as a number, with a regular expression over the whole
// text and the text's value as JavaScript converts it: the oracle of the scanner that replaced it.
struct PatternReading {
    // Both start false, so a text that is no number is never a loss either.
    bool number = false;
    bool loss = false;
};

// The match decides first, and only a matching text is converted. JavaScript's conversion alone
// would not do, as it turns "" into 0 and "0x10" into 16, which the pattern rejects.
PatternReading patternReading(const QString& text) {
    // Compiled once and kept, since the random test calls this 20000 times. Without the Unicode
    // option \d and \s take ASCII characters only, so an Arabic digit or a no-break space fails to
    // match.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    // The comparison with 0 makes -0 no loss: "-0.0" and "-1e-400", which underflows to -0, both
    // give number true and loss false.
    const bool number = pattern.match(text).hasMatch();
    return {number, number && js::toNumber(json::value(text.toStdString())) < 0};
}

// The tricks and the money of a row whose first player's tricks and money are text.
renderers::Result::Texts rowWith(const QString& text) {
    // The text is put in after parsing, so quotes, tabs and newlines in it need no JSON escapes.
    // Only the first player's entries are replaced; the other two stay plain numbers.
    json::value item = json::parse(R"({"id":["VK1","FB2","OK3"],"name":["a","b","c"],
        "bid":["Пас","Пас","Пас"],"trix":[1,2,3],"money":[1,2,3]})");
    item.at("trix").as_array().at(0) = text.toStdString();
    item.at("money").as_array().at(0) = text.toStdString();
    return renderers::Result::texts(item);
}

// The row shows the tricks and the money of text as the pattern read it; its texts are clipped.
void compareWithThePattern(const QString& text) {
    // The expectation comes from the whole text, while the shown part is clipped: a letter past
    // the clip still makes the text no number.
    const PatternReading expected = patternReading(text);
    const renderers::Result::Texts t = rowWith(text);
    const QString shown = toolkit::clip(text);
    // The brackets and the "$" go around the clipped text and are not counted in its length.
    QCOMPARE(t.trix[0].text.text(), expected.number ? "[" + shown + "]" : shown);
    QCOMPARE(t.money[0].text.text(), expected.number ? shown + "$" : shown);
    const QColor colour = !expected.number ? QColor(0x0000FF)
                          : expected.loss  ? QColor(0xFF0000)
                                           : QColor(0x006600);
    // A failed QCOMPARE returns from this helper only, so a caller that loops has to ask whether
    // the test has failed.
    QCOMPARE(t.money[0].color, colour);
}

} // namespace

// Qt Test runs the private slots as tests, except those ending in _data, which fill the table for
// the slot of the same name without that ending. A test with a table runs once per row.
class TestResult : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowTexts_data();
    void rowTexts();
    void textsThatReadAsNumbers_data();
    void textsThatReadAsNumbers();
    void longTextsAreClipped();
    void numbersAsThePatternReadThem_data();
    void numbersAsThePatternReadThem();
    void shortTextsAsThePatternReadThem();
    void rowGeometry();
    void rowHeight_data();
    void rowHeight();
    void rowInAList();
};

// Each row holds one game as JSON and the texts and colours expected for its three players, in the
// players' order. The column types must match what the test compares, and an invalid QColor stands
// for a colour that was not set.
void TestResult::rowTexts_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("rid");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<Colors>("nameColors");
    QTest::addColumn<QStringList>("bids");
    QTest::addColumn<Colors>("bidColors");
    QTest::addColumn<QStringList>("trix");
    QTest::addColumn<QStringList>("money");
    QTest::addColumn<Colors>("moneyColors");
    const QColor black(Qt::black), red(0xFF0000), green(0x006600), blue(0x0000FF);
    const QStringList blank{"", "", ""};
    const Colors none{QColor(), QColor(), QColor()};
    // The first two letters of an id choose the name's colour. A bid in hearts is red while a pass
    // is black, and a negative sum is red while a positive one is green.
    QTest::newRow("networks, bids and results")
        << R"({"rid":1234,"id":["VK1","FB2","OK3"],"name":["Иван","Bob","Ольга"],"bid":["Пас","7♥","Пас"],
              "trix":[2,6,2],"money":[10,-20,10]})"
        << "#1234" << QStringList{"Иван", "Bob", "Ольга"}
        << Colors{QColor(0x336699), QColor(0x000099), QColor(0xBB6600)} << QStringList{"Пас", "7♥", "Пас"}
        << Colors{black, red, black} << QStringList{"[2]", "[6]", "[2]"} << QStringList{"10$", "-20$", "10$"}
        << Colors{green, red, green};
    // A number given as text is treated like a number: "7" becomes "[7]" and "-5" a red "-5$". A
    // lone "-" or "?" stays bare, null becomes an empty text, and markup in a name is kept letter
    // for letter. A bare "♥" is black, unlike "10♦".
    QTest::newRow("texts that read as numbers and texts that do not")
        << R"({"rid":"77","id":["GG4","MR5","XX6"],"name":["a",null,"<b>c</b>"],"bid":["10♦","♥",null],
              "trix":["7","-",null],"money":["-5","?",0]})"
        << "#77" << QStringList{"a", "", "<b>c</b>"} << Colors{QColor(0x990000), QColor(0x006600), black}
        << QStringList{"10♦", "♥", ""} << Colors{red, black, black} << QStringList{"[7]", "-", ""}
        << QStringList{"-5$", "?", "0$"} << Colors{red, blue, green};
    // An id that is a number, or one shorter than two letters, leaves the name black. The value
    // true is shown as a word without brackets, an empty sum is blue, and a null rid leaves just
    // the "#".
    QTest::newRow("fractions and ids that are no text")
        << R"({"rid":null,"id":[5,"D","DE7"],"name":["x","y","z"],"bid":["Пас","Пас","Пас"],
              "trix":[2.5,true,0],"money":[2.5,"",-0.5]})"
        << "#" << QStringList{"x", "y", "z"} << Colors{black, black, QColor(0x333333)}
        << QStringList{"Пас", "Пас", "Пас"} << Colors{black, black, black}
        << QStringList{"[2.5]", "true", "[0]"} << QStringList{"2.5$", "", "-0.5$"}
        << Colors{green, blue, red};
    // With fewer than three entries in one list the whole row stays blank, not just the missing
    // player: only the rid is filled in, and no colour is set.
    QTest::newRow("two money entries") << R"({"rid":5,"id":["VK1","FB2","OK3"],"name":["a","b","c"],
        "bid":["Пас","Пас","Пас"],"trix":[1,2,3],"money":[1,2]})"
                                       << "#5" << blank << none << blank << none << blank << blank << none;
    // A missing list has the same effect as a short one.
    QTest::newRow("no tricks") << R"({"rid":6,"id":["VK1","FB2","OK3"],"name":["a","b","c"],
        "bid":["Пас","Пас","Пас"],"money":[1,2,3]})"
                               << "#6" << blank << none << blank << none << blank << blank << none;
}

void TestResult::rowTexts() {
    QFETCH(QString, item);
    const renderers::Result::Texts t = renderers::Result::texts(json::parse(item.toStdString()));
    QTEST(t.rid.text.text(), "rid");
    QVERIFY(!t.rid.color.isValid());
    QStringList names, bids, trix, money;
    Colors nameColors, bidColors, moneyColors;
    // The three players are gathered into lists first, so that one comparison per field covers
    // them all against a single table column.
    for (std::size_t i = 0; i < 3; ++i) {
        names << t.name[i].text.text();
        nameColors << t.name[i].color;
        bids << t.bid[i].text.text();
        bidColors << t.bid[i].color;
        trix << t.trix[i].text.text();
        QVERIFY(!t.trix[i].color.isValid()); // tricks keep the list's text colour
        money << t.money[i].text.text();
        moneyColors << t.money[i].color;
    }
    QTEST(names, "names");
    QTEST(nameColors, "nameColors");
    QTEST(bids, "bids");
    QTEST(bidColors, "bidColors");
    QTEST(trix, "trix");
    QTEST(money, "money");
    QTEST(moneyColors, "moneyColors");
}

// The expected readings are written out by hand here, so this table does not depend on the pattern
// used as oracle elsewhere.
void TestResult::textsThatReadAsNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("loss");
    // Texts that read as numbers, and whether they are a loss (-0 is none, nor is what underflows to it).
    const std::pair<const char*, bool> numbers[]{
        {" 7", false},   {"7 ", false},    {"\t-5\n", true},  {"+5", false}, {"2.5", false},
        {"1e3", false},  {"1E+3", false},  {"2.5e-3", false}, {".5", false}, {"5.", false},
        {"-.5", true},   {"5.e3", false},  {"\v7\f", false},  {"00", false}, {"-0", false},
        {"-0.0", false}, {"1e400", false}, {"-1e-400", false}};
    const char* others[]{"",    " ",   ".",     "-",     "+-5",     "--5",      "1e",      "e3",
                         ".e3", "5e+", "1.2.3", "5e3.5", "0x10",    "Infinity", "1,5",     "1 000",
                         "٣",   "７",  "7x",    "x7",    "\u00A07", "7\u00A0",  "\u30007", "\u00857"};
    // Row names without the control characters.
    const auto name = [](const char* text) {
        // Control characters and bytes outside ASCII become percent codes, while blanks, points
        // and signs stay legible: "\t-5\n" is named "%09-5%0A".
        return QString::fromUtf8(text).toUtf8().toPercentEncoding(" .+-");
    };
    // The encoded name is passed as an argument, not as the format, so its percent signs are not
    // taken for format codes.
    for (const auto& [text, loss] : numbers)
        QTest::addRow("number \"%s\"", name(text).constData()) << QString::fromUtf8(text) << true << loss;
    for (const char* text : others)
        QTest::addRow("no number \"%s\"", name(text).constData())
            << QString::fromUtf8(text) << false << false;
    // Read over the whole text, whatever the row shows of it.
    const QString digits(toolkit::MAX_SHOWN, u'7');
    // All digits count although only the first half of them is shown, so the clipped text gets
    // brackets and "$".
    QTest::newRow("digits beyond the clip") << digits + digits << true << false;
    // What remains after clipping is a minus and sevens, which looks like a loss. The hidden x
    // still makes it no number: blue, with no brackets and no "$".
    QTest::newRow("a letter beyond the clip") << "-" + digits + "x" << false << false;
    QTest::newRow("a letter within the clip") << digits.left(100) + "x" + digits << false << false;
}

// Tricks and money that read as decimal numbers get their brackets and "$"; the money's colour
// tells a gain (0 and -0 too) from a loss.
void TestResult::textsThatReadAsNumbers() {
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(bool, loss);
    json::value item =
        json::parse(R"({"id":["VK1","FB2","OK3"],"name":["a","b","c"],"bid":["Пас","Пас","Пас"],
        "trix":[1,2,3],"money":[1,2,3]})");
    // The same text goes into both lists, so one table row checks the brackets, the "$" and the
    // colour together.
    item.at("trix").as_array().at(0) = text.toStdString();
    item.at("money").as_array().at(0) = text.toStdString();
    const renderers::Result::Texts t = renderers::Result::texts(item);
    const QString shown = toolkit::clip(text);
    QCOMPARE(t.trix[0].text.text(), number ? "[" + shown + "]" : shown);
    QCOMPARE(t.money[0].text.text(), number ? shown + "$" : shown);
    const QColor colour = !number ? QColor(0x0000FF) : loss ? QColor(0xFF0000) : QColor(0x006600);
    QCOMPARE(t.money[0].color, colour);
}

// Each field gets a million digits in turn, spread over different players, so the short neighbours
// stay in place beside the long texts.
void TestResult::longTextsAreClipped() {
    const std::string huge(1000000, '7');
    json::value item =
        json::parse(R"({"id":["VK1","FB2","OK3"],"name":["a","b","c"],"bid":["Пас","Пас","Пас"],
        "trix":[1,2,3],"money":[1,2,3]})");
    // The parsed object has no "rid", so operator[] is used to insert it; at() would throw for a
    // missing key.
    item.as_object()["rid"] = huge;
    item.at("name").as_array().at(0) = huge;
    item.at("bid").as_array().at(1) = huge;
    item.at("trix").as_array().at(2) = huge; // a number's text: "[" and "]" around what is shown
    item.at("money").as_array().at(0) = huge;
    const renderers::Result::Texts t = renderers::Result::texts(item);
    // The expected text is cut with left() instead of toolkit::clip, so this also pins down what
    // the clip keeps: exactly the first MAX_SHOWN characters, with nothing added.
    const QString shown = QString::fromStdString(huge).left(toolkit::MAX_SHOWN);
    QCOMPARE(t.rid.text.text(), "#" + shown);
    QCOMPARE(t.name[0].text.text(), shown);
    QCOMPARE(t.bid[1].text.text(), shown);
    QCOMPARE(t.trix[2].text.text(), "[" + shown + "]");
    QCOMPARE(t.money[0].text.text(), shown + "$");
    // A million sevens are far beyond the range of a double, yet the sum is still a gain and
    // green.
    QCOMPARE(t.money[0].color, QColor(0x006600));
}

// Long or borderline texts without expected values: the test takes those from the pattern and the
// conversion.
void TestResult::numbersAsThePatternReadThem_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("2,000 digits and a letter") << QString(2000, u'1') + "a";
    // The zeros carry no value, so the text is -5 and a loss; the sign of the result hangs on the
    // very last digit.
    QTest::newRow("minus, 2,500 zeros and five") << "-" + QString(2500, u'0') + "5";
    QTest::newRow("2,500 blanks and five") << QString(2500, u' ') + "5";
    QTest::newRow("minus and 3,000 nines") << "-" + QString(3000, u'9');
    QTest::newRow("minus and 3,000 zeros") << "-" + QString(3000, u'0');
    // The 1 stands at decimal place 2001, so the exponent 2005 lifts it to 10^4: the value is
    // -10000, a loss. Neither the fraction nor the exponent tells this alone.
    QTest::newRow("a loss past 2,000 zeros") << "-0." + QString(2000, u'0') + "1e2005";
    // The exponent is 5 after its 3000 leading zeros, so the value is -100000.
    QTest::newRow("a loss with a long exponent") << "-1e" + QString(3000, u'0') + "5";
    QTest::newRow("a loss too large for a number") << "-1e" + QString(400, u'9');
    // The value underflows to -0, so despite the row's name the expected reading is no loss.
    QTest::newRow("a loss too small for a number") << "-1e-" + QString(400, u'9');
    // Around the smallest number there is: what rounds to it is a loss, what rounds to 0 is none.
    QTest::newRow("the smallest number") << QStringLiteral("-4.9406564584124654e-324");
    // Half of the smallest number begins 2.47032822920623272, so ending in 328 lies above it and
    // rounds away from 0: a loss.
    QTest::newRow("just over half of it") << QStringLiteral("-2.4703282292062328e-324");
    // Ending in 327 with nothing after it lies below the half and rounds to -0: no loss. The two
    // rows differ in the 17th digit only.
    QTest::newRow("just under half of it") << QStringLiteral("-2.4703282292062327e-324");
    // Exactly half of it rounds to 0; a one 50 digits further on makes it round up.
    const QString half = QStringLiteral(
        "2.4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818081"
        "799618989828234772285886546332835517796989819938739800539093906315035659515570226392290858392449"
        "105184435931802849936536152500319370457678249219365623669863658480757001585769269903706311928279"
        "558551332927834338409351978015531246597263579574622766465272827220056374006485499977096599470454"
        "020828166226237857393450736339007967761930577506740176324673600968951340535537458516661134223766"
        "678604162159680461914467291840300530057530849048765391711386591646239524912623653881879636239373"
        "280423891018672348497668235089863388587925628302755995657524455507255189313690836254779186948667"
        "994968324049705821028513185451396213837722826145437693412532098591327667236328125");
    // A tie goes to the even neighbour, which is 0 here, so this is no loss.
    QTest::newRow("exactly half of it") << "-" + half + "e-324";
    // The 1 breaks the tie only if digits this far back are still taken into account.
    QTest::newRow("half of it and a one far behind") << "-" + half + QString(50, u'0') + "1e-324";
    // After 323 zeros the digits 24 begin at place 324, so the value is -2.4e-324, just below the
    // half: it rounds to -0 and is no loss.
    QTest::newRow("a long zero in the smallest numbers") << "-0." + QString(323, u'0') + "24e0";
}

void TestResult::numbersAsThePatternReadThem() {
    QFETCH(QString, text);
    compareWithThePattern(text);
}

// Short texts of digits, blanks, signs, points, exponents and letters, as many as a day of games
// holds: the row reads each as the pattern did.
void TestResult::shortTextsAsThePatternReadThem() {
    // The 9 appears twice among the 20 characters, so it is drawn twice as often as each of the
    // others.
    const QString alphabet = QStringLiteral("0123456789 \t\n+-.eEx9");
    // The seed is fixed and the standard defines this generator's sequence, so a failing text
    // turns up again on the next run.
    std::mt19937 random(32);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        // Lengths run from 0 to 8, so the empty text is among those tried.
        for (std::size_t length = random() % 9; length > 0; --length)
            text += alphabet[qsizetype(random() % std::size_t(alphabet.size()))];
        compareWithThePattern(text);
        // Stops at the first mismatch and prints the text, which the failed comparison does not
        // name as the input.
        if (QTest::currentTestFailed()) {
            qWarning() << "text" << text;
            return;
        }
    }
}

// At 320 wide, 75 go to the rid and 245 remain: three columns of 79 with gaps of 4 between them,
// starting at 75, 158 and 241 and ending at 320. Tricks and money share a column in halves of
// 39.5. The lines are 26.25 high, and the rid sits level with the bids.
void TestResult::rowGeometry() {
    const renderers::Result::Layout l = renderers::Result::layout(320, 113.6);
    QCOMPARE(l.rid, QRectF(0, 52.5, 75, 26.25));
    const double columns[] = {75, 158, 241};
    for (std::size_t i = 0; i < 3; ++i) {
        const double x = columns[i];
        QCOMPARE(l.name[i], QRectF(x, 26.25, 79, 26.25));
        QCOMPARE(l.bid[i], QRectF(x, 52.5, 79, 26.25));
        QCOMPARE(l.trix[i], QRectF(x, 78.75, 39.5, 26.25));
        QCOMPARE(l.money[i], QRectF(x + 39.5, 78.75, 39.5, 26.25));
    }
    // Too narrow and too low for its columns: nothing has a negative size.
    const renderers::Result::Layout tiny = renderers::Result::layout(50, 4);
    QCOMPARE(tiny.name[2].width(), 0.0);
    QCOMPARE(tiny.bid[0].height(), 0.0);
}

// The height is a fifth of the window's longer side in logical units: 1136 / 2 / 5 = 113.6 and
// 2048 / 2 / 5 = 204.8. Both tablet rows give the same height because turning the device does not
// change its longer side.
void TestResult::rowHeight_data() {
    QTest::addColumn<QSizeF>("pixels");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("height");
    QTest::newRow("phone portrait") << QSizeF(640, 1136) << 2.0 << 113.6;
    QTest::newRow("tablet portrait") << QSizeF(1536, 2048) << 2.0 << 204.8;
    QTest::newRow("tablet landscape") << QSizeF(2048, 1536) << 2.0 << 204.8;
}

void TestResult::rowHeight() {
    QFETCH(QSizeF, pixels);
    QFETCH(double, scale);
    QTEST(renderers::Result::measuredHeight(pixels, scale), "height");
}

// Checks the height through a real view. The list belongs to the navigator and the delegate to the
// list, as setItemDelegate takes no ownership; nor does setModel, so the model lives on the stack.
void TestResult::rowInAList() {
    NavigatorWindow window(QSize(360, 640));
    auto* list = new QListView(window.navigator());
    list->setItemDelegate(new renderers::Result(list));
    QStandardItemModel model;
    for (const json::value& game : replayfixture::games()) {
        auto* row = new QStandardItem;
        // The texts are worked out once, when the model is filled, and are stored in the item
        // under the role for game rows. appendRow then hands the item to the model.
        row->setData(QVariant::fromValue(renderers::Result::texts(game)), renderers::GameRowRole);
        model.appendRow(row);
    }
    list->setModel(&model);
    list->resize(360, 600);
    window.show();
    // The rectangles are read only once the window is on screen with its final size.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A fifth of the window's long side, whatever the list's size.
    QCOMPARE(list->visualRect(model.index(0, 0)).height(), 128);
    // The second row starts where the first ends, so there is no spacing between rows. This needs
    // at least two games in the fixture.
    QCOMPARE(list->visualRect(model.index(1, 0)).top(), 128);
}

// The generated main also creates the application object that the widgets need. The moc output is
// included below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestResult)
#include "tst_result.moc"
