#pragma once

#include <QEvent>
#include <QObject>

// Counts the events of one type (paints by default) that reach the objects it is installed on as
// an event filter.
class EventCounter : public QObject {
public:
    explicit EventCounter(int type = QEvent::Paint) : _type(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == _type) ++count;
        return false;
    }

private:
    int _type;
};
