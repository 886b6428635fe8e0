// Comment rows at the height of their texts wherever the player reads them: scrolled by steps
// through rows taller than the screen, flicked far right after opening, turned or resized while
// scrolled, filtered while scrolled (the recent games too, which share the filter boxes), scrolled
// with the thumb held while the list still measures its rows, and in a list whose rows are
// inserted, removed and ordered anew. Every paint of the list is checked: each row it shows is as
// high as its comment's lines, right under the row above it, and the row at the top is the one the
// player's path leads to.
#include "app/Trelvan.h"
#include "renderers/IconRow.h"
#include "renderers/ItemRoles.h"
#include "support/LongComments.h"
#include "support/NavigatorWindow.h"
#include "support/ShownRows.h"
#include "toolkit/Navigator.h"
#include "views/common/RowHeights.h"
#include "views/common/RowList.h"
#include "views/profile/Cards.h"
#include "views/profile/Comments.h"
#include "views/profile/FilterRow.h"
#include "website/Request.h"
#include "website/documents/Comments.h"

#include <QCheckBox>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>
#include <boost/json.hpp>
#include <memory>

namespace json = boost::json;

namespace {

class Root : public toolkit::View {};

// Checks every paint of a list: the first row shown at a height other than its texts' is kept.
class PaintCheck : public QObject {
public:
    explicit PaintCheck(QListView* list) : _list(list) { list->viewport()->installEventFilter(this); }
    const QString& fault() const { return _fault; }
    int paints() const { return _paints; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == _list->viewport() && event->type() == QEvent::Paint) {
            ++_paints;
            if (_fault.isEmpty()) _fault = shownrows::unmeasuredShownRow(_list);
        }
        return false;
    }

private:
    QListView* _list;
    QString _fault;
    int _paints = 0;
};

// The row at the top of the list and where its top stands.
struct Top {
    int row = -1;
    int y = 0;
};

// Game i of a player's recent games: an all-pass game, a misère and an ordinary one in turn.
json::object gameRow(int i) {
    const char* bids[][3] = {{"Пас", "Пас", "Пас"}, {"Мизер", "Пас", "Пас"}, {"6♠", "Вист", "Пас"}};
    const auto& bid = bids[i % 3];
    return {{"rid", 48000 + i},
            {"id", {"VK1001", "DE2202", "OK3303"}},
            {"name", {"Анна", "Boris", "Вера"}},
            {"bid", {bid[0], bid[1], bid[2]}},
            {"trix", {1, 4, 5}},
            {"money", {-100, 50, 50}}};
}

Top topOf(const QListView* list) {
    const QModelIndex index = list->indexAt(QPoint(1, 0));
    return {index.row(), index.isValid() ? list->visualRect(index).top() : 0};
}

// count comments of varied lengths, the first oneLine of a line each (longcomments::variedRow).
json::array variedComments(int count, int oneLine) {
    json::array rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(longcomments::variedRow(i, oneLine));
    return rows;
}

// Comments first to first + count - 1 as items of a model of the suite's own, a few on a screen (of
// 100 to 600 characters, every fifth of two): each item what the comments' row renderer shows, and
// its comment's number under Qt::UserRole.
QList<QStandardItem*> commentItems(int first, int count) {
    QList<QStandardItem*> items;
    for (int i = first; i < first + count; ++i) {
        auto* item = new QStandardItem;
        const std::size_t length = i % 5 == 0 ? 2 : 100 + std::size_t(i * 389 % 501);
        const website::Comment comment =
            website::readComment(longcomments::row(i, longcomments::text(i, length)));
        item->setData(QVariant::fromValue(views::CommentsInnerClass0::rowOf(QIcon(), comment)),
                      renderers::CommentRowRole);
        item->setData(i, Qt::UserRole);
        items.append(item);
    }
    return items;
}

// The scroll bar's option for its style, as it stands.
QStyleOptionSlider optionOf(QScrollBar* bar) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return option;
}

// The thumb's middle on the list's scroll bar.
QPoint thumbOf(QScrollBar* bar) {
    const QStyleOptionSlider option = optionOf(bar);
    return bar->style()
        ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
        .center();
}

