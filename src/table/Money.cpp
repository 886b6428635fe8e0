#include "table/Money.h"

#include "app/Util.h"
#include "table/Artwork.h"

Banknote::Banknote(const QString& artwork, QGraphicsItem* parent)
    : QGraphicsObject(parent), _artwork(artwork) {
    // Notes turn about their own middle, as a note tossed onto a pile does.
    setTransformOriginPoint(NOTE_W / 2, NOTE_H / 2);
}

void Banknote::slideTo(double x, double y, double rotation, int ms) {
    _slide.start(QPointF(x, y), rotation, ms);
}

void Banknote::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    assets::Artwork::draw(painter, _artwork, boundingRect());
}

Money::Money(QGraphicsItem* parent) : QGraphicsObject(parent) {}

QList<std::pair<QString, int>> Money::noteCounts(int amount) {
    QList<std::pair<QString, int>> counts;
    if (amount < 1) return counts;
    int room = MAX_NOTES;
    const std::pair<const char*, int> values[] = {{"dollar10000", amount / 10000},
                                                  {"dollar1000", amount % 10000 / 1000},
                                                  {"dollar100", amount % 1000 / 100},
                                                  {"dollar10", amount % 100 / 10},
                                                  {"dollar1", amount % 10}};
    for (const auto& [artwork, count] : values) {
        const int n = std::min(count, room);
        room -= n;
        if (n > 0) counts.append({QString::fromLatin1(artwork), n});
    }
    return counts;
}

void Money::update(int amount) {
    if (amount == _old) return;
    _old = amount;
    for (QGraphicsItem* note : childItems())
        delete note;
    if (amount < 1) return;
    for (const auto& [artwork, count] : noteCounts(amount))
        for (int i = 0; i < count; ++i)
            addDisplayObject(artwork);
    shake();
}

void Money::addDisplayObject(const QString& artwork) {
    new Banknote(artwork, this);
}

QList<Banknote*> Money::notes() const {
    QList<Banknote*> list;
    for (QGraphicsItem* child : childItems())
        if (auto* note = qobject_cast<Banknote*>(child->toGraphicsObject())) list.append(note);
    return list;
}

void Money::shake() {
    const QList<Banknote*> all = notes();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        Banknote* note = *it;
        // The note's extent as it lies now, tilt included; a note larger than the box gets a
        // negative bound and may then stick out on the near side.
        const QRectF extent = note->mapRectToParent(note->boundingRect());
        const int x = Util::randRange(0, int(W - extent.width()));
        const int y = Util::randRange(0, int(H - extent.height()));
        const int rotation = Util::randRange(-5, 5);
        note->slideTo(x, y, rotation, SHAKE_MS);
    }
}
