#include "renderers/WrappedText.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace renderers {

namespace {

// The lines beyond those the painter shows that are drawn too: the marks stacked on a letter (as
// many as a clipped text keeps) reach about a line above or below it, into the lines shown.
constexpr qreal kMarksReach = 2;

// The paragraphs of a text: the stretches between its line breaks ("\r\n" one of them).
QStringList paragraphs(const QString& text) {
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i])) continue;
        out << text.sliced(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    out << text.sliced(start);
    return out;
}

// What the painter can still draw on, in its own coordinates: its device, within its clip. A
// widget's size is in the client's own pixels, and so is the painter's world transform; the
// combined transform also scales to the screen's pixels (by 1.5 on a screen at that scale). An
// image or a pixmap gives its size in its own pixels, which makes the area larger than it is, never
// smaller.
QRectF paintable(const QPainter* painter) {
    const QPaintDevice* device = painter->device();
    QRectF area =
        painter->worldTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
    if (painter->hasClipping()) area &= painter->clipBoundingRect();
    return area;
}

} // namespace

bool isLineBreak(QChar c) {
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

WrappedText::WrappedText() = default;
WrappedText::WrappedText(WrappedText&&) noexcept = default;
WrappedText& WrappedText::operator=(WrappedText&&) noexcept = default;
WrappedText::~WrappedText() = default;

WrappedText::WrappedText(const QString& text, const QFont& font, qreal width) {
    for (QString paragraph : paragraphs(text)) {
        if (paragraph.isEmpty()) {
            _lines << Line{-1, 0};
            continue;
        }
        // A layout moves what follows a tab to the next tab stop, as far as a fifth of a phone's
        // width along, and draws the tab as no character at all.
        paragraph.replace(u'\t', u' ');
        const bool rightToLeft = paragraph.isRightToLeft();
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        option.setAlignment(rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
        layout->setTextOption(option);
        // Keeps the glyphs it shapes, which a layout otherwise drops when it is done.
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            // Each line is drawn where its place in the row is.
            line.setPosition(QPointF());
            _widest = std::max(_widest, line.naturalTextWidth());
            _lines << Line{int(_paragraphs.size()), line.lineNumber()};
        }
        layout->endLayout();
        _paragraphs.push_back(std::move(layout));
    }
}

QStringList WrappedText::lines() const {
    QStringList out;
    for (const Line& line : _lines) {
        if (line.paragraph < 0) {
            out << QString();
            continue;
        }
        const QTextLayout& layout = *_paragraphs[std::size_t(line.paragraph)];
        const QTextLine laid = layout.lineAt(line.line);
        QString text = layout.text().sliced(laid.textStart(), laid.textLength());
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        out << text;
    }
    return out;
}

void WrappedText::draw(QPainter* painter, const QPointF& topLeft, qreal step) const {
    if (_lines.isEmpty() || step <= 0) return;
    // Only the lines the painter can show: a comment of a thousand short lines, most of them out
    // of sight, draws those on the screen.
    const QRectF shown = paintable(painter);
    if (shown.isEmpty()) return;
    const qreal last = qreal(_lines.size() - 1);
    const qreal first =
        std::clamp(std::floor((shown.top() - topLeft.y()) / step) - kMarksReach, 0.0, last + 1);
    const qreal end = std::clamp(std::floor((shown.bottom() - topLeft.y()) / step) + kMarksReach, -1.0, last);
    for (qsizetype i = qsizetype(first); i <= qsizetype(end); ++i) {
        const Line& line = _lines[i];
        if (line.paragraph < 0) continue;
        _paragraphs[std::size_t(line.paragraph)]->lineAt(line.line).draw(
            painter, QPointF(topLeft.x(), topLeft.y() + step * qreal(i)));
    }
}

} // namespace renderers
