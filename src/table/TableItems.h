#pragma once

#include <QFont>
#include <QGraphicsObject>
#include <QImage>
#include <QString>

class QGraphicsView;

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

// Gives a graphics view of the table its own scene and the settings both table drawings share: no
// scroll bars, no frame, the scene's origin at the top left, smooth pictures and text, and no item
// index (the items move on every table state, so an index would cost more than it saves).
void prepareTableView(QGraphicsView* view);
