#include "table/Card.h"

#include "app/TrelEvent.h"
#include "app/Util.h"
#include "table/Artwork.h"

#include <QCursor>
#include <QGraphicsEffect>
#include <QGraphicsSceneMouseEvent>

namespace {

// A lifted card lies above everything else on the table.
constexpr qreal LIFTED_Z = 1e6;

// Where the last character of a text begins, counting a surrogate pair as one character;
// -1 when the text has fewer than two characters.
qsizetype lastCharacterAt(const QString& s) {
    if (s.isEmpty()) return -1;
    qsizetype at = s.size() - 1;
    if (at > 0 && s.at(at).isLowSurrogate() && s.at(at - 1).isHighSurrogate()) --at;
    return at > 0 ? at : -1;
}

const QString* lookup(const std::vector<std::pair<QString, QString>>& table, const QString& key) {
    for (const auto& [k, v] : table)
        if (k == key) return &v;
    return nullptr;
}

bool sameText(const QString& a, const QString& b) {
    return a.isNull() == b.isNull() && a == b;
}

} // namespace

const std::vector<std::pair<QString, QString>>& Card::RANKS() {
    static const std::vector<std::pair<QString, QString>> ranks{
        {"7", "7"}, {"8", "8"}, {"9", "9"}, {"10", "10"}, {"В", "J"}, {"Д", "Q"}, {"К", "K"}, {"Т", "A"}};
    return ranks;
}

const std::vector<std::pair<QString, QString>>& Card::SUITS() {
    static const std::vector<std::pair<QString, QString>> suits{
        {"♠", "spades"}, {"♦", "diamonds"}, {"♣", "clubs"}, {"♥", "hearts"}};
    return suits;
}

Card::Card(const QString& text, QGraphicsItem* parent) : QGraphicsObject(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::PointingHandCursor);
    setPos(-double(W), -double(H));
    setScale(SCALE);
    setVisible(false);

    _artwork = artworkName(_str);
    setStr(text);
}

void Card::setStr(const QString& text) {
    if (sameText(text, _str)) return;
    _str = text;
    const QString artwork = artworkName(_str);
    if (artwork != _artwork) {
        _artwork = artwork;
        update();
    }
}

QString Card::rank() const {
    const qsizetype at = lastCharacterAt(_str);
    return at < 0 ? QString() : _str.left(at);
}

QString Card::suit() const {
    const qsizetype at = lastCharacterAt(_str);
    return at < 0 ? QString() : _str.mid(at);
}

void Card::setRank(const QString& rank) {
    _str = rank + suit();
}

void Card::setSuit(const QString& suit) {
    _str = rank() + suit;
}

QString Card::artworkName(const QString& text) {
    const qsizetype at = lastCharacterAt(text);
    if (at < 0) return QStringLiteral("unknown");
    const QString* rank = lookup(RANKS(), text.left(at));
    const QString* suit = lookup(SUITS(), text.mid(at));
    if (!rank || !suit) return QStringLiteral("unknown");
    return *suit + u'_' + *rank;
}

QString Card::getSprite(const QString& name) {
    const assets::Drawing* drawing = assets::Artwork::find(name);
    return drawing && drawing->package == u"ru" ? name : QStringLiteral("unknown");
}

void Card::place(int x, int y, int rotation) {
    stopTweens();
    setPos(x, y);
    setRotation(rotation);
    _oldX = x;
    _oldY = y;
    _oldRot = rotation;
}

void Card::flyTo(double x, double y, double rotation, int ms) {
    _flight.start(QPointF(x, y), rotation, ms);
}

void Card::stopTweens() {
    _flight.stop();
}

bool Card::mayBeClicked() const {
    return Util::isValid(_str) && ALLOWED && ALLOWED->contains(_str);
}

bool Card::mayBePlayed() const {
    return MYTURN && mayBeClicked();
}

bool Card::overlapsMiddle() const {
    return MIDDLE && sceneBoundingRect().intersects(MIDDLE->sceneBoundingRect());
}

bool Card::atDestination() const {
    if (DIR == FROM) return MIDDLE && !overlapsMiddle();
    if (DIR == TO) return overlapsMiddle();
    return false;
}

void Card::putTop() {
    _oldX = x();
    _oldY = y();
    _oldRot = rotation();
    _oldDepth = zValue();
    setZValue(LIFTED_Z);
    setRotation(rotation() + Util::randRange(-6, 6));
}

void Card::putDown() {
    setZValue(_oldDepth);
}

void Card::putBack() {
    flyTo(_oldX, _oldY, _oldRot, PUT_BACK_MS);
}

QRectF Card::boundingRect() const {
    return QRectF(-double(W) / 2, -double(H) / 2, W, H);
}

void Card::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    assets::Artwork::draw(painter, _artwork, boundingRect());
}

void Card::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    stopTweens();
    DIR = mayBePlayed() ? (overlapsMiddle() ? FROM : TO) : 0;
    putTop();
    _glowing = false;
    setGraphicsEffect(Util::SHADOW());
    setScale(SCALE * LIFT);
    _dX = x() - event->scenePos().x();
    _dY = y() - event->scenePos().y();
    _lifted = true;
    event->accept();
}

void Card::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!_lifted) return;
    setPos(event->scenePos().x() + _dX, event->scenePos().y() + _dY);
    // Tested where the card is now, so that the glow always tells what a release here would do.
    setGlowing(atDestination());
}

void Card::mouseReleaseEvent(QGraphicsSceneMouseEvent*) {
    if (!_lifted) return;
    settle();
    if (mayBePlayed() && atDestination()) {
        // No further card can be played before the next table state; the card stays where it
        // was dropped until that state places it.
        ALLOWED.reset();
        TrelEvent event(TrelEvent::ACTION, EVENT, _str, true, false);
        TrelEvent::dispatch(this, event);
        return;
    }
    putBack();
}

bool Card::sceneEvent(QEvent* event) {
    // A drag that ends without a release reaching the card (it was hidden, or another item took
    // the mouse) does not play it: the card goes home.
    if (event->type() == QEvent::UngrabMouse && _lifted) {
        settle();
        putBack();
    }
    return QGraphicsObject::sceneEvent(event);
}

void Card::setGlowing(bool glowing) {
    if (glowing == _glowing) return;
    _glowing = glowing;
    setGraphicsEffect(glowing ? Util::GLOW() : Util::SHADOW());
}

void Card::settle() {
    _lifted = false;
    _glowing = false;
    setGraphicsEffect(nullptr);
    setScale(SCALE);
    putDown();
}
