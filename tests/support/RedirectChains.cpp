#include "support/RedirectChains.h"

namespace redirects {

standin::WebReply redirect(int status, const QUrl& target) {
    return standin::WebReply{.status = status, .headers = {{"Location", target.toEncoded()}}};
}

QStringList queueChain(StandinWebsite& site, const QString& path, int status, int hops, const QUrl& end) {
    QStringList asked{path};
    for (int hop = 1; hop < hops; ++hop)
        asked << QStringLiteral("/chain/%1").arg(hop) + path;
    for (int hop = 0; hop < hops; ++hop)
        site.queueReply(asked[hop], redirect(status, hop + 1 < hops ? site.url(asked[hop + 1]) : end));
    return asked;
}

} // namespace redirects
