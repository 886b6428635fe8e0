#pragma once

// How long a text from the game server or the website may be when a view shows it. No name, bid,
// date, chat line or comment that either writes comes near the limit; a longer text is cut once,
// where it is read, so that no label, row or title lays out a megabyte on every paint.
//
// The length alone does not bound the work of drawing a text: Qt shapes the combining marks that
// stack on one character in time that grows with the square of their number (a letter under 2,000
// accents takes milliseconds to measure), and format characters (zero-width spaces and joiners,
// direction controls, tag characters, prepend signs, and the code points kept for more of them)
// take no room but cost as much as letters to lay out, so that a line of them never fills. So a clipped text also keeps only the first
// MAX_MARKS marks and format characters of each character, and no more of them in the whole text
// than a few for each of its characters.

#include <QString>
#include <boost/json/value.hpp>

namespace toolkit {

inline constexpr qsizetype MAX_SHOWN = 2000;
// Combining marks and format characters kept on one character. Written languages stack a handful
// at most: two accents on a Vietnamese vowel, a vowel point, a dot and a cantillation mark on a
// Hebrew letter, a virama and a joiner in a Devanagari conjunct, the subjoined letters and vowel
// signs of the tallest Tibetan stacks; emoji join with one joiner and a variation selector between
// two pictures, and a subdivision's flag carries six tag characters. Eight keeps all of them.
inline constexpr int MAX_MARKS = 8;
// Marks and format characters kept in a whole text: FIELD_MARKS_PER_CHARACTER for each character
// from its start, beyond FIELD_MARKS_RESERVE. Real text keeps fewer than two per character over any
// stretch (pointed Hebrew and vocalised Arabic about one, keycap emoji two), and a few subdivision
// flags in a row stay within the reserve; a text that stacks eight on every character keeps two
// on most of them, so that a line of it draws about three glyphs a character, not nine. Drawn from
// rows that keep their cut (renderers::ShownText), a list of such texts repaints in one and a half
// to two times the time of plain text of the same length (each mark is a glyph of its own); a list
// of format characters alone, in no more than plain text takes.
inline constexpr int FIELD_MARKS_PER_CHARACTER = 2;
inline constexpr int FIELD_MARKS_RESERVE = 4 * MAX_MARKS;

// The first max UTF-16 units of s (never half of a surrogate pair), each character with its first
// MAX_MARKS combining marks and format characters, and the whole within the field's bound of them;
// s itself when that is all of it.
QString clip(QString s, qsizetype max = MAX_SHOWN);

// The start of s that holds count characters, each with the combining marks and format characters
// that follow it (never half of a surrogate pair); s itself when it holds no more.
QString firstCharacters(const QString& s, qsizetype count);

// String(v), as js::toQString writes it, clipped to max characters; a long text is converted only as
// far as it is shown.
QString shownText(const boost::json::value& v, qsizetype max = MAX_SHOWN);
// shownText(v), but a null QString for null (a missing member reads as null).
QString shownOrNull(const boost::json::value& v);
// The text of a string value clipped to MAX_SHOWN; null for anything that is not a string, empty
// for the empty string (as js::string).
QString shownString(const boost::json::value& v);

} // namespace toolkit