// The scroll values a pixel of the thumb's way stands for: the range over the pixels the thumb
// can move.
double valuesAPixel(QScrollBar* bar) {
    const QStyleOptionSlider option = optionOf(bar);
    const auto rect = [bar, &option](QStyle::SubControl control) {
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
    };
    const int way = rect(QStyle::SC_ScrollBarGroove).height() - rect(QStyle::SC_ScrollBarSlider).height();
    return double(bar->maximum() - bar->minimum()) / std::max(1, way);
}

} // namespace

class TestCommentRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void rowsWholeAsTheListScrolls_data();
    void rowsWholeAsTheListScrolls();
    void newWidthKeepsTheTopRow_data();
    void newWidthKeepsTheTopRow();
    void filterWhileScrolledShowsTheTop_data();
    void filterWhileScrolledShowsTheTop();
    void listFollowsTheHeldThumb();
    void heldThumbGoesOnAfterAPause();
    void changedRowsKeepTheTopRow();
    void screenShowsEveryLine_data();
    void screenShowsEveryLine();

private:
    // The view in a window of size, its list showing rows; the window is shown and the list laid out.
    template <class View> QListView* open(QSize size, boost::json::array rows);
    // The comments view showing count long comments.
    QListView* open(QSize size, int count);

    NavigatorWindow* _window = nullptr;
    views::FilteredPlayerList* _view = nullptr;
};

void TestCommentRows::initTestCase() {
    toolkit::Navigator::setTransitionDuration(0);
}

void TestCommentRows::cleanup() {
    delete _window;
    _window = nullptr;
    _view = nullptr;
    Trelvan::applyScreenSize(480, 800);
}

template <class View> QListView* TestCommentRows::open(QSize size, json::array rows) {
    Trelvan::applyScreenSize(size.width(), size.height());
    _window = new NavigatorWindow(size);
    toolkit::Navigator* navigator = _window->navigator();
    navigator->pushView<Root>(nullptr, toolkit::Transition::None);
    _window->show();
    if (!QTest::qWaitForWindowExposed(_window)) return nullptr;
    navigator->pushView<View>(nullptr, toolkit::Transition::None);
    _view = qobject_cast<View*>(navigator->activeView());
    Q_EMIT _view->request()->completed(
        QByteArray::fromStdString(json::serialize(json::object{{"data", std::move(rows)}})));
    QListView* list = _view->list();
    // Laid out at the window's size, without time for the measuring in idle time.
    QCoreApplication::sendPostedEvents();
    return list->indexAt(QPoint(1, 0)).isValid() ? list : nullptr;
}

QListView* TestCommentRows::open(QSize size, int count) {
    json::array rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(longcomments::row(i));
    return open<views::Comments>(size, std::move(rows));
}

void TestCommentRows::rowsWholeAsTheListScrolls_data() {
    QTest::addColumn<int>("from");    // the scroll value the steps start at
    QTest::addColumn<int>("step");    // pixels a step
    QTest::addColumn<int>("steps");   // how many
    QTest::addColumn<int>("idle");    // milliseconds the list measures in idle time before the steps
    QTest::addColumn<bool>("varied"); // comments of varied lengths, else all about as long
    QTest::newRow("steps of 40 px down through tall rows") << 0 << 40 << 60 << 0 << false;
    QTest::newRow("steps of 40 px up from far down") << 100000 << -40 << 60 << 0 << false;
    QTest::newRow("a flick of 1,000 px right after opening") << 0 << 1000 << 1 << 0 << false;
    QTest::newRow("flicks of 5,000 px") << 0 << 5000 << 6 << 0 << false;
    QTest::newRow("a flick of 5,000 px to rows measured in idle time") << 0 << 5000 << 1 << 100 << true;
}

