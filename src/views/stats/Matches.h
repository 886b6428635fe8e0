#pragma once

#include "views/stats/WeeklyView.h"

namespace views {

// A player's matches week by week: the completed, interrupted and quit matches as three areas
// stacked in this order, and the won matches as a line at its own height over them.
class Matches : public WeeklyView {
    Q_OBJECT
public:
    // The series, in drawing order.
    enum { COMPLETED, INTERRUPTED, QUIT, WIN };
    static QString STATS();
    explicit Matches(QWidget* parent = nullptr);
};

} // namespace views
