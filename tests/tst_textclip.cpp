// The clip of texts from the game server and the website: cut to length as read, never half of a
// surrogate pair; the combining marks and format characters of each character and of the whole
// field bounded, while what real scripts and emoji write passes whole.
#include "toolkit/Js.h"
#include "toolkit/TextClip.h"

#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

// Code point by code point (QString::fromUcs4 would take a leading U+FEFF for a byte order mark).
QString codePoints(std::initializer_list<char32_t> points) {
    QString text;
    for (const char32_t c : points)
        text += QChar::fromUcs4(c);
    return text;
}

QString repeated(char32_t point, int count) {
    return codePoints({point}).repeated(count);
}

// Whether a code point takes no room of its own: a combining mark or a format character.
bool standsOnACharacter(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

// The characters of a text with the marks and format characters kept on each: the first entry
// counts those before any character.
struct Stacks {
    QString characters;
    QList<int> kept{0};
};

Stacks stacksOf(const QString& text) {
    Stacks stacks;
    for (const char32_t c : text.toUcs4()) {
        if (standsOnACharacter(c)) {
            ++stacks.kept.last();
        } else {
            stacks.characters += QChar::fromUcs4(c);
            stacks.kept << 0;
        }
    }
    return stacks;
}

} // namespace

class TestTextClip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shownText_data();
    void shownText();
    void clipBoundsMarks_data();
    void clipBoundsMarks();
    void realTextsPassWhole_data();
    void realTextsPassWhole();
    void fieldBound_data();
    void fieldBound();
};

void TestTextClip::shownText_data() {
    QTest::addColumn<json::value>("value");
    const auto repeated = [](const char* utf8, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i)
            text += utf8;
        return json::value(text);
    };
    const std::size_t max = std::size_t(toolkit::MAX_SHOWN);
    QTest::newRow("short") << json::value("Анна");
    QTest::newRow("at the limit") << repeated("a", max);
    QTest::newRow("one past, one byte each") << repeated("a", max + 1);
    QTest::newRow("two bytes each") << repeated("я", 3 * max);
    QTest::newRow("three bytes each") << repeated("♠", 3 * max);
    QTest::newRow("four bytes each, a pair cut at the limit") << repeated("😀", 3 * max);
    QTest::newRow("a pair just past the limit") << json::value(std::string(max - 1, 'a') + "😀" + "b");
    QTest::newRow("a long array") << json::value(json::array(max, json::value(7)));
    QTest::newRow("a number") << json::value(2.5);
}

void TestTextClip::shownText() {
    QFETCH(json::value, value);
    // Exactly what converting the whole value and clipping it gives.
    const QString whole = toolkit::clip(js::toQString(value));
    QCOMPARE(toolkit::shownText(value), whole);
    QVERIFY(whole.size() <= toolkit::MAX_SHOWN);
    QCOMPARE(toolkit::shownString(value), value.is_string() ? whole : QString());
}

