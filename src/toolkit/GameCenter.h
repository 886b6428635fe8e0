#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace toolkit {

// The Game Center service: authentication of the local player and the player's id and alias.
// The desktop has no Game Center: isSupported() is false and authenticate() does nothing.
// Tests install a double that raises the three events.
class GameCenter : public QObject {
    Q_OBJECT
public:
    virtual bool isSupported() const = 0;
    virtual bool isAuthenticated() const = 0;
    virtual void authenticate() = 0;
    virtual QString localPlayerId() const = 0;
    virtual QString localPlayerAlias() const = 0;

    static GameCenter& instance();
    static void setInstance(std::unique_ptr<GameCenter> implementation);

Q_SIGNALS:
    void playerAuthenticated();
    void playerNotAuthenticated();
    void playerAuthenticationChanged();
};

} // namespace toolkit
