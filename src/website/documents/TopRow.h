#pragma once

// One row of the weekly top document: a player object with "pos", "name", "city", "online",
// "female" and "medals" (and "id", "avatar", "money", which the profile reads). These functions
// are what the weekly top list reads of a row; a key that is missing or of the wrong type never
// stops a row from showing. The texts are clipped to toolkit::MAX_SHOWN as they are read.

#include <QString>
#include <boost/json/value.hpp>

namespace website {

class TopRow {
public:
    // The medal for the week's medals: 100 and more gold, 10 to 99 silver, 1 to 9 bronze.
    enum class Medal { None, Bronze, Silver, Gold };
    // The status face: online or offline, man or woman.
    enum class Face { MaleOffline, FemaleOffline, MaleHappy, FemaleHappy };

    // "pos. name", each value as JavaScript writes it ("undefined" for a missing key, "null").
    static QString label(const boost::json::value& row);
    // The row's second line; empty when "city" is missing or null.
    static QString city(const boost::json::value& row);
    // By whether "online" and "female" are truthy.
    static Face face(const boost::json::value& row);
    // Only a whole number within 32 bits counts: the text "15" and 12.5 give none, as do a
    // missing key, null, 0 and negative numbers.
    static Medal medal(const boost::json::value& row);
    // The name as the search compares it, as far as it is shown, in full Unicode lower case; null
    // when "name" is not a text of at least one character (such a row is hidden while a search is on).
    static QString searchName(const boost::json::value& row);
    // Whether the row passes a search for lower, a lower-cased text, anywhere in the name.
    static bool matches(const boost::json::value& row, const QString& lower);
};

} // namespace website
