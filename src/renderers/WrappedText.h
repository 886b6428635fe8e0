#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace renderers {

// Whether c ends a paragraph: a line feed, vertical tab, form feed, carriage return (before a line
// feed, the two end one paragraph), next line, line separator or paragraph separator.
bool isLineBreak(QChar c);

// A text broken into lines at a width in a font, as a list row shows it whole: a new line at each
// line break ("\r\n" one of them), and wherever a line is full, at a blank (inside a word only
// when the word alone is wider than the line). A tab shows as a blank.
//
// Each paragraph is laid out once, in its own direction, and its lines are drawn from that layout
// with the glyphs it shaped: every character keeps the direction the whole paragraph gives it,
// wherever the paragraph breaks (a colon that ends a line between two Hebrew words stays with
// them), and drawing lays nothing out again. A right-to-left paragraph stands at the right.
class WrappedText {
public:
    WrappedText();
    WrappedText(const QString& text, const QFont& font, qreal width);
    WrappedText(WrappedText&&) noexcept;
    WrappedText& operator=(WrappedText&&) noexcept;
    ~WrappedText();

    qsizetype lineCount() const { return _lines.size(); }
    // The text of each line, without the blanks it breaks at.
    QStringList lines() const;
    // The width of its widest line.
    qreal widest() const { return _widest; }
    // Draws its lines one under the other, step apart, the first from topLeft, in the painter's
    // pen: those that stand where the painter can draw (on its device, within its clip), and the
    // few next to them whose marks may reach in.
    void draw(QPainter* painter, const QPointF& topLeft, qreal step) const;

private:
    struct Line {
        int paragraph; // in _paragraphs; -1 for an empty paragraph, which draws nothing
        int line;      // in its paragraph's layout
    };
    std::vector<std::unique_ptr<QTextLayout>> _paragraphs;
    QList<Line> _lines;
    qreal _widest = 0;
};

} // namespace renderers
