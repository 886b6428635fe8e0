#pragma once

#include "views/stats/layout/PieCallouts.h"

#include <QColor>
#include <QList>
#include <QString>
#include <vector>

namespace views {

// One wedge of a pie: its label (also its name in a legend), its value and its fill.
struct Wedge {
    QString label;
    double value = 0;
    QColor fill;

    // Only a positive finite value has an angle: a negative, zero, missing or non-numeric value
    // draws no wedge (and no label), and leaves the other wedges as they are.
    bool drawn() const;
    bool operator==(const Wedge&) const = default;
};

// The most wedges a pie shows. A player's statistics have one row per outcome of a kind of game,
// fifteen at most (the games pie's fills); twice that still leaves each wedge and its label
// apart on a phone, and no further row could be told from its neighbours.
constexpr qsizetype MAX_WEDGES = 30;

// The values of the wedges that are drawn, in order, as shares of the largest (from 0 to 1): in
// the proportions of the values, with a sum that stays finite for any finite values.
std::vector<double> wedgeShares(const QList<Wedge>& wedges);

// The labels of the wedges that are drawn, in order, each at the angle of its wedge's middle: the
// full circle shared in proportion to the values, clockwise from twelve o'clock, as the pie draws
// them.
std::vector<CalloutLabel> wedgeLabels(const QList<Wedge>& wedges);

} // namespace views
