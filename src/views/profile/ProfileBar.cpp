#include "views/profile/ProfileBar.h"

#include "toolkit/BusyIndicator.h"
#include "toolkit/View.h"
#include "views/common/Art.h"

#include <QToolButton>

namespace views {

ProfileBar setUpProfileBar(toolkit::View* view) {
    QToolButton* back = view->makeBackButton(art::icon(QStringLiteral("back")));
    view->setNavigationContent({back});
    auto* busy = new toolkit::BusyIndicator(view);
    busy->setObjectName(QStringLiteral("busy"));
    busy->setSymbolColor(Qt::white);
    view->setActionContent({busy});
    return {back, busy};
}

} // namespace views
