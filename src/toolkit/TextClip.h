#pragma once

// How long a text from the game server or the website may be when a view shows it. No name, bid,
// date, chat line or comment that either writes comes near the limit; a longer text is cut once,
// where it is read, so that no label, row or title lays out a megabyte on every paint.
//
// The length alone does not bound the work of drawing a text: Qt shapes the combining marks that
// stack on one character in time that grows with the square of their number (a letter under 2,000
// accents takes milliseconds to measure). So a clipped text also keeps only the first MAX_MARKS
// marks of each character.

#include <QString>
#include <boost/json/value.hpp>

namespace toolkit {

inline constexpr qsizetype MAX_SHOWN = 2000;
// Combining marks kept on one character. Written languages stack a handful at most: two accents on
// a Vietnamese vowel, a vowel point, a dot and a cantillation mark on a Hebrew letter, the
// subjoined letters and vowel signs of the tallest Tibetan stacks; eight keeps all of them, and a
// text of characters with eight marks each draws as fast as plain text of its length.
inline constexpr int MAX_MARKS = 8;

// The first max characters of s (never half of a surrogate pair), each with its first MAX_MARKS
// combining marks (invisible format characters between the marks, such as joiners, count with the
// character as the shaper sees them); s itself when that is all of it.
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
