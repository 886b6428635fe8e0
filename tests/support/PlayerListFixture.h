#pragma once

// What the suites of a player's recent games and comments (tst_profilelists, tst_comments) share:
// the comments' path and a document of every rating, the rows a list shows, and the fixture that
// the suites derive from: the sign-in stage, a phone for each case, and a list opened on it.

#include "support/SignInStage.h"
#include "views/profile/FilteredPlayerList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <boost/json/value.hpp>

namespace playerlists {

inline const QString COMMENTS_PATH = QStringLiteral("/com-json.php");

// Comments of every rating, loosely compared, with both genders.
inline const QByteArray COMMENTS = R"({"data":[
    {"day":"d0","about":"good","nice":true,"author":"VK1","female":true},
    {"day":"d1","about":"one","nice":1,"author":"VK2","female":0},
    {"day":"d2","about":"bad","nice":false,"author":"VK3","female":"0"},
    {"day":"d3","about":"empty text","nice":"","author":"VK4"},
    {"day":"d4","about":"unrated","nice":null,"author":"VK5","female":false},
    {"day":"d5","about":"absent","author":"VK6","female":1},
    {"day":"d6","about":"unmatched","nice":"yes","author":"VK7"},
    {"day":"d7","about":"two","nice":2,"author":"VK8"}]})";

// The rows that a list shows now, in order, by their numbers: a game's "rid", a comment's "day"
// after its "d".
QList<int> shownRows(const views::FilteredPlayerList* view);

// The row numbers of a text of numbers between blanks.
QList<int> rowList(const QString& text);

} // namespace playerlists

class PlayerListFixture {
protected:
    // In initTestCase: the stand-ins listen.
    void startSuite() { QVERIFY(_stage.start()); }
    // In init and cleanup: a fresh stage and a phone, then the stage closed.
    void startCase();
    void endCase();

    template <class V> V* open(const boost::json::value& data) { return _stage.open<V>(data); }

    signin::Stage _stage;
};
