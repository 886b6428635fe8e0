#pragma once

// What the profile suites (tst_profile, tst_profiledocument) share: the one-player document's path,
// a whole player, and the fixture that the suites derive from: the sign-in stage with the
// website's fixture documents, a desktop phone for each case, the profile opened on it, and what
// a player sees of it.

#include "support/SignInStage.h"
#include "views/profile/Profile.h"

#include <QString>
#include <boost/json/value.hpp>

namespace profilefixture {

inline const QString USER_PATH = QStringLiteral("/top-json.php");
inline const char* const ANNA =
    R"({"id":"VK1001","name":"Анна","city":"Сочи","money":1520,"female":true,"avatar":"anna.png"})";

} // namespace profilefixture

class ProfileFixture {
protected:
    // In initTestCase: the stand-ins listen, the website with its fixture documents.
    void startSuite();
    // In init: a fresh stage, on a desktop device that is no tablet.
    void startCase();
    // In cleanup.
    void endCase() { _stage.close(); }

    views::Profile* open(const boost::json::value& data) { return _stage.open<views::Profile>(data); }
    // The profile's content as a player sees it: "shown" (with an id), "loading", or "popped".
    QString outcome(views::Profile* profile) const;

    signin::Stage _stage;
};
