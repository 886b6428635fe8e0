#include "views/shell/Help.h"

#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "toolkit/WebView.h"
#include "views/common/Art.h"

#include <QEvent>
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
    _stage = window();
    _swv = new toolkit::WebView(_stage, this);
    _stage->installEventFilter(this);
    resizeSWV();
    localize();
}

void Help::closeSWV() {
    if (_stage) _stage->removeEventFilter(this);
    _stage = nullptr;
    if (_swv) {
        _swv->dispose();
        delete _swv;
        _swv = nullptr;
    }
}

bool Help::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _stage && event->type() == QEvent::Resize) resizeSWV();
    return toolkit::View::eventFilter(watched, event);
}

QRectF Help::viewPortFor(const QSizeF& stageSize, const QSizeF& viewSize) {
    return {stageSize.width() - viewSize.width(), stageSize.height() - viewSize.height(), viewSize.width(),
            viewSize.height()};
}

void Help::resizeSWV() {
    if (!_swv || !_stage) return;
    // Qt lays widgets out in device-independent pixels, the design units; the device ratio is
    // applied by Qt itself, so the rectangle needs no scaling here.
    _swv->setViewPort(viewPortFor(_stage->size(), size()).toRect());
}

void Help::localize() {
    if (!_swv) return;
    _swv->loadString(toolkit::TextBundle::instance().getString(BUNDLE, QStringLiteral("help.html")),
                     QStringLiteral("text/html; charset=utf-8"));
}

} // namespace views
