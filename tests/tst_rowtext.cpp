// The chat's and the comments' rows as a player sees their texts: a tab between words, a letter
// under stacked marks among other rows, a line of Hebrew and Latin words that wraps, and a comment
// of a thousand short lines painted under a small clip.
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
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTest>
#include <QTextLayout>
#include <boost/json.hpp>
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
            for (const QString& text : texts)
                _chat.append({QStringLiteral("VK1"), text, QColor()});
            _list.setModel(&_chat);
            _list.setItemDelegate(new renderers::MultiLine(&_list));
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

QTEST_MAIN(TestRowText)
#include "tst_rowtext.moc"
