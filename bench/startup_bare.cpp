// A bare Qt Widgets window of the client's size that draws a dark square on its background in its
// first frame: the yardstick of bench/startup. It sets Qt::AA_ShareOpenGLContexts, which Qt's web
// engine asks for, when started with --shared-context.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstring>

namespace {

class Bare : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(rect().center() - QPoint(40, 40), QSize(80, 80)), Qt::darkGray);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--shared-context") == 0)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    Bare window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(480, 800);
    window.show();
    return application.exec();
}
