#include "views/lists/LoadDaily.h"

#include "app/Util.h"
#include "views/lists/Daily.h"

namespace views {

QString LoadDaily::DAILY() {
    return Util::MAIN_SITE() + QStringLiteral("/mis-json.php");
}

LoadDaily::LoadDaily(QWidget* parent)
    : ListLoader(DAILY(), QStringLiteral("menu.daily"), QStringLiteral("load_misere"), parent) {}

toolkit::ViewFactory LoadDaily::listView() const {
    return [] { return new Daily; };
}

} // namespace views
