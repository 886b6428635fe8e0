#pragma once

#include "table/Flight.h"

#include <QGraphicsObject>
#include <QString>

// One banknote of a pile: the drawing of its value ("dollar100"), NOTE_W × NOTE_H pile units.
class Banknote : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double NOTE_W = 66;
    static constexpr double NOTE_H = 48;

    explicit Banknote(const QString& artwork, QGraphicsItem* parent = nullptr);
    QString artwork() const { return _artwork; }

    // Slides to (x, y) and turns to rotation in ms milliseconds; a slide still running gives way.
    void slideTo(double x, double y, double rotation, int ms);
    // The slide under way, if any.
    Flight& slide() { return _slide; }

    QRectF boundingRect() const override { return {0, 0, NOTE_W, NOTE_H}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QString _artwork;
    Flight _slide{this};
};

// A balance shown as a small heap of banknotes: for each decimal digit of the amount, from the
// ten-thousands down to the ones, that many notes of that value, dropped loosely into a W × H box with
// small random offsets and tilts. The score sheet owns one pile per seat.
class Money : public QGraphicsObject {
    Q_OBJECT
public:
    // The pile's box in its own units.
    static constexpr quint32 W = 115;
    static constexpr quint32 H = 75;
    // However large the balance, a pile holds at most this many notes (the largest values first):
    // every amount below 100000 still shows all of its notes.
    static constexpr int MAX_NOTES = 50;
    static constexpr int SHAKE_MS = 500;

    explicit Money(QGraphicsItem* parent = nullptr);

    // Shows amount: the pile is rebuilt only when the amount differs from the one shown; 0 and below
    // show no notes. New notes start at the origin and slide to their places.
    void update(int amount);
    int amount() const { return _old; }
    // Scatters the notes again: each slides to a new random place and tilt within the box.
    void shake();
    // A new note of that artwork on top of the pile.
    void addDisplayObject(const QString& artwork);

    // The notes, bottom first.
    QList<Banknote*> notes() const;
    // The values and counts of the notes that amount is shown with, largest value first.
    static QList<std::pair<QString, int>> noteCounts(int amount);

    QRectF boundingRect() const override { return {0, 0, W, H}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    int _old = 0;
};
