#pragma once

#include "views/signin/OAuthProvider.h"

#include <QObject>

namespace website {
class Request;
}

namespace views {

// The requests of one social sign-in after the provider's page: the provider's steps (a code
// exchange where it has one, then the profile), each sent only once the one before has answered
// with what it needs, and storing the record made from the profile under the provider's network
// code. It belongs to the application, not to the view that started
// it: a player who leaves the view while it runs still has the record stored and sees the card on
// the next opening. It deletes itself once it has ended; the view that started it hears how it
// ended while that view lives.
class OAuthFlow : public QObject {
    Q_OBJECT
public:
    explicit OAuthFlow(const OAuthProvider& provider);

    // Sends step's request. False when its address cannot be asked; failed() then follows from
    // the event loop.
    bool start(const OAuthStep& step);

Q_SIGNALS:
    // The profile reply arrived; the record it made is stored, unless it was refused.
    void completed(bool stored);
    // A request ended without its reply (network, status, time limit, size), or a reply before
    // the profile's did not let the sign-in go on.
    void failed();

private:
    void handleReply(const QByteArray& body);
    void handleFailure();

    const OAuthProvider& _provider;
    website::Request* _request;
    int _step = 0;
};

} // namespace views
