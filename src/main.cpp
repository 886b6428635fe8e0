#include "app/Trelvan.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Trelvan"));
    QCoreApplication::setApplicationName(QStringLiteral("trelvan"));

    // The window shows first, as a bare one; the client fills it once it is on the screen.
    Trelvan trelvan;
    trelvan.window()->show();
    QTimer::singleShot(0, &trelvan, &Trelvan::init);
    return application.exec();
}
