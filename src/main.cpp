#include "app/Trelvan.h"
#include "views/shell/SplashPicture.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Trelvan"));
    QCoreApplication::setApplicationName(QStringLiteral("trelvan"));

    // The window shows first, as a bare one; the client fills it once it is on the screen. The
    // splash's picture is drawn meanwhile, for the screen the window shows on.
    Trelvan trelvan;
    views::splash::prepare(trelvan.window()->screen()->devicePixelRatio());
    trelvan.window()->show();
    QTimer::singleShot(0, &trelvan, &Trelvan::init);
    return application.exec();
}