void TestTextClip::clipBoundsMarks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const int max = toolkit::MAX_MARKS;
    const QString acute = repeated(0x301, 1);
    const QString eight = repeated(0x301, max);
    QTest::newRow("one mark too many") << "a" + eight + acute + "b"
                                       << "a" + eight + "b";
    QTest::newRow("a letter and 1,999 marks") << "a" + repeated(0x301, 1999) << "a" + eight;
    QTest::newRow("marks on every letter")
        << ("a" + repeated(0x64E, 20)).repeated(3) << ("a" + repeated(0x64E, max)).repeated(3);
    QTest::newRow("Cyrillic marks") << "й" + repeated(0x483, 12) + "ё"
                                    << "й" + repeated(0x483, max) + "ё";
    QTest::newRow("marks without a letter") << repeated(0x5B0, 30) + "b" << repeated(0x5B0, max) + "b";
    QTest::newRow("after a blank and a line break")
        << " " + eight + acute + "\n" + eight + acute << " " + eight + "\n" + eight;
    QTest::newRow("marks beyond the first plane, no half pair") << "x" + repeated(0x1D165, 12) + "y"
                                                                << "x" + repeated(0x1D165, max) + "y";
    // Format characters count with the marks of their character: a run of them is bounded alike,
    // alone, after a letter, between its marks, or a whole field of them. So do the code points
    // kept for future format characters (not yet assigned, drawn as nothing).
    const char32_t formats[] = {0x200B, 0x2060,  0xFEFF,  0x200D, 0x200C, 0x200E, 0x202E,  0x2067,
                                0x2069, 0xE0041, 0xE007F, 0x0600, 0x0605, 0x00AD, 0x2065,  0xFFF0,
                                0xFFF8, 0xE0000, 0xE0080, 0xE01F0, 0xE0FFF};
    for (const char32_t format : formats) {
        QTest::addRow("a run of U+%04X", unsigned(format)) << repeated(format, 2000) << repeated(format, max);
        QTest::addRow("a letter and a run of U+%04X", unsigned(format)) << "a" + repeated(format, 30) + "b"
                                                                        << "a" + repeated(format, max) + "b";
    }
    QTest::newRow("joiners between marks") << "a" + (acute + "\u200C").repeated(20) + "b"
                                           << "a" + (acute + "\u200C").repeated(max / 2) + "b";
    QTest::newRow("a flag of every tag letter")
        << codePoints({0x1F3F4}) + codePoints({0xE0061, 0xE0062, 0xE0063, 0xE0064, 0xE0065, 0xE0066, 0xE0067,
                                               0xE0068, 0xE0069, 0xE006A, 0xE007F})
        << codePoints({0x1F3F4}) +
               codePoints({0xE0061, 0xE0062, 0xE0063, 0xE0064, 0xE0065, 0xE0066, 0xE0067, 0xE0068});
    QTest::newRow("a letter under eight marks and eight joiners") << "a" + eight + repeated(0x200D, 8) + "b"
                                                                  << "a" + eight + "b";
    // Cut to length first: the marks left over are bounded too.
    const QString letters(toolkit::MAX_SHOWN - 1, u'a');
    QTest::newRow("marks at the cut") << letters + "b" + repeated(0x301, 50) << letters + "b";
    QTest::newRow("long marks before the cut") << "b" + repeated(0x301, 5000) + letters << "b" + eight;
}

// The marks and format characters on one character are kept up to MAX_MARKS, so that no run of
// them costs more to lay out than a line of characters.
void TestTextClip::clipBoundsMarks() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(toolkit::clip(text), shown);
    QCOMPARE(toolkit::shownText(json::value(text.toStdString())), shown);
}

