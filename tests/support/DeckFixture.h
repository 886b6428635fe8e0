#pragma once

// What the card-table suites share: the hands that a state leaves closed or fills with twelve cards,
// a table laid out for 480 × 320, the places a card ends at, and landing every card in flight.

#include "table/Card.h"
#include "table/Deck.h"

#include <QPointF>
#include <QStringList>
#include <cmath>
#include <memory>

namespace deckfixture {

inline const QStringList CLOSED; // no list: a closed or hidden hand

inline const QStringList TWELVE{"7♠", "8♠", "9♠", "В♠", "Д♦", "К♦", "Т♦", "10♣", "В♣", "Д♥", "К♥", "Т♥"};

// A table laid out for 480 × 320 without being shown, with a full first state.
inline std::unique_ptr<Deck> table480x320() {
    auto deck = std::make_unique<Deck>();
    deck->updateCards(0, TWELVE, {}, 10, CLOSED, {}, 10, CLOSED, {}, 0, {}, -1);
    deck->updateDisplayList(480, 320);
    return deck;
}

// Lands every card in flight at once, where its flight ends.
inline void land(Deck* deck) {
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT, Deck::TABLE})
        for (Card* c : deck->hand(i))
            c->flight().finish();
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT})
        deck->trickCard(i)->flight().finish();
}

// A place as Card::place puts a card there (whole pixels), and as a flight ends there.
inline QPointF truncated(const Deck::Place& p) {
    return QPointF(std::trunc(p.x), std::trunc(p.y));
}
inline QPointF exact(const Deck::Place& p) {
    return QPointF(p.x, p.y);
}

} // namespace deckfixture
