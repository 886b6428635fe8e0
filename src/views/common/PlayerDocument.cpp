#include "views/common/PlayerDocument.h"

#include "toolkit/Js.h"

namespace views {

QString playerId(const boost::json::value& data) {
    const QString id = js::string(data);
    return id.size() > 2 ? id : QString();
}

QUrl playerAddress(const QString& prefix, const QString& value) {
    return QUrl::fromEncoded(prefix.toUtf8() + QUrl::toPercentEncoding(value), QUrl::StrictMode);
}

} // namespace views
