#include "app/TrelEvent.h"

#include <QCoreApplication>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>

const QEvent::Type TrelEvent::Type = static_cast<QEvent::Type>(QEvent::registerEventType());

TrelEvent::TrelEvent(const QString& type, const QString& event, const QString& arg, bool bubbles, bool cancelable)
    : QEvent(Type), _type(type), _event(event), _arg(arg), _bubbles(bubbles), _cancelable(cancelable) {}

TrelEvent* TrelEvent::clone() const { return new TrelEvent(_type, _event, _arg, _bubbles, _cancelable); }

QString TrelEvent::toString() const {
    return QStringLiteral("type: ") + _type + QStringLiteral(", event: ") +
           (_event.isNull() ? QStringLiteral("null") : _event);
}

namespace {
// The next receiver up the display tree: a graphics item's parent item, then the scene's view,
// then the widget's parents.
QObject* nextReceiver(QObject* current) {
    if (auto* item = qobject_cast<QGraphicsObject*>(current)) {
        if (QGraphicsObject* parent = item->parentObject()) return parent;
        if (QGraphicsScene* scene = item->scene(); scene && !scene->views().isEmpty())
            return scene->views().constFirst();
        return nullptr;
    }
    return current->parent();
}
} // namespace

bool TrelEvent::dispatch(QObject* source, TrelEvent& event) {
    QPointer<QObject> receiver = source;
    while (receiver) {
        event.ignore();
        QCoreApplication::sendEvent(receiver, &event);
        if (event.isAccepted()) return true;
        // A receiver that went away while handling the event ends the way up.
        receiver = receiver && event.bubbles() ? nextReceiver(receiver) : nullptr;
    }
    return false;
}
