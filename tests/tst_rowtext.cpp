// The chat's and the comments' rows as a player sees their texts: a tab between words, a letter
// under stacked marks among other rows, a line of Hebrew and Latin words that wraps, and a comment
// of a thousand short lines painted under a small clip, rows of more lines than a list lays out in one
// row, and what a flood of long chat lines leaves held.
#include "app/Trelvan.h"
#include "renderers/IconRow.h"
#include "renderers/ItemRoles.h"
#include "renderers/MultiLine.h"
#include "renderers/RowStyle.h"
#include "support/PaintRecorder.h"
#include "toolkit/TextClip.h"
#include "views/game/TableLists.h"
#include "website/documents/Comments.h"

#include <QListView>
#include <QPainter>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTest>
#include <QTextLayout>
#include <boost/json.hpp>
#include <malloc.h>
#include <numeric>

namespace json = boost::json;

namespace {

// The table view's chat list ("chat") or the profile's comments ("comments") showing texts, one a
// row, in a phone's window: the chat lines as they arrive, the comments as the website writes them.
class ShownRows {
public:
    ShownRows(const QString& list, const QStringList& texts) {
        QFont font = _list.font();
        font.setPixelSize(Trelvan::textPixels());
        _list.setFont(font);
        if (list == QLatin1String("chat")) {
            append(texts);
            _list.setModel(&_chat);
            // As many rows' lines kept as the chat list holds, as the table view keeps them.
            auto* rows = new renderers::MultiLine(&_list);
            rows->keepLabels(views::ChatModel::MAX_LINES);
            _list.setItemDelegate(rows);
        } else {
            for (const QString& text : texts) {
                const website::Comment comment = website::readComment(
                    json::object{{"day", "2026-12-01"}, {"about", text.toStdString()}, {"nice", 1}});
                auto* row = new QStandardItem;
                row->setData(QVariant::fromValue(views::CommentsInnerClass0::rowOf(QIcon(), comment)),
                             renderers::CommentRowRole);
                _comments.appendRow(row);
            }
            _list.setModel(&_comments);
            _list.setItemDelegate(new views::CommentsInnerClass0(&_list));
        }
        _list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        _list.resize(480, 800);
        _list.show();
    }

    // More chat lines, as they arrive.
    void append(const QStringList& texts) {
        for (const QString& text : texts)
            _chat.append({QStringLiteral("VK1"), text, QColor()});
    }
    QListView& list() { return _list; }
    QRect row(int i) const { return _list.visualRect(_list.model()->index(i, 0)); }
    // What one paint of the list draws.
    void paint(PaintRecorder& drawn) { _list.viewport()->render(&drawn); }

private:
    QListView _list;
    views::ChatModel _chat;
    QStandardItemModel _comments;
};

// The lines a paint drew, from the top, each as its characters stand from left to right: the items
// on one line side by side, the text of an item drawn right to left read backwards.
QStringList visualLines(const PaintRecorder& drawn) {
    QList<qsizetype> order(drawn.texts.size());
    std::iota(order.begin(), order.end(), 0);
    const auto middle = [&drawn](qsizetype i) { return drawn.textBoxes[i].center().y(); };
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        // (Items of one line in fonts of other heights stand a pixel or two apart.)
        if (std::abs(middle(a) - middle(b)) > drawn.textBoxes[a].height() / 2) return middle(a) < middle(b);
        return drawn.textBoxes[a].left() < drawn.textBoxes[b].left();
    });
    QStringList lines;
    qreal lineMiddle = -1e9;
    for (const qsizetype i : order) {
        QString text = drawn.texts[i];
        if (drawn.rightToLeft[i]) std::reverse(text.begin(), text.end());
        if (std::abs(middle(i) - lineMiddle) > drawn.textBoxes[i].height() / 2) {
            lines << QString();
            lineMiddle = middle(i);
        }
        lines.last() += text;
    }
    return lines;
}

} // namespace

