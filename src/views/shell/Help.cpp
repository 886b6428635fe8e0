#include "views/shell/Help.h"

#include "app/Texts.h"
#include "toolkit/Navigator.h"
#include "toolkit/WebView.h"
#include "views/common/Art.h"

#include <QToolButton>

namespace views {

Help::Help(QWidget* parent) : toolkit::View(parent), BACK(art::icon(QStringLiteral("back"))) {
    setNavigationContent({makeBackButton(BACK)});
    bindTitle(this, QStringLiteral("help.title"));
}

Help::~Help() {
    closeSWV();
}

void Help::onActivate() {
    openSWV();
}

void Help::onDeactivate() {
    closeSWV();
}

void Help::openSWV() {
    // On the window, over everything it shows, covering this view's area as it resizes.
    _swv = new toolkit::WebView(window(), this);
    _swv->cover(this);
    localize();
}

void Help::closeSWV() {
    if (_swv) {
        _swv->dispose();
        delete _swv;
        _swv = nullptr;
    }
}

void Help::localize() {
    if (!_swv) return;
    _swv->loadString(localized(QStringLiteral("help.html")), QStringLiteral("text/html; charset=utf-8"));
}

} // namespace views
