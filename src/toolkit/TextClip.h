#pragma once

// How long a text from the game server or the website may be when a view shows it. No name, bid,
// date, chat line or comment that either writes comes near the limit; a longer text is cut once,
// where it is read, so that no label, row or title lays out a megabyte on every paint.

#include <QString>
#include <boost/json/value.hpp>

namespace toolkit {

inline constexpr qsizetype MAX_SHOWN = 2000;

// The first max characters of s (never half of a surrogate pair); s itself when it is shorter.
QString clip(QString s, qsizetype max = MAX_SHOWN);

// String(v), as js::toQString writes it, clipped to MAX_SHOWN; a long text is converted only as
// far as it is shown.
QString shownText(const boost::json::value& v);
// shownText(v), but a null QString for null (a missing member reads as null).
QString shownOrNull(const boost::json::value& v);
// The text of a string value clipped to MAX_SHOWN; null for anything that is not a string, empty
// for the empty string (as js::string).
QString shownString(const boost::json::value& v);

} // namespace toolkit