class TestRowText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tabsShowAsBlanks_data();
    void tabsShowAsBlanks();
    void rowsDrawWithinThemselves_data();
    void rowsDrawWithinThemselves();
    void wrappedLinesRunAsTheirParagraph_data();
    void wrappedLinesRunAsTheirParagraph();
    void longCommentsDrawTheLinesInTheClip_data();
    void longCommentsDrawTheLinesInTheClip();
    void rowsTallerThanAListLaysOutShowWhatFits_data();
    void rowsTallerThanAListLaysOutShowWhatFits();
    void floodOfLongLinesKeepsLittleMoreThanItsText();
};

void TestRowText::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    Trelvan::applyScreenSize(480, 800);
}

void TestRowText::tabsShowAsBlanks_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("text");
    for (const char* list : {"chat", "comments"}) {
        QTest::addRow("%s: between words", list) << list << "<Ann> третья\tс";
        QTest::addRow("%s: several", list) << list << "\tпервая\t\tвторая\t";
        QTest::addRow("%s: where the line is full", list)
            << list << QStringLiteral("Вистую, ").repeated(12) + "\tпас";
    }
}

// A chat line or a comment with tabs in it draws each tab as a blank, as the same text with blanks
// for its tabs.
void TestRowText::tabsShowAsBlanks() {
    QFETCH(QString, list);
    QFETCH(QString, text);
    QString blanks = text;
    blanks.replace(u'\t', u' ');
    ShownRows rows(list, {text, blanks});
    PaintRecorder drawn(rows.list().viewport()->size());
    rows.paint(drawn);
    // The two rows, each drawn at its row's top.
    QList<QStringList> texts(2);
    QList<QList<QRectF>> boxes(2);
    for (qsizetype i = 0; i < drawn.texts.size(); ++i) {
        const int row = drawn.textBoxes[i].center().y() < rows.row(1).top() ? 0 : 1;
        texts[row] << drawn.texts[i];
        boxes[row] << drawn.textBoxes[i].translated(0, -rows.row(row).top());
    }
    QCOMPARE(texts[0], texts[1]);
    QCOMPARE(boxes[0], boxes[1]);
}

void TestRowText::rowsDrawWithinThemselves_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QChar>("mark");
    for (const char* list : {"chat", "comments"}) {
        QTest::addRow("%s: marks above", list) << list << QChar(0x301);
        QTest::addRow("%s: marks below", list) << list << QChar(0x323);
    }
}

// A row whose text has a letter under eight stacked marks (as many as a clipped text keeps), shown
// between two other rows: everything outside its own row is drawn as without the marks.
void TestRowText::rowsDrawWithinThemselves() {
    QFETCH(QString, list);
    QFETCH(QChar, mark);
    const QString plain = QStringLiteral("Хорошо сыграли, спасибо");
    const auto shown = [&list, &plain](const QString& middle, QRect* row) {
        ShownRows rows(list, {plain, middle, plain});
        *row = rows.row(1);
        return rows.list().viewport()->grab().toImage();
    };
    QRect markedRow;
    QRect plainRow;
    const QImage marked = shown("Ну что, a" + QString(toolkit::MAX_MARKS, mark) + " сыграем?", &markedRow);
    const QImage unmarked = shown(QStringLiteral("Ну что, a сыграем?"), &plainRow);
    QCOMPARE(markedRow, plainRow);
    QCOMPARE(marked.size(), unmarked.size());
    int outside = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (!markedRow.contains(x, y) && marked.pixel(x, y) != unmarked.pixel(x, y)) ++outside;
    QCOMPARE(outside, 0);
}

void TestRowText::wrappedLinesRunAsTheirParagraph_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("text");
    // Each first line ends at the colon: the word after it is longer than a row.
    for (const char* list : {"chat", "comments"}) {
        QTest::addRow("%s: Hebrew in a line that starts in Latin", list)
            << list << "<Boris> שורה בעברית לבדיקה: " + QStringLiteral("האםזהעובד").repeated(12);
        QTest::addRow("%s: Latin in a line that starts in Hebrew", list)
            << list << "שורה בעברית Boris: " + QStringLiteral("abcdefgh").repeated(12);
    }
}

