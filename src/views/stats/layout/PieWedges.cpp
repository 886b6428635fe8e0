#include "views/stats/layout/PieWedges.h"

#include <cmath>

namespace views {

bool Wedge::drawn() const {
    return std::isfinite(value) && value > 0;
}

std::vector<CalloutLabel> wedgeLabels(const QList<Wedge>& wedges) {
    // Shares of the largest value, so that the sum of values near the largest double stays finite.
    double largest = 0;
    for (const Wedge& wedge : wedges)
        if (wedge.drawn()) largest = std::max(largest, wedge.value);
    double total = 0;
    for (const Wedge& wedge : wedges)
        if (wedge.drawn()) total += wedge.value / largest;
    std::vector<CalloutLabel> labels;
    double start = 0;
    for (const Wedge& wedge : wedges) {
        if (!wedge.drawn()) continue;
        const double span = 360 * (wedge.value / largest) / total;
        labels.push_back({wedge.label, start + span / 2});
        start += span;
    }
    return labels;
}

} // namespace views
