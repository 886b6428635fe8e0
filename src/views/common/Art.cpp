#include "views/common/Art.h"

#include <QSvgRenderer>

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

} // namespace views::art
