// The launcher: a bare Qt window, shown at once, and then the client module that fills it.
#include "app/ClientModule.h"
#include "toolkit/Module.h"

#include <QApplication>
#include <QTimer>
#include <memory>

int main(int argc, char** argv) {
    // The embedded web views share one OpenGL context with the window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Trelvan"));
    QCoreApplication::setApplicationName(QStringLiteral("trelvan"));

    QWidget* window = ClientModule::newWindow();
    window->show();
    std::unique_ptr<QObject> client;
    QTimer::singleShot(0, [window, &client] {
        const auto start = reinterpret_cast<ClientModule::Start>(
            toolkit::moduleEntry(QStringLiteral(TRELVAN_CLIENT_MODULE), ClientModule::START));
        if (!start) {
            delete window;
            QCoreApplication::exit(1);
            return;
        }
        client.reset(start(window));
    });
    return application.exec();
}
