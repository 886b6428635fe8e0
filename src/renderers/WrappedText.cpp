#include "renderers/WrappedText.h"

#include <QCache>
#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace renderers {

namespace {

// The lines beyond those the painter shows that are drawn too: the marks stacked on a letter (as
// many as a clipped text keeps) reach about a line above or below it, into the lines shown.
constexpr qreal kMarksReach = 2;
// What a paragraph's layout costs beyond its characters' glyphs, counted as characters.
constexpr qsizetype kLayoutCost = 64;
constexpr QChar kEllipsis(0x2026);

// The glyphs of the paragraphs drawn last, by key, each costing its characters: a paragraph that
// has not been drawn for a while gives its glyphs back. Emptied with the application, before the
// fonts the layouts use are gone.
QCache<quint64, QTextLayout>& keptLayouts() {
    static auto* kept = [] {
        qAddPostRoutine([] { keptLayouts().clear(); });
        return new QCache<quint64, QTextLayout>(WrappedText::GLYPHS_KEPT);
    }();
    return *kept;
}

qsizetype costOf(qsizetype characters) {
    return characters + kLayoutCost;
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

// A layout of text at width in font, in the text's own direction, its glyphs kept.
std::unique_ptr<QTextLayout> layOutParagraph(const QString& text, const QFont& font, qreal width) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    const bool rightToLeft = text.isRightToLeft();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        // Each line is drawn where its place in the row is.
        line.setPosition(QPointF());
    }
    layout->endLayout();
    return layout;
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

WrappedText::Key::Key() {
    static quint64 next = 0;
    _id = ++next;
}

WrappedText::Key::Key(Key&& other) noexcept : _id(std::exchange(other._id, 0)) {}

WrappedText::Key& WrappedText::Key::operator=(Key&& other) noexcept {
    if (this != &other) {
        if (_id) keptLayouts().remove(_id);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

WrappedText::Key::~Key() {
    if (_id) keptLayouts().remove(_id);
}

WrappedText::WrappedText() = default;
WrappedText::WrappedText(WrappedText&&) noexcept = default;
WrappedText& WrappedText::operator=(WrappedText&&) noexcept = default;
WrappedText::~WrappedText() = default;

WrappedText::WrappedText(const QString& text, const QFont& font, qreal width)
    : _text(text), _font(font), _width(width) {
    // A layout moves what follows a tab to the next tab stop, as far as a fifth of a phone's width
    // along, and draws the tab as no character at all.
    if (_text.contains(u'\t')) _text.replace(u'\t', u' ');
    for (qsizetype start = 0, end = 0; start <= _text.size(); start = end + 1) {
        end = std::find_if(_text.cbegin() + start, _text.cend(), isLineBreak) - _text.cbegin();
        const qsizetype length = end - start;
        if (length == 0) {
            _lines << Line{-1, 0, int(start), 0};
        } else {
            std::unique_ptr<QTextLayout> layout = layOutParagraph(_text.sliced(start, length), _font, _width);
            const int paragraph = int(_paragraphs.size());
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                _widest = std::max(_widest, line.naturalTextWidth());
                qsizetype shown = line.textLength();
                while (shown > 0 && _text.at(start + line.textStart() + shown - 1).isSpace())
                    --shown;
                _lines << Line{paragraph, i, int(start + line.textStart()), int(shown)};
            }
            _paragraphs.push_back({start, length, Key()});
            // Its glyphs are kept while there is room: a row measured now is most often drawn next.
            // The glyphs of rows drawn since stay, so that measuring rows away from the screen never
            // makes those on it shape their texts again.
            QCache<quint64, QTextLayout>& kept = keptLayouts();
            if (kept.totalCost() + costOf(length) <= kept.maxCost())
                kept.insert(_paragraphs.back().glyphs.id(), layout.release(), costOf(length));
        }
        // "\r\n" ends one paragraph.
        if (end + 1 < _text.size() && _text.at(end) == u'\r' && _text.at(end + 1) == u'\n') ++end;
    }
}

qsizetype WrappedText::keptGlyphs() {
    return keptLayouts().totalCost();
}

QStringList WrappedText::lines() const {
    QStringList out;
    for (const Line& line : _lines)
        out << (line.paragraph < 0 ? QString() : _text.sliced(line.start, line.length));
    return out;
}

const QTextLayout* WrappedText::laidOut(const Paragraph& paragraph,
                                        std::unique_ptr<QTextLayout>& unkept) const {
    QCache<quint64, QTextLayout>& kept = keptLayouts();
    if (const QTextLayout* layout = kept.object(paragraph.glyphs.id())) return layout;
    std::unique_ptr<QTextLayout> layout =
        layOutParagraph(_text.sliced(paragraph.start, paragraph.length), _font, _width);
    const QTextLayout* laid = layout.get();
    const qsizetype cost = costOf(paragraph.length);
    if (cost <= kept.maxCost())
        kept.insert(paragraph.glyphs.id(), layout.release(), cost);
    else
        unkept = std::move(layout);
    return laid;
}

const QTextLayout& WrappedText::cutLine(qsizetype i) const {
    if (_cut && _cutAt == i) return *_cut;
    const Line& line = _lines[i];
    QString kept = _text.sliced(line.start, line.length);
    // In the direction of its paragraph, the mark at its end; one character less (with its marks)
    // until the mark fits on the line, and no blank before the mark.
    const QString paragraph = line.paragraph < 0
                                  ? QString()
                                  : _text.sliced(_paragraphs[std::size_t(line.paragraph)].start,
                                                 _paragraphs[std::size_t(line.paragraph)].length);
    const bool rightToLeft = paragraph.isRightToLeft();
    for (;;) {
        QString shown = kept + kEllipsis;
        // A right-to-left paragraph's direction, whatever the line starts with.
        if (rightToLeft) shown.prepend(QChar(0x200F));
        _cut = layOutParagraph(shown, _font, _width);
        if (_cut->lineCount() <= 1 || kept.isEmpty()) break;
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, kept);
        characters.toEnd();
        kept.truncate(std::max<qsizetype>(0, characters.toPreviousBoundary()));
        while (!kept.isEmpty() && kept.back().isSpace())
            kept.chop(1);
    }
    _cutAt = i;
    return *_cut;
}

void WrappedText::draw(QPainter* painter, const QPointF& topLeft, qreal step, qsizetype shown) const {
    const qsizetype count = shown < 0 ? _lines.size() : std::min(shown, _lines.size());
    if (count == 0 || step <= 0) return;
    // Only the lines the painter can show: a comment of a thousand short lines, most of them out
    // of sight, draws those on the screen.
    const QRectF area = paintable(painter);
    if (area.isEmpty()) return;
    const qreal last = qreal(count - 1);
    const qreal first =
        std::clamp(std::floor((area.top() - topLeft.y()) / step) - kMarksReach, 0.0, last + 1);
    const qreal end = std::clamp(std::floor((area.bottom() - topLeft.y()) / step) + kMarksReach, -1.0, last);
    std::unique_ptr<QTextLayout> unkept;
    const QTextLayout* layout = nullptr;
    int laid = -1;
    for (qsizetype i = qsizetype(first); i <= qsizetype(end); ++i) {
        const QPointF at(topLeft.x(), topLeft.y() + step * qreal(i));
        if (count < _lines.size() && i == count - 1) {
            cutLine(i).lineAt(0).draw(painter, at);
            continue;
        }
        const Line& line = _lines[i];
        if (line.paragraph < 0) continue;
        if (line.paragraph != laid) {
            layout = laidOut(_paragraphs[std::size_t(line.paragraph)], unkept);
            laid = line.paragraph;
        }
        if (line.line < layout->lineCount()) layout->lineAt(line.line).draw(painter, at);
    }
}

} // namespace renderers
