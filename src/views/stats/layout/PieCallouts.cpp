#include "views/stats/layout/PieCallouts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace views {

namespace {

// Room between a line's end and its text.
constexpr double GAP = 4;

// The text in at most MAX_LABEL_LINES lines of at most width, broken at blanks; a word wider than
// that is elided, and so is the last line when more text follows it. Each word is measured once:
// a line's width is taken as the sum of its words and the blanks between them, so that a label of
// many short words costs no more than its length (measuring the growing line again for each word
// took time that grows with the square of the words a line holds).
QStringList wrap(const QString& text, double width, const TextMeasure& measure) {
    const auto fit = [&](const QString& s) {
        return measure.elide && measure.width(s) > width ? measure.elide(s, width) : s;
    };
    if (measure.width(text) <= width) return {text};
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const double blank = measure.width(QStringLiteral(" "));
    QStringList lines;
    QString current;
    double currentWidth = 0;
    for (qsizetype w = 0; w < words.size(); ++w) {
        const double wordWidth = measure.width(words[w]);
        if (current.isEmpty()) {
            current = words[w];
            currentWidth = wordWidth;
            continue;
        }
        if (currentWidth + blank + wordWidth <= width) {
            current += QLatin1Char(' ') + words[w];
            currentWidth += blank + wordWidth;
            continue;
        }
        if (lines.size() + 1 == MAX_LABEL_LINES) {
            // The last line takes the rest, to be cut short.
            current += QLatin1Char(' ') + words.sliced(w).join(QLatin1Char(' '));
            break;
        }
        lines << fit(current);
        current = words[w];
        currentWidth = wordWidth;
    }
    lines << fit(current);
    return lines;
}

} // namespace

CalloutLayout layOutCallouts(const QRectF& area, const std::vector<CalloutLabel>& labels,
                             const TextMeasure& text) {
    const double line = std::max(text.height, 1.0);
    const double arm = line * 0.75; // from the rim outwards
    const double tail = line;       // across to the column of labels
    double widest = 0;
    for (const CalloutLabel& label : labels)
        widest = std::max(widest, text.width(label.text));

    CalloutLayout out;
    out.centre = area.center();
    const double smallest = std::min(area.width(), area.height()) / 5;
    out.radius =
        std::max({std::min(area.width() / 2 - arm - tail - GAP - widest, area.height() / 2 - arm - line),
                  smallest, 1.0});
    const double column = std::max(0.0, area.width() / 2 - out.radius - arm - tail - GAP);
    const double reach = out.radius + arm;

    struct Placed {
        std::size_t label;
        double y;
    };
    std::vector<Placed> sides[2]; // left, right
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double a = labels[i].angle * std::numbers::pi / 180;
        Callout c;
        c.right = std::sin(a) >= 0;
        c.anchor = out.centre + QPointF(out.radius * std::sin(a), -out.radius * std::cos(a));
        c.lines = wrap(labels[i].text, column, text);
        out.callouts.push_back(c);
        sides[c.right].push_back({i, out.centre.y() - reach * std::cos(a)});
    }

    // Each side's labels from the top down, moved apart where they would overlap, and kept inside
    // the area as far as there is room. A label's y is the middle of its lines.
    const auto half = [&](const Placed& p) { return line * double(out.callouts[p.label].lines.size()) / 2; };
    for (std::vector<Placed>& side : sides) {
        std::stable_sort(side.begin(), side.end(),
                         [](const Placed& a, const Placed& b) { return a.y < b.y; });
        for (std::size_t k = 0; k < side.size(); ++k) {
            const double lowest =
                k ? side[k - 1].y + half(side[k - 1]) + half(side[k]) : area.top() + half(side[k]);
            side[k].y = std::max(side[k].y, lowest);
        }
        for (std::size_t k = side.size(); k-- > 0;) {
            const double highest = k + 1 < side.size() ? side[k + 1].y - half(side[k + 1]) - half(side[k])
                                                       : area.bottom() - half(side[k]);
            side[k].y = std::min(side[k].y, highest);
        }
        for (const Placed& p : side) {
            Callout& c = out.callouts[p.label];
            const double sign = c.right ? 1 : -1;
            const double dy = p.y - out.centre.y();
            const double dx = std::sqrt(std::max(0.0, reach * reach - dy * dy));
            // The elbow on the arms' circle at the label's height, never back across the anchor.
            const double elbowX = c.right ? std::max(out.centre.x() + dx, c.anchor.x())
                                          : std::min(out.centre.x() - dx, c.anchor.x());
            c.elbow = QPointF(elbowX, p.y);
            double width = 0;
            for (const QString& l : c.lines)
                width = std::max(width, text.width(l));
            width = std::min(width, column);
            const double edge = out.centre.x() + sign * (reach + tail);
            const double height = 2 * half(p);
            c.textRect = QRectF(c.right ? edge : edge - width, p.y - height / 2, width, height);
            c.end = QPointF(edge - sign * GAP / 2, p.y);
        }
    }
    return out;
}

} // namespace views
