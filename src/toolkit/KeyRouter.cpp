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
// The keyboard extension's header names a member "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#endif

namespace toolkit {

namespace {

#if QT_CONFIG(xcb)
// Whether the X server lets this client use its keyboard extension. Not every one does: a server
// may lack it, and one that takes the client as untrusted (as ssh -X forwards it) hides it. A
// request of an extension the server does not offer makes libxcb close the whole connection, and
// the client with it; Qt itself runs on without the extension, on the core keyboard.
bool hasKeyboardExtension(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!extension || !extension->present) return false;
    const std::unique_ptr<xcb_xkb_use_extension_reply_t, decltype(&std::free)> use(
        xcb_xkb_use_extension_reply(
            connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
            nullptr),
        &std::free);
    return use && use->supported;
}
#endif

// Asks the X server to repeat a held key by presses alone, and to send its release once, when the
// key is let go; Qt marks none of these presses, and the router takes a press of a key it already
// holds as a repeat. Left alone, the server repeats a held key as a release and a press carrying
// the same time, and Qt marks such a pair as a repeat only when the press has reached the client as
// Qt hands on the release; now and then, when the client was idle, it has not, and the lone release
// looks like the key being let go. Nor does asking the server whether the key is still down tell:
// a busy client handles a tap's release after the player has pressed again. Once asked, every
// release the client gets is a real one. A server without the keyboard extension cannot be asked:
// there the router has only Qt's marking of the pairs to go by. Elsewhere the window system marks
// every repeat.
void askForPressesOnlyWhileHeld() {
#if QT_CONFIG(xcb)
    // The offscreen platform may answer for X11 too, with a connection of its own or none.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !hasKeyboardExtension(connection)) return;
    // The flag holds for as long as the connection does.
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    std::free(xcb_xkb_per_client_flags_reply(
        connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0),
        nullptr));
#endif
}

} // namespace

KeyRouter::KeyRouter(Navigator* navigator, QObject* parent) : QObject(parent), _navigator(navigator) {
    askForPressesOnlyWhileHeld();
}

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
    // press that nobody marked, as an X server sends them, only arms the key again.)
    if (key->isAutoRepeat()) return true;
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
