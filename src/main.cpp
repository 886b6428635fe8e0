#include "app/Trelvan.h"

#include <QApplication>
#include <QWidget>
#include <QTimer>

int main(int argc, char** argv) {
    // The embedded web views share one OpenGL context with the window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Trelvan"));
    QCoreApplication::setApplicationName(QStringLiteral("trelvan"));

    Trelvan trelvan;
    trelvan.window()->show();
    QTimer::singleShot(0, &trelvan, &Trelvan::init);
    return application.exec();
}
