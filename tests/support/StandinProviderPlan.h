#pragma once

// What differs between the stand-in identity providers: one entry per network
// (StandinProviderPlans.cpp), read by StandinProvider.cpp.

#include "support/StandinProvider.h"

#include <QColor>
#include <QString>

namespace standin {

// Where the end of the authorisation page carries its pairs.
enum class AnswerPlace {
    Fragment, // the redirect address's fragment (token flows)
    Query,    // the redirect address's query (Odnoklassniki's code)
    Title,    // the title of an approval page on the authorisation host (Google's code)
};

struct ProviderPlan {
    Network network;
    const char* code;
    const char* name;
    const char* appId;
    // The public key and the secret of the application's registration; null where there is none,
    // with the client's settings names of the secret.
    const char* appKey;
    const char* secret;
    const char* secretSetting;
    // The access token and, for a code flow, the authorisation code handed out by default.
    const char* token;
    const char* authCode;
    const char* authPath;
    // The redirect page (or Google's approval page) and the redirect address the client
    // registers when it is not that page (Google's out-of-band address).
    const char* redirectPath;
    const char* redirectAddress;
    // The code exchange; null for a token flow.
    const char* tokenPath;
    const char* profilePath;
    AnswerPlace answerPlace;
    // The player's picture reference in the user object; null when the client forms the address.
    const char* pictureField;
    // The player's names in the user object.
    const char* firstNameField = "first_name";
    const char* lastNameField = "last_name";
    QRgb colour;
    QString (*picturePath)(const QString& id);
    // The pairs of an approval, before the request's "state"; null for Google, whose approval
    // page shows its code in the title.
    QString (*approval)(const StandinProvider&);
    WebReply (*exchange)(const StandinProvider&, const WebRequest&);
    WebReply (*profile)(const StandinProvider&, const WebRequest&);
};

const ProviderPlan& planOf(Network network);

} // namespace standin
