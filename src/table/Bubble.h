#pragma once

#include <QGraphicsObject>

// The speech bubble of a seat: shows a chat line for a few seconds. Hidden until its first text.
class Bubble : public QGraphicsObject {
    Q_OBJECT
public:
    explicit Bubble(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};
