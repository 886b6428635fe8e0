#include "views/stats/Money.h"

#include "app/Util.h"

namespace views {

QString Money::STATS() {
    return Util::MAIN_SITE() + QStringLiteral("/money-json.php?id=");
}

Money::Money(QWidget* parent)
    : WeeklyView(STATS(), QStringLiteral("profile.money"),
                 {{QStringLiteral("money.leader"), 0xCCFFCC, WeeklyKind::Column},
                  {QStringLiteral("money.win"), 0x66CC66, WeeklyKind::Column},
                  {QStringLiteral("money.loss"), 0xFF9999, WeeklyKind::Column}},
                 parent) {}

} // namespace views