// The player scrolls right after the comments open, before any row is measured in idle time, or a
// moment later, to rows measured but not laid out yet: each paint shows every row at the height of
// its text, and the rows move by the step the player took.
void TestCommentRows::rowsWholeAsTheListScrolls() {
    QFETCH(int, from);
    QFETCH(int, step);
    QFETCH(int, steps);
    QFETCH(int, idle);
    QFETCH(bool, varied);
    QListView* list = varied ? open<views::Comments>(QSize(360, 640), variedComments(1360, 0))
                             : open(QSize(360, 640), 1360);
    QVERIFY(list);
    QScrollBar* bar = list->verticalScrollBar();
    PaintCheck check(list);
    // Rows measured in idle time are laid out only now and then.
    if (idle > 0) QTest::qWait(idle);
    bar->setValue(from);
    list->viewport()->repaint();
    for (int i = 0; i < steps && check.fault().isEmpty(); ++i) {
        const Top before = topOf(list);
        bar->setValue(bar->value() + step);
        list->viewport()->repaint();
        // The row that stood at the top moved by the step, unless it was flicked out of view.
        if (std::abs(step) < list->viewport()->height() && bar->value() > 0 && bar->value() < bar->maximum())
            QCOMPARE(list->visualRect(list->model()->index(before.row, 0)).top(), before.y - step);
    }
    QVERIFY2(check.fault().isEmpty(), qPrintable(check.fault()));
    QCOMPARE_GE(check.paints(), steps);
}

void TestCommentRows::newWidthKeepsTheTopRow_data() {
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::newRow("a phone turned") << QSize(360, 640) << QSize(640, 360);
    QTest::newRow("a phone turned back") << QSize(640, 360) << QSize(360, 640);
    QTest::newRow("a desktop window 20 px wider") << QSize(800, 600) << QSize(820, 600);
    QTest::newRow("a desktop window 20 px narrower") << QSize(820, 600) << QSize(800, 600);
}

// Scrolled to the middle of 1,360 long comments, the window turns or grows: the comment at the top
// stays at the top with the same part of it shown, every row shown is as high as its text from the
// first paint at the new width on, and it stays there while the other rows are measured.
void TestCommentRows::newWidthKeepsTheTopRow() {
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QListView* list = open(from, 1360);
    QVERIFY(list);
    QScrollBar* bar = list->verticalScrollBar();
    list->scrollTo(list->model()->index(680, 0), QAbstractItemView::PositionAtTop);
    bar->setValue(bar->value() + 100);
    const Top before = topOf(list);
    QCOMPARE(before.row, 680);
    QCOMPARE(before.y, -100);
    const int heightBefore = list->visualRect(list->model()->index(680, 0)).height();

    PaintCheck check(list);
    _window->resize(to);
    QTRY_COMPARE(_window->size(), to);
    QCoreApplication::sendPostedEvents();
    list->viewport()->repaint();
    const auto keptAtTop = [list, heightBefore] {
        const Top now = topOf(list);
        const int height = list->visualRect(list->model()->index(680, 0)).height();
        // The same part of the comment at the top: the offset follows the comment's new height.
        const int expected = -100 * height / heightBefore;
        return now.row == 680 && std::abs(now.y - expected) <= 1;
    };
    QVERIFY2(keptAtTop(), qPrintable(QStringLiteral("row %1 at %2").arg(topOf(list).row).arg(topOf(list).y)));
    QVERIFY2(check.fault().isEmpty(), qPrintable(check.fault()));
    // The measuring in idle time goes on around it.
    QTest::qWait(600);
    list->viewport()->repaint();
    QVERIFY(keptAtTop());
    QVERIFY2(check.fault().isEmpty(), qPrintable(check.fault()));
}

void TestCommentRows::filterWhileScrolledShowsTheTop_data() {
    QTest::addColumn<bool>("comments"); // else the recent games, whose rows are all as high
    QTest::newRow("comments") << true;
    QTest::newRow("recent games") << false;
}

// Scrolled to row 1,501 of 3,000, the player unticks the second box (the bad comments, the
// misère games): the 2,000 rows left show from their first, each row as high as its text.
void TestCommentRows::filterWhileScrolledShowsTheTop() {
    QFETCH(bool, comments);
    json::array rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back(comments ? longcomments::row(i) : gameRow(i));
    QListView* list = comments ? open<views::Comments>(QSize(360, 640), std::move(rows))
                               : open<views::Cards>(QSize(360, 640), std::move(rows));
    QVERIFY(list);
    list->scrollTo(list->model()->index(1501, 0), QAbstractItemView::PositionAtTop);
    QCOMPARE(topOf(list).row, 1501);
    PaintCheck check(list);
    QCheckBox* box = _view->group()->box(1);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QVERIFY(!box->isChecked());
    QCOMPARE(list->model()->rowCount(), 2000);
    QCoreApplication::sendPostedEvents();
    list->viewport()->repaint();
    QCOMPARE(topOf(list).row, 0);
    QCOMPARE(topOf(list).y, 0);
    if (comments) QVERIFY2(check.fault().isEmpty(), qPrintable(check.fault()));
}

