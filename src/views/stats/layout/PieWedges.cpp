/*
 * Scales the drawable values by the largest, then sweeps those shares around the circle to place
 * each label.
 */
#include "views/stats/layout/PieWedges.h"

#include <algorithm>
#include <cmath>

namespace views {

bool Wedge::drawn() const {
    return std::isfinite(value) && value > 0;
}

std::vector<double> wedgeShares(const QList<Wedge>& wedges) {
    double largest = 0;
    for (const Wedge& wedge : wedges)
        if (wedge.drawn()) largest = std::max(largest, wedge.value);
    std::vector<double> shares;
    // With no wedge drawn, largest stays 0 but nothing is divided by it.
    for (const Wedge& wedge : wedges)
        if (wedge.drawn()) shares.push_back(wedge.value / largest);
    return shares;
}

std::vector<CalloutLabel> wedgeLabels(const QList<Wedge>& wedges) {
    const std::vector<double> shares = wedgeShares(wedges);
    double total = 0;
    for (double share : shares)
        total += share;
    std::vector<CalloutLabel> labels;
    double start = 0;
    auto share = shares.begin();
    for (const Wedge& wedge : wedges) {
        // Must skip exactly what wedgeShares skips, or share pairs with the wrong wedge.
        if (!wedge.drawn()) continue;
        // Values 1 and 3: shares 1/3 and 1, spans 90 and 270, labels at 45 and 225.
        const double span = 360 * *share++ / total;
        labels.push_back({wedge.label, start + span / 2});
        start += span;
    }
    return labels;
}

} // namespace views
