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
    _view = _page->widget();
    _view->setGeometry(QRect());
    _view->show();
    _view->raise();
}

WebView::~WebView() {
    dispose();
}

void WebView::setViewPort(const QRect& rect) {
    if (!_view) return;
    _view->setGeometry(rect);
    _view->raise();
}

QRect WebView::viewPort() const {
    return _view ? _view->geometry() : QRect();
}

QRect WebView::viewPortFor(const QSize& stageSize, const QSize& areaSize) {
    return {stageSize.width() - areaSize.width(), stageSize.height() - areaSize.height(), areaSize.width(),
            areaSize.height()};
}

void WebView::cover(QWidget* area) {
    if (!_view || !area) return;
    _area = area;
    // Both: the window reports its new size before its layouts have resized the area.
    _view->parentWidget()->installEventFilter(this);
    area->installEventFilter(this);
    place();
}

void WebView::place() {
    if (!_view || !_area) return;
    // Qt lays widgets out in device-independent pixels, the design units; the device ratio is
    // applied by Qt itself, so the rectangle needs no scaling here.
    setViewPort(viewPortFor(_view->parentWidget()->size(), _area->size()));
}

bool WebView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && _view && (watched == _area || watched == _view->parentWidget()))
        place();
    return QObject::eventFilter(watched, event);
}

void WebView::setNavigationFilter(NavigationFilter filter) {
    _filter = std::move(filter);
}

void WebView::loadUrl(const QUrl& url) {
    if (_view) _page->load(url);
}

void WebView::loadString(const QString& html, const QString& mimeType) {
    if (_view) _page->setContent(html.toUtf8(), mimeType);
}

QWebEngineView* WebView::view() const {
    return _view ? _page->view() : nullptr;
}

QUrl WebView::location() const {
    return _view ? _page->url() : QUrl();
}

QString WebView::title() const {
    return _view ? _page->title() : QString();
}

void WebView::dispose() {
    if (!_view) return;
    QWidget* view = _view;
    _view = nullptr;
    if (QWidget* host = view->parentWidget()) host->removeEventFilter(this);
    if (_area) _area->removeEventFilter(this);
    _area = nullptr;
    _page->dispose();
}

} // namespace toolkit
