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
    // Each load is a list of its own: a row tapped in an earlier one is not scrolled to in this one.
    return Top::newList();
}

} // namespace views
