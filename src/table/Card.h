#pragma once

#include "table/Flight.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

// One playing card on the card table. It shows the face named by its card text (a rank "7", "8",
// "9", "10", "В", "Д", "К", "Т" followed by a suit "♠", "♣", "♦", "♥"), or the back for any other
// text. The card's origin is its centre: it is W × H units at scale 1 and turns around its middle.
//
// The card also carries the local player's move: pressed, it lifts (on top, tilted, 2.5 times
// larger, with a shadow) and follows the finger, glowing while releasing it would play it.
// Released at its destination with a move that allows it, it raises the command event; any other
// card flies back home.
class Card : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr quint32 W = 100;
    static constexpr quint32 H = 150;
    // Directions of a drag: out of the drop zone, or into it.
    static constexpr quint32 FROM = 1;
    static constexpr quint32 TO = 2;

    // Scale of every card at rest; the table sets it from its size.
    static inline double SCALE = 1.0;
    // The drop zone of the table that built its cards last; null when that table is gone.
    static inline QPointer<QGraphicsObject> MIDDLE;
    // Direction of the current drag, set at every press: FROM, TO, or 0 when the card may not be played.
    static inline quint32 DIR = 0;
    // The card texts that the pending move accepts; none when there is no card move.
    static inline std::optional<QStringList> ALLOWED;
    // The local player has the move.
    static inline bool MYTURN = false;
    // Command name of the pending card move ("TAKE", "DISCARD" or "PLAY"), else null.
    static inline QString EVENT;

    // Rank part to the rank in the artwork name, and suit symbol to the suit word, in table order.
    static const std::vector<std::pair<QString, QString>>& RANKS();
    static const std::vector<std::pair<QString, QString>>& SUITS();

    explicit Card(const QString& text = QString(), QGraphicsItem* parent = nullptr);

    QString str() const { return _str; }
    // Assigns the card text; the face changes only when the text does.
    void setStr(const QString& text);
    QString toString() const { return _str; }

    // The text without its last character, and the last character (both by code point), when the
    // text has at least two characters; null otherwise.
    QString rank() const;
    QString suit() const;
    // These change the text but keep the face that is shown.
    void setRank(const QString& rank);
    void setSuit(const QString& suit);

    // The artwork name that a text shows: "<suit>_<rank>" for a card text, else "unknown".
    static QString artworkName(const QString& text);
    // The artwork name for an artwork name: one of the 32 faces, or the back for anything else.
    static QString getSprite(const QString& name);
    // The artwork this card shows.
    QString artwork() const { return _artwork; }

    // Puts the card at once (no flight) and remembers the place as its home.
    void place(int x, int y, int rotation = 0);
    // Flies the card to (x, y, rotation) over ms milliseconds, easing out; replaces a running flight.
    void flyTo(double x, double y, double rotation, int ms);
    // Stops a running flight where the card is now.
    void stopTweens();
    bool isFlying() const { return _flight.isRunning(); }
    // Length of the last flight in milliseconds.
    int flightDuration() const { return _flight.duration(); }
    // The card's flight (tests land it at once).
    Flight& flight() { return _flight; }

    bool mayBeClicked() const;
    bool mayBePlayed() const;
    bool atDestination() const;

    // The lift on a press, the return to the card's place among its siblings, and the flight home.
    void putTop();
    void putDown();
    void putBack();

    // The home place: where the card was last placed or pressed.
    double oldX() const { return _oldX; }
    double oldY() const { return _oldY; }
    double oldRot() const { return _oldRot; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Duration of the flight home of a card that was not played.
    static constexpr int PUT_BACK_MS = 300;
    // Scale of a lifted card relative to the rest scale.
    static constexpr double LIFT = 2.5;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    bool sceneEvent(QEvent* event) override;

private:
    bool overlapsMiddle() const;
    void setGlowing(bool glowing);
    void settle();

    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    QString _str = QStringLiteral("X");
    QString _artwork;
    double _oldX = NaN;
    double _oldY = NaN;
    double _oldRot = NaN;
    qreal _oldDepth = 0;
    double _dX = NaN;
    double _dY = NaN;

    bool _lifted = false;
    bool _glowing = false;
    Flight _flight{this};
};
