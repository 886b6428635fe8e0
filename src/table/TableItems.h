#pragma once

#include <QFont>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QImage>
#include <QString>

// Small pieces of the card table's drawing that Deck lays out.

// The invisible drop zone: a dragged card is tested against its bounds.
class DropZone : public QGraphicsObject {
    Q_OBJECT
public:
    explicit DropZone(QGraphicsItem* parent = nullptr);
    void setSize(const QSizeF& size);
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), _size); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    QSizeF _size;
};

// The game number, a single line in large grey bold letters centred at the top of its box.
class GameNumberLabel : public QGraphicsItem {
public:
    explicit GameNumberLabel(QGraphicsItem* parent = nullptr);
    QString text() const { return _text; }
    void setText(const QString& text);
    void setSize(const QSizeF& size);
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), _size); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QString _text;
    QSizeF _size;
    QFont _font;
};

// The green felt: a flat 0x99CC99 cloth, lit from above the middle by the grey radial gradient of
// Deck::COLORS laid over it in overlay mode, and darkened along its edges by an inner shadow.
namespace Felt {
QImage render(const QSizeF& size, qreal dpr);
}

// What the card table and the score sheet share: a graphics view with its own scene, no scroll
// bars, no frame, the scene's origin at the top left, smooth pictures and text, and no item index
// (the items move on every table state, so an index would cost more than it saves). The scene is
// as large as the view, and every resize runs the drawing's layout pass.
class TableCanvas : public QGraphicsView {
    Q_OBJECT
public:
    explicit TableCanvas(QWidget* parent = nullptr);
    // The layout pass for a drawing of w × h.
    virtual void updateDisplayList(double w, double h) = 0;

protected:
    // Adds a child on top of those added before it: stacking follows the order of adding.
    void addItem(QGraphicsItem* item);
    void resizeEvent(QResizeEvent* event) override;

private:
    int _nextZ = 0;
};
