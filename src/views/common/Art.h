#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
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

// The drawing fitted into size (in pixels, keeping its proportions) as Qt's SVG icons draw it: the
// pixels of icon(name).pixmap(size). Uses nothing of the GUI thread's, so that a picture can be
// drawn in the background. Null when the drawing is missing.
QImage picture(const QString& name, const QSize& size);

// Fills the view's background with colour (the grey of the table and loading screens, the white of
// the menu, settings and charts).
void fillBackground(QWidget* view, const QColor& colour);

} // namespace views::art
