#pragma once

#include <memory>

namespace toolkit {

// Vibration for a number of milliseconds. The desktop has none; tests install a recording double.
class Vibration {
public:
    virtual ~Vibration() = default;
    virtual bool isSupported() const = 0;
    virtual void vibrate(int milliseconds) = 0;

    static Vibration& instance();
    // Replaces the implementation (tests); null restores the desktop one.
    static void setInstance(std::unique_ptr<Vibration> implementation);
};

} // namespace toolkit
