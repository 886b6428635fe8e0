#pragma once

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>

class QWidget;

namespace views::art {

// The views' artwork (the splash picture, the bar icons, flags, menu entry icons) is drawn as SVG
// under ":/icons/". An icon made from it renders crisply at whatever size and device pixel ratio
// it is painted with, which stands in for one bitmap per density class.
QIcon icon(const QString& name);

// The drawing's own size in design units (its SVG width and height); empty when it is missing.
QSize naturalSize(const QString& name);

// Fills the view's background with colour (the grey of the table and loading screens, the white of
// the menu, settings and charts).
void fillBackground(QWidget* view, const QColor& colour);

} // namespace views::art
