#include "renderers/ShownText.h"

#include "toolkit/TextClip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>
#include <algorithm>

namespace renderers {

namespace {

// The text on one line: every line break a blank ("\r\n" one of them); the text itself when it
// has none.
QString oneLine(const QString& text) {
    if (std::none_of(text.begin(), text.end(), isLineBreak)) return text;
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        line.append(isLineBreak(text[i]) ? QChar(u' ') : text[i]);
    }
    return line;
}

// The characters a line of width pixels can show: every character that shows is a pixel wide or
// more (the marks and format characters on it are not counted).
qsizetype charactersIn(qreal width) {
    return qsizetype(std::max<qreal>(width, 0)) + 1;
}

// The line cut short with an ellipsis to width as the metrics' elidedText cuts it, but laid out
// only as far as a line of that width can show. The start that holds twice as many characters of
// average width as the line is tried first, then the start of as many characters as the line can
// show: when one of them is wider than the line, the whole line is cut where its start is;
// otherwise (characters that take no room) the whole line is laid out.
QString elided(const QFontMetricsF& metrics, const QString& line, qreal width) {
    const qsizetype most = charactersIn(width);
    const qreal average = std::max<qreal>(metrics.averageCharWidth(), 1);
    const qsizetype likely = std::min(most, qsizetype(2 * std::max<qreal>(width, 0) / average) + 1);
    for (const qsizetype characters : {likely, most}) {
        const QString start = toolkit::firstCharacters(line, characters);
        if (start.size() == line.size()) break;
        const QString cut = metrics.elidedText(start, Qt::ElideRight, width);
        if (cut != start) return cut;
    }
    return metrics.elidedText(line, Qt::ElideRight, width);
}

Qt::LayoutDirection directionOf(const QString& text) {
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

} // namespace

ShownText::ShownText(QString text, Form form) : _shared(std::make_shared<Shared>()) {
    _shared->text = std::move(text);
    _shared->form = form;
}

const QString& ShownText::text() const {
    static const QString none;
    return _shared ? _shared->text : none;
}

ShownText::Shared& ShownText::cut(const QFont& font, qreal width) const {
    Shared& s = *_shared;
    if (s.width == width && s.font == font) return s;
    s.font = font;
    s.width = width;
    s.laid.reset();
    qsizetype lines = 1;
    if (s.form == Form::Whole) {
        s.wrapped = WrappedText(s.text, font, width);
        lines = s.wrapped.lineCount();
    } else {
        const QString whole = oneLine(s.text);
        // Cut at the edge: the start that the line can show, drawn cut at the box.
        s.line = s.form == Form::Edge ? toolkit::firstCharacters(whole, charactersIn(width))
                                      : elided(QFontMetricsF(font), whole, width);
        s.direction = directionOf(whole);
    }
    const QFontMetricsF metrics(font);
    s.step = metrics.lineSpacing();
    s.lineHeight = metrics.height();
    s.height = s.lineHeight + s.step * qreal(lines - 1);
    return s;
}

QStringList ShownText::lines(const QFont& font, qreal width) const {
    if (isEmpty()) return {};
    const Shared& s = cut(font, width);
    return s.form == Form::Whole ? s.wrapped.lines() : QStringList{s.line};
}

qreal ShownText::height(const QFont& font, qreal width) const {
    return isEmpty() ? 0 : cut(font, width).height;
}

void ShownText::draw(QPainter* painter, const QRectF& box, Qt::Alignment vertical) const {
    if (isEmpty() || box.width() <= 0 || box.height() <= 0) return;
    Shared& s = cut(painter->font(), box.width());
    const bool whole = s.form == Form::Whole;
    if (!whole && !s.laid) {
        // Laid out for the painter as it draws it (a move does not lay it out again), so that its
        // width is the one drawn.
        const QTransform m = painter->combinedTransform();
        const QTransform unmoved(m.m11(), m.m12(), m.m13(), m.m21(), m.m22(), m.m23(), 0, 0, m.m33());
        QTextOption option;
        option.setTextDirection(s.direction);
        option.setWrapMode(QTextOption::NoWrap);
        s.laid.emplace(s.line);
        s.laid->setTextFormat(Qt::PlainText);
        s.laid->setTextOption(option);
        s.laid->prepare(unmoved, s.font);
    }
    // A whole text taller than its box (a row can be no taller than a list lays out) shows the
    // lines that fit, the last ending with "…".
    qsizetype shown = whole ? s.wrapped.lineCount() : 1;
    qreal height = s.height;
    if (whole && height > box.height()) {
        shown = std::max<qsizetype>(1, qsizetype((box.height() - s.lineHeight) / s.step) + 1);
        height = s.lineHeight + s.step * qreal(shown - 1);
    }
    qreal top = box.top();
    if (vertical & Qt::AlignVCenter) top += (box.height() - height) / 2;
    // What does not fit in the box is cut at its edges, as a text drawn into a box is.
    const qreal widest = whole ? s.wrapped.widest() : s.laid->size().width();
    const bool overflows = height > box.height() || widest > box.width();
    if (overflows) {
        painter->save();
        painter->setClipRect(box, Qt::IntersectClip);
    }
    if (whole) {
        s.wrapped.draw(painter, QPointF(box.left(), top), s.step, shown);
    } else {
        // A right-to-left line starts at the right.
        const qreal left = s.direction == Qt::RightToLeft ? box.right() - s.laid->size().width() : box.left();
        painter->drawStaticText(QPointF(left, top), *s.laid);
    }
    if (overflows) painter->restore();
}

} // namespace renderers
