#include "toolkit/TextClip.h"

#include "toolkit/Js.h"

#include <algorithm>
#include <boost/json/string.hpp>

namespace json = boost::json;

namespace toolkit {

namespace {

// The start of a UTF-8 text, long enough for max characters: every character takes at most four
// bytes. A character cut in two at the end lies beyond what clip keeps.
QString clippedUtf8(const json::string& s, qsizetype max) {
    const std::size_t bytes = std::min(s.size(), std::size_t(4 * std::max<qsizetype>(max, 0)));
    return clip(QString::fromUtf8(s.data(), qsizetype(bytes)), max);
}

// The code point at i and the number of UTF-16 units it takes (a lone surrogate stands for itself).
std::pair<char32_t, qsizetype> codePointAt(const QString& s, qsizetype i) {
    const QChar c = s.at(i);
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(c, s.at(i + 1)), 2};
    return {c.unicode(), 1};
}

// How a code point stands in the text as the shaper sees it: a combining mark stacks on the
// character before it, and an invisible format character (a joiner, a direction mark) leaves the
// marks on either side of it on the same character.
enum class Kind { Character, Mark, Format };

Kind kindOf(char32_t c) {
    // The client's languages are read without a look-up: no mark comes before U+0300 (the soft
    // hyphen is the only format character there), U+0300 to U+036F are all marks, and Cyrillic
    // has its few from U+0483 to U+0489.
    if (c < 0x300) return c == 0xAD ? Kind::Format : Kind::Character;
    if (c < 0x370) return Kind::Mark;
    if (c >= 0x400 && c < 0x530) return c >= 0x483 && c <= 0x489 ? Kind::Mark : Kind::Character;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return Kind::Mark;
    case QChar::Other_Format:
        return Kind::Format;
    case QChar::Other_NotAssigned:
        // The code points kept for future format characters are drawn as nothing already, as
        // format characters are; other unassigned ones (a newer emoji) draw as a character.
        return (c >= 0x2060 && c <= 0x206F) || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0xE0000 && c <= 0xE0FFF)
                   ? Kind::Format
                   : Kind::Character;
    default:
        return Kind::Character;
    }
}

// s with no more than MAX_MARKS marks and format characters on a character, and no more in the
// whole text than FIELD_MARKS_PER_CHARACTER for each character so far beyond FIELD_MARKS_RESERVE;
// s itself when it has none to drop.
QString withBoundedMarks(QString s) {
    QString kept;
    bool dropping = false;
    int onCharacter = 0;
    qsizetype characters = 0;
    qsizetype inField = 0;
    for (qsizetype i = 0; i < s.size();) {
        const auto [c, units] = codePointAt(s, i);
        bool keep = true;
        if (kindOf(c) == Kind::Character) {
            onCharacter = 0;
            ++characters;
        } else {
            keep = onCharacter < MAX_MARKS &&
                   inField < FIELD_MARKS_RESERVE + FIELD_MARKS_PER_CHARACTER * characters;
            if (keep) {
                ++onCharacter;
                ++inField;
            }
        }
        if (!keep && !dropping) {
            // The first one dropped: from here on the text is copied without those it drops.
            dropping = true;
            kept.reserve(s.size());
            kept.append(QStringView(s).first(i));
        } else if (keep && dropping) {
            kept.append(QStringView(s).sliced(i, units));
        }
        i += units;
    }
    return dropping ? kept : s;
}

} // namespace

QString clip(QString s, qsizetype max) {
    if (s.size() > max) {
        if (max > 0 && s.at(max - 1).isHighSurrogate()) --max;
        s.truncate(max);
    }
    return withBoundedMarks(std::move(s));
}

QString firstCharacters(const QString& s, qsizetype count) {
    qsizetype characters = 0;
    for (qsizetype i = 0; i < s.size();) {
        const auto [c, units] = codePointAt(s, i);
        if (kindOf(c) == Kind::Character && characters++ == count) return s.first(i);
        i += units;
    }
    return s;
}

QString shownText(const json::value& v, qsizetype max) {
    return v.is_string() ? clippedUtf8(v.get_string(), max) : clip(js::toQString(v), max);
}

QString shownOrNull(const json::value& v) {
    return v.is_null() ? QString() : shownText(v);
}

QString shownString(const json::value& v) {
    if (!v.is_string()) return QString();
    if (v.get_string().empty()) return QStringLiteral("");
    return clippedUtf8(v.get_string(), MAX_SHOWN);
}

} // namespace toolkit
