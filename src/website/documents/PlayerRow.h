#pragma once

// One player as a profile shows them, and the website's answer to "/top-json.php?&id=<id>", which
// lists that one player's row of the weekly top. A top-list row, a user-info cache entry and the
// loaded row are all read the same way.

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <boost/json/value.hpp>

namespace website {

// What a player object holds for the profile. A key of the wrong type counts as missing.
struct PlayerInfo {
    QString id;     // the player id, network code first; null unless "id" is a text
    QString name;   // null unless "name" is a text; clipped to toolkit::MAX_SHOWN
    qint32 money;   // "money" when it is a whole number within 32 bits, else 0
    QString city;   // null unless "city" is a text; clipped to toolkit::MAX_SHOWN
    QString avatar; // null unless "avatar" is a text
    bool female;    // only the Boolean true says female
};

PlayerInfo readPlayer(const boost::json::value& player);

// How an answer of the one-player document ends.
struct PlayerReply {
    enum Outcome {
        Unreadable, // not JSON, the JSON null, or a row that is null: the profile closes
        NoRow,      // no row array, no row or more than one: the profile keeps waiting
        OneRow,     // exactly one row (which may still lack an id)
    };
    Outcome outcome = Unreadable;
    boost::json::value row;
};

PlayerReply readPlayerReply(QByteArrayView body);

} // namespace website
