// The score sheet and its banknote piles: lists, balances and the pass-out line from table states,
// the end of the pool, font sizes by width, and the notes a balance is shown with.
#include "table/Money.h"
#include "table/Score.h"
#include "toolkit/TextClip.h"

#include <QGraphicsTextItem>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <boost/json.hpp>
#include <limits>

namespace json = boost::json;

namespace {

// The parts of a text that are drawn bold, in order.
QStringList boldParts(const QGraphicsTextItem* item) {
    // A fragment is a run of characters sharing one format, so two bold entries side by side would
    // come back as one part. The weight comes from the characters' own format; boldness set
    // through the item's font is not seen here, so fontSizeByWidth checks the centre's bold with
    // font() instead.
    QStringList parts;
    for (QTextBlock block = item->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontWeight() >= QFont::Bold) parts.append(it.fragment().text());
    return parts;
}

QString text(const QGraphicsTextItem* item) {
    return item->toPlainText();
}

// The artwork names of a pile's notes, bottom first, with counts: "dollar10×3 dollar1×5".
QString pileSummary(const QList<Banknote*>& notes) {
    // Notes are counted in runs, not in totals, so the summary also checks their order: a ten, a
    // one and a ten would give "dollar10×1 dollar1×1 dollar10×1".
    QStringList parts;
    QString last;
    int count = 0;
    for (const Banknote* note : notes) {
        // The count is still 0 at the first note; without that test the summary would begin with a
        // part for the empty name in last.
        if (note->artwork() != last && count)
            parts.append(QStringLiteral("%1×%2").arg(last).arg(count)), count = 0;
        last = note->artwork();
        ++count;
    }
    // A run is written when the next one begins, so the final run is left for here. An empty pile
    // has none and gives an empty text.
    if (count) parts.append(QStringLiteral("%1×%2").arg(last).arg(count));
    return parts.join(u' ');
}

json::value seats(std::string_view text) {
    // Malformed text throws, so a slip in a row's JSON ends the test instead of passing for an
    // empty table.
    return json::parse(text);
}

} // namespace

// Each test builds its own Score or Money, so no sheet or pile is carried from one row to the
// next. Score::update takes the seats and the number of pass-out rounds, and commitProperties then
// writes them into the text items that the tests read back. The tests call it themselves so as not
// to depend on the event loop; updateWaitsForPropertiesPass leaves it out on purpose.
class TestScore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test and moves the standard paths to test locations, so that
    // nothing here reads or writes the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void emptySheet();
    void listsAndBalancesFromTableState();
    void boldLastEntrySurvivesLayout();
    void entriesAreShownAsText();
    void entriesAreClipped();
    void updateWaitsForPropertiesPass();
    void passLine_data();
    void passLine();
    void passLineOfAnAbsurdCount();
    void finished_data();
    void finished();
    void fontSizeByWidth_data();
    void fontSizeByWidth();

    void noteCounts_data();
    void noteCounts();
    void pileRebuildsOnlyOnChange();
    void shakeKeepsNotesInTheBox();
};

void TestScore::emptySheet() {
    Score score;
    // No table state has been given: this pass alone writes the "0$" balances and the "16" in the
    // centre. Before a first pass the balance texts are empty, as updateWaitsForPropertiesPass
    // shows.
    score.commitProperties();
    for (int seat = 0; seat < 3; ++seat) {
        QCOMPARE(text(score.field(seat, Score::Balance)), QString("0$"));
        // A balance of 0 is red like a debt; green starts at 1.
        QCOMPARE(score.field(seat, Score::Balance)->defaultTextColor(), QColor(0xCC0000));
        for (Score::Field f : {Score::Mount, Score::Pool, Score::Whist1, Score::Whist2})
            QCOMPARE(text(score.field(seat, f)), QString());
        QVERIFY(score.pile(seat)->notes().isEmpty());
    }
    QVERIFY(!score.passLine()->isVisible());
    QCOMPARE(text(score.centre()), QString("16"));
    QVERIFY(!score.finished());
}

