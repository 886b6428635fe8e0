#pragma once

#include "toolkit/Vibration.h"

#include <QList>

// A vibration double that remembers every request. Install it with
// toolkit::Vibration::setInstance(std::make_unique<RecordingVibration>()).
class RecordingVibration : public toolkit::Vibration {
public:
    explicit RecordingVibration(bool supported = true) : _supported(supported) {}

    bool isSupported() const override { return _supported; }
    void vibrate(int milliseconds) override { _requests.append(milliseconds); }

    // The durations asked for, in order.
    const QList<int>& requests() const { return _requests; }

    // The double installed now, or null when another implementation is in place.
    static RecordingVibration* installed() { return dynamic_cast<RecordingVibration*>(&instance()); }

private:
    bool _supported;
    QList<int> _requests;
};