// Right after comments of varied lengths open (the first rows short ones, which the rows measured
// first are), the player holds the thumb and moves it a pixel at a time while the list measures its
// rows in idle time: the list follows the thumb, a few rows a pixel, and each paint shows every row
// at the height of its text; let go, the list stays where it is.
void TestCommentRows::listFollowsTheHeldThumb() {
    QListView* list = open<views::Comments>(QSize(360, 640), variedComments(1360, 12));
    QVERIFY(list);
    QScrollBar* bar = list->verticalScrollBar();
    QVERIFY(bar->isVisible());
    PaintCheck check(list);
    QPoint thumb = thumbOf(bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    QVERIFY(bar->isSliderDown());
    // Rows a pixel of the thumb stands for: the track is most of the list's height.
    const int rowsAPixel = std::max(10, 1360 / (bar->height() / 2));
    int top = topOf(list).row;
    for (int i = 0; i < 60; ++i) {
        thumb.ry() += 1;
        QTest::mouseMove(bar, thumb);
        QTest::qWait(15);
        list->viewport()->repaint();
        const int now = topOf(list).row;
        QVERIFY2(
            now >= top && now - top <= rowsAPixel,
            qPrintable(QStringLiteral("a pixel moved the list from row %1 to row %2").arg(top).arg(now)));
        top = now;
    }
    QVERIFY(top > 0);
    const Top held = topOf(list);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb);
    QTest::qWait(300);
    list->viewport()->repaint();
    QCOMPARE(topOf(list).row, held.row);
    QVERIFY2(check.fault().isEmpty(), qPrintable(check.fault()));
}

