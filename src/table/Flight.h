#pragma once

#include <QPointF>
#include <QPointer>

class QAbstractAnimation;
class QGraphicsObject;

// The one tween of the table graphics: moves and turns an item (a card, a banknote) to a place
// over a time, with the default quadratic ease-out. A new flight of the item replaces the one it
// is on, which stops where the item is.
class Flight {
public:
    // The animations are children of item and go with it.
    explicit Flight(QGraphicsObject* item) : _item(item) {}

    void start(const QPointF& to, double rotation, int ms);
    // Stops the item where it is now.
    void stop();
    // Puts the item at the end of its flight at once.
    void finish();
    bool isRunning() const;
    // Length of the last flight in milliseconds.
    int duration() const { return _duration; }

private:
    QGraphicsObject* _item;
    QPointer<QAbstractAnimation> _running;
    int _duration = 0;
};
