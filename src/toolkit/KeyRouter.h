#pragma once

#include <QObject>
#include <QPointer>

namespace toolkit {

class Navigator;

// Turns the device keys into Device::backKey (Back, Escape on a desktop) and Device::menuKey (Menu,
// F2 on a desktop), wherever the keyboard focus is: in a text input, in an embedded web page, or
// nowhere. The router catches the keys at the first widget they reach, before that widget can keep
// them, so it must watch the whole application (install it on the application object); installed
// on a window it only sees the keys that the window's widgets leave unused. Every other key goes
// on to the focused widget untouched.
//
// An open callout takes Back first, wherever the focus is: the key is handed to it, and it closes.
// The keys act when they are released, as a phone's do; a release counts only after its own press
// reached the router, so that a key whose press a callout took does nothing more. A key held down
// counts once, however long it is held: the window system's repeats of it reach no widget. (On an
// X server that does not offer the client its keyboard extension, that rests on Qt's marking of
// the repeats, which now and then misses one: such a hold counts again.) Given a
// navigator, the router acts for the navigator's window only. A Back key that no handler consumes
// goes back one view on the navigator, when there is a view to go back to.
class KeyRouter : public QObject {
    Q_OBJECT
public:
    explicit KeyRouter(Navigator* navigator = nullptr, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class DeviceKey { None, Back, Menu };
    static DeviceKey deviceKey(int key);
    void release(DeviceKey key);

    QPointer<Navigator> _navigator;
    // The device key whose press the router took and whose release is awaited.
    DeviceKey _pressed = DeviceKey::None;
};

} // namespace toolkit
