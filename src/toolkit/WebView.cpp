#include "toolkit/WebView.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace toolkit {

WebView::WebView(QWidget* host, QObject* parent) : QObject(parent) {
    auto* web = new QWebEngineView(host);
    _view = web;
    QWebEnginePage* page = web->page();
    connect(page, &QWebEnginePage::navigationRequested, this,
            [this](QWebEngineNavigationRequest& request) { Q_EMIT locationChanging(request.url()); });
    connect(web, &QWebEngineView::urlChanged, this, &WebView::locationChanged);
    // A load that another load stops before it ends reports nothing: the newer one will.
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
    return _view ? view()->title() : QString();
}

void WebView::dispose() {
    if (!_view) return;
    QWebEngineView* view = this->view();
    _view = nullptr;
    disconnect(view, nullptr, this, nullptr);
    disconnect(view->page(), nullptr, this, nullptr);
    // Deleted once control is back in the event loop: dispose() is often called from one of the
    // page's own signals, and the engine must not lose the page under its feet.
    view->hide();
    view->stop();
    view->deleteLater();
}

} // namespace toolkit
