#pragma once

// The fixture of the shell's view tests: a phone-sized window with a navigator and the device keys
// routed to it, the stored settings cleared, the default language chain, a desktop device, and the
// platform's URL opening and application exit recorded instead of carried out.
#include "app/Trelvan.h"
#include "support/NavigatorWindow.h"
#include "toolkit/Device.h"
#include "toolkit/KeyRouter.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "views/shell/Menu.h"
#include "views/shell/ShellPlatform.h"

#include <boost/json/value.hpp>

#include <QApplication>
#include <QFileInfo>
#include <QListView>
#include <QTest>
#include <QToolButton>

namespace shell {

inline const QStringList DEFAULT_CHAIN{"ru_RU", "en_US", "de_DE"};

// A view that stands for one the client does not have yet.
class StandIn : public toolkit::View {};

class Stage {
public:
    NavigatorWindow window{QSize(400, 720)};
    toolkit::Navigator* navigator = window.navigator();
    QList<QUrl> opened;
    QList<int> exits;

    Stage() {
        for (const char* key : {"LOCALE", "NGAMES", "TALON_HIGHER", "MUTE_VIBRATION"})
            Trelvan::SO().remove(key);
        Trelvan::flushStore();
        toolkit::TextBundle::instance().setLocaleChain(DEFAULT_CHAIN);
        toolkit::Device::instance().setPlatform(QStringLiteral("DESKTOP"));
        toolkit::Device::instance().setManufacturer(QString());
        views::ShellPlatform::setUrlOpener([this](const QUrl& url) { opened << url; });
        views::ShellPlatform::setExitHandler([this](int code) { exits << code; });

        // Watching the application, as the client does: the keys are caught wherever the focus is.
        qApp->installEventFilter(new toolkit::KeyRouter(navigator, &window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Keys reach the focused widget of the active window, as on a device.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    ~Stage() {
        views::ShellPlatform::setUrlOpener({});
        views::ShellPlatform::setExitHandler({});
    }

    template <class V>
    V* active() const {
        return dynamic_cast<V*>(navigator->activeView());
    }
    views::Menu* menu() const { return active<views::Menu>(); }

    // The device's Back key (Escape on a desktop), pressed and released, delivered by the window
    // system to whichever widget has the focus.
    void back() { QTest::keyClick(window.windowHandle(), Qt::Key_Escape); }

    views::Menu* startMenu() {
        navigator->pushView<views::Menu>(nullptr, toolkit::Transition::None);
        return menu();
    }

    // A child of the view on top, by object name.
    template <class W>
    W* child(const char* name) const {
        return navigator->activeView()->findChild<W*>(QString::fromLatin1(name));
    }

    // A button of the top view's action bar; while a view is on top, the bar holds them.
    QToolButton* barButton(const char* name) const {
        const toolkit::View* view = navigator->activeView();
        for (QWidget* w : view->navigationContent() + view->actionContent())
            if (w->objectName() == QLatin1String(name)) return qobject_cast<QToolButton*>(w);
        return nullptr;
    }
};

// The store as the next start of the client would read it from the disk.
inline boost::json::value storedOnDisk(const char* key) {
    const toolkit::LocalStore reread(QStringLiteral("info"), QFileInfo(Trelvan::SO().path()).path());
    return reread.get(key);
}

inline void tap(QListView* list, int row) {
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

inline QStringList labels(QListView* list, int role = Qt::DisplayRole) {
    QStringList result;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        result << list->model()->index(row, 0).data(role).toString();
    return result;
}

} // namespace shell