// Shortly after 3,000 comments open, the player presses the thumb at its middle, moves it 40 px,
// holds it still while the event loop runs, then moves on a pixel at a time: every move takes the
// list forward by about what a pixel of the thumb's way stands for, the first after the pause as the
// later ones, and each paint shows every row at the height of its text.
void TestCommentRows::heldThumbGoesOnAfterAPause() {
    QListView* list = open<views::Comments>(QSize(360, 640), variedComments(3000, 0));
    QVERIFY(list);
    QScrollBar* bar = list->verticalScrollBar();
    PaintCheck check(list);
    // The list measures rows in idle time for a moment before the player takes the thumb.
    QTest::qWait(50);
    QPoint thumb = thumbOf(bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    thumb.ry() += 40;
    QTest::mouseMove(bar, thumb);
    QTest::qWait(300);
    for (int i = 0; i < 20; ++i) {
        const int value = bar->value();
        const int row = topOf(list).row;
        const double aPixel = valuesAPixel(bar);
        thumb.ry() += 1;
        QTest::mouseMove(bar, thumb);
        list->viewport()->repaint();
        const int moved = bar->value() - value;
        QVERIFY2(moved > aPixel / 2 && moved < aPixel * 3 / 2 && topOf(list).row > row,
                 qPrintable(QStringLiteral("move %1 took the list from %2 (row %3) to %4 (row %5), a pixel "
                                           "standing for %6")
                                .arg(i)
                                .arg(value)
                                .arg(row)
                                .arg(bar->value())
                                .arg(topOf(list).row)
                                .arg(aPixel)));
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb);
    QVERIFY2(check.fault().isEmpty(), qPrintable(check.fault()));
}

// A model of comment rows that changes under its list (the client's lists only reset theirs), under
// the comments' row renderer and its row heights: scrolled to the end of 3,000 comments, 2,000 are
// appended, 1,000 above the top removed, the top row and its neighbours removed, the rows ordered
// anew, and at the end again the rows shown there removed. Every paint shows every row at the
// height of its text, and the row at the top stays where it stood: the same comment wherever it
// went, else the row now at its position.
void TestCommentRows::changedRowsKeepTheTopRow() {
    Trelvan::applyScreenSize(360, 640);
    QStandardItemModel model;
    model.setSortRole(Qt::UserRole);
    model.invisibleRootItem()->appendRows(commentItems(0, 3000));
    const std::unique_ptr<QListView> list(views::makeRowList(nullptr, &model));
    list->setUniformItemSizes(false);
    auto* row = new views::CommentsInnerClass0(list.get());
    list->setItemDelegate(row);
    auto* heights = new views::RowHeights(
        list.get(), [row](const QStyleOptionViewItem& option, const QModelIndex& index) {
            return row->measure(option, index);
        });
    row->setHeights([heights](int position) { return heights->height(position); });
    list->resize(360, 640);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    QScrollBar* bar = list->verticalScrollBar();
    const auto lastShown = [&list] { return list->indexAt(QPoint(1, list->viewport()->height() - 1)).row(); };
    bar->setValue(bar->maximum());
    list->viewport()->repaint();
    QCOMPARE(lastShown(), 2999);
    PaintCheck check(list.get());

    // The top row before a change, and the comment in it.
    Top top;
    QPersistentModelIndex comment;
    const auto change = [&](const char* what, auto changeRows) {
        top = topOf(list.get());
        comment = model.index(top.row, 0);
        changeRows();
        list->viewport()->repaint();
        const Top now = topOf(list.get());
        const int expected = comment.isValid() ? comment.row() : top.row;
        return now.row == expected && (!comment.isValid() || now.y == top.y) && check.fault().isEmpty()
                   ? QString()
                   : QStringLiteral("%1: row %2 at %3 at the top, row %4 at %5 before; %6")
                         .arg(QLatin1String(what))
                         .arg(now.row)
                         .arg(now.y)
                         .arg(expected)
                         .arg(top.y)
                         .arg(check.fault());
    };
    QString fault =
        change("2,000 appended", [&] { model.invisibleRootItem()->appendRows(commentItems(3000, 2000)); });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    fault = change("1,000 removed above", [&] { model.removeRows(0, 1000); });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    fault = change("the top row removed", [&] { model.removeRows(top.row - 2, 5); });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    fault = change("ordered anew", [&] { model.sort(0, Qt::DescendingOrder); });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // At the end again, the rows shown there removed: the list shows its new end.
    bar->setValue(bar->maximum());
    list->viewport()->repaint();
    QCOMPARE(lastShown(), 3994);
    const int first = topOf(list.get()).row;
    model.removeRows(first, model.rowCount() - first);
    list->viewport()->repaint();
    QCOMPARE(lastShown(), model.rowCount() - 1);
    QVERIFY2(check.fault().isEmpty(), qPrintable(check.fault()));
    // The measuring in idle time goes on around the rows shown.
    QTest::qWait(300);
    list->viewport()->repaint();
    QVERIFY2(check.fault().isEmpty(), qPrintable(check.fault()));
}

void TestCommentRows::screenShowsEveryLine_data() {
    QTest::addColumn<int>("scroll"); // pixels the list is scrolled at once
    QTest::newRow("a step of 300 px") << 300;
    QTest::newRow("a flick of 5,000 px") << 5000;
}

// After a scroll the window shows what the list draws whole: every line of the comments in view,
// as a paint of the whole window draws them. (The suite also runs at a scale factor of 1.5, where
// a pixel of the screen is not one of the list's.)
void TestCommentRows::screenShowsEveryLine() {
    QFETCH(int, scroll);
    QListView* list = open(QSize(360, 640), 1360);
    QVERIFY(list);
    list->verticalScrollBar()->setValue(scroll);
    QTest::qWait(50);
    QWindow* window = _window->windowHandle();
    const QImage onScreen = window->screen()->grabWindow(window->winId()).toImage();
    // The screen shows as much of the window as it holds, from its top left corner.
    const QImage whole = _window->grab().toImage().convertToFormat(onScreen.format());
    QVERIFY(!onScreen.isNull() && QRect(QPoint(), whole.size()).contains(onScreen.rect()));
    QVERIFY(onScreen == whole.copy(onScreen.rect()));
}

QTEST_MAIN(TestCommentRows)
#include "tst_commentrows.moc"