// A chat line or a comment that wraps draws each of its lines as one text layout of the whole line
// lays it out: the colon that ends the first row stands where the direction of the words around it
// in the whole line puts it, not where it would stand at the end of a text of its own.
void TestRowText::wrappedLinesRunAsTheirParagraph() {
    QFETCH(QString, list);
    QFETCH(QString, text);
    ShownRows rows(list, {text});
    PaintRecorder drawn(rows.list().viewport()->size());
    rows.paint(drawn);
    QStringList lines = visualLines(drawn);
    // (The comment's day stands above it.)
    if (list == QLatin1String("comments")) lines.removeFirst();
    // The whole line laid out as one text, at a width where it breaks after the colon too.

    QTextLayout layout(text, renderers::RowStyle::font(16));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(400);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    PaintRecorder laid(QSize(400, int(y) + 1));
    QPainter painter(&laid);
    layout.draw(&painter, QPointF());
    painter.end();
    const QStringList expected = visualLines(laid);
    QVERIFY(!lines.isEmpty() && !expected.isEmpty());
    QVERIFY(expected.first().contains(u':'));
    QCOMPARE(lines.first(), expected.first());
}

void TestRowText::longCommentsDrawTheLinesInTheClip_data() {
    QTest::addColumn<double>("at"); // where the clip's top stands in the row, from its top to its end
    QTest::newRow("a clip at the top") << 0.0;
    QTest::newRow("a clip in the middle") << 0.5;
    QTest::newRow("a clip at the bottom") << 1.0;
}

// A comment of short lines, as many as the website's text holds (1,000 letters and 1,000 line
// breaks), painted with a clip of a few lines' height draws the lines within the clip (and a few
// around it); painted without one, every line.
void TestRowText::longCommentsDrawTheLinesInTheClip() {
    QFETCH(double, at);
    ShownRows rows(QStringLiteral("comments"), {QStringLiteral("я\n").repeated(1000)});
    auto* renderer = qobject_cast<QStyledItemDelegate*>(rows.list().itemDelegate());
    QStyleOptionViewItem option;
    option.initFrom(rows.list().viewport());
    option.font = rows.list().font();
    option.widget = &rows.list();
    const QModelIndex comment = rows.list().model()->index(0, 0);
    option.rect = QRect(QPoint(), renderer->sizeHint(option, comment));
    // The boxes of the comment's lines that a paint draws.
    const auto paint = [&](const QRect& clip) {
        PaintRecorder drawn(option.rect.size());
        QPainter painter(&drawn);
        if (!clip.isNull()) painter.setClipRect(clip);
        renderer->paint(&painter, option, comment);
        painter.end();
        QList<QRectF> lines;
        for (qsizetype i = 0; i < drawn.texts.size(); ++i)
            if (drawn.texts[i] == QStringLiteral("я")) lines << drawn.textBoxes[i];
        return lines;
    };
    const QList<QRectF> every = paint(QRect());
    QCOMPARE(every.size(), 1000);
    const int height = 60;
    const QRect clip(0, int(at * (option.rect.height() - height)), option.rect.width(), height);
    const QList<QRectF> inClip = paint(clip);
    qsizetype within = 0;
    for (const QRectF& line : every) {
        if (!line.intersects(clip)) continue;
        ++within;
        QVERIFY(inClip.contains(line));
    }
    QCOMPARE_GT(within, 0);
    QCOMPARE_LE(inClip.size(), within + 6);
}

void TestRowText::rowsTallerThanAListLaysOutShowWhatFits_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QSize>("window");
    // 1,980 line breaks and a last line, as long as a text the client keeps: more lines than a row
    // of a list can be high.
    for (const char* list : {"chat", "comments"})
        for (const QSize window : {QSize(360, 640), QSize(480, 800)})
            QTest::addRow("%s, %dx%d", list, window.width(), window.height()) << list << window;
}

