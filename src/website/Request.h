#pragma once

#include "website/Redirects.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace website {

// Why a request ended without its document.
enum class Failure {
    Unusable, // the address has no host or is not http(s): nothing was sent
    Network,  // no answer: refused, reset, name not found, TLS, cut off
    Status,   // an answer with a status outside 200-299 (4xx, 5xx, a redirect not followed)
    Timeout,  // no complete answer within the request's time
    TooLarge, // an answer's body beyond MAX_BODY, a redirect's too
};

// The application's one network access manager (a NetworkManager), used by Request alone. It keeps
// no cookies: a request carries only the Cookie header its maker gives it (setOwnCookie), and what
// a reply sets goes nowhere. It follows no redirect, whatever redirect policy a request asks for:
// Request follows them itself.
QNetworkAccessManager& network();

// url, with HTTPS in place of plain HTTP unless its host is this machine ("localhost" or a
// loopback address: a local stand-in without a certificate). Every request that carries a secret
// goes to such an address, whatever scheme the settings name: the website sign-in (the password),
// the comments (the session digest in their cookie), the user-info request (the digest in its
// form) and the identity providers' requests (a code, a token or the application's secret). The
// website's other documents carry nothing and keep the website's scheme.
QUrl secureAddress(QUrl url);

// One request to the website or an identity provider, owned by whoever waits for it (usually a
// view, as a child). Each get or post ends in exactly one completed(body) or one failed(failure),
// unless the request is closed first: close() (and the destructor) disconnect the reply before
// aborting it, so nothing at all is reported after it. A request that runs longer than its
// timeout or whose body grows beyond MAX_BODY fails; an HTTP status outside 2xx fails. An address
// that cannot be asked reports its failure from the event loop, never from inside get or post,
// so a caller's handler always runs after the call that started it has returned.
//
// Redirects are followed hop by hop as Redirects decides (on the request's own host for one that
// carries a cookie, a body, credentials or a secret in its address; to another host too for one
// that carries nothing; never from https to http): each hop is asked once, with a reply of its own,
// and the one before is let go without a word. A hop that may not be taken ends the request with
// Failure::Status. The time limit is the whole request's. The body cap holds for every answer, a
// redirect's too: no hop's body is ever needed, and none may make the client hold more, so a hop
// whose body goes beyond MAX_BODY ends the request with Failure::TooLarge, before the hop it names
// is asked.
//
// Values in addresses and form bodies are the callers' to encode: formBody() and
// QUrl::toPercentEncoding encode each value whole, so "+", "&" and "=" arrive as typed.
class Request : public QObject {
    Q_OBJECT
public:
    // Form fields in the order they are sent.
    using Form = QList<QPair<QString, QString>>;

    static constexpr qint64 MAX_BODY = 4 * 1024 * 1024;
    static constexpr int DEFAULT_TIMEOUT_MS = 30000;

    explicit Request(QObject* parent = nullptr);
    ~Request() override;

    // Starts a GET or a form-encoded POST, closing any request still running. False when the
    // address cannot be asked (its failure follows from the event loop).
    bool get(const QNetworkRequest& request);
    bool post(QNetworkRequest request, const Form& form);
    // Stops the running request; nothing is reported for it, now or later.
    void close();
    bool isRunning() const { return _state != State::Idle; }

    // The request's time limit in ms; by default defaultTimeout().
    void setTimeout(int ms) { _timeoutMs = ms; }
    int timeout() const { return _timeoutMs; }
    // The HTTP status of the last answer, 0 when none came.
    int status() const { return _status; }

    // "name=value&…" with every name and value percent-encoded whole.
    static QByteArray formBody(const Form& form);
    // Sends exactly this Cookie header and keeps the shared cookie store out of the request both
    // ways (nothing stored is added, nothing answered is kept).
    static void setOwnCookie(QNetworkRequest& request, const QByteArray& cookie);
    // The time limit of the requests made from now on, in ms: the application hands it the one its
    // settings name as it starts. 0 or less gives back DEFAULT_TIMEOUT_MS.
    static void setDefaultTimeout(int ms);
    static int defaultTimeout();

Q_SIGNALS:
    void completed(const QByteArray& body);
    void failed(website::Failure failure);

private:
    enum class State { Idle, Refused, Running };
    bool start(const QNetworkRequest& request, const QByteArray* body);
    // Asks the next hop of _hops with a reply of its own.
    void ask();
    void handleReadyRead();
    void handleFinished();
    // Ends the running request and reports how; the signal is the last thing done.
    void finish(bool ok, Failure failure = Failure::Network);
    void release();
    // Lets the current reply go: disconnected first, aborted while it runs, deleted later.
    void dropReply();

    // Guarded: a request that outlives the views (a sign-in) may outlive the network manager at
    // the end of the run, and the manager deletes its replies.
    QPointer<QNetworkReply> _reply;
    // The running request's way through its redirects.
    std::optional<Redirects> _hops;
    QTimer _timer;
    QByteArray _body;
    State _state = State::Idle;
    int _timeoutMs;
    int _status = 0;
};

} // namespace website

Q_DECLARE_METATYPE(website::Failure)
