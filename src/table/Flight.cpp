#include "table/Flight.h"

#include <QEasingCurve>
#include <QGraphicsObject>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

void Flight::start(const QPointF& to, double rotation, int ms) {
    stop();
    auto* group = new QParallelAnimationGroup(_item);
    auto* move = new QPropertyAnimation(_item, "pos", group);
    move->setEndValue(to);
    auto* turn = new QPropertyAnimation(_item, "rotation", group);
    turn->setEndValue(rotation);
    for (QPropertyAnimation* a : {move, turn}) {
        a->setDuration(ms);
        a->setEasingCurve(QEasingCurve::OutQuad);
    }
    _running = group;
    _duration = ms;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void Flight::stop() {
    if (_running) _running->stop();
}

void Flight::finish() {
    if (_running) _running->setCurrentTime(_running->totalDuration());
}

bool Flight::isRunning() const {
    return _running && _running->state() == QAbstractAnimation::Running;
}
