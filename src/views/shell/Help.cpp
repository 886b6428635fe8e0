#include "views/shell/Help.h"

#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "toolkit/WebView.h"
#include "views/common/Art.h"

#include <QToolButton>

namespace views {

namespace {
const QString BUNDLE = QStringLiteral("resources");
} // namespace

Help::Help(QWidget* parent) : toolkit::View(parent), BACK(art::icon(QStringLiteral("back"))) {
    setNavigationContent({makeBackButton(BACK)});
    toolkit::TextBundle::instance().bind(this, BUNDLE, QStringLiteral("help.title"),
                                         [this](const QString& title) { setTitle(title); });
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
    _swv->loadString(toolkit::TextBundle::instance().getString(BUNDLE, QStringLiteral("help.html")),
                     QStringLiteral("text/html; charset=utf-8"));
}

} // namespace views
