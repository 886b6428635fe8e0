#include "toolkit/WebView.h"

#include <QEvent>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <memory>

namespace toolkit {

namespace {

// A page that keeps what its scripts write to the console to itself: a provider's page may write
// a token there, and the client logs nothing of its pages.
class QuietPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
};

// A web view whose page runs in an off-the-record profile of its own. The engine wants a profile
// to outlive its pages, so the page goes first, before the profile, whoever deletes the view.
class PrivateWebView : public QWebEngineView {
public:
    explicit PrivateWebView(QWidget* host)
        : QWebEngineView(host), _profile(std::make_unique<QWebEngineProfile>()) {
        _page = new QuietPage(_profile.get(), this);
        setPage(_page);
    }
    ~PrivateWebView() override { delete _page; }

private:
    // A profile made without a storage name keeps nothing on the disk.
    std::unique_ptr<QWebEngineProfile> _profile;
    QWebEnginePage* _page;
};

} // namespace

WebView::WebView(QWidget* host, QObject* parent) : QObject(parent) {
    auto* web = new PrivateWebView(host);
    _view = web;
    QWebEnginePage* page = web->page();
    // Connected directly: a refusal counts only while the engine waits in this signal.
    connect(
        page, &QWebEnginePage::navigationRequested, this,
        [this](QWebEngineNavigationRequest& request) {
            if (_filter && !_filter(request.url(), request.isMainFrame())) request.reject();
        },
        Qt::DirectConnection);
    connect(web, &QWebEngineView::urlChanged, this, &WebView::locationChanged);
    connect(web, &QWebEngineView::titleChanged, this, [this] { Q_EMIT titleChanged(title()); });
    // A load that another load or a refusal stops before it ends is not a failure of the page:
    // the engine reports it as stopped, and nothing is said of it.
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            Q_EMIT complete();
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            Q_EMIT error(info.errorString());
    });
    web->setGeometry(QRect());
    web->show();
    web->raise();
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
    if (_view) view()->load(url);
}

void WebView::loadString(const QString& html, const QString& mimeType) {
    if (_view) view()->setContent(html.toUtf8(), mimeType);
}

QWebEngineView* WebView::view() const {
    return static_cast<QWebEngineView*>(_view.data());
}

QUrl WebView::location() const {
    return _view ? view()->url() : QUrl();
}

QString WebView::title() const {
    // The title the page itself declared, kept in its history entry. The view's own title makes
    // one up from the address for a page without one (dropping a "user:password@", cut at 4,096
    // characters), so no comparison with the address can tell the two apart.
    return _view ? view()->page()->history()->currentItem().title() : QString();
}

void WebView::dispose() {
    if (!_view) return;
    QWebEngineView* view = this->view();
    _view = nullptr;
    if (QWidget* host = view->parentWidget()) host->removeEventFilter(this);
    if (_area) _area->removeEventFilter(this);
    _area = nullptr;
    disconnect(view, nullptr, this, nullptr);
    disconnect(view->page(), nullptr, this, nullptr);
    // Deleted once control is back in the event loop: dispose() is often called from one of the
    // page's own signals, and the engine must not lose the page under its feet.
    view->hide();
    view->stop();
    view->deleteLater();
}

} // namespace toolkit
