#pragma once

#include <QString>
#include <functional>

namespace views {

// The size of text in a chart's font, for the layout functions of the charts (a font's metrics in
// the widgets, fixed sizes in tests).
struct TextMeasure {
    std::function<double(const QString&)> width;
    double height = 0;
    // The text cut to at most this width with an ellipsis; the text itself when no function is set.
    std::function<QString(const QString&, double)> elide;
};

} // namespace views
