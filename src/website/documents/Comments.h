#pragma once

// The website's comments about one player, "/com-json.php?id=<id>": a list document whose rows
// each hold "day" (as the website writes it), "about" (the text, with a few HTML entities),
// "nice" (true good, false bad, null or absent unrated), "author" (the writer's player id) and
// "female" (the writer's gender flag). A list keeps the rows as they came and reads each comment
// when it shows it; the texts are clipped to toolkit::MAX_SHOWN as they are read.

#include <QString>
#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

namespace website {

// A comment's rating. "nice" is compared loosely: 1 and "1" are good, 0, "0" and "" bad; any other
// number or text matches none of the three.
enum class Rating { Good, Bad, Unrated, Unmatched };

// The face of a comment's row: happy for a good or unrated comment, sad otherwise; female when
// the writer's flag is set.
enum class Face { MaleHappy, FemaleHappy, MaleSad, FemaleSad };

struct Comment {
    QString day;           // as received; a number as its text, empty when missing or null
    QString about;         // the text with "&lt;", "&gt;" and "&quot;" decoded, nothing else, then clipped
    bool cutShort = false; // whether the text went on beyond the clipped one
    Rating rating;
    Face face;
    boost::json::value author; // as received; opened when it is set (truthy)
};

struct RatingCounts {
    unsigned good = 0;
    unsigned bad = 0;
    unsigned unrated = 0;
};

Rating commentRating(const boost::json::value& nice);
// Decodes exactly "&lt;", "&gt;" and "&quot;", in this order, case-sensitively. "&amp;" and every
// other entity stay as they are, so a text is decoded once and never turns into markup.
QString unescapeComment(QString text);
// The comment of a row (a row that is no object reads as a comment without any of its keys).
Comment readComment(const boost::json::value& row);
// How many of the rows are good, bad and unrated comments, read from their ratings alone;
// unmatched ratings count nowhere.
RatingCounts countRatings(const boost::json::array& rows);

} // namespace website
