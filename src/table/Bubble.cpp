#include "table/Bubble.h"

#include "app/Util.h"

Bubble::Bubble(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setVisible(false);
    setGraphicsEffect(Util::SHADOW());
}
