#include "table/User.h"

#include "app/Util.h"
#include "table/Artwork.h"
#include "toolkit/Js.h"
#include "toolkit/Sounds.h"
#include "toolkit/TextClip.h"
#include "website/ImageCache.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <cmath>

namespace json = boost::json;

namespace {

const QColor RED_TEXT(0xFF0000);
// The room a text keeps from the edges of its box.
constexpr double GUTTER = 2;
const QColor BLACK_TEXT(Qt::black);

} // namespace

User::User(QGraphicsItem* parent) : QGraphicsObject(parent), _actTimer(new QTimer(this)) {
    setAcceptedMouseButtons(Qt::LeftButton);
    _actTimer->setInterval(TICK_MS);
    connect(_actTimer, &QTimer::timeout, this, &User::handleRunTimer);
    for (Label& label : _prev)
        label.shown = false;
}

void User::setData(const json::value& record) {
    _data = record;
    const QString id = js::textOrNull(js::get(record, "id"));
    if (!Util::isValid(id)) {
        ncards = 0;
        hand.clear();
        setVisible(false);
        return;
    }
    // Every record sets the id again: a player who has reached the cache meanwhile gets the avatar.
    setUserid(id);
    ncards = js::toUint32(js::get(record, "ncards"));
    hand.clear();
    if (const json::array* cards = js::get(record, "hand").if_array())
        for (const json::value& c : *cards)
            hand.append(js::textOrNull(c));
    const json::value& agree = js::get(record, "agree");
    // The labels are drawn on every paint: their texts are clipped as they are read.
    setBid(js::truthy(agree) ? toolkit::shownOrNull(agree) : toolkit::shownOrNull(js::get(record, "bid")));
    setTrix(toolkit::shownOrNull(js::get(record, "trix")));
    setAct(js::toInt32(js::get(record, "act")));
    setPrev(js::get(record, "prev"));
    card = js::textOrNull(js::get(record, "card"));
    const bool dark = js::looseEquals(js::get(record, "dark"), json::value(1));
    setDark(dark);
    _bgShown = !dark;
    setVisible(true);
}

void User::setUserid(const QString& id) {
    _userid = id;
    if (!Util::isValid(id)) {
        ncards = 0;
        hand.clear();
        setVisible(false);
        return;
    }
    const auto cached = CACHED_USERS.constFind(id);
    if (cached != CACHED_USERS.cend()) {
        const json::value& player = *cached;
        const json::value& picture = js::get(player, "avatar");
        const json::value& female = js::get(player, "female");
        setAvatar(Trelvan::avatarRequest(picture.is_string() ? js::string(picture) : QString(),
                                         female.is_bool() && female.get_bool(), 0, 0));
        const json::value& nice = js::get(player, "nice");
        _niceShown = js::looseEquals(nice, json::value("t"));
        _badShown = js::looseEquals(nice, json::value("f"));
    } else {
        // Facebook pictures need no cache entry: the address follows from the id.
        if (id.startsWith(QLatin1String("FB")))
            setAvatar({QNetworkRequest(QUrl(Util::fbAvatar(id.mid(2)))), QString()});
        else
            setAvatar({});
        _niceShown = false;
        _badShown = false;
        UNKNOWN_USERS.insert(id, 1);
    }
    setVisible(true);
    update();
}

void User::setBid(const QString& text) {
    if (text == _bid.text) return;
    _bid.text = text;
    // A text too short to be a bid keeps the styles it had.
    if (Util::isValid(text)) {
        _bid.color = Util::isRed(text) ? RED_TEXT : BLACK_TEXT;
        _bid.embFont = true;
    }
    update();
}

void User::setTrix(const QString& text) {
    if (text == _trix.text) return;
    _trix.text = text;
    _trix.shown = Util::isValid(text);
    update();
    if (!_trix.shown) return;
    if (_bid.text != QStringLiteral("Мизер") || !text.startsWith(u'[')) return;
    // The misère player's trick count: one sound per count, the same for n and n + 5.
    static const QHash<QString, QString> sounds{
        {"[1]", WAGGON}, {"[6]", WAGGON}, {"[2]", PERRON}, {"[7]", PERRON}, {"[3]", POSTOJ},
        {"[8]", POSTOJ}, {"[4]", TUNDRA}, {"[9]", TUNDRA}, {"[5]", TRAIN},  {"[10]", TRAIN}};
    toolkit::Sounds& player = toolkit::Sounds::instance();
    player.stopAll();
    if (const QString sound = sounds.value(text); !sound.isEmpty()) player.play(sound);
}

void User::setAvatar(const AvatarSource& source) {
    const auto url = [](const AvatarSource& s) { return s.request ? s.request->url() : QUrl(); };
    if (url(source) == url(_avatar) && source.drawing == _avatar.drawing &&
        source.request.has_value() == _avatar.request.has_value())
        return;
    _avatar = source;
    _avatarImage = QImage();
    update();
    if (!source.request) return;
    const QUrl wanted = source.request->url();
    Trelvan::AVATAR_CACHE().load(*source.request, this, [this, wanted](const QImage& image) {
        // A picture that arrives after the seat has moved on to another player is not shown.
        if (!_avatar.request || _avatar.request->url() != wanted) return;
        _avatarImage = image;
        update();
    });
}

