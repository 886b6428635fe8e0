#include "views/lists/LoadTop.h"

#include "app/Util.h"
#include "views/lists/Top.h"

namespace views {

QString LoadTop::TOP() {
    return Util::MAIN_SITE() + QStringLiteral("/top-json.php");
}

LoadTop::LoadTop(QWidget* parent)
    : ListLoader(TOP(), QStringLiteral("menu.weekly"), QStringLiteral("load_top"), parent) {}

toolkit::ViewFactory LoadTop::listView() const {
    return [] { return new Top; };
}

} // namespace views
