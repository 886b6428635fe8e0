#include "views/stats/Matches.h"

#include "app/Util.h"

namespace views {

QString Matches::STATS() {
    return Util::MAIN_SITE() + QStringLiteral("/matches-json.php?id=");
}

Matches::Matches(QWidget* parent)
    : WeeklyView(STATS(), QStringLiteral("profile.matches"),
                 {{QStringLiteral("matches.completed"), 0x66CC66, WeeklyKind::Area},
                  {QStringLiteral("matches.interrupted"), 0xCCFFCC, WeeklyKind::Area},
                  {QStringLiteral("matches.quit"), 0xFF9999, WeeklyKind::Area},
                  {QStringLiteral("matches.win"), 0x6666CC, WeeklyKind::Line}},
                 parent) {}

} // namespace views
