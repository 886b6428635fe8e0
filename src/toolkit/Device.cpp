#include "toolkit/Device.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <array>
#include <cmath>

namespace toolkit {

namespace {
// Started while the program loads, before main.
const QElapsedTimer START = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
}();
} // namespace

qint64 Device::uptimeMs() {
    return START.elapsed();
}

Device& Device::instance() {
    static Device device;
    return device;
}

Device::Device() {
    if (const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr)
        _densityClass = densityClassForRatio(screen->devicePixelRatio());
}

void Device::setPlatform(const QString& platform) {
    _platform = platform;
}

void Device::setManufacturer(const QString& manufacturer) {
    _manufacturer = manufacturer;
}

void Device::setDensityClass(int dpi) {
    _densityClass = dpi;
}

int Device::densityClassForRatio(double ratio) {
    static constexpr std::array<int, 5> classes{160, 240, 320, 480, 640};
    if (!std::isfinite(ratio) || ratio <= 0) return classes.front();
    const double dpi = ratio * 160;
    int nearest = classes.front();
    for (int c : classes)
        if (std::abs(dpi - c) < std::abs(dpi - nearest)) nearest = c;
    return nearest;
}

} // namespace toolkit
