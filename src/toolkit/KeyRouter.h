#pragma once

#include <QObject>
#include <QPointer>

namespace toolkit {

class Navigator;

// Turns the device keys into Device::backKey (Back, Escape on a desktop) and Device::menuKey (Menu,
// F2 on a desktop) once they reach the window unused by its widgets. Install it on the window or
// on the application; given a navigator, it acts for the navigator's window only. A Back key that
// no handler consumes goes back one view on the navigator, when there is a view to go back to.
class KeyRouter : public QObject {
    Q_OBJECT
public:
    explicit KeyRouter(Navigator* navigator = nullptr, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<Navigator> _navigator;
};

} // namespace toolkit
