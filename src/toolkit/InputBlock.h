#pragma once

#include <QEvent>

namespace toolkit {

// True for the pointer events (mouse, wheel, touch) that a covering layer takes so that nothing
// under it reacts while it is shown.
inline bool isPointerInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace toolkit