void User::setDark(bool dark) {
    if (dark == _darkShown) return;
    _darkShown = dark;
    update();
}

bool User::countdownRunning() const {
    return _actTimer->isActive();
}

void User::setAct(int seconds) {
    if (_actTimer->isActive() && seconds == _repeatCount) return;
    _actTimer->stop();
    _ticks = 0;
    if (seconds <= 0 || seconds > int(MAX_TIMER)) {
        // No countdown; a negative count from the server counts as none.
        _barShare = 0;
        update();
        return;
    }
    _repeatCount = seconds;
    _actTimer->start();
}

void User::handleRunTimer() {
    ++_ticks;
    const int remaining = _repeatCount - _ticks;
    // The bar grows downward from the seat's top as the move's time runs out.
    _barShare = 1.0 - double(remaining) / MAX_TIMER;
    update();
    if (_ticks >= _repeatCount) handleEndTimer();
}

void User::handleEndTimer() {
    _actTimer->stop();
    _barShare = 0;
    update();
}

QStringList User::prev() const {
    QStringList texts;
    for (const Label& label : _prev)
        texts.append(label.text);
    return texts;
}

void User::setPrev(const json::value& list) {
    const json::value cards = list.is_array() ? list : json::value();
    if (js::deepEquals(cards, _oldPrev)) return;
    _oldPrev = cards;
    for (Label& label : _prev) {
        label.text.clear();
        label.shown = false;
    }
    update();
    const json::array* array = cards.if_array();
    if (!array || array->empty() || array->size() > _prev.size()) return;
    for (std::size_t j = 0; j < array->size(); ++j) {
        Label& label = _prev[j];
        label.text = toolkit::shownOrNull((*array)[j]);
        label.color = Util::isRed(label.text) ? RED_TEXT : BLACK_TEXT;
        label.embFont = true;
        label.shown = true;
    }
}

void User::scaleFont(double h) {
    _fontSize = std::max(1, int(std::floor(h / 5)));
    update();
}

void User::setSize(const QSizeF& size) {
    if (size == _size) return;
    prepareGeometryChange();
    _size = size;
    scaleFont(size.height());
}

void User::drawLabel(QPainter* painter, const Label& label, const QRectF& box,
                     const QColor& background) const {
    if (!label.shown) return;
    if (background.isValid()) painter->fillRect(box, background);
    QFont font = painter->font();
    if (label.embFont) font.setFamily(Trelvan::embFontFamily());
    font.setPixelSize(_fontSize);
    // A single line with the small gutter a text field has; a text wider than its box (a ten in a
    // narrow last-trick label) is set smaller so that it stays whole.
    const QRectF room = box.adjusted(GUTTER, GUTTER, -GUTTER, -GUTTER);
    const double width = QFontMetricsF(font).horizontalAdvance(label.text);
    if (width > room.width() && room.width() > 0)
        font.setPixelSize(std::max(1, int(_fontSize * room.width() / width)));
    painter->setFont(font);
    painter->setPen(label.color);
    painter->drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label.text);
}

void User::drawAvatar(QPainter* painter, const QRectF& box) const {
    assets::Artwork::drawPicture(painter, _avatar.request ? QString() : _avatar.drawing, _avatarImage, box);
}

void User::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const double w = _size.width();
    const double h = _size.height();
    painter->setRenderHint(QPainter::Antialiasing);
    if (_bgShown) painter->fillRect(QRectF(0, 0, w, h), QColor(0xFFFFFF));
    if (_darkShown) painter->fillRect(QRectF(0, 0, w, h), QColor(0xCCCCFF));
    // The countdown bar lies behind the right part of the bid and the trick count.
    if (_barShare > 0) painter->fillRect(QRectF(5 * w / 6, 0, w / 6, h * _barShare), QColor(0xFFCCCC));
    drawAvatar(painter, QRectF(0, 0, w / 2, h));
    if (_niceShown) {
        painter->setPen(QPen(QColor(0, 0xFF, 0, 153), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(0, 0, w / 2, h));
    }
    if (_badShown) {
        painter->setPen(QPen(QColor(0xFF, 0, 0, 153), 4, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        painter->drawLine(QPointF(0, 0), QPointF(w / 2, h));
        painter->drawLine(QPointF(w / 2, 0), QPointF(0, h));
    }
    drawLabel(painter, _bid, QRectF(w / 2, 0, w / 2, h / 2), QColor());
    drawLabel(painter, _trix, QRectF(w / 2, h / 2, w / 2, h / 2), QColor());
    // The last trick in a two-by-two grid over the avatar: first column top then bottom, then the second.
    const QColor paper(0xFFFFCC);
    drawLabel(painter, _prev[0], QRectF(0, 0, w / 4, h / 2), paper);
    drawLabel(painter, _prev[1], QRectF(0, h / 2, w / 4, h / 2), paper);
    drawLabel(painter, _prev[2], QRectF(w / 4, 0, w / 4, h / 2), paper);
    drawLabel(painter, _prev[3], QRectF(w / 4, h / 2, w / 4, h / 2), paper);
}

void User::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

void User::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (boundingRect().contains(event->pos())) emit clicked();
}
