#include "toolkit/TextClip.h"

#include "toolkit/Js.h"

#include <algorithm>
#include <boost/json/string.hpp>

namespace json = boost::json;

namespace toolkit {

namespace {

// The start of a UTF-8 text, long enough for MAX_SHOWN characters: every character takes at most
// four bytes. A character cut in two at the end lies beyond what clip keeps.
QString clippedUtf8(const json::string& s) {
    const std::size_t bytes = std::min(s.size(), std::size_t(4 * MAX_SHOWN));
    return clip(QString::fromUtf8(s.data(), qsizetype(bytes)));
}

} // namespace

QString clip(QString s, qsizetype max) {
    if (s.size() <= max) return s;
    if (max > 0 && s.at(max - 1).isHighSurrogate()) --max;
    s.truncate(max);
    return s;
}

QString shownText(const json::value& v) {
    return v.is_string() ? clippedUtf8(v.get_string()) : clip(js::toQString(v));
}

QString shownOrNull(const json::value& v) {
    return v.is_null() ? QString() : shownText(v);
}

QString shownString(const json::value& v) {
    if (!v.is_string()) return QString();
    if (v.get_string().empty()) return QStringLiteral("");
    return clippedUtf8(v.get_string());
}

} // namespace toolkit
