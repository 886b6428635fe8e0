#include "table/User.h"

#include "app/Util.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

User::User(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

void User::setUserid(const QString& id) {
    _userid = id;
    setVisible(Util::isValid(id));
}

void User::setSize(const QSizeF& size) {
    if (size == _size) return;
    prepareGeometryChange();
    _size = size;
}

void User::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->fillRect(boundingRect(), Qt::white);
}

void User::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

void User::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (boundingRect().contains(event->pos())) emit clicked();
}
