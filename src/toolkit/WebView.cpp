#include "toolkit/WebView.h"

#include "toolkit/EnginePage.h"

#include <QEvent>
#include <QWidget>

namespace toolkit {

WebView::WebView(QWidget* host, QObject* parent) : QObject(parent) {
    _page = EnginePage::make(
        host,
        {[this](const QUrl& url, bool mainFrame) { return !_filter || _filter(url, mainFrame); },
         [this](const QUrl& url) { Q_EMIT locationChanged(url); }, [this] { Q_EMIT titleChanged(title()); },
         [this] { Q_EMIT complete(); }, [this](const QString& message) { Q_EMIT error(message); }});
    if (!_page) {
        // No engine: the page fails as a page that cannot load would, once the caller listens.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT error(QStringLiteral("No web engine")); }, Qt::QueuedConnection);
        return;
    }
    QWidget* view = _page->widget();
    view->setGeometry(QRect());
    view->show();
    view->raise();
}

QWidget* WebView::widget() const {
    return _page ? _page->widget() : nullptr;
}

WebView::~WebView() {
    dispose();
}

void WebView::setViewPort(const QRect& rect) {
    QWidget* view = widget();
    if (!view) return;
    view->setGeometry(rect);
    view->raise();
}

QRect WebView::viewPort() const {
    const QWidget* view = widget();
    return view ? view->geometry() : QRect();
}

QRect WebView::viewPortFor(const QSize& stageSize, const QSize& areaSize) {
    return {stageSize.width() - areaSize.width(), stageSize.height() - areaSize.height(), areaSize.width(),
            areaSize.height()};
}

void WebView::cover(QWidget* area) {
    QWidget* view = widget();
    if (!view || !area) return;
    _area = area;
    // Both: the window reports its new size before its layouts have resized the area.
    view->parentWidget()->installEventFilter(this);
    area->installEventFilter(this);
    place();
}

void WebView::place() {
    const QWidget* view = widget();
    if (!view || !_area) return;
    // Qt lays widgets out in device-independent pixels, the design units; the device ratio is
    // applied by Qt itself, so the rectangle needs no scaling here.
    setViewPort(viewPortFor(view->parentWidget()->size(), _area->size()));
}

bool WebView::eventFilter(QObject* watched, QEvent* event) {
    const QWidget* view = widget();
    if (event->type() == QEvent::Resize && view && (watched == _area || watched == view->parentWidget()))
        place();
    return QObject::eventFilter(watched, event);
}

void WebView::setNavigationFilter(NavigationFilter filter) {
    _filter = std::move(filter);
}

void WebView::loadUrl(const QUrl& url) {
    if (widget()) _page->load(url);
}

void WebView::loadString(const QString& html, const QString& mimeType) {
    if (widget()) _page->setContent(html.toUtf8(), mimeType);
}

QUrl WebView::location() const {
    return widget() ? _page->url() : QUrl();
}

QString WebView::title() const {
    return widget() ? _page->title() : QString();
}

void WebView::dispose() {
    QWidget* view = widget();
    if (!view) return;
    if (QWidget* host = view->parentWidget()) host->removeEventFilter(this);
    if (_area) _area->removeEventFilter(this);
    _area = nullptr;
    _page->dispose();
}

} // namespace toolkit
