#include "support/FakeGameCenter.h"

void FakeGameCenter::setPlayer(const QString& id, const QString& alias) {
    _id = id;
    _alias = alias;
}

void FakeGameCenter::raiseAuthenticated() {
    _authenticated = true;
    Q_EMIT playerAuthenticated();
}

void FakeGameCenter::raiseNotAuthenticated() {
    _authenticated = false;
    Q_EMIT playerNotAuthenticated();
}

void FakeGameCenter::raiseAuthenticationChanged() {
    Q_EMIT playerAuthenticationChanged();
}

FakeGameCenter* FakeGameCenter::installed() {
    return qobject_cast<FakeGameCenter*>(&instance());
}
