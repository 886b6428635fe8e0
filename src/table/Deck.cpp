#include "table/Deck.h"

#include "app/Trelvan.h"
#include "app/Util.h"
#include "table/BoxShadow.h"
#include "table/Bubble.h"
#include "table/Card.h"
#include "table/TableItems.h"
#include "table/User.h"
#include "toolkit/Js.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"
#include "toolkit/View.h"

#include <QGraphicsScene>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr double W = Card::W;
constexpr double H = Card::H;
// A seat's flight start lies this many pixels beyond its trick place, away from the centre.
constexpr double START_OFFSET = 150;
// Between the rooms of the speech bubbles, so that two boxes side by side read as two.
constexpr double BUBBLE_GAP = 4;
} // namespace

const QHash<QString, int>& Deck::OFFSET() {
    static const QHash<QString, int> rows{{"♠", 0}, {"♦", 1}, {"♣", 2}, {"♥", 3}};
    return rows;
}

Deck::Deck(QWidget* parent) : TableCanvas(parent) {
    _hand = {std::vector<Card*>(12), std::vector<Card*>(12), std::vector<Card*>(12), std::vector<Card*>(2)};
    for (int i = 0; i < 3; ++i) {
        _user[i] = new User;
        _bubble[i] = new Bubble;
    }
    // Read once: a changed setting applies to tables built afterwards.
    _talonHigher = js::truthy(Trelvan::SO().get("TALON_HIGHER"));

    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    createChildren();
}

// The scene deletes the items; the drop zone goes with it, which clears Card::MIDDLE.
Deck::~Deck() = default;

Card* Deck::createCard() {
    auto* card = new Card;
    addItem(card);
    return card;
}

void Deck::createChildren() {
    _tf = new GameNumberLabel;
    addItem(_tf);
    _middle = new DropZone;
    addItem(_middle);
    Card::MIDDLE = _middle;
    for (int i : {YOU, LEFT, RIGHT, TABLE}) {
        for (Card*& slot : _hand[i])
            slot = createCard();
        _handZ[i] = _hand[i].front()->zValue();
    }
    // RIGHT's trick card covers YOU's, and YOU's covers LEFT's.
    for (int i : {LEFT, YOU, RIGHT})
        _card[i] = createCard();
    for (User* seat : _user) {
        // A seat fills its rectangle: its shadow is drawn from an image made once per size.
        seat->setGraphicsEffect(new BoxShadow);
        addItem(seat);
        connect(seat, &User::clicked, this, [this, seat] { toggleInfo(seat); });
    }
    for (Bubble* bubble : _bubble)
        addItem(bubble);
}

void Deck::setGameNumber(const QString& s) {
    _tf->setText(s.isEmpty() ? QString() : u'#' + s);
}

QString Deck::gameNumber() const {
    return _tf->text();
}

void Deck::toggleInfo(User* seat) {
    if (!seat || !_profileView || !Util::isValid(seat->userid())) return;
    toolkit::View* view = nullptr;
    for (QWidget* w = parentWidget(); w && !view; w = w->parentWidget())
        view = qobject_cast<toolkit::View*>(w);
    toolkit::Navigator* navigator = view ? view->navigator() : nullptr;
    if (!navigator) return;
    const QString id = seat->userid();
    const auto cached = User::CACHED_USERS.constFind(id);
    boost::json::value data = cached != User::CACHED_USERS.cend() && !cached->is_null()
                                  ? *cached
                                  : boost::json::value(boost::json::string_view(id.toStdString()));
    Trelvan::VIEWING_PROFILE = true;
    navigator->pushView(_profileView, std::move(data));
}

void Deck::drawBackground(QPainter* painter, const QRectF&) {
    if (!_felt.isNull()) painter->drawImage(QPointF(0, 0), _felt);
}