void TestScore::listsAndBalancesFromTableState() {
    Score score;
    // Seats 0 to 2 are taken, with "pos" as a number or as text. The records for 3 and -1, the
    // plain text and the null must leave the sheet alone, and so must the second record for seat
    // 1, which has no "money": its mount stays 6, not 99.
    score.update(seats(R"([
        {"pos": 0, "id": "VK1", "money": 45, "changed": 2, "mount": [2, 4], "pool": [2, 4, 10],
         "whist1": [], "whist2": [10, 20.5]},
        {"pos": "1", "money": -30, "mount": [6], "pool": "not a list", "whist1": [4, 8]},
        {"pos": 2, "money": "lots", "changed": "4", "whist1": [3, 7], "pool": [0]},
        {"pos": 3, "money": 999, "pool": [16, 16]},
        {"pos": -1, "money": 999},
        {"pos": 1, "mount": [99]},
        "not a record", null
    ])"),
                 0);
    score.commitProperties();

    QCOMPARE(text(score.field(Score::YOU, Score::Balance)), QString("45$"));
    QCOMPARE(score.field(Score::YOU, Score::Balance)->defaultTextColor(), QColor(0x006600));
    QCOMPARE(text(score.field(Score::YOU, Score::Mount)), QString("2.4"));
    QCOMPARE(text(score.field(Score::YOU, Score::Pool)), QString("2.4.10"));
    // "changed" is a mask of the lists whose last entry is bold: 2 stands for the pool, so its 10
    // is bold while the mount's 4 stays plain.
    QCOMPARE(boldParts(score.field(Score::YOU, Score::Pool)), QStringList({"10"}));
    QCOMPARE(boldParts(score.field(Score::YOU, Score::Mount)), QStringList());
    QCOMPARE(text(score.field(Score::YOU, Score::Whist1)), QString());
    // Entries are joined by dots and a fraction keeps its own, so 10 and 20.5 read as "10.20.5".
    QCOMPARE(text(score.field(Score::YOU, Score::Whist2)), QString("10.20.5"));
    QCOMPARE(score.pile(Score::YOU)->amount(), 45);

    QCOMPARE(text(score.field(Score::LEFT, Score::Balance)), QString("-30$"));
    QCOMPARE(score.field(Score::LEFT, Score::Balance)->defaultTextColor(), QColor(0xCC0000));
    QCOMPARE(text(score.field(Score::LEFT, Score::Mount)), QString("6"));
    QCOMPARE(text(score.field(Score::LEFT, Score::Pool)), QString());
    QCOMPARE(text(score.field(Score::LEFT, Score::Whist1)), QString("4.8"));
    // A debt has no notes: the pile holds banknotes for positive balances only.
    QVERIFY(score.pile(Score::LEFT)->notes().isEmpty());

    // A balance that is not a number counts as 0; the changed mask may come as text.
    QCOMPARE(text(score.field(Score::RIGHT, Score::Balance)), QString("0$"));
    QCOMPARE(text(score.field(Score::RIGHT, Score::Whist1)), QString("3.7"));
    // The text "4" is read as the mask 4, which marks the first whist list.
    QCOMPARE(boldParts(score.field(Score::RIGHT, Score::Whist1)), QStringList({"7"}));

    // A balance of 1 is the first one shown in green.
    score.update(seats(R"([{"pos": 2, "money": 1}])"), 0);
    score.commitProperties();
    QCOMPARE(text(score.field(Score::RIGHT, Score::Balance)), QString("1$"));
    QCOMPARE(score.field(Score::RIGHT, Score::Balance)->defaultTextColor(), QColor(0x006600));
}

