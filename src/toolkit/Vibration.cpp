#include "toolkit/Vibration.h"

namespace toolkit {

namespace {

// A desktop cannot vibrate.
class NoVibration : public Vibration {
public:
    bool isSupported() const override { return false; }
    void vibrate(int) override {}
};

std::unique_ptr<Vibration>& current() {
    static std::unique_ptr<Vibration> implementation;
    return implementation;
}

} // namespace

Vibration& Vibration::instance() {
    if (!current()) current() = std::make_unique<NoVibration>();
    return *current();
}

void Vibration::setInstance(std::unique_ptr<Vibration> implementation) {
    current() = std::move(implementation);
}

} // namespace toolkit
