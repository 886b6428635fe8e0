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

// The lines that the start of line breaks into at blanks (inside a word only when the word alone
// is wider than width), at most maxLines, the last one taking the rest of the whole line cut short.
QStringList brokenLines(const QString& line, const QString& start, int maxLines, const QFont& font,
                        qreal width) {
    QTextLayout layout(start, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine next = layout.createLine(); next.isValid(); next = layout.createLine()) {
        next.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            lines << elided(QFontMetricsF(font), line.sliced(next.textStart()), width);
            break;
        }
        lines << withoutTrailingBlanks(start.sliced(next.textStart(), next.textLength()));
    }
    layout.endLayout();
    return lines;
}

// The line in at most maxLines lines, the last one cut short when the line needs more. Only the
// start that the lines can show is laid out, unless it falls short of the last line (characters
// that take no room), when the whole line is.
QStringList wrapped(const QString& line, int maxLines, const QFont& font, qreal width) {
    if (maxLines <= 1) return {elided(QFontMetricsF(font), line, width)};
    const QString start = toolkit::firstCharacters(line, charactersIn(width) * maxLines + 1);
    const QStringList lines = brokenLines(line, start, maxLines, font, width);
    if (lines.size() == maxLines || start.size() == line.size()) return lines;
    return brokenLines(line, line, maxLines, font, width);
}

} // namespace

ShownText::ShownText(QString text, int maxLines, Ending ending) : _shared(std::make_shared<Shared>()) {
    _shared->text = std::move(text);
    _shared->maxLines = std::max(1, maxLines);
    _shared->ending = ending;
}

const QString& ShownText::text() const {
    static const QString none;
    return _shared ? _shared->text : none;
}

const QList<QStaticText>& ShownText::cut(const QFont& font, qreal width,
                                         Qt::LayoutDirection direction) const {
    Shared& s = *_shared;
    if (s.width == width && s.direction == direction && s.font == font) return s.lines;
    s.font = font;
    s.width = width;
    s.direction = direction;
    s.lines.clear();
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    const QString whole = oneLine(s.text);
    // Cut at the edge: the start that the line can show, drawn cut at the box.
    const QStringList shown = s.ending == Ending::Edge
                                  ? QStringList{toolkit::firstCharacters(whole, charactersIn(width))}
                                  : wrapped(whole, s.maxLines, font, width);
    for (const QString& line : shown) {
        QStaticText laid(line);
        laid.setTextFormat(Qt::PlainText);
        laid.setTextOption(option);
        s.lines << laid;
    }
    const QFontMetricsF metrics(font);
    s.step = metrics.lineSpacing();
    s.height = metrics.height() + s.step * qreal(s.lines.size() - 1);
    return s.lines;
}

QStringList ShownText::lines(const QFont& font, qreal width) const {
    QStringList out;
    if (isEmpty()) return out;
    for (const QStaticText& line : cut(font, width, Qt::LeftToRight))
        out << line.text();
    return out;
}

void ShownText::draw(QPainter* painter, const QRectF& box, Qt::Alignment vertical) const {
    if (isEmpty() || box.width() <= 0 || box.height() <= 0) return;
    const QFont& font = painter->font();
    const QList<QStaticText>& lines = cut(font, box.width(), painter->layoutDirection());
    const qreal height = _shared->height;
    qreal top = box.top();
    if (vertical & Qt::AlignVCenter) top += (box.height() - height) / 2;
    // What does not fit in the box is cut at its edges, as a text drawn into a box is.
    const bool overflows =
        height > box.height() || std::any_of(lines.begin(), lines.end(), [&box](const QStaticText& line) {
            return line.size().width() > box.width();
        });
    if (overflows) {
        painter->save();
        painter->setClipRect(box, Qt::IntersectClip);
    }
    for (const QStaticText& line : lines) {
        painter->drawStaticText(QPointF(box.left(), top), line);
        top += _shared->step;
    }
    if (overflows) painter->restore();
}

} // namespace renderers
