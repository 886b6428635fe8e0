#include "toolkit/KeyRouter.h"

#include "toolkit/Callout.h"
#include "toolkit/Device.h"
#include "toolkit/Navigator.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace toolkit {

namespace {

// Whether the key of a release is still held down. An X server repeats a held key as a release and
// a press at the same instant, and Qt marks such a pair as a repeat only when the press has already
// arrived as it hands on the release, which a busy client often misses: the server's own key state
// tells. Elsewhere the window system marks every repeat.
bool stillDown(const QKeyEvent& release) {
#if QT_CONFIG(xcb)
    const quint32 code = release.nativeScanCode();
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // A key event made by the client itself carries no key code.
    if (!x11 || code == 0 || code > 255) return false;
    xcb_connection_t* connection = x11->connection();
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keys(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    return keys && (keys->keys[code / 8] >> (code % 8) & 1);
#else
    Q_UNUSED(release);
    return false;
#endif
}

} // namespace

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
    if (which == DeviceKey::None) return false;
    // The first widget a key reaches is the focused one (or the window, when nothing has the
    // focus); the window system's own window only hands the key on to it. The router takes the
    // key there, so that no widget keeps it and each press counts once: a key it takes goes no
    // further.
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* window = widget->window();
    if (_navigator && window != _navigator->window()) return false;
    // A held key's repeats go nowhere: the press counts once, on its real release. (A repeated
    // press that nobody marked only arms the key again.)
    if (key->isAutoRepeat() || (type == QEvent::KeyRelease && stillDown(*key))) return true;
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
