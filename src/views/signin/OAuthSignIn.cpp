#include "views/signin/OAuthSignIn.h"

#include "app/Trelvan.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/WebView.h"
#include "views/signin/OAuthFlow.h"

#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

namespace views {

OAuthSignIn::OAuthSignIn(const OAuthProvider& provider, QWidget* parent)
    : SignIn(provider.key(), provider.title(), parent), _provider(provider) {
    constexpr int padding = int(Trelvan::PADDING);
    arrange({_avatarGroup, _info, _play}, QMargins(padding, padding, 0, 0));
}

void OAuthSignIn::onActivate() {
    loadInfo(true);
}

void OAuthSignIn::onDeactivate() {
    closeSWV();
}

void OAuthSignIn::loadInfo(bool openBrowser) {
    const QScopedValueRollback<bool> once(_openBrowser, openBrowser);
    SignIn::loadInfo();
}

void OAuthSignIn::showCard() {
    setShown(_busy, false);
    setShown(_reload, true);
    setShown(_play, true);
}

void OAuthSignIn::showSignedOut() {
    setShown(_play, false);
    if (_openBrowser) openSWV();
}

void OAuthSignIn::openSWV() {
    closeSWV();
    const QUrl page = _provider.authorizationPage();
    // Without a registration in the settings there is no page to open.
    if (page.isEmpty()) return;
    setShown(_busy, true);
    setShown(_reload, false);
    _answered = false;
    // On the window, above everything it shows, covering this view's area as it resizes.
    _swv = new toolkit::WebView(window(), this);
    _swv->setNavigationFilter(
        [this](const QUrl& url, bool mainFrame) { return allowNavigation(url, mainFrame); });
    connect(_swv, &toolkit::WebView::error, this, &OAuthSignIn::closeSWV);
    // A page title arrives after its page has loaded, and may change again later.
    connect(_swv, &toolkit::WebView::titleChanged, this, &OAuthSignIn::readTitle);
    connect(_swv, &toolkit::WebView::complete, this, &OAuthSignIn::readTitle);
    _swv->cover(this);
    _swv->loadUrl(page);
}

void OAuthSignIn::resizeSWV() {
    if (_swv) _swv->place();
}

void OAuthSignIn::closeSWV() {
    setShown(_busy, false);
    setShown(_reload, true);
    if (!_swv) return;
    _swv->dispose();
    _swv->deleteLater();
    _swv = nullptr;
}

bool OAuthSignIn::allowNavigation(const QUrl& url, bool mainFrame) {
    // The redirect address is never loaded, in any frame: its address holds the token.
    if (!_provider.isRedirect(url)) return true;
    // Only the page itself ends the sign-in, once; the answer is read after the engine has
    // returned, since reading it closes the page.
    if (mainFrame && !_answered) {
        _answered = true;
        QMetaObject::invokeMethod(
            this,
            [this, url, page = QPointer(_swv)] {
                if (page && page == _swv) extractAccessToken(url);
            },
            Qt::QueuedConnection);
    }
    return false;
}

void OAuthSignIn::extractAccessToken(const QUrl& redirect) {
    const std::optional<OAuthAnswer> answer = _provider.readRedirect(redirect);
    closeSWV();
    if (answer) startRequests(*answer);
}

void OAuthSignIn::readTitle() {
    if (!_swv || _answered) return;
    const std::optional<TitleEnd> end = _provider.readTitle(_swv->location(), _swv->title());
    if (!end) return;
    _answered = true;
    closeSWV();
    if (end->answer) startRequests(*end->answer);
}

QString OAuthSignIn::getValue(const QString& key, const QString& text) {
    return answerValue(key, text);
}

void OAuthSignIn::startRequests(const OAuthAnswer& answer) {
    auto* flow = new OAuthFlow(_provider);
    // Only while this view lives; the flow goes on without it.
    connect(flow, &OAuthFlow::completed, this, &OAuthSignIn::handleComplete);
    connect(flow, &OAuthFlow::failed, this, &OAuthSignIn::handleError);
    if (!flow->start(_provider.firstStep(answer))) return;
    setShown(_busy, true);
    setShown(_reload, false);
}

void OAuthSignIn::handleComplete() {
    setShown(_busy, false);
    setShown(_reload, true);
    // The card when the record was stored; otherwise the failed look, without a new page.
    loadInfo(false);
}

void OAuthSignIn::handleError() {
    setShown(_busy, false);
    setShown(_reload, true);
}

boost::json::value OAuthSignIn::buildRecord(const boost::json::value& reply) const {
    return _provider.record(reply);
}

} // namespace views
