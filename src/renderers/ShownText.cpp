#include "renderers/ShownText.h"

#include "toolkit/TextClip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace renderers {

namespace {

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

QString withoutTrailingBlanks(QString line) {
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

Qt::LayoutDirection directionOf(const QString& text) {
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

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
    s.lines.clear();
    s.laid.clear();
    if (s.form == Form::Whole) {
        for (const QString& paragraph : paragraphs(s.text)) {
            const Qt::LayoutDirection direction = directionOf(paragraph);
            if (paragraph.isEmpty()) {
                s.lines << Line{paragraph, direction};
                continue;
            }
            // Broken as a text layout breaks it: at blanks, and inside a word only when the word
            // alone is wider than the line.
            QTextLayout layout(paragraph, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            option.setTextDirection(direction);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                s.lines << Line{withoutTrailingBlanks(paragraph.sliced(line.textStart(), line.textLength())),
                                direction};
            }
            layout.endLayout();
        }
    } else {
        const QString whole = oneLine(s.text);
        // Cut at the edge: the start that the line can show, drawn cut at the box.
        const QString line = s.form == Form::Edge ? toolkit::firstCharacters(whole, charactersIn(width))
                                                  : elided(QFontMetricsF(font), whole, width);
        s.lines << Line{line, directionOf(whole)};
    }
    const QFontMetricsF metrics(font);
    s.step = metrics.lineSpacing();
    s.height = metrics.height() + s.step * qreal(s.lines.size() - 1);
    return s;
}

QStringList ShownText::lines(const QFont& font, qreal width) const {
    QStringList out;
    if (isEmpty()) return out;
    for (const Line& line : cut(font, width).lines)
        out << line.text;
    return out;
}

qreal ShownText::height(const QFont& font, qreal width) const {
    return isEmpty() ? 0 : cut(font, width).height;
}

void ShownText::draw(QPainter* painter, const QRectF& box, Qt::Alignment vertical) const {
    if (isEmpty() || box.width() <= 0 || box.height() <= 0) return;
    Shared& s = cut(painter->font(), box.width());
    if (s.laid.size() != s.lines.size()) {
        // Laid out for the painter as it draws them (a move does not lay them out again), so that
        // their widths are those drawn.
        const QTransform m = painter->combinedTransform();
        const QTransform unmoved(m.m11(), m.m12(), m.m13(), m.m21(), m.m22(), m.m23(), 0, 0, m.m33());
        for (const Line& line : std::as_const(s.lines)) {
            QTextOption option;
            option.setTextDirection(line.direction);
            option.setWrapMode(QTextOption::NoWrap);
            QStaticText laid(line.text);
            laid.setTextFormat(Qt::PlainText);
            laid.setTextOption(option);
            laid.prepare(unmoved, s.font);
            s.laid << laid;
        }
    }
    qreal top = box.top();
    if (vertical & Qt::AlignVCenter) top += (box.height() - s.height) / 2;
    // What does not fit in the box is cut at its edges, as a text drawn into a box is.
    const bool overflows =
        s.height > box.height() || std::any_of(s.laid.begin(), s.laid.end(), [&box](const QStaticText& line) {
            return line.size().width() > box.width();
        });
    if (overflows) {
        painter->save();
        painter->setClipRect(box, Qt::IntersectClip);
    }
    for (qsizetype i = 0; i < s.laid.size(); ++i) {
        const QStaticText& line = s.laid[i];
        // A right-to-left line starts at the right.
        const qreal left =
            s.lines[i].direction == Qt::RightToLeft ? box.right() - line.size().width() : box.left();
        painter->drawStaticText(QPointF(left, top), line);
        top += s.step;
    }
    if (overflows) painter->restore();
}

} // namespace renderers
