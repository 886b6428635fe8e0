#include "toolkit/GameCenter.h"

namespace toolkit {

namespace {

// A desktop has no Game Center: nobody is ever signed in and asking changes nothing.
class NoGameCenter : public GameCenter {
public:
    bool isSupported() const override { return false; }
    bool isAuthenticated() const override { return false; }
    void authenticate() override {}
    QString localPlayerId() const override { return {}; }
    QString localPlayerAlias() const override { return {}; }
};

std::unique_ptr<GameCenter>& current() {
    static std::unique_ptr<GameCenter> implementation;
    return implementation;
}

} // namespace

GameCenter& GameCenter::instance() {
    if (!current()) current() = std::make_unique<NoGameCenter>();
    return *current();
}

void GameCenter::setInstance(std::unique_ptr<GameCenter> implementation) {
    current() = std::move(implementation);
}

} // namespace toolkit
