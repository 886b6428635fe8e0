#include "views/profile/PlayerAddress.h"

namespace views {

QUrl playerAddress(const QString& prefix, const QString& value) {
    return QUrl::fromEncoded(prefix.toUtf8() + QUrl::toPercentEncoding(value), QUrl::StrictMode);
}

} // namespace views
