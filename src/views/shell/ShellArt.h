#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace views::art {

// The shell's artwork (splash picture, help and back icons, flags, menu entry icons) is drawn as
// SVG under ":/icons/". An icon made from it renders crisply at whatever size and device pixel
// ratio it is painted with, which stands in for one bitmap per density class.
QIcon icon(const QString& name);

// The drawing's own size in design units (its SVG width and height); empty when it is missing.
QSize naturalSize(const QString& name);

// The drawing at its own size, rendered for a screen of this device pixel ratio.
QPixmap picture(const QString& name, qreal devicePixelRatio);

} // namespace views::art
