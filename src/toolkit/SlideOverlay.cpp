#include "toolkit/SlideOverlay.h"

#include "toolkit/InputBlock.h"

#include <QEvent>
#include <QPainter>

namespace toolkit {

SlideOverlay::SlideOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void SlideOverlay::start(const QPixmap& leaving, const QPixmap& entering, QPoint direction) {
    _leaving = leaving;
    _entering = entering;
    _direction = direction;
    _progress = 0;
    setGeometry(parentWidget()->rect());
    raise();
    show();
    update();
}

void SlideOverlay::setProgress(double progress) {
    _progress = progress;
    update();
}

void SlideOverlay::stop() {
    hide();
    _leaving = QPixmap();
    _entering = QPixmap();
}

void SlideOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // Both snapshots move together: the leaving one from the origin out through the far edge,
    // the entering one from the opposite edge to the origin.
    const QPointF step(_direction.x() * width(), _direction.y() * height());
    painter.drawPixmap(step * _progress, _leaving);
    painter.drawPixmap(step * (_progress - 1), _entering);
}

bool SlideOverlay::event(QEvent* event) {
    if (!isPointerInput(event->type())) return QWidget::event(event);
    event->accept();
    return true;
}

} // namespace toolkit
