#include "toolkit/KeyRouter.h"

#include "toolkit/Device.h"
#include "toolkit/Navigator.h"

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
    // A key goes to the focused widget first and climbs to its window while nobody takes it: act
    // at the window alone, so that widgets keep their own keys and each press counts once, also
    // when the router watches the whole application.
    if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow()) return false;
    if (_navigator && watched != _navigator->window()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const DeviceKey which = deviceKey(key->key());
    if (which == DeviceKey::None || key->isAutoRepeat()) return false;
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
