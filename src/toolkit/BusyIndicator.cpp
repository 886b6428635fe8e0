/*
 * Draws a ring of fading ticks and advances it by a timer that the show and hide events start and
 * stop. The timer only moves _step and asks for a repaint; paintEvent works out each tick's
 * opacity from it.
 */
#include "toolkit/BusyIndicator.h"

#include <QPainter>
#include <QTimer>

namespace toolkit {

namespace {
constexpr int kTicks = 12;
// Twelve steps of 80 ms make one turn in 960 ms.
constexpr int kStepMs = 80;
} // namespace

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent), _timer(new QTimer(this)) {
    _timer->setInterval(kStepMs);
    connect(_timer, &QTimer::timeout, this, [this] {
        _step = (_step + 1) % kTicks;
        update();
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BusyIndicator::setSymbolColor(const QColor& color) {
    _color = color;
    update();
}

QSize BusyIndicator::sizeHint() const {
    return {28, 28};
}

void BusyIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _timer->start();
}

void BusyIndicator::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _timer->stop();
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    QPen pen(_color, std::max(1.5, side / 10), Qt::SolidLine, Qt::RoundCap);
    // Twelve ticks round a circle; the one at the current step is solid and those behind it fade.
    for (int i = 0; i < kTicks; ++i) {
        // Adding kTicks keeps the remainder from going negative: at step 2, tick 2 has age 0, tick
        // 1 age 1 and tick 3 age 11, which leaves it 20% of the colour's opacity.
        const int age = (_step - i + kTicks) % kTicks;
        QColor tick = _color;
        tick.setAlphaF(_color.alphaF() * (1.0 - 0.8 * age / (kTicks - 1)));
        pen.setColor(tick);
        painter.setPen(pen);
        painter.save();
        painter.rotate(i * 360.0 / kTicks);
        painter.drawLine(QPointF(0, -side * 0.25), QPointF(0, -side * 0.42));
        // Undoes the rotation, so the next angle is again measured from the top.
        painter.restore();
    }
}

} // namespace toolkit
