#pragma once

#include "table/UserCache.h"

#include <QGraphicsObject>
#include <QString>

// One player's seat on the card table. The table sizes and places it, shows it for a valid player
// id, and opens that player's profile when it is tapped (it reads userid and the user-info cache).
class User : public QGraphicsObject {
    Q_OBJECT
public:
    // The user-info cache (kept by UserCache): player id to that player's object, the ids wanted
    // and not found, and the ids already asked for; INIT starts it with the signed-in player.
    static inline auto& CACHED_USERS = UserCache::CACHED_USERS;
    static inline auto& UNKNOWN_USERS = UserCache::UNKNOWN_USERS;
    static inline auto& ALREADY_ASKED = UserCache::ALREADY_ASKED;
    static void INIT(const QString& id, const QString& auth) { UserCache::instance().init(id, auth); }

    explicit User(QGraphicsItem* parent = nullptr);

    // The player id last given; "X" (no player) for a new seat.
    QString userid() const { return _userid; }
    // Shows the seat for a valid id (two characters or more) and hides it otherwise.
    void setUserid(const QString& id);

    QSizeF size() const { return _size; }
    void setSize(const QSizeF& size);

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), _size); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

Q_SIGNALS:
    // The seat was tapped: pressed and released on it.
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QString _userid = QStringLiteral("X");
    QSizeF _size;
};
