#include "toolkit/KeyRouter.h"

#include "toolkit/Callout.h"
#include "toolkit/Device.h"
#include "toolkit/Navigator.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace toolkit {

KeyRouter::KeyRouter(Navigator* navigator, QObject* parent) : QObject(parent), _navigator(navigator) {}

KeyRouter::DeviceKey KeyRouter::deviceKey(int key) {
    switch (key) {
    case Qt::Key_Back:
    case Qt::Key_Escape:
        return DeviceKey::Back;
    case Qt::Key_Menu:
    case Qt::Key_F2:
        return DeviceKey::Menu;
    default:
        return DeviceKey::None;
    }
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const DeviceKey which = deviceKey(key->key());
    if (which == DeviceKey::None || key->isAutoRepeat()) return false;
    // The first widget a key reaches is the focused one (or the window, when nothing has the
    // focus); the window system's own window only hands the key on to it. The router takes the
    // key there, so that no widget keeps it and each press counts once: a key it takes goes no
    // further.
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* window = widget->window();
    if (_navigator && window != _navigator->window()) return false;
    if (which == DeviceKey::Back) {
        if (Callout* callout = Callout::openIn(window)) {
            // The callout's own widgets pass Back on to it; from anywhere else it is handed over.
            if (callout == widget || callout->isAncestorOf(widget)) return false;
            _pressed = DeviceKey::None;
            QCoreApplication::sendEvent(callout, event);
            return true;
        }
    }
    if (type == QEvent::KeyPress) {
        // The press only arms the key; nothing happens before it is released.
        _pressed = which;
        return true;
    }
    if (_pressed != which) return false;
    _pressed = DeviceKey::None;
    release(which);
    return true;
}

void KeyRouter::release(DeviceKey key) {
    bool handled = false;
    if (key == DeviceKey::Menu) {
        Q_EMIT Device::instance().menuKey(&handled);
        return;
    }
    Q_EMIT Device::instance().backKey(&handled);
    if (!handled && _navigator && _navigator->length() > 1) _navigator->popView();
}

} // namespace toolkit
