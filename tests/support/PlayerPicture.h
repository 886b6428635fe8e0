#pragma once

#include <QByteArray>
#include <QColor>

namespace standin {

// A player's picture as PNG bytes: a head and shoulders on a background that runs from top to
// bottom, 300 × 400 (3:4, so that letterboxing shows).
QByteArray portraitPicture(QColor top, QColor bottom);

} // namespace standin
