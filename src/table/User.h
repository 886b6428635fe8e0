#pragma once

#include "app/Trelvan.h"
#include "table/UserCache.h"

#include <QColor>
#include <QGraphicsObject>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <boost/json/value.hpp>

class QTimer;

// One player's seat on the card table: the avatar, the bid, the trick count, the cards of the last
// trick, the countdown bar of the player's move, a green frame or a red cross for the player's
// reputation, and a white or lavender ("dark") background. The table sizes and places it, shows it for
// a valid player id, and opens that player's profile when it is tapped (it reads userid and the cache).
//
// The seat reads the user-info cache for the avatar and the reputation marks, and queues the ids it
// does not find there; the cache's statics are exposed here as the seat's own.
class User : public QGraphicsObject {
    Q_OBJECT
public:
    // The longest countdown in seconds, and the scale of the bar.
    static constexpr quint32 MAX_TIMER = 120;
    static constexpr int TICK_MS = 1000;
    // The five sounds of a misère, by the misère player's trick count.
    static inline const QString WAGGON = QStringLiteral(":/sounds/waggon.wav");
    static inline const QString PERRON = QStringLiteral(":/sounds/perron.wav");
    static inline const QString POSTOJ = QStringLiteral(":/sounds/postoj.wav");
    static inline const QString TUNDRA = QStringLiteral(":/sounds/tundra.wav");
    static inline const QString TRAIN = QStringLiteral(":/sounds/train.wav");

    // The user-info cache (kept by UserCache): player id to that player's object, the ids wanted
    // and not found, and the ids already asked for; INIT starts it with the signed-in player.
    static inline auto& CACHED_USERS = UserCache::CACHED_USERS;
    static inline auto& UNKNOWN_USERS = UserCache::UNKNOWN_USERS;
    static inline auto& ALREADY_ASKED = UserCache::ALREADY_ASKED;
    static void INIT(const QString& id, const QString& auth) { UserCache::instance().init(id, auth); }

    explicit User(QGraphicsItem* parent = nullptr);

    // From the last seat record: the number of closed cards, the open cards, the card on the table.
    quint32 ncards = 0;
    QStringList hand;
    QString card;

    // Applies a seat record of a table state ("id", "ncards", "hand", "agree", "bid", "trix", "act",
    // "prev", "card", "dark"); a record without a valid "id" hides the seat.
    const boost::json::value& data() const { return _data; }
    void setData(const boost::json::value& record);

    // The player id last given; "X" (no player) for a new seat. A valid id shows the seat with the
    // player's avatar and reputation marks from the cache, or queues the id when it is not cached.
    QString userid() const { return _userid; }
    void setUserid(const QString& id);

    QString bid() const { return _bid.text; }
    void setBid(const QString& text);
    // The trick count; at a misère a change of the misère player's count plays one of five sounds.
    QString trix() const { return _trix.text; }
    void setTrix(const QString& text);
    // Where the avatar comes from: a picture request, a built-in drawing, or nothing.
    AvatarSource avatar() const { return _avatar; }
    void setAvatar(const AvatarSource& source);
    bool dark() const { return _darkShown; }
    void setDark(bool dark);
    // Seconds left for the player's move: starts the countdown bar, leaves a running countdown of the
    // same length alone, and clears the bar for 0, a negative count or more than MAX_TIMER. Reads back
    // the last count that started a countdown (MAX_TIMER before the first).
    int act() const { return _repeatCount; }
    void setAct(int seconds);
    // The cards of the last trick: up to four labels over the avatar. An array equal to the last one
    // changes nothing; null, an empty array or more than four cards show no label.
    QStringList prev() const;
    void setPrev(const boost::json::value& list);

    // The font size of every text of the seat: floor(h / 5).
    void scaleFont(double h);
    // The countdown's tick and its end; the countdown timer calls them.
    void handleRunTimer();
    void handleEndTimer();

    QSizeF size() const { return _size; }
    // Sizes the seat; everything inside follows from its width and height.
    void setSize(const QSizeF& size);

    // What the seat shows, for the table's owners and tests.
    QColor bidColor() const { return _bid.color; }
    bool trixShown() const { return _trix.shown; }
    bool niceShown() const { return _niceShown; }
    bool badShown() const { return _badShown; }
    bool backgroundShown() const { return _bgShown; }
    bool countdownRunning() const;
    // The countdown bar's height as a share of the seat's height.
    double barShare() const { return _barShare; }
    QImage avatarImage() const { return _avatarImage; }
    struct Label {
        QString text;
        QColor color = Qt::black;
        bool embFont = false;
        bool shown = true;
    };
    const Label& prevLabel(int i) const { return _prev.at(i); }

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), _size); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

Q_SIGNALS:
    // The seat was tapped: pressed and released on it.
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void drawLabel(QPainter* painter, const Label& label, const QRectF& box, const QColor& background) const;
    void drawAvatar(QPainter* painter, const QRectF& box) const;

    QTimer* _actTimer;
    int _repeatCount = int(MAX_TIMER);
    int _ticks = 0;
    boost::json::value _data;
    QString _userid = QStringLiteral("X");
    AvatarSource _avatar;
    QImage _avatarImage;
    Label _bid;
    Label _trix{{}, Qt::black, false, false};
    boost::json::value _oldPrev;
    std::array<Label, 4> _prev{};
    bool _bgShown = true;
    bool _darkShown = false;
    bool _niceShown = false;
    bool _badShown = false;
    double _barShare = 0;
    int _fontSize = 12;
    QSizeF _size;
};
