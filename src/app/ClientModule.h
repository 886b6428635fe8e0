#pragma once

#include <QSize>
#include <QWidget>

class QObject;

// The client proper (its views, the network, the charts, the artwork) is a module of its own,
// "trelvan_client", that the launcher (main.cpp) loads once the window is on the screen: linked
// into the launcher, its libraries would load, with their set-up, before the window could show.
// The launcher links the widgets alone, as a bare Qt window does.
struct ClientModule {
    // The window of a desktop run (a phone held upright), not yet shown; the launcher shows it
    // before the module loads.
    static QWidget* newWindow() {
        auto* window = new QWidget;
        window->setWindowTitle(QStringLiteral("Trelvan"));
        window->resize(QSize(480, 800));
        return window;
    }

    // The module's entry point: starts the client in window, which it then owns, and returns the
    // client, which the launcher deletes at the end of the run.
    using Start = QObject* (*)(QWidget* window);
    static constexpr const char* START = "trelvanStart";
};