void TestTextClip::realTextsPassWhole_data() {
    QTest::addColumn<QString>("text");
    const auto row = [](const char* name, const QString& text) { QTest::newRow(name) << text; };
    row("Vietnamese", "Tiếng Việt có dấu");
    row("decomposed Vietnamese", "Tie\u0302\u0301ng Vie\u0323\u0302t");
    row("pointed Hebrew with cantillation", "בְּרֵאשִׁ֖ית בָּרָ֣א אֱלֹהִ֑ים");
    row("Hebrew in an isolate", "игрок \u2067שָׁלוֹם\u2069 и \u200Fכן");
    row("vocalised Arabic", "بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ");
    row("Persian with a non-joiner", "می\u200Cخواهم");
    row("Arabic joined by a joiner", "\u0644\u200D \u0647\u200D");
    row("a number sign before Arabic digits", "\u0600\u0661\u0662\u0663 \u0605\u0664");
    row("Devanagari", "हिन्दी क्\u200Dष स्त्रीं");
    row("Thai", "ภาษาไทย ที่นี่ น้ำ");
    row("a Tibetan stack", "ཧྐྵྨླྺྼྻྂ");
    row("Khmer", "ស្ត្រី");
    row("a family", "👨\u200D👩\u200D👧\u200D👦");
    row("a kiss", "👩\u200D❤\uFE0F\u200D💋\u200D👨");
    row("skin tones", "👋🏽👍🏿 🧑🏽\u200D🤝\u200D🧑🏿");
    row("variation selectors and keycaps", "❤\uFE0F☺\uFE0F 1\uFE0F\u20E32\uFE0F\u20E3#\uFE0F\u20E3");
    row("flags of England, Scotland and Wales",
        codePoints({0x1F3F4, 0xE0067, 0xE0062, 0xE0065, 0xE006E, 0xE0067, 0xE007F}) +
            codePoints({0x1F3F4, 0xE0067, 0xE0062, 0xE0073, 0xE0063, 0xE0074, 0xE007F}) +
            codePoints({0x1F3F4, 0xE0067, 0xE0062, 0xE0077, 0xE006C, 0xE0073, 0xE007F}));
    row("a soft hyphen", "Пре\u00ADферанс");
    // Long real texts keep every mark: the bound of a whole field lies far above what they write.
    const QString hebrew = QStringLiteral("בְּרֵאשִׁ֖ית בָּרָ֣א אֱלֹהִ֑ים ");
    row("pointed Hebrew at the length limit", hebrew.repeated(toolkit::MAX_SHOWN / hebrew.size()));
    const QString vietnamese = QStringLiteral("Tie\u0302\u0301ng Vie\u0323\u0302t ngu\u031Bo\u031B\u0300i ");
    row("decomposed Vietnamese at the length limit",
        vietnamese.repeated(toolkit::MAX_SHOWN / vietnamese.size()));
    const QString keycaps = QStringLiteral("1\uFE0F\u20E3");
    row("keycaps at the length limit", keycaps.repeated(toolkit::MAX_SHOWN / keycaps.size()));
}

// What a language or an emoji writes passes whole, without a copy.
void TestTextClip::realTextsPassWhole() {
    QFETCH(QString, text);
    const QString clipped = toolkit::clip(text);
    QCOMPARE(clipped, text);
    QCOMPARE(clipped.constData(), text.constData());
    QCOMPARE(toolkit::shownText(json::value(text.toStdString())), text);
}

void TestTextClip::fieldBound_data() {
    QTest::addColumn<QString>("stack"); // what stands on each letter
    const QString eightMarks = repeated(0x301, toolkit::MAX_MARKS);
    QTest::newRow("letters under eight marks") << eightMarks;
    QTest::newRow("letters under eight joiners") << repeated(0x200D, toolkit::MAX_MARKS);
    QTest::newRow("letters under marks and joiners") << (repeated(0x301, 1) + "\u200C").repeated(4);
    QTest::newRow("letters under tags") << codePoints({0xE0067, 0xE0062, 0xE0065, 0xE006E, 0xE0067, 0xE007F});
}

// A whole field keeps no more marks and format characters than FIELD_MARKS_PER_CHARACTER for each
// of its characters beyond a reserve of FIELD_MARKS_RESERVE, however it spreads them: each
// character keeps those it came with while the field has room for them, and no character is lost.
void TestTextClip::fieldBound() {
    QFETCH(QString, stack);
    const QString text = ("x" + stack).repeated(toolkit::MAX_SHOWN / (1 + stack.size()));
    const Stacks before = stacksOf(text);
    const Stacks after = stacksOf(toolkit::clip(text));
    QCOMPARE(after.characters, before.characters);
    int kept = after.kept.first();
    for (qsizetype i = 1; i < after.kept.size(); ++i) {
        kept += after.kept[i];
        const int room = toolkit::FIELD_MARKS_RESERVE + toolkit::FIELD_MARKS_PER_CHARACTER * int(i);
        QVERIFY2(kept <= room,
                 qPrintable(QStringLiteral("character %1 brings the field to %2").arg(i).arg(kept)));
        QCOMPARE(after.kept[i],
                 std::min({before.kept[i], toolkit::MAX_MARKS, room - (kept - after.kept[i])}));
    }
}

QTEST_GUILESS_MAIN(TestTextClip)
#include "tst_textclip.moc"