void Deck::updateDisplayList(double w, double h) {
    // A table without area (hidden, or not laid out yet) has no places to compute.
    if (!(w > 0 && h > 0)) return;
    _width = w;
    _a = w / 16;
    _b = h / 11;
    _p = 4 * _b / (w * w);
    _q = -_p * w;
    _r = h - 1.5 * _b;

    scaleCards();
    drawBG(w, h);
    const double S = Card::SCALE;

    // Seats: the local player's at the bottom middle, the opponents' in the top corners.
    const double t = std::trunc((w - _a) / 2);
    _user[YOU]->setPos((w - t) / 2, h - h / 5);
    _user[LEFT]->setPos(0, 0);
    _user[RIGHT]->setPos(w - t, 0);
    for (User* seat : _user)
        seat->setSize(QSizeF(t, h / 5));

    // Bubbles over the seats, each in a room of the table that no other bubble enters, so that
    // seats talking at once never cover each other's lines: the player's own room across the whole
    // width, from where its bubble stands (at most halfway up) to the bottom; the opponents' side by
    // side above it, parted halfway between their bubbles' middles, each at least a third of the
    // width. The anchors come from the size class the client started with, which a window made
    // smaller since can leave off the table: a bubble is moved back into its room.
    const double aw = Trelvan::AVATAR_WIDTH(), ah = Trelvan::AVATAR_HEIGHT();
    const QPointF you((w - 2 * aw) / 2, h - 1.5 * ah), left(40, 1.25 * ah), right(w - 2 * aw, 1.25 * ah);
    const double ownTop = std::max(you.y(), h / 2);
    const double opponentsBottom = std::max(0.0, ownTop - BUBBLE_GAP);
    const double narrowest = w / 3 + BUBBLE_GAP / 2;
    const double between = std::clamp((left.x() + right.x()) / 2 + Bubble::FIELD_WIDTH / 2, narrowest,
                                      std::max(narrowest, w - narrowest));
    _bubble[YOU]->place(you, QRectF(0, ownTop, w, h - ownTop));
    _bubble[LEFT]->place(left, QRectF(0, 0, between - BUBBLE_GAP / 2, opponentsBottom));
    _bubble[RIGHT]->place(right,
                          QRectF(between + BUBBLE_GAP / 2, 0, w - between - BUBBLE_GAP / 2, opponentsBottom));

    _tf->setSize(QSizeF(w, h / 4));
    _tf->setPos(0, (h - h / 4) / 2);

    // The drop zone: a narrow strip above the middle of the table.
    _middle->setPos(w / 2 - W * S / 4, h / 2 - 2 * H * S);
    _middle->setSize(QSizeF(W * S / 2, 1.75 * H * S));

    // Trick places around the middle, and the starts of the seats' flights beyond them; the talon
    // a third of the way down when it lies higher, else at mid-height. Rotations are drawn anew.
    const double k = _talonHigher ? 3 : 2;
    auto set = [](std::array<double, 4>& xs, std::array<double, 4>& ys, std::array<double, 4>& rs, int i,
                  double x, double y, double r) {
        xs[i] = x;
        ys[i] = y;
        rs[i] = r;
    };
    set(_endX, _endY, _endRot, YOU, w / 2, h / 2, Util::randRange(-4, 4));
    set(_endX, _endY, _endRot, LEFT, w / 2 - W * S / 2, h / 2 - H * S / 4, Util::randRange(0, 10));
    set(_endX, _endY, _endRot, RIGHT, w / 2 + W * S / 2, h / 2 - H * S / 4, Util::randRange(0, -10));
    set(_endX, _endY, _endRot, TABLE, w / 2 - W * S / 3, h / k - 0.75 * H * S, Util::randRange(-2, 6));
    set(_startX, _startY, _startRot, YOU, _endX[YOU], _endY[YOU] + START_OFFSET, Util::randRange(-4, 4));
    set(_startX, _startY, _startRot, LEFT, _endX[LEFT] - START_OFFSET, _endY[LEFT], Util::randRange(-10, 10));
    set(_startX, _startY, _startRot, RIGHT, _endX[RIGHT] + START_OFFSET, _endY[RIGHT],
        Util::randRange(-10, 10));
    set(_startX, _startY, _startRot, TABLE, w / 2 + W * S / 3, h / k - H * S / 2, Util::randRange(-6, 2));

    placeAll();
}

