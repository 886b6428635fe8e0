#pragma once

// Redirects on the stand-in website: a scripted redirect, and chains of them through addresses of
// their own, so that a test can count how often each address was asked.

#include "support/StandinWebsite.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace redirects {

// The longest wait for an answer from a stand-in: long on a machine under load, never reached
// otherwise.
constexpr int ANSWER_MS = 20000;

// The redirects a website answers with, in the tables' order.
inline const QList<int> STATUSES{301, 302, 303, 307, 308};

// An answer that redirects to target.
standin::WebReply redirect(int status, const QUrl& target);

// Scripts a chain of hops redirects with status from path on site, the next request of path
// starting it: path → /chain/1<path> → … → /chain/<hops − 1><path> → end, each address answering
// once. The paths asked on site, in order (path first).
QStringList queueChain(StandinWebsite& site, const QString& path, int status, int hops, const QUrl& end);

// Whether a request with the method of the first one keeps its method and body after a redirect
// with status: 307 and 308 do; 301, 302 and 303 go on as a GET without a body.
inline bool keepsMethod(int status) {
    return status == 307 || status == 308;
}

} // namespace redirects
