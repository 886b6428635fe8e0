#include "toolkit/ClampedLabel.h"

#include "toolkit/TextClip.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// The label's text laid out in its font, to be broken at blanks, inside a word only where the word
// alone is wider than the line.
void prepare(QTextLayout& layout) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
}

} // namespace

ClampedLabel::ClampedLabel(int maxLines, QWidget* parent) : QLabel(parent), _maxLines(std::max(1, maxLines)) {
    setTextFormat(Qt::PlainText);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

const QString& ClampedLabel::shownText() const {
    const QString current = text();
    if (!current.isSharedWith(_source) && current != _source) {
        _source = current;
        _shown = clip(current).simplified();
    }
    return _shown;
}

QStringList ClampedLabel::lines(int width) const {
    ensurePolished();
    const QString& text = shownText();
    QStringList out;
    if (text.isEmpty()) return out;
    width = std::max(1, std::min(width, maximumWidth()));
    QTextLayout layout(text, font());
    prepare(layout);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (out.size() == _maxLines - 1) {
            // The last line takes the rest of the text, elided when it is longer.
            out << fontMetrics().elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

int ClampedLabel::heightForWidth(int width) const {
    // An empty label keeps the height of one line, so that the texts around it do not move when
    // it is filled.
    const int count = std::max<int>(1, int(lines(width).size()));
    return count * fontMetrics().lineSpacing();
}

int ClampedLabel::oneLineWidth() const {
    const QString& text = shownText();
    if (text.isEmpty()) return 0;
    // Measured as the lines are laid out: a line counts the ink of its last glyph where it reaches
    // past the glyph's advance (an "r" in many faces), so the advance of the text alone can fall
    // short of the width that keeps it on one line.
    QTextLayout layout(text, font());
    prepare(layout);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(int(text.size()));
    layout.endLayout();
    return int(std::ceil(line.naturalTextWidth()));
}

QSize ClampedLabel::sizeHint() const {
    ensurePolished();
    const int width = std::min(oneLineWidth(), maximumWidth());
    return {width, heightForWidth(width)};
}

QSize ClampedLabel::minimumSizeHint() const {
    return {0, fontMetrics().lineSpacing()};
}

void ClampedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QStringList shown = lines(area.width());
    const int lineHeight = fontMetrics().lineSpacing();
    const int block = int(shown.size()) * lineHeight;
    const Qt::Alignment align = alignment();
    int top = area.top();
    if (align & Qt::AlignBottom)
        top = area.bottom() + 1 - block;
    else if (!(align & Qt::AlignTop))
        top = area.top() + (area.height() - block) / 2;
    QRect line(area.left(), top, area.width(), lineHeight);
    for (const QString& text : shown) {
        style()->drawItemText(&painter, line, int(align & Qt::AlignHorizontal_Mask) | Qt::AlignTop, palette(),
                              isEnabled(), text, foregroundRole());
        line.translate(0, lineHeight);
    }
}

} // namespace toolkit
