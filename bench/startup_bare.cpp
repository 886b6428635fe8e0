// A bare Qt Widgets window of the client's size: the yardstick of bench/startup. It sets
// Qt::AA_ShareOpenGLContexts as the client must for its web views, unless it is started with
// --no-shared-context.
#include <QApplication>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--no-shared-context") != 0)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(480, 800);
    window.show();
    return application.exec();
}
