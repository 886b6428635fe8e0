// The web engine's side of toolkit::EnginePage: a module of its own, loaded by EnginePage::make when
// the first page is needed, so that the client does not load the engine at start-up.
#include "toolkit/EnginePage.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQuickWindow>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// The category filter this module's own runs after.
QLoggingCategory::CategoryFilter s_otherFilter = nullptr;

// The engine describes its set-up on the log as it starts (category "qt.webenginecontext", info):
// no problem of the client's. This filter turns that off after the filter it replaced (Qt's own,
// which applies the logging rules, or one that someone installed before) has set each category, so
// every rule, whoever set it and whenever, holds for every other category and level.
void quietEngineSetUp(QLoggingCategory* category) {
    // Null only while the filter is being installed: Qt runs it over every category before
    // installFilter returns the filter it replaces, which has set them all already.
    if (s_otherFilter) s_otherFilter(category);
    if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0) category->setEnabled(QtInfoMsg, false);
}

// Once, before the engine's first page.
void prepareEngine() {
    static const bool prepared = [] {
        // Pages are drawn in software and reach the window as pictures. Drawn with OpenGL, the
        // first page would make Qt replace the window's native window with one of another kind:
        // a flicker, after which a window manager may place the window elsewhere or at another
        // size.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        s_otherFilter = QLoggingCategory::installFilter(quietEngineSetUp);
        return true;
    }();
    Q_UNUSED(prepared);
}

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

class PrivatePage final : public toolkit::EnginePage {
public:
    PrivatePage(QWidget* host, Events events) : _view(new PrivateWebView(host)) {
        QWebEnginePage* page = _view->page();
        // Connected directly: a refusal counts only while the engine waits in this signal.
        _connections << QObject::connect(
            page, &QWebEnginePage::navigationRequested, page,
            [navigation = events.navigation](QWebEngineNavigationRequest& request) {
                if (!navigation(request.url(), request.isMainFrame())) request.reject();
            },
            Qt::DirectConnection);
        _connections << QObject::connect(_view, &QWebEngineView::urlChanged, _view, events.locationChanged);
        _connections << QObject::connect(_view, &QWebEngineView::titleChanged, _view, events.titleChanged);
        // A load that another load or a refusal stops before it ends is not a failure of the page:
        // the engine reports it as stopped, and nothing is said of it.
        _connections << QObject::connect(
            page, &QWebEnginePage::loadingChanged, page,
            [complete = events.complete, error = events.error](const QWebEngineLoadingInfo& info) {
                if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
                    complete();
                else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                    error(info.errorString());
            });
    }

    QWidget* widget() const override { return _view; }
    void load(const QUrl& url) override {
        if (_view) _view->load(url);
    }
    void setContent(const QByteArray& data, const QString& mimeType) override {
        if (_view) _view->setContent(data, mimeType);
    }
    QUrl url() const override { return _view ? _view->url() : QUrl(); }
    QString title() const override {
        // The title the page itself declared, kept in its history entry. The view's own title makes
        // one up from the address for a page without one (dropping a "user:password@", cut at
        // 4,096 characters), so no comparison with the address can tell the two apart.
        return _view ? _view->page()->history()->currentItem().title() : QString();
    }
    void dispose() override {
        if (!_view) return;
        QWebEngineView* view = _view;
        _view = nullptr;
        for (const QMetaObject::Connection& connection : std::as_const(_connections))
            QObject::disconnect(connection);
        view->hide();
        view->stop();
        view->deleteLater();
    }

private:
    // Guarded: the host deletes the view when the host goes first.
    QPointer<QWebEngineView> _view;
    QList<QMetaObject::Connection> _connections;
};

} // namespace

extern "C" Q_DECL_EXPORT toolkit::EnginePage* trelvanMakeEnginePage(QWidget* host,
                                                                    toolkit::EnginePage::Events events) {
    prepareEngine();
    return new PrivatePage(host, std::move(events));
}
