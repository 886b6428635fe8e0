#pragma once

// The website's comments about one player, "/com-json.php?id=<id>": a list document whose rows
// each hold "day" (as the website writes it), "about" (the text, with a few HTML entities),
// "nice" (true good, false bad, null or absent unrated), "author" (the writer's player id) and
// "female" (the writer's gender flag). The texts are clipped to toolkit::MAX_SHOWN as they are read.

#include <QString>
#include <boost/json/value.hpp>
#include <optional>
#include <vector>

namespace website {

// A comment's rating. "nice" is compared loosely: 1 and "1" are good, 0, "0" and "" bad; any other
// number or text matches none of the three.
enum class Rating { Good, Bad, Unrated, Unmatched };

// The face of a comment's row: happy for a good or unrated comment, sad otherwise; female when
// the writer's flag is set.
enum class Face { MaleHappy, FemaleHappy, MaleSad, FemaleSad };

struct Comment {
    QString day;   // as received; a number as its text, empty when missing or null
    QString about; // the text with "&lt;", "&gt;" and "&quot;" decoded, nothing else, then clipped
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
// The comments of a document in its order: none for a document without a row array. Nothing when
// the document cannot be read (the JSON null, or a row that is null).
std::optional<std::vector<Comment>> readComments(const boost::json::value& document);
// How many comments are good, bad and unrated; unmatched ratings count nowhere.
RatingCounts countRatings(const std::vector<Comment>& comments);

} // namespace website
