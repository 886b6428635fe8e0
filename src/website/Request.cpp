#include "website/Request.h"

#include "website/NetworkManager.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkReply>
#include <utility>

namespace website {

namespace {

int defaultTimeoutMs = Request::DEFAULT_TIMEOUT_MS;

bool isLoopbackHost(const QString& host) {
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           QHostAddress(host).isLoopback();
}

} // namespace

QNetworkAccessManager& network() {
    static QNetworkAccessManager* manager = nullptr;
    if (!manager) {
        manager = new NetworkManager;
        // Deleted as the application object starts to go, while it still stands: the manager's
        // own thread delivers socket events until the delete has stopped it, and as a child of
        // the application it would run them after the application was gone.
        qAddPostRoutine([] { delete std::exchange(manager, nullptr); });
    }
    return *manager;
}

QUrl secureAddress(QUrl url) {
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 && !isLoopbackHost(url.host()))
        url.setScheme(QStringLiteral("https"));
    return url;
}

Request::Request(QObject* parent) : QObject(parent), _timeoutMs(defaultTimeout()) {
    _timer.setSingleShot(true);
    // One timer serves both ends that come from the event loop: the time limit of a running
    // request, and the report of an address that could not be asked.
    connect(&_timer, &QTimer::timeout, this,
            [this] { finish(false, _state == State::Refused ? Failure::Unusable : Failure::Timeout); });
}

Request::~Request() {
    release();
}

void Request::setDefaultTimeout(int ms) {
    defaultTimeoutMs = ms > 0 ? ms : DEFAULT_TIMEOUT_MS;
}

int Request::defaultTimeout() {
    return defaultTimeoutMs;
}

QByteArray Request::formBody(const Form& form) {
    QByteArray body;
    for (const auto& [name, value] : form) {
        if (!body.isEmpty()) body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

void Request::setOwnCookie(QNetworkRequest& request, const QByteArray& cookie) {
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setRawHeader("Cookie", cookie);
}

bool Request::get(const QNetworkRequest& request) {
    return start(request, nullptr);
}

bool Request::post(QNetworkRequest request, const Form& form) {
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = formBody(form);
    return start(request, &body);
}

bool Request::start(const QNetworkRequest& request, const QByteArray* body) {
    close();
    _status = 0;
    const QUrl url = request.url();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        _state = State::Refused;
        _timer.start(0);
        return false;
    }
    _hops.emplace(request, body ? std::optional<QByteArray>(*body) : std::nullopt);
    _state = State::Running;
    ask();
    _timer.start(_timeoutMs);
    return true;
}

void Request::ask() {
    const QNetworkRequest& request = _hops->request();
    _reply = _hops->body() ? network().post(request, *_hops->body()) : network().get(request);
    connect(_reply, &QNetworkReply::metaDataChanged, this, [this] {
        // A body announced beyond the cap is refused before it arrives.
        if (_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > MAX_BODY)
            finish(false, Failure::TooLarge);
    });
    connect(_reply, &QNetworkReply::readyRead, this, &Request::handleReadyRead);
    // Errors (an abort and HTTP error statuses too) also end in finished: handled there, once.
    connect(_reply, &QNetworkReply::finished, this, &Request::handleFinished);
}

void Request::handleReadyRead() {
    _body += _reply->readAll();
    if (_body.size() > MAX_BODY) finish(false, Failure::TooLarge);
}

void Request::handleFinished() {
    const QVariant code = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    _status = code.isValid() ? code.toInt() : 0;
    if (Redirects::isRedirect(_status) && _reply->error() == QNetworkReply::NoError) {
        // The next hop, or the end of the request when it may not be taken. What the redirect's
        // answer said besides its Location is not the document.
        if (_hops->follow(_status, QUrl::fromEncoded(_reply->rawHeader("Location")))) {
            dropReply();
            _body.clear();
            ask();
        } else {
            finish(false, Failure::Status);
        }
        return;
    }
    if (_reply->bytesAvailable() > 0) {
        handleReadyRead();
        if (_state != State::Running) return;
    }
    if (_status != 0 && (_status < 200 || _status > 299))
        finish(false, Failure::Status);
    else if (_reply->error() != QNetworkReply::NoError)
        finish(false, Failure::Network);
    else
        finish(true);
}

void Request::finish(bool ok, Failure failure) {
    QByteArray body = ok ? std::exchange(_body, {}) : QByteArray();
    release();
    // Last: a handler may close this request, start another or delete its owner.
    if (ok)
        Q_EMIT completed(body);
    else
        Q_EMIT failed(failure);
}

void Request::close() {
    release();
}

void Request::release() {
    _timer.stop();
    _state = State::Idle;
    _body.clear();
    _hops.reset();
    dropReply();
}

void Request::dropReply() {
    if (QNetworkReply* reply = std::exchange(_reply, nullptr).data()) {
        // Disconnected first: abort() reports an error and finished at once.
        reply->disconnect(this);
        if (reply->isRunning()) reply->abort();
        reply->deleteLater();
    }
}

} // namespace website
