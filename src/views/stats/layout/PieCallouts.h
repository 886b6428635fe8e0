#pragma once

#include "views/stats/layout/TextMeasure.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace views {

// The label of one wedge: its text and the angle of the wedge's middle, in degrees clockwise from
// twelve o'clock.
struct CalloutLabel {
    QString text;
    double angle = 0;
};

// A label beside the pie, joined to its wedge by a line from the rim (anchor) out to the elbow and
// across to the label.
struct Callout {
    QPointF anchor;
    QPointF elbow;
    QPointF end;
    QRectF textRect;
    // The label's lines: wrapped at blanks when it is wider than its column, at most
    // MAX_LABEL_LINES; a word that is still too wide, and a last line that leaves text out, elided.
    QStringList lines;
    bool right = true;
};

// The most lines a label takes. The website's labels ("Недобор виста", "Общаться неприятно") take
// two at most in a phone's column; a third leaves room for a longer one, and beyond that a label
// would crowd out its neighbours (and a long text would be laid out line by line on every resize).
constexpr qsizetype MAX_LABEL_LINES = 3;

struct CalloutLayout {
    QPointF centre;
    double radius = 0;
    std::vector<Callout> callouts; // in the order of the labels
};

// Places a pie and its labels in area: the labels in a column on each side of the pie, the right
// half's labels on the right and the left half's on the left, each at the height of its wedge
// unless that would overlap a neighbour, when the labels of that side move apart just enough. The
// pie is as large as the widest label leaves room for, but its diameter never below two fifths of
// the area's smaller side; labels that are then too wide for their column take more lines.
CalloutLayout layOutCallouts(const QRectF& area, const std::vector<CalloutLabel>& labels,
                             const TextMeasure& text);

} // namespace views
