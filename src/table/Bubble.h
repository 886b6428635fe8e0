#pragma once

#include <QGraphicsObject>
#include <QString>

class QTextDocument;
class QTimer;

// The speech bubble of a seat: a framed, light-blue text that shows a chat line for three seconds,
// or until it is tapped. The line is shown as the player wrote it; only its first red card text
// ("10♦", "Д♥") is coloured red. Hidden until its first text.
class Bubble : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int TICK_MS = 1000;
    static constexpr int TICKS = 3;
    // The width the text is centred on: the bubble grows or shrinks to its text about this middle.
    static constexpr double FIELD_WIDTH = 80;

    explicit Bubble(QGraphicsItem* parent = nullptr);

    // Shows s and starts the three seconds again; a null text hides the bubble.
    void setText(const QString& s);
    // The markup the text is shown with.
    QString html() const { return _html; }
    QString plainText() const;
    // Hides the bubble and stops its timer; the timer's end and a tap call it.
    void hideBubble();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void handleTick();

    QTextDocument* _tf;
    QTimer* _timer;
    QString _html;
    int _ticks = 0;
};
