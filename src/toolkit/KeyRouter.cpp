#include "toolkit/KeyRouter.h"

#include "toolkit/Device.h"
#include "toolkit/Navigator.h"

#include <QKeyEvent>
#include <QWidget>

namespace toolkit {

KeyRouter::KeyRouter(Navigator* navigator, QObject* parent) : QObject(parent), _navigator(navigator) {}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    // A key goes to the focused widget first and climbs to its window while nobody takes it: act
    // at the window alone, so that widgets keep their own keys and each press counts once, also
    // when the router watches the whole application.
    if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow()) return false;
    if (_navigator && watched != _navigator->window()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat()) return false;
    bool handled = false;
    switch (key->key()) {
    case Qt::Key_Back:
    case Qt::Key_Escape:
        Q_EMIT Device::instance().backKey(&handled);
        if (!handled && _navigator && _navigator->length() > 1) {
            _navigator->popView();
            handled = true;
        }
        return handled;
    case Qt::Key_Menu:
    case Qt::Key_F2:
        Q_EMIT Device::instance().menuKey(&handled);
        return handled;
    default:
        return false;
    }
}

} // namespace toolkit
