#include "views/stats/layout/PieCallouts.h"

#include "toolkit/TextClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace views {

namespace {

// Room between a line's end and its text.
constexpr double GAP = 4;

// A label's words, found and measured one by one as far as a layout reads them; what is measured
// stays with the label.
class Words {
public:
    Words(const CalloutLabel& label, const TextMeasure& measure)
        : _text(label.text), _m(label.measured), _measure(measure) {}

    const QString& text() const { return _text; }

    // Whether the label has an i-th word (looking for it when it was not yet found).
    bool has(std::size_t i) {
        while (_m.words.size() <= i && _m.scanned < _text.size()) {
            qsizetype start = _m.scanned;
            while (start < _text.size() && _text[start] == QLatin1Char(' '))
                ++start;
            qsizetype end = start < _text.size() ? _text.indexOf(QLatin1Char(' '), start) : start;
            if (end < 0) end = _text.size();
            if (end > start) _m.words.emplace_back(start, end - start);
            _m.scanned = end;
        }
        return i < _m.words.size();
    }

    QString word(std::size_t i) const { return _text.mid(_m.words[i].first, _m.words[i].second); }

    double width(std::size_t i) {
        while (_m.widths.size() <= i)
            _m.widths.push_back(_measure.width(word(_m.widths.size())));
        return _m.widths[i];
    }

    // The width of the whole label when it is at most cap; else more than cap, and the label is
    // measured only as far as cap.
    double widthUpTo(double cap, double blank) {
        double sum = 0;
        for (std::size_t i = 0; has(i); ++i) {
            sum += (i ? blank : 0) + width(i);
            if (sum > cap) return sum;
        }
        if (!_m.whole) _m.whole = _measure.width(_text);
        return *_m.whole;
    }

private:
    const QString& _text;
    MeasuredWords& _m;
    const TextMeasure& _measure;
};

// s, as wide as sWidth, cut to width with an ellipsis when it is wider. Eliding lays out all of s:
// a long s is first cut to a start that is already too wide (the characters that width takes at
// s's mean width, doubled until the start is wider than width), so that eliding costs what a line
// shows.
QString fit(const QString& s, double sWidth, double width, const TextMeasure& measure) {
    if (sWidth <= width || !measure.elide) return s;
    QString start = s;
    for (qsizetype count = 2 * qsizetype(double(s.size()) * width / sWidth) + 2; count < s.size();
         count *= 2) {
        QString cut = toolkit::firstCharacters(s, count);
        if (cut.size() == s.size()) break;
        if (measure.width(cut) > width) {
            start = std::move(cut);
            break;
        }
    }
    return measure.elide(start, width);
}

// The label in at most MAX_LABEL_LINES lines of at most width, broken at blanks; a word wider than
// that is elided, and so is the last line when more text follows it. A line's width is taken as
// the sum of its words and the blanks between them (measuring the growing line again for each word
// took time that grows with the square of the words a line holds), and the words after the last
// line's first word past its end are not read.
QStringList wrap(Words& words, double extent, double width, double blank, const TextMeasure& measure) {
    if (extent <= width) return {words.text()};
    QStringList lines;
    QString current;
    double currentWidth = 0;
    for (std::size_t w = 0; words.has(w); ++w) {
        const double wordWidth = words.width(w);
        if (current.isEmpty()) {
            current = words.word(w);
            currentWidth = wordWidth;
            continue;
        }
        const double wider = currentWidth + blank + wordWidth;
        if (wider <= width || lines.size() + 1 == MAX_LABEL_LINES) {
            current += QLatin1Char(' ') + words.word(w);
            currentWidth = wider;
            if (wider <= width) continue;
            break; // the last line, with its first word past its end, to be cut short
        }
        lines << fit(current, currentWidth, width, measure);
        current = words.word(w);
        currentWidth = wordWidth;
    }
    lines << fit(current, currentWidth, width, measure);
    return lines;
}

} // namespace

CalloutLayout layOutCallouts(const QRectF& area, const std::vector<CalloutLabel>& labels,
                             const TextMeasure& text) {
    const double line = std::max(text.height, 1.0);
    const double arm = line * 0.75; // from the rim outwards
    const double tail = line;       // across to the column of labels
    // A label wider than half the area leaves the pie its smallest size: it is measured that far.
    const double blank = text.width(QStringLiteral(" "));
    std::vector<Words> words;
    std::vector<double> extents;
    double widest = 0;
    for (const CalloutLabel& label : labels) {
        words.emplace_back(label, text);
        extents.push_back(words.back().widthUpTo(area.width() / 2, blank));
        widest = std::max(widest, extents.back());
    }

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
        c.lines = wrap(words[i], extents[i], column, blank, text);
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