void TestScore::boldLastEntrySurvivesLayout() {
    Score score;
    score.update(seats(R"([{"pos": 0, "money": 5, "changed": 15, "mount": [1, 2], "pool": [3], "whist1": [4],
                           "whist2": [5, 6]}])"),
                 0);
    score.commitProperties();
    // 480 and 800 wide give font sizes 12 and 18, so the texts are laid out again with another
    // font each time. With all four bits set (15), each list must still have its last entry bold,
    // and no other.
    score.updateDisplayList(480, 800);
    score.commitProperties();
    score.updateDisplayList(800, 480);
    score.commitProperties();
    QCOMPARE(text(score.field(Score::YOU, Score::Whist2)), QString("5.6"));
    QCOMPARE(boldParts(score.field(Score::YOU, Score::Mount)), QStringList({"2"}));
    QCOMPARE(boldParts(score.field(Score::YOU, Score::Pool)), QStringList({"3"}));
    QCOMPARE(boldParts(score.field(Score::YOU, Score::Whist1)), QStringList({"4"}));
    QCOMPARE(boldParts(score.field(Score::YOU, Score::Whist2)), QStringList({"6"}));
}

void TestScore::entriesAreShownAsText() {
    Score score;
    score.update(seats(R"([{"pos": 0, "money": 5, "changed": 2, "pool": ["<i>x</i>", "a&b<br>"]},
                           {"pos": 1, "money": 5, "pool": ["<b>y</b>"]}])"),
                 0);
    score.commitProperties();
    // Entries taken as HTML would lose their tags here and read "x.a&b". The first seat checks
    // this with a bold entry, the second without any.
    QCOMPARE(text(score.field(Score::YOU, Score::Pool)), QString("<i>x</i>.a&b<br>"));
    QCOMPARE(boldParts(score.field(Score::YOU, Score::Pool)), QStringList({"a&b<br>"}));
    QCOMPARE(text(score.field(Score::LEFT, Score::Pool)), QString("<b>y</b>"));
}

// The sheet lays its entries out again at each change: each keeps what a clipped text keeps.
void TestScore::entriesAreClipped() {
    // Two ways for a text to be too long: one digit under 3000 combining accents, and 5000 plain
    // digits.
    const std::string accents = "7" + QString(3000, QChar(0x301)).toStdString();
    const std::string digits(5000, '9');
    Score score;
    score.update(seats(R"([{"pos": 0, "money": 5, "pool": [")" + accents + R"(", ")" + digits + R"("]}])"),
                 0);
    score.commitProperties();
    // The limits hold for each entry, not for the joined line: the first keeps its digit and
    // MAX_MARKS accents, the second its first MAX_SHOWN digits, with the dot between them.
    QCOMPARE(text(score.field(Score::YOU, Score::Pool)),
             "7" + QString(toolkit::MAX_MARKS, QChar(0x301)) + "." +
                 QString::fromStdString(digits).left(toolkit::MAX_SHOWN));
}

void TestScore::updateWaitsForPropertiesPass() {
    Score score;
    score.update(seats(R"([{"pos": 1, "money": 12}])"), 2);
    // The update has only been noted so far. The next line runs the event loop until the sheet's
    // own pass has written it, without a call to commitProperties.
    QCOMPARE(text(score.field(Score::LEFT, Score::Balance)), QString());
    QTRY_COMPARE(text(score.field(Score::LEFT, Score::Balance)), QString("12$"));
    QVERIFY(score.passLine()->isVisible());
}

void TestScore::passLine_data() {
    QTest::addColumn<uint>("rounds");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("bold");
    // The price goes up 1, 2, 3 and then stays at 3, so five rounds read "1 - 2 - 3 - 3 - 3". Only
    // the last term is bold, even where the same number stands before it.
    QTest::newRow("0") << 0u << QString() << QString();
    QTest::newRow("1") << 1u << "Цена распасов: 1"
                       << "1";
    QTest::newRow("2") << 2u << "Цена распасов: 1 - 2"
                       << "2";
    QTest::newRow("3") << 3u << "Цена распасов: 1 - 2 - 3"
                       << "3";
    QTest::newRow("5") << 5u << "Цена распасов: 1 - 2 - 3 - 3 - 3"
                       << "3";
}

