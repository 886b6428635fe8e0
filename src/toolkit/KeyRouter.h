#pragma once

#include <QObject>
#include <QPointer>

namespace toolkit {

class Navigator;

// Turns the device keys into Device::backKey (Back, Escape on a desktop) and Device::menuKey (Menu,
// F2 on a desktop) once they reach the window unused by its widgets. The keys act when they are
// released, as a phone's do; a release counts only after its own press reached the window, so
// that a key whose press a widget took (a callout closing on Back) does nothing more. Install it
// on the window or on the application; given a navigator, it acts for the navigator's window only.
// A Back key that no handler consumes goes back one view on the navigator, when there is a view
// to go back to.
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
    // The device key whose press reached the window and whose release is awaited.
    DeviceKey _pressed = DeviceKey::None;
};

} // namespace toolkit
