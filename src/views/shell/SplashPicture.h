#pragma once

#include <QIcon>
#include <QSize>
#include <QtGlobal>

namespace views::splash {

// The splash's picture, the drawing "load_menu", as LoadMenu shows it. Drawing it takes longer than
// all else the splash's first frame waits for, so the client has it drawn in the background while it
// makes and shows its window (prepare), and the icon takes that picture when it is the one asked
// for.

// Starts drawing the picture for a device pixel ratio on a thread of its own: the ratio of the
// screen the window is about to show on.
void prepare(qreal ratio);

// The picture as an icon: drawn for each size asked for as Qt's SVG icons draw it (the same
// pixels), without Qt's SVG icon plugin, whose loading would add to the first frame too.
QIcon icon();

// The picture's own size in design units.
QSize naturalSize();

} // namespace views::splash
