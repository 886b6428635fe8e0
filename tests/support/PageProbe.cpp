#include "support/PageProbe.h"

#include "toolkit/EnginePage.h"
#include "toolkit/Module.h"

#include <QWidget>

namespace support {

QList<QWidget*> pageWidgets(const QWidget* window) {
    QList<QWidget*> pages;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->inherits("QWebEngineView")) pages.append(widget);
    return pages;
}

QWidget* shownPage(const QWidget* window) {
    QWidget* shown = nullptr;
    for (QWidget* page : pageWidgets(window)) {
        if (!page->isVisibleTo(window)) continue;
        if (shown) return nullptr;
        shown = page;
    }
    return shown;
}

PageProbe* PageProbe::instance() {
    static const std::unique_ptr<PageProbe> probe = [] {
        toolkit::EnginePage::prepareEngine();
        return toolkit::makeFromModule<PageProbe>();
    }();
    return probe.get();
}

} // namespace support