// A chat line or a comment of more lines than a list can lay out in one row: the row is as high as
// a list lays a row out, the next row starts where it ends, and its bottom shows its last lines that
// fit, the last ending with "…", with no blank band under them.
void TestRowText::rowsTallerThanAListLaysOutShowWhatFits() {
    QFETCH(QString, list);
    QFETCH(QSize, window);
    Trelvan::applyScreenSize(window.width(), window.height());
    const auto restore = qScopeGuard([] { Trelvan::applyScreenSize(480, 800); });
    const QString tall = QString(1980, u'\n') + QStringLiteral("последняя строка");
    ShownRows rows(list, {tall, QStringLiteral("Следующая")});
    rows.list().resize(window);
    rows.list().doItemsLayout();
    const QRect row = rows.row(0);
    QCOMPARE_LE(row.height(), renderers::RowStyle::MAX_HEIGHT);
    QCOMPARE(rows.row(1).top(), row.bottom() + 1);

    // The row's bottom, painted as the list paints it.
    auto* renderer = qobject_cast<QStyledItemDelegate*>(rows.list().itemDelegate());
    QStyleOptionViewItem option;
    option.initFrom(rows.list().viewport());
    option.font = rows.list().font();
    option.widget = &rows.list();
    option.rect = QRect(QPoint(), row.size());
    PaintRecorder drawn(option.rect.size());
    QPainter painter(&drawn);
    painter.setClipRect(QRect(0, row.height() - 200, row.width(), 200));
    renderer->paint(&painter, option, rows.list().model()->index(0, 0));
    painter.end();
    QVERIFY(!drawn.texts.isEmpty());
    qsizetype last = 0;
    for (qsizetype i = 0; i < drawn.texts.size(); ++i)
        if (drawn.textBoxes[i].bottom() > drawn.textBoxes[last].bottom()) last = i;
    const QRectF lastLine = drawn.textBoxes[last];
    QVERIFY2(drawn.texts[last].endsWith(u'…'), qPrintable(drawn.texts[last]));
    QCOMPARE_LE(lastLine.bottom(), row.height());
    QCOMPARE_GT(lastLine.bottom(), row.height() - 2 * lastLine.height() - 16);
}

namespace {

// What malloc has handed out and not taken back, large blocks included.
double heapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
}

// The heap a chat list of a phone's window holds after 1,200 lines of characters each, 300 at a
// time, each batch painted, over what it held before the first.
double heldAfterFlood(int characters) {
    ShownRows rows(QStringLiteral("chat"), {});
    rows.list().grab();
    const double before = heapInUse();
    for (int batch = 0; batch < 4; ++batch) {
        QStringList lines;
        for (int i = 0; i < 300; ++i)
            lines << (QString::number(batch * 300 + i) +
                      QStringLiteral(" Я бы зашёл с 10♥ и пасовал. ").repeated(characters / 29 + 1))
                         .left(characters);
        rows.append(lines);
        rows.list().scrollToBottom();
        rows.list().grab();
    }
    return heapInUse() - before;
}

} // namespace

// A flood of chat lines of 2,000 characters (the longest the client keeps) leaves the chat list
// holding about their texts beyond what lines of 30 characters leave: the rows it measured and
// drew keep where their lines break, not the glyphs of every line.
void TestRowText::floodOfLongLinesKeepsLittleMoreThanItsText() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's allocator keeps counts of its own");
#endif
    const double shortLines = heldAfterFlood(30);
    const double longLines = heldAfterFlood(2000);
    // The texts the list holds: its 300 lines of 2,000 characters of two bytes.
    const double texts = 300.0 * 2000 * 2;
    qInfo("held after lines of 30 characters: %.2f MB, of 2,000: %.2f MB", shortLines / 1e6, longLines / 1e6);
    QCOMPARE_LE(longLines - shortLines, 3 * texts);
}

QTEST_MAIN(TestRowText)
#include "tst_rowtext.moc"
