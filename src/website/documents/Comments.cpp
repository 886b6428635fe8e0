#include "website/documents/Comments.h"

#include "toolkit/Js.h"
#include "toolkit/TextClip.h"

namespace json = boost::json;

namespace website {

Rating commentRating(const json::value& nice) {
    if (js::looseEquals(nice, true)) return Rating::Good;
    if (js::looseEquals(nice, false)) return Rating::Bad;
    if (nice.is_null()) return Rating::Unrated;
    return Rating::Unmatched;
}

QString unescapeComment(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    return text;
}

namespace {

// An entity of up to six characters ("&quot;") decodes to one: this many characters of a text
// decode to at least toolkit::MAX_SHOWN, whatever entity the last of them begins.
constexpr qsizetype DECODED_FOR_SHOWN = 6 * (toolkit::MAX_SHOWN + 1);

} // namespace

Comment readComment(const json::value& row) {
    const json::object* o = row.if_object();
    const json::value* about = o ? o->if_contains("about") : nullptr;
    Comment comment;
    comment.day = toolkit::shownOrNull(js::get(row, "day"));
    // The text as the website's page script would write it: a missing text reads "undefined".
    // Decoded before it is clipped: the row shows the start of the text as decoded. Only the start
    // that can reach the clipped text is decoded, so a long text costs no more than a short one.
    const QString decoded =
        unescapeComment(about ? toolkit::shownText(*about, DECODED_FOR_SHOWN) : QStringLiteral("undefined"));
    comment.about = toolkit::clip(decoded);
    comment.cutShort = decoded.size() > toolkit::MAX_SHOWN;
    comment.rating = commentRating(js::get(row, "nice"));
    const bool happy = comment.rating == Rating::Good || comment.rating == Rating::Unrated;
    const bool female = js::truthy(js::get(row, "female"));
    comment.face =
        happy ? (female ? Face::FemaleHappy : Face::MaleHappy) : (female ? Face::FemaleSad : Face::MaleSad);
    comment.author = js::get(row, "author");
    return comment;
}

RatingCounts countRatings(const json::array& rows) {
    RatingCounts counts;
    for (const json::value& row : rows) {
        switch (commentRating(js::get(row, "nice"))) {
        case Rating::Good:
            ++counts.good;
            break;
        case Rating::Bad:
            ++counts.bad;
            break;
        case Rating::Unrated:
            ++counts.unrated;
            break;
        case Rating::Unmatched:
            break;
        }
    }
    return counts;
}

} // namespace website