void TestScore::passLine() {
    QFETCH(uint, rounds);
    QFETCH(QString, line);
    QFETCH(QString, bold);
    Score score;
    // Four rounds are drawn first, so each row changes a line that already exists: the row of 0
    // has to empty and hide it, and the rows of 1 to 3 have to shorten it.
    score.update(seats("[]"), 4);
    score.commitProperties();
    score.update(seats("[]"), rounds);
    score.commitProperties();
    QCOMPARE(text(score.passLine()), line);
    QCOMPARE(score.passLine()->isVisible(), rounds > 0);
    QCOMPARE(boldParts(score.passLine()), bold.isEmpty() ? QStringList() : QStringList{bold});
    QCOMPARE(score.passLine()->defaultTextColor(), QColor(0x0000CC));
}

void TestScore::passLineOfAnAbsurdCount() {
    // A "pass" of -1 arrives as 2^32 - 1: the line is written at once, to the length of the cap.
    Score score;
    score.update(seats("[]"), std::numeric_limits<quint32>::max());
    score.commitProperties();
    // The count itself is kept whole; only the written line is capped.
    QCOMPARE(score.rounds(), std::numeric_limits<quint32>::max());
    QVERIFY(score.passLine()->isVisible());
    const QString line = text(score.passLine());
    QVERIFY(line.startsWith("Цена распасов: 1 - 2 - 3 - 3 - 3"));
    // The terms have one dash fewer between them than there are terms, and the words before them
    // contain none.
    QCOMPARE(line.count(u'-'), int(Score::MAX_PASS_TERMS) - 1);
    QCOMPARE(boldParts(score.passLine()), QStringList{"3"});
}

void TestScore::finished_data() {
    QTest::addColumn<QString>("you");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("done");
    // The pool is closed when each seat's list has at least two entries and ends in a number of 16
    // or more, as with 16, 18 and 16 here. The other rows each break this at one seat.
    QTest::newRow("all closed") << "[0, 16]"
                                << "[2, 18]"
                                << "[4, 16]" << true;
    QTest::newRow("one entry is not enough") << "[16]"
                                             << "[2, 18]"
                                             << "[4, 16]" << false;
    QTest::newRow("one seat short") << "[0, 16]"
                                    << "[2, 15]"
                                    << "[4, 16]" << false;
    QTest::newRow("text entry") << "[0, 16]"
                                << R"([2, "16"])"
                                << "[4, 16]" << false;
    QTest::newRow("no pool") << "[0, 16]"
                             << "null"
                             << "[4, 16]" << false;
}

void TestScore::finished() {
    QFETCH(QString, you);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, done);
    const QString state =
        QStringLiteral(R"([{"pos": 0, "money": 1, "pool": %1}, {"pos": 1, "money": 1, "pool": %2},
                                             {"pos": 2, "money": 1, "pool": %3}])")
            .arg(you, left, right);
    Score score;
    // finished() is read without a properties pass: it goes by the state just given, not by the
    // texts.
    score.update(seats(state.toStdString()), 0);
    QCOMPARE(score.finished(), done);
}

void TestScore::fontSizeByWidth_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("size");
    // Each size starts at its width inclusive: 239 is still 8 and 240 is 10, 1199 is still 24 and
    // 1200 is 36.
    QTest::newRow("239") << 239.0 << 8;
    QTest::newRow("240") << 240.0 << 10;
    QTest::newRow("480") << 480.0 << 12;
    QTest::newRow("640") << 640.0 << 18;
    QTest::newRow("900") << 900.0 << 24;
    QTest::newRow("1199") << 1199.0 << 24;
    QTest::newRow("1200") << 1200.0 << 36;
}

void TestScore::fontSizeByWidth() {
    QFETCH(double, width);
    QFETCH(int, size);
    Score score;
    score.updateDisplayList(width, 500);
    score.commitProperties();
    QCOMPARE(score.field(Score::RIGHT, Score::Whist2)->font().pixelSize(), size);
    QCOMPARE(score.passLine()->font().pixelSize(), size);
    QCOMPARE(score.centre()->font().pixelSize(), size);
    QVERIFY(score.centre()->font().bold());
}

