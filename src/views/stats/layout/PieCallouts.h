#pragma once

#include "views/stats/layout/TextMeasure.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace views {

// What layouts have measured of a label's text in one font: where its words are and the widths of
// the first of them, as far as a layout needed them, and the width of the whole text once a
// layout needed it. Kept with the label, so that the next layout (at another size) measures no
// word again.
struct MeasuredWords {
    qsizetype scanned = 0;                              // where the search for the next word goes on
    std::vector<std::pair<qsizetype, qsizetype>> words; // start and length of each word found
    std::vector<double> widths;                         // of the first words
    std::optional<double> whole;
};

// The label of one wedge: its text and the angle of the wedge's middle, in degrees clockwise from
// twelve o'clock. A label is measured in one font: a label in another font starts unmeasured.
struct CalloutLabel {
    QString text;
    double angle = 0;
    mutable MeasuredWords measured = {};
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
// the area's smaller side; labels that are then too wide for their column take more lines. A label
// is measured only as far as its lines can show it: word by word, each word once, and kept measured
// in the label for later layouts.
CalloutLayout layOutCallouts(const QRectF& area, const std::vector<CalloutLabel>& labels,
                             const TextMeasure& text);

} // namespace views