void Deck::scaleCards() {
    Card::SCALE = std::min(2 * _a / W, 2 * _b / H);
    for (const auto& pool : _hand)
        for (Card* card : pool)
            card->setScale(Card::SCALE);
    for (Card* card : _card)
        card->setScale(Card::SCALE);
}

void Deck::drawBG(double w, double h) {
    const qreal dpr = devicePixelRatioF();
    _felt = Felt::render(QSizeF(w, h), dpr);
    viewport()->update();
}

void Deck::killAllTweens() {
    for (const auto& pool : _hand)
        for (Card* card : pool)
            card->stopTweens();
    for (Card* card : _card)
        card->stopTweens();
}

void Deck::placeAll() {
    killAllTweens();
    for (int i : {YOU, LEFT, RIGHT, TABLE})
        placeHand(i);
    for (int i : {YOU, LEFT, RIGHT})
        _card[i]->place(int(_endX[i]), int(_endY[i]), int(_endRot[i]));
}

void Deck::placeHand(int i) {
    const auto& pool = _hand[i];
    const int n = int(pool.size());
    if (i == RIGHT) {
        _rightOffset.fill(0);
        for (int slot = n - 1; slot >= 0; --slot)
            placeCard(pool[slot], slot, i);
        return;
    }
    if (i == LEFT) _leftOffset.fill(0);
    for (int slot = 0; slot < n; ++slot)
        placeCard(pool[slot], slot, i);
}

void Deck::placeCard(Card* card, int n, int i) {
    // Before the first layout pass there are no places yet; that pass lays every visible card out.
    if (!card->isVisible() || !(_width > 0)) return;
    const double w = _width;
    const double S = Card::SCALE;
    double x = 0, y = 0, rotation = 0;
    if (i == YOU) {
        // A fan of twelve fixed slots along a parabola: h − 1.5b at the edges, h − 2.5b in the middle.
        const double step = std::min(w / 13, W * S);
        x = (w - 12 * step - _a) / 2 + step * (n + 1);
        y = _p * x * x + _q * x + _r;
        rotation = (n - 5) * 4;
    } else if (i == LEFT || i == RIGHT) {
        // Open cards in one row per suit; closed ones in rows of 3, 4 and the rest.
        auto& offset = i == LEFT ? _leftOffset : _rightOffset;
        const QString suit = card->suit();
        int row;
        if (!suit.isEmpty()) {
            row = OFFSET().value(suit, 0);
        } else if (i == LEFT) {
            row = offset[0] < 3 ? 0 : offset[1] < 4 ? 1 : 2;
        } else {
            row = offset[2] < 3 ? 2 : offset[1] < 4 ? 1 : 0;
        }
        const double stagger = row % 2 == 0 ? 0.5 : 0.25;
        const int c = offset[row]++;
        const double step = std::min(w / 20, W * S);
        const double inset = W * S / 2 * stagger + (c + 1) * step;
        x = i == LEFT ? inset : w - inset;
        y = (3.5 + row) * _b;
        // A card is taller than the gap between two rows: each row lies over the row above it, so
        // that every card shows its corner whatever order the hand was listed in. Within a row the
        // cards lie in slot order, each over the one on its left. All within the pool's own depths.
        card->setZValue(_handZ[i] + row + double(n) / double(_hand[i].size()));
    } else if (i == TABLE) {
        const bool first = n == 0;
        x = first ? _endX[TABLE] : _startX[TABLE];
        y = first ? _endY[TABLE] : _startY[TABLE];
        rotation = first ? _endRot[TABLE] : _startRot[TABLE];
    } else {
        return;
    }
    card->place(int(x), int(y), int(rotation));
}
