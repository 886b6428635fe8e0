#include "renderers/RowStyle.h"

#include "app/Trelvan.h"
#include "toolkit/TextClip.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>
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

template <class Metrics, class Width>
QString elidedText(const Metrics& metrics, const QString& whole, Width width) {
    const QString text = oneLine(whole);
    // A character that shows is a pixel wide or more (the marks stacked on it and the format
    // characters beside it are not counted): a line of width pixels shows no more than width + 1
    // of them. The start that holds twice as many characters of average width as the line is tried
    // first, then the start of width + 1 characters: when one of them is wider than the line, the
    // whole text is cut where its start is; otherwise (characters that take no room) the whole text
    // is laid out.
    const Width room = std::max<Width>(width, 0);
    const qsizetype most = qsizetype(room) + 1;
    const double average = std::max(double(metrics.averageCharWidth()), 1.0);
    const qsizetype likely = std::min(most, qsizetype(2 * double(room) / average) + 1);
    for (const qsizetype characters : {likely, most}) {
        const QString start = toolkit::firstCharacters(text, characters);
        if (start.size() == text.size()) break;
        const QString cut = metrics.elidedText(start, Qt::ElideRight, width);
        if (cut != start) return cut;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

} // namespace

QFont RowStyle::font(const QFont& base) {
    QFont f = base;
    f.setFamily(Trelvan::embFontFamily());
    // Only a regular face is embedded: no face is made bold or italic from it.
    f.setBold(false);
    f.setItalic(false);
    return f;
}

QFont RowStyle::font(int pixelSize) {
    QFont f = font(QFont());
    f.setPixelSize(pixelSize);
    return f;
}

void RowStyle::drawBackground(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) {
    const QRect row = option.rect;
    if (option.state & (QStyle::State_Selected | QStyle::State_Sunken)) painter->fillRect(row, pressed());
    const QAbstractItemModel* model = index.model();
    if (model && index.row() + 1 < model->rowCount(index.parent()))
        painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), rule());
}

QString RowStyle::elided(const QFontMetrics& metrics, const QString& text, int width) {
    return elidedText(metrics, text, width);
}

QString RowStyle::elided(const QFontMetricsF& metrics, const QString& text, qreal width) {
    return elidedText(metrics, text, width);
}

} // namespace renderers
