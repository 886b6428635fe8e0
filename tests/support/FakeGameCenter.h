#pragma once

#include "toolkit/GameCenter.h"

// A Game Center double: the test decides whether it is supported, who the local player is and
// when the three events come. Install it with toolkit::GameCenter::setInstance(...).
class FakeGameCenter : public toolkit::GameCenter {
    Q_OBJECT
public:
    bool isSupported() const override { return _supported; }
    bool isAuthenticated() const override { return _authenticated; }
    void authenticate() override { ++_authenticateCalls; }
    QString localPlayerId() const override { return _id; }
    QString localPlayerAlias() const override { return _alias; }

    void setSupported(bool supported) { _supported = supported; }
    void setAuthenticated(bool authenticated) { _authenticated = authenticated; }
    void setPlayer(const QString& id, const QString& alias);
    int authenticateCalls() const { return _authenticateCalls; }

    // Raise the service's events as the platform would.
    void raiseAuthenticated();
    void raiseNotAuthenticated();
    void raiseAuthenticationChanged();

    // The double installed now, or null when another implementation is in place.
    static FakeGameCenter* installed();

private:
    bool _supported = true;
    bool _authenticated = false;
    QString _id;
    QString _alias;
    int _authenticateCalls = 0;
};
