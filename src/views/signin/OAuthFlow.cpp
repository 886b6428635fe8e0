#include "views/signin/OAuthFlow.h"

#include "views/signin/SignIn.h"
#include "website/Request.h"
#include "website/documents/Document.h"

#include <QCoreApplication>

namespace views {

OAuthFlow::OAuthFlow(const OAuthProvider& provider)
    : QObject(QCoreApplication::instance()), _provider(provider), _request(new website::Request(this)) {
    connect(_request, &website::Request::completed, this, &OAuthFlow::handleReply);
    connect(_request, &website::Request::failed, this, &OAuthFlow::handleFailure);
}

bool OAuthFlow::start(const OAuthStep& step) {
    return step.form ? _request->post(step.request, *step.form) : _request->get(step.request);
}

void OAuthFlow::handleReply(const QByteArray& body) {
    const std::optional<boost::json::value> reply = website::parseDocument(body);
    if (_step + 1 < _provider.requestCount()) {
        // A reply that does not let the sign-in go on (not JSON, an error, no token) ends it here:
        // nothing is sent on in place of what the reply lacks.
        const std::optional<OAuthStep> next = reply ? _provider.nextStep(_step, *reply) : std::nullopt;
        if (!next) return handleFailure();
        ++_step;
        start(*next);
        return;
    }
    // A reply that is not JSON, or names no usable player, makes no record: nothing is stored.
    const bool stored = reply && SignIn::storeRecord(_provider.key(), _provider.record(*reply));
    Q_EMIT completed(stored);
    deleteLater();
}

void OAuthFlow::handleFailure() {
    Q_EMIT failed();
    deleteLater();
}

} // namespace views