void TestScore::noteCounts_data() {
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("notes");
    // Each decimal digit is paid in its own note, 1 + 2 + 3 + 4 + 5 = 15 notes here. There is no
    // note above 10000, so 123456 takes twelve of those.
    QTest::newRow("12345") << 12345 << "dollar10000×1 dollar1000×2 dollar100×3 dollar10×4 dollar1×5";
    QTest::newRow("2345") << 2345 << "dollar1000×2 dollar100×3 dollar10×4 dollar1×5";
    QTest::newRow("100000") << 100000 << "dollar10000×10";
    QTest::newRow("10") << 10 << "dollar10×1";
    QTest::newRow("99999: 45 notes, all shown")
        << 99999 << "dollar10000×9 dollar1000×9 dollar100×9 dollar10×9 dollar1×9";
    QTest::newRow("123456: 30 notes")
        << 123456 << "dollar10000×12 dollar1000×3 dollar100×4 dollar10×5 dollar1×6";
    // 48 + 9 + 9 = 66 notes would be needed. The cap of 50 leaves room for two of the nine tens
    // and no ones, so a capped pile is worth less than its amount.
    QTest::newRow("capped, largest first") << 480099 << "dollar10000×48 dollar10×2";
    // Uncapped, this would be 214748 notes of 10000 alone.
    QTest::newRow("largest int") << 2147483647 << "dollar10000×50";
    QTest::newRow("0") << 0 << "";
    QTest::newRow("negative") << -20 << "";
}

void TestScore::noteCounts() {
    QFETCH(int, amount);
    QFETCH(QString, notes);
    Money pile;
    pile.update(amount);
    QCOMPARE(pileSummary(pile.notes()), notes);
    QVERIFY(pile.notes().size() <= Money::MAX_NOTES);
}

void TestScore::pileRebuildsOnlyOnChange() {
    Money pile;
    pile.update(35);
    const QList<Banknote*> first = pile.notes();
    QCOMPARE(first.size(), 8);
    pile.update(35);
    QCOMPARE(pile.notes(), first); // the same notes, where they lie
    pile.update(-20);
    QVERIFY(pile.notes().isEmpty());
    // The amount is the same as before the debt, but the pile is empty now, so it has to be built
    // again.
    pile.update(35);
    QCOMPARE(pileSummary(pile.notes()), QString("dollar10×3 dollar1×5"));
}

void TestScore::shakeKeepsNotesInTheBox() {
    Money pile;
    pile.update(12345);
    // The notes start at the origin and slide for SHAKE_MS; each round ends their slides at once.
    const auto settle = [&pile] {
        for (Banknote* note : pile.notes()) {
            QVERIFY(note->slide().isRunning());
            QCOMPARE(note->slide().duration(), Money::SHAKE_MS);
            note->slide().finish();
        }
    };
    for (const Banknote* note : pile.notes())
        QCOMPARE(note->pos(), QPointF(0, 0));
    settle();
    // The first round checks where update() laid the notes, the second where the first shake()
    // moved them.
    for (int round = 0; round < 2; ++round) {
        for (const Banknote* note : pile.notes()) {
            // A position is the note's top left corner, so its range ends one note's width or
            // height before the edge of the box.
            QVERIFY(note->x() >= 0 && note->x() <= Money::W - Banknote::NOTE_W);
            QVERIFY(note->y() >= 0 && note->y() <= Money::H - Banknote::NOTE_H);
            QVERIFY(qAbs(note->rotation()) <= 5);
            // Whole pixels across; the height is not held to this.
            QCOMPARE(note->x(), std::trunc(note->x()));
        }
        pile.shake();
        settle();
    }
}

// Text items and fonts need a full application object, and the deferred pass needs its event loop.
QTEST_MAIN(TestScore)
#include "tst_score.moc"
