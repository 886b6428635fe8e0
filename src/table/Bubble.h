#pragma once

#include "table/BubbleText.h"

#include <QGraphicsObject>
#include <QString>
#include <optional>

class QTimer;

// The speech bubble of a seat: a framed, light-blue text that shows a chat line for three seconds,
// or until it is tapped. The line is shown as the player wrote it; only its first red card text
// ("10♦", "Д♥") is coloured red. Hidden until its first text.
//
// A line is as wide as its text on one line, centred on its seat's field. A line wider than the
// room the table gives the bubble breaks into lines as wide as that room (at blanks, and inside a
// word only when the word alone is wider), and a box that would reach past an edge of the room is
// moved back inside it (and cut to it, in a room too small for it); nothing is drawn past the
// box. A line that needs more lines than the room holds shows its first lines, the last ending
// with "…" (the chat list keeps the line whole). A line of blanks only shows no bubble.
//
// The text is laid out only when the scene next asks for the bubble's box or paints it: of a burst
// of lines from one seat, only the last is ever seen, and only it is laid out.
class Bubble : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int TICK_MS = 1000;
    static constexpr int TICKS = 3;
    // The width the text is centred on: the bubble grows or shrinks to its text about this middle.
    static constexpr double FIELD_WIDTH = 80;

    explicit Bubble(QGraphicsItem* parent = nullptr);

    // Shows s and starts the three seconds again; a null text, or one of blanks only, hides the
    // bubble.
    void setText(const QString& s);
    // Where the table puts the bubble: anchor is the position of a box FIELD_WIDTH wide (in the
    // parent's coordinates), and the box stays inside room, cut to it when it is larger. Before it
    // is placed, the bubble stands where it is put and takes the width of its text on one line.
    void place(QPointF anchor, const QRectF& room);
    // The line as markup: escaped, its first red card text in a red font.
    QString html() const;
    // The line as written.
    QString plainText() const { return _line; }
    // Hides the bubble and stops its timer; the timer's end and a tap call it.
    void hideBubble();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void handleTick();
    // Tells the scene that the box is about to change, once until it is worked out again.
    void outdate();
    // Lays the text out for the room and moves the box inside the room, when the text or the room
    // changed since the last time.
    void fit() const;

    QString _line;
    QTimer* _timer;
    int _ticks = 0;
    QPointF _anchor;
    std::optional<QRectF> _room; // none until placed
    // The text field and the box around it, in the bubble's coordinates, as last worked out.
    mutable BubbleText _tf;
    mutable QRectF _box;
    mutable bool _outdated = false;
};
