// How a table state is merged into the card table's fixed card pools, and how cards fly.
//
// Cards keep their objects and, as far as possible, their places: a played card leaves a gap in
// its hand, a card that comes back or is new makes the hand be laid out again from its list, and
// only what changed moves. A trick card flies from the hand that played it to its trick place; new
// closed talon cards fly in from the hand that put them there.

#include "table/Card.h"
#include "table/Deck.h"

#include <algorithm>

void Deck::updateCards(int yourCount, const QStringList& yourCards, const QString& yourCard, int leftCount,
                       const QStringList& leftCards, const QString& leftCard, int rightCount,
                       const QStringList& rightCards, const QString& rightCard, int tableCount,
                       const QStringList& tableCards, int tableFrom) {
    // The trick first, while the hands still show the cards just played, so flights start from them.
    updateCard(yourCard, YOU);
    updateCard(leftCard, LEFT);
    updateCard(rightCard, RIGHT);

    const std::array<std::pair<int, const QStringList*>, 3> hands{
        {{yourCount, &yourCards}, {leftCount, &leftCards}, {rightCount, &rightCards}}};
    for (int i : {YOU, LEFT, RIGHT}) {
        const auto& [count, cards] = hands[i];
        if (count < 1)
            mergeOpened(*cards, i);
        else
            mergeClosed(count, i);
    }
    if (tableCount < 1)
        mergeOpened(tableCards, TABLE);
    else
        mergeClosed(tableCount, TABLE, tableFrom);
    _animate = true;
}

void Deck::skipAnimation() {
    _animate = false;
}

void Deck::hideHand(int i) {
    for (Card* card : _hand.at(i))
        card->setVisible(false);
}

void Deck::hideAll() {
    for (int i : {YOU, LEFT, RIGHT, TABLE})
        hideHand(i);
}

quint32 Deck::countVisibleCards(const std::vector<Card*>& cards) {
    return quint32(std::count_if(cards.begin(), cards.end(), [](Card* c) { return c->isVisible(); }));
}

void Deck::updateCard(const QString& text, int i) {
    Card* card = _card[i];
    if (text.isEmpty()) {
        card->setVisible(false);
        return;
    }
    if (card->isVisible() && card->str() == text) return;
    card->setStr(text);
    if (!_animate) {
        card->setVisible(true);
        card->place(int(_endX[i]), int(_endY[i]), int(_endRot[i]));
        return;
    }
    // Later cards of the same trick take longer, so they land one after the other.
    int others = 0;
    for (int j : {YOU, LEFT, RIGHT})
        if (j != i && _card[j]->isVisible()) ++others;
    findCard(card, i);
    card->setVisible(true);
    card->flyTo(_endX[i], _endY[i], _endRot[i], TRICK_MS + TRICK_STEP_MS * others);
}

void Deck::findCard(Card* card, int i) {
    const auto& pool = _hand.at(i);
    for (auto it = pool.rbegin(); it != pool.rend(); ++it) {
        const Card* source = *it;
        if (source->isVisible() && (source->str() == card->str() || source->str().isEmpty())) {
            card->setPos(source->pos());
            card->setRotation(source->rotation());
            return;
        }
    }
    card->setPos(_startX[i], _startY[i]);
    card->setRotation(_startRot[i]);
}

void Deck::mergeOpened(const QStringList& cards, int i) {
    const auto& hand = _hand[i];
    if (cards.isEmpty()) {
        hideHand(i);
        return;
    }
    if (cards.size() > qsizetype(hand.size())) return;

    // Played cards leave gaps; the local hand closes up once it is down to ten cards.
    for (Card* card : hand) {
        if (!card->isVisible() || cards.contains(card->str())) continue;
        card->setVisible(false);
        if (i == YOU && countVisibleCards(hand) == 10) resetHand(cards, YOU);
    }
    // A card that is new or came back: the hand is laid out again from the list.
    for (const QString& text : cards) {
        const bool shown = std::any_of(hand.begin(), hand.end(),
                                       [&](Card* c) { return c->isVisible() && c->str() == text; });
        if (!shown) {
            resetHand(cards, i);
            return;
        }
    }
}

void Deck::resetHand(const QStringList& cards, int i) {
    const auto& hand = _hand[i];
    for (size_t j = 0; j < hand.size(); ++j) {
        if (qsizetype(j) < cards.size()) {
            hand[j]->setStr(cards[qsizetype(j)]);
            hand[j]->setVisible(true);
        } else {
            hand[j]->setVisible(false);
        }
    }
    placeHand(i);
}

void Deck::mergeClosed(int count, int i, int from) {
    const auto& hand = _hand[i];
    if (count > int(hand.size())) return;
    int visible = int(countVisibleCards(hand));
    // An open hand becomes closed by being hidden whole first.
    if (std::any_of(hand.begin(), hand.end(),
                    [](Card* c) { return c->isVisible() && !c->str().isEmpty(); })) {
        hideHand(i);
        visible = 0;
    }
    int d = count - visible;
    if (d < 0) {
        // Fewer backs: the highest ones go, the others stay where they lie.
        for (auto it = hand.rbegin(); it != hand.rend() && d < 0; ++it) {
            if (!(*it)->isVisible()) continue;
            (*it)->setVisible(false);
            ++d;
        }
        return;
    }
    if (d == 0) return;

    std::vector<Card*> shown;
    for (Card* card : hand) {
        if (d == 0) break;
        if (card->isVisible()) continue;
        card->setStr(QString());
        card->setVisible(true);
        shown.push_back(card);
        --d;
    }
    // The new backs take their places for the table's current size. (Where a hidden card last lay
    // can be stale after a resize, or off the table for a talon never shown.)
    placeHand(i);
    const bool fly = _animate && from >= YOU && from <= RIGHT;
    if (!fly) return;
    for (Card* card : shown) {
        const QPointF target = card->pos();
        const double rotation = card->rotation();
        findCard(card, from);
        card->flyTo(target.x(), target.y(), rotation, TALON_MS);
    }
}
