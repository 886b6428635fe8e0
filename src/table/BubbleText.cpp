#include "table/BubbleText.h"

#include "app/Util.h"

#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTextOption>
#include <algorithm>

namespace {
constexpr QChar ELLIPSIS(0x2026);
} // namespace

void BubbleText::setText(const QString& line) {
    _text = line.simplified();
    // The pattern holds no blank, so the first red card of the line is the first of its blanks
    // made one.
    const QRegularExpressionMatch red = Util::RED().match(_text);
    _redStart = red.hasMatch() ? red.capturedStart() : -1;
    _redLength = red.hasMatch() ? red.capturedLength() : 0;
}

BubbleText::Lines BubbleText::fill(qsizetype kept, qreal width, qreal height) {
    const QString text = kept < _text.size() ? _text.left(kept) + ELLIPSIS : _text;
    _layout.setText(text);
    QList<QTextLayout::FormatRange> formats;
    if (_redStart >= 0 && _redStart < kept) {
        QTextLayout::FormatRange red;
        red.start = int(_redStart);
        red.length = int(std::min(_redLength, kept - _redStart));
        red.format.setForeground(QColor(0xFF0000));
        formats << red;
    }
    _layout.setFormats(formats);
    Lines lines;
    _layout.beginLayout();
    for (QTextLine line = _layout.createLine(); line.isValid(); line = _layout.createLine()) {
        if (width > 0)
            line.setLineWidth(width);
        else
            line.setNumColumns(int(text.size()));
        if (lines.count > 0 && lines.height + line.height() > height) {
            lines.cut = true;
            break;
        }
        line.setPosition(QPointF(0, lines.height));
        lines.height += line.height();
        ++lines.count;
    }
    _layout.endLayout();
    return lines;
}

void BubbleText::layOut(const QFont& font, qreal width, qreal height) {
    _layout.setFont(font);
    // A right-to-left line stands flush right, as in the chat list.
    const bool rightToLeft = _text.isRightToLeft();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    _layout.setTextOption(option);
    Lines lines = fill(_text.size(), width, height);
    if (lines.cut) {
        // The last line shown keeps as much of itself as leaves room for "…" at its end (at its
        // left for a line that runs from right to left), without a blank before the mark.
        const QTextLine last = _layout.lineAt(lines.count - 1);
        const int start = last.textStart();
        const int end = start + last.textLength();
        const qreal mark = QFontMetricsF(font).horizontalAdvance(ELLIPSIS);
        const bool leftToRight = last.cursorToX(start) <= last.cursorToX(end);
        const qreal x = leftToRight ? std::max<qreal>(0, width - mark) : std::min(mark, width);
        int cut = std::clamp(last.xToCursor(x, QTextLine::CursorBetweenCharacters), start, end);
        for (;;) {
            while (cut > start && _text.at(cut - 1).isSpace())
                --cut;
            const Lines shown = fill(cut, width, height);
            // Kerning and a mark that joins the word before it can still push the mark onto a
            // line of its own: then one character less.
            if (!shown.cut || cut <= start) {
                lines = {shown.count, true, shown.height};
                break;
            }
            cut = _layout.previousCursorPosition(cut);
        }
    }
    _lineCount = lines.count;
    const bool broken = lines.count > 1 || lines.cut;
    QTextLine first = _layout.lineAt(0);
    _size = QSizeF(broken ? width : first.naturalTextWidth(), lines.height);
    // A line that fits is as wide as its text, though laid out in the whole width: flush right, it
    // would stand past its box. It is moved back to the box's left edge.
    if (!broken) first.setPosition(QPointF(first.x() - first.naturalTextRect().left(), 0));
}

void BubbleText::draw(QPainter* painter, QPointF topLeft) const {
    for (int i = 0; i < _lineCount; ++i)
        _layout.lineAt(i).draw(painter, topLeft);
}
