#pragma once

#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QObject>
#include <functional>
#include <utility>

// Counts the events that reach the objects it is installed on as an event filter: those of one
// type (paints unless told), or those that pass a test of its own. Every event goes on unchanged.
class EventCounter : public QObject {
public:
    using Test = std::function<bool(QObject* watched, QEvent* event)>;

    explicit EventCounter(int type = QEvent::Paint)
        : EventCounter([type](QObject*, QEvent* event) { return event->type() == type; }) {}
    explicit EventCounter(Test test) : _test(std::move(test)) {}

    int count = 0;
    // Of the events counted, those of one type.
    int countOf(QEvent::Type type) const { return _byType.value(type); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (_test(watched, event)) {
            ++count;
            ++_byType[event->type()];
        }
        return false;
    }

private:
    Test _test;
    QHash<int, int> _byType;
};

inline bool isKeyEvent(const QEvent* event) {
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
}

// The presses and releases of one key that reach one object, for a counter that watches the whole
// application: at the window (the QWindow), where the window system delivers them, or at a widget.
inline EventCounter::Test keyEventsOf(Qt::Key key, const QObject* at) {
    return [key, at](QObject* watched, QEvent* event) {
        return watched == at && isKeyEvent(event) && static_cast<QKeyEvent*>(event)->key() == key;
    };
}

// The key events that the window system marks as a held key's repeats.
inline bool isMarkedRepeat(QObject*, QEvent* event) {
    return isKeyEvent(event) && static_cast<QKeyEvent*>(event)->isAutoRepeat();
}
