#pragma once

#include "views/stats/WeeklyView.h"

namespace views {

// A player's money week by week: each week's three columns stand at the same place, the week
// leader's at the back, the player's win over it and the loss in front; a loss the website gives
// as negative hangs down from zero. Neighbouring weeks touch.
class Money : public WeeklyView {
    Q_OBJECT
public:
    // The series, in drawing order.
    enum { LEADER, WIN, LOSS };
    static QString STATS();
    explicit Money(QWidget* parent = nullptr);
};

} // namespace views
