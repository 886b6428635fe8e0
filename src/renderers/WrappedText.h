#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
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
// Each paragraph is laid out in its own direction, and its lines are drawn from that layout with
// the glyphs it shaped: every character keeps the direction the whole paragraph gives it, wherever
// the paragraph breaks (a colon that ends a line between two Hebrew words stays with them). A
// right-to-left paragraph stands at the right.
//
// What a text keeps is where its lines break. The glyphs of a paragraph are kept only while it is
// among those drawn last, up to a bound for the whole client: a row on the screen draws from them at
// every paint, and a row away from it gives them back and shapes its paragraphs again when it comes
// back. So a list of many long rows holds about its texts, not their glyphs.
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
    // few next to them whose marks may reach in. With shown below lineCount(), only the first shown
    // lines, the last of them ending with "…".
    void draw(QPainter* painter, const QPointF& topLeft, qreal step, qsizetype shown = -1) const;

    // The glyphs kept for the whole client, in characters, and their bound.
    static qsizetype keptGlyphs();
    static constexpr qsizetype GLYPHS_KEPT = 32768;

private:
    // Names a paragraph's glyphs among those kept; gives them back when the paragraph goes.
    class Key {
    public:
        Key();
        Key(Key&& other) noexcept;
        Key& operator=(Key&& other) noexcept;
        ~Key();
        quint64 id() const { return _id; }

    private:
        quint64 _id = 0;
    };
    struct Paragraph {
        qsizetype start; // in _text
        qsizetype length;
        Key glyphs;
    };
    struct Line {
        int paragraph; // in _paragraphs; -1 for an empty paragraph, which draws nothing
        int line;      // in its paragraph's layout
        int start;     // in _text
        int length;    // without the blanks it breaks at
    };

    // The paragraph laid out with its glyphs, from those kept or anew (kept then, if they may be).
    // The layout stays valid until the next paragraph is laid out.
    const QTextLayout* laidOut(const Paragraph& paragraph, std::unique_ptr<QTextLayout>& unkept) const;
    // A layout of the paragraph's text at the text's width, its lines broken as they were measured.
    std::unique_ptr<QTextLayout> layOut(const QString& text) const;
    // The line ended with "…", laid out on one line.
    const QTextLayout& cutLine(qsizetype i) const;

    QString _text; // tabs as blanks
    QFont _font;
    qreal _width = 0;
    std::vector<Paragraph> _paragraphs;
    QList<Line> _lines;
    qreal _widest = 0;
    // The last line shown when a text is cut short, and where.
    mutable std::unique_ptr<QTextLayout> _cut;
    mutable qsizetype _cutAt = -1;
};

} // namespace renderers
