#include "toolkit/KeyRouter.h"

#include "toolkit/Device.h"
#include "toolkit/Navigator.h"

#include <QKeyEvent>

namespace toolkit {

KeyRouter::KeyRouter(Navigator* navigator, QObject* parent) : QObject(parent), _navigator(navigator) {}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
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
