#include "views/common/Art.h"

#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>
#include <QWidget>

namespace views::art {

namespace {
QString path(const QString& name) {
    return QStringLiteral(":/icons/%1.svg").arg(name);
}
} // namespace

QIcon icon(const QString& name) {
    return QIcon(path(name));
}

QSize naturalSize(const QString& name) {
    QSvgRenderer renderer(path(name));
    return renderer.isValid() ? renderer.defaultSize() : QSize();
}

QImage picture(const QString& name, const QSize& size) {
    QSvgRenderer renderer(path(name));
    if (!renderer.isValid()) return {};
    const QSize fitted = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
    if (fitted.isEmpty()) return {};
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

void fillBackground(QWidget* view, const QColor& colour) {
    view->setAutoFillBackground(true);
    QPalette background = view->palette();
    background.setColor(QPalette::Window, colour);
    view->setPalette(background);
}

} // namespace views::art
