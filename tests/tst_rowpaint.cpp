// What the website lists, the lobby and the chat lay out when they paint: a row cuts and lays out its texts
// the first time it is shown at a width, and a repaint or a scroll step back to rows already shown
// only draws them, in the same pixels; and the recent games and the comments read a row's texts
// only when they show it. Every call of Qt's that lays out a text (measuring, eliding, drawing a
// text from its string, a text layout of one's own) is counted here, and every text converted from
// a document's UTF-8: this program's definitions stand in for Qt's and hand each call on to it.
#include "app/Trelvan.h"
#include "renderers/Game.h"
#include "renderers/IconRow.h"
#include "renderers/MultiLine.h"
#include "support/NavigatorWindow.h"
#include "support/ReplayFixtures.h"
#include "toolkit/Navigator.h"
#include "views/common/RowHeights.h"
#include "views/game/Lobby.h"
#include "views/game/TableLists.h"
#include "views/lists/Daily.h"
#include "views/lists/Top.h"
#include "views/profile/Cards.h"
#include "views/profile/Comments.h"
#include "website/Request.h"

#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QVBoxLayout>
#include <boost/json.hpp>
#include <dlfcn.h>

namespace json = boost::json;

namespace {

int layouts = 0;
int textsRead = 0;

// Qt's own definition of a function this program stands in for.
template <class F> F qtDefinition(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

QString QFontMetrics::elidedText(const QString& text, Qt::TextElideMode mode, int width, int flags) const {
    ++layouts;
    static const auto qt =
        qtDefinition<QString (*)(const QFontMetrics*, const QString&, Qt::TextElideMode, int, int)>(
            "_ZNK12QFontMetrics10elidedTextERK7QStringN2Qt13TextElideModeEii");
    return qt(this, text, mode, width, flags);
}

QString QFontMetricsF::elidedText(const QString& text, Qt::TextElideMode mode, qreal width, int flags) const {
    ++layouts;
    static const auto qt =
        qtDefinition<QString (*)(const QFontMetricsF*, const QString&, Qt::TextElideMode, qreal, int)>(
            "_ZNK13QFontMetricsF10elidedTextERK7QStringN2Qt13TextElideModeEdi");
    return qt(this, text, mode, width, flags);
}

int QFontMetrics::horizontalAdvance(const QString& text, int length) const {
    ++layouts;
    static const auto qt = qtDefinition<int (*)(const QFontMetrics*, const QString&, int)>(
        "_ZNK12QFontMetrics17horizontalAdvanceERK7QStringi");
    return qt(this, text, length);
}

qreal QFontMetricsF::horizontalAdvance(const QString& text, int length) const {
    ++layouts;
    static const auto qt = qtDefinition<qreal (*)(const QFontMetricsF*, const QString&, int)>(
        "_ZNK13QFontMetricsF17horizontalAdvanceERK7QStringi");
    return qt(this, text, length);
}

QRect QFontMetrics::boundingRect(const QRect& rect, int flags, const QString& text, int tabStops,
                                 int* tabArray) const {
    ++layouts;
    static const auto qt =
        qtDefinition<QRect (*)(const QFontMetrics*, const QRect&, int, const QString&, int, int*)>(
            "_ZNK12QFontMetrics12boundingRectERK5QRectiRK7QStringiPi");
    return qt(this, rect, flags, text, tabStops, tabArray);
}

void QPainter::drawText(const QRect& rect, int flags, const QString& text, QRect* bounds) {
    ++layouts;
    static const auto qt = qtDefinition<void (*)(QPainter*, const QRect&, int, const QString&, QRect*)>(
        "_ZN8QPainter8drawTextERK5QRectiRK7QStringPS0_");
    qt(this, rect, flags, text, bounds);
}

void QPainter::drawText(const QRectF& rect, int flags, const QString& text, QRectF* bounds) {
    ++layouts;
    static const auto qt = qtDefinition<void (*)(QPainter*, const QRectF&, int, const QString&, QRectF*)>(
        "_ZN8QPainter8drawTextERK6QRectFiRK7QStringPS0_");
    qt(this, rect, flags, text, bounds);
}

void QPainter::drawText(const QPointF& point, const QString& text) {
    ++layouts;
    static const auto qt = qtDefinition<void (*)(QPainter*, const QPointF&, const QString&)>(
        "_ZN8QPainter8drawTextERK7QPointFRK7QString");
    qt(this, point, text);
}

QString QString::fromUtf8(QByteArrayView utf8) {
    ++textsRead;
    static const auto qt = qtDefinition<QString (*)(QByteArrayView)>("_ZN7QString8fromUtf8E14QByteArrayView");
    return qt(utf8);
}

void QTextLayout::beginLayout() {
    ++layouts;
    static const auto qt = qtDefinition<void (*)(QTextLayout*)>("_ZN11QTextLayout11beginLayoutEv");
    qt(this);
}

namespace {

class Root : public toolkit::View {};

// Tells when a widget is first painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> painted) : _painted(std::move(painted)) {}
    void watch(QWidget* widget) { _widget = widget; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (_widget && watched == _widget && event->type() == QEvent::Paint && _painted)
            std::exchange(_painted, nullptr)();
        return false;
    }

private:
    QWidget* _widget = nullptr;
    std::function<void()> _painted;
};

// Texts of every kind a row meets: plain, Cyrillic, right to left, an emoji, markup, a long name,
// letters under accents and a field of format characters.
QStringList texts() {
    return {QStringLiteral("Boris"),
            QStringLiteral("Ярослава Владимировна"),
            QStringLiteral("שָׁלוֹם עוֹלָם מרחבי הארץ הגדולה והרחבה"),
            QStringLiteral("Анна 👩‍❤️‍💋‍👨"),
            QStringLiteral("<b>Dana</b>"),
            QStringLiteral("Александра-Виктория ").repeated(100),
            (QStringLiteral("a") + QString(8, QChar(0x301))).repeated(200),
            QString(2000, QChar(0x200B))};
}

std::string text(int i) {
    const QStringList all = texts();
    return all.at(i % all.size()).toStdString();
}

json::value dailyGames() {
    json::array rows = replayfixture::games();
    json::array games;
    for (int i = 0; i < 12; ++i) {
        json::object game = rows.at(std::size_t(i) % rows.size()).as_object();
        for (const char* key : {"name", "bid", "trix", "money"})
            for (std::size_t seat = 0; seat < 3; ++seat)
                game.at(key).as_array().at(seat) = text(i + int(seat));
        games.push_back(std::move(game));
    }
    return games;
}

json::value topPlayers() {
    json::array players;
    for (int i = 0; i < 30; ++i)
        players.push_back(json::object{{"id", "VK" + std::to_string(1000 + i)},
                                       {"pos", i + 1},
                                       {"name", text(i)},
                                       {"city", text(i + 3)},
                                       {"medals", i % 4}});
    return players;
}

// count rows, the list's own rows again and again; its own rows for no count.
json::value repeated(const json::value& rows, int count) {
    if (count == 0) return rows;
    json::array many;
    for (int i = 0; i < count; ++i)
        many.push_back(rows.as_array().at(std::size_t(i) % rows.as_array().size()));
    return many;
}

json::value comments() {
    json::array rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back(json::object{{"day", text(i + 1)},
                                    {"about", text(i)},
                                    {"nice", i % 2 == 0},
                                    {"author", "VK1"},
                                    {"female", i % 3 == 0}});
    return rows;
}

} // namespace

class TestRowPaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void repaintOnlyDraws_data();
    void repaintOnlyDraws();
    void readAsShown_data();
    void readAsShown();
    void keepsRowsWithinReach_data();
    void keepsRowsWithinReach();

private:
    // The list of the named view, filled with rows of every kind of text: count rows, or the
    // list's own number (12 games of the day, 30 players of the week, recent games and comments).
    QListView* open(const QString& list, int count = 0);

    NavigatorWindow* _window = nullptr;
    views::LobbyGames* _tables = nullptr;
    views::ChatModel* _chat = nullptr;
};

void TestRowPaint::initTestCase() {
    toolkit::Navigator::setTransitionDuration(0);
    // The first time Qt draws a script that the list's font lacks, it looks up the fonts that stand
    // in for it and reads their names from UTF-8, as many as the machine has fonts. Every list is
    // shown once before anything is counted, so that each case counts its rows' own work, run alone
    // or after the others.
    for (const char* list : {"daily", "top", "recent games", "comments", "chat", "lobby"}) {
        init();
        QListView* view = open(QString::fromLatin1(list));
        QVERIFY(view);
        view->viewport()->repaint();
        cleanup();
    }
}

void TestRowPaint::init() {
    Trelvan::applyScreenSize(480, 800);
    _window = new NavigatorWindow(QSize(480, 800));
    _window->navigator()->pushView<Root>(nullptr, toolkit::Transition::None);
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window));
}

void TestRowPaint::cleanup() {
    delete _window;
    _window = nullptr;
    delete _tables;
    _tables = nullptr;
    delete _chat;
    _chat = nullptr;
}

QListView* TestRowPaint::open(const QString& list, int count) {
    toolkit::Navigator* navigator = _window->navigator();
    if (list == QLatin1String("daily")) {
        navigator->pushView<views::Daily>(repeated(dailyGames(), count), toolkit::Transition::None);
        return qobject_cast<views::Daily*>(navigator->activeView())->games();
    }
    if (list == QLatin1String("top")) {
        navigator->pushView<views::Top>(repeated(topPlayers(), count), toolkit::Transition::None);
        return qobject_cast<views::Top*>(navigator->activeView())->list();
    }
    if (list == QLatin1String("recent games") || list == QLatin1String("comments")) {
        const bool games = list == QLatin1String("recent games");
        if (games)
            navigator->pushView<views::Cards>(nullptr, toolkit::Transition::None);
        else
            navigator->pushView<views::Comments>(nullptr, toolkit::Transition::None);
        auto* view = qobject_cast<views::FilteredPlayerList*>(navigator->activeView());
        const json::value rows = repeated(games ? dailyGames() : comments(), count ? count : 30);
        Q_EMIT view->request()->completed(
            QByteArray::fromStdString(json::serialize(json::object{{"data", rows}})));
        return view->list();
    }
    if (list == QLatin1String("chat")) {
        // Chat lines of every kind of text, in a list that follows the window's width as the
        // table view's does.
        _chat = new views::ChatModel;
        for (int i = 0; i < 30; ++i)
            _chat->append({QStringLiteral("VK1"), QString::fromStdString(text(i)), QColor()});
        auto* chat = new QListView(navigator->activeView());
        auto* layout = new QVBoxLayout(navigator->activeView());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(chat);
        chat->setItemDelegate(new renderers::MultiLine(chat));
        chat->setModel(_chat);
        chat->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        chat->setResizeMode(QListView::Adjust);
        chat->show();
        return chat;
    }
    // The lobby's tables, their ids as long as any text here.
    _tables = new views::LobbyGames;
    json::object tables;
    for (int i = 0; i < 30; ++i)
        tables[std::to_string(i) + text(i)] = json::array{"VK1", "VK2"};
    _tables->resetGames(tables);
    auto* lobby = new QListView(navigator->activeView());
    lobby->setItemDelegate(new renderers::Game(lobby));
    lobby->setModel(_tables);
    lobby->setGeometry(0, 0, 480, 700);
    lobby->show();
    return lobby;
}

void TestRowPaint::repaintOnlyDraws_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("widthCuts"); // whether the texts' room follows the list's width
    for (const char* list : {"daily", "top", "recent games", "comments", "chat"})
        QTest::newRow(list) << QString::fromLatin1(list) << true;
    // The table id's column keeps its width.
    QTest::newRow("lobby") << QStringLiteral("lobby") << false;
}

void TestRowPaint::repaintOnlyDraws() {
    QFETCH(QString, list);
    QFETCH(bool, widthCuts);
    QListView* view = open(list);
    QVERIFY(view);
    QWidget* viewport = view->viewport();
    QScrollBar* bar = view->verticalScrollBar();
    // Shown and laid out: more rows than the list's height.
    QTRY_VERIFY(viewport->isVisible() && bar->maximum() > 0);
    const auto paint = [viewport] {
        layouts = 0;
        viewport->repaint();
        return layouts;
    };
    // Every row shown once, from the first to the last, and back to the first.
    for (int y = 0; y < bar->maximum(); y += viewport->height() / 2) {
        bar->setValue(y);
        paint();
    }
    bar->setValue(0);
    paint();
    const QImage first = viewport->grab().toImage();
    QCOMPARE(paint(), 0);
    QCOMPARE(viewport->grab().toImage(), first);
    // A scroll step to rows shown before (a list keeps the rows within a few screens of those it
    // shows: those just under the first screen are shown again first).
    bar->setValue(viewport->height() / 3);
    paint();
    bar->setValue(0);
    QCOMPARE(paint(), 0);
    bar->setValue(viewport->height() / 3);
    QCOMPARE(paint(), 0);
    bar->setValue(0);
    QCOMPARE(paint(), 0);
    // A new width cuts the texts again, once, where their room changes.
    const int narrower = view->width() - 80;
    _window->resize(_window->width() - 80, _window->height());
    if (!view->parentWidget()->layout()) view->resize(narrower, view->height()); // the lobby's own list
    QTRY_COMPARE(view->width(), narrower);
    QCOMPARE(paint() > 0, widthCuts);
    QTRY_COMPARE(paint(), 0);
}

void TestRowPaint::readAsShown_data() {
    QTest::addColumn<QString>("list");
    QTest::newRow("recent games") << QStringLiteral("recent games");
    QTest::newRow("comments") << QStringLiteral("comments");
}

// A list of 2,000 rows reads and lays out the texts of the rows it shows, not those of every row, up
// to its first frame, which shows a whole screen of rows (the comments, whose rows are as high as
// their texts, measure the others later, each once), and on a scroll step; a scroll step back to
// rows within reach reads nothing again, and rows far away are read again when they come back into
// view.
void TestRowPaint::readAsShown() {
    QFETCH(QString, list);
    constexpr int rows = 2000;
    constexpr int mostAtOnce = 200; // 10 rows of a game's 13 texts or a comment's 2, and more
    textsRead = 0;
    layouts = 0;
    int readAtFirstFrame = -1;
    int laidAtFirstFrame = -1;
    QModelIndex bottomAtFirstFrame;
    QListView* view = nullptr;
    FirstPaint firstPaint([&] {
        readAtFirstFrame = textsRead;
        laidAtFirstFrame = layouts;
        // The row the first frame paints at the bottom of the list.
        bottomAtFirstFrame = view->indexAt(QPoint(1, view->viewport()->height() - 1));
    });
    qApp->installEventFilter(&firstPaint);
    view = open(list, rows);
    firstPaint.watch(view->viewport());
    QWidget* viewport = view->viewport();
    QTRY_VERIFY(readAtFirstFrame >= 0);
    qApp->removeEventFilter(&firstPaint);
    QCOMPARE_LT(readAtFirstFrame, mostAtOnce);
    QCOMPARE_LT(laidAtFirstFrame, mostAtOnce);
    // The first frame paints a whole screen of rows.
    QVERIFY(bottomAtFirstFrame.isValid());
    const auto* comments = qobject_cast<views::Comments*>(_window->navigator()->activeView());
    if (comments && !comments->heights()->allMeasured()) {
        // Rows scrolled into view before they were measured in idle time are as high as their
        // texts when they are painted.
        QScrollBar* bar = view->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        option.widget = view;
        const auto* row = qobject_cast<renderers::IconRow*>(view->itemDelegate());
        QVERIFY(row);
        const int top = view->indexAt(QPoint(1, 1)).row();
        const int bottom = view->indexAt(QPoint(1, viewport->height() - 1)).row();
        QVERIFY(top >= 0 && bottom >= top);
        for (int shown = top; shown <= bottom; ++shown) {
            const QModelIndex index = view->model()->index(shown, 0);
            QCOMPARE(view->visualRect(index).height(), row->measure(option, index));
        }
        bar->setValue(0);
    }
    // Every comment measured, once.
    QTRY_VERIFY(view->indexAt(QPoint(1, 1)).isValid() && (!comments || comments->heights()->allMeasured()));
    QCOMPARE_LT(textsRead, comments ? 2 * rows + mostAtOnce : mostAtOnce);
    QScrollBar* bar = view->verticalScrollBar();
    for (const int middle : {bar->maximum() / 2, 0}) {
        textsRead = 0;
        bar->setValue(middle);
        viewport->repaint();
        QCOMPARE_LT(textsRead, mostAtOnce);
        QVERIFY(textsRead > 0);
        textsRead = 0;
        bar->setValue(middle + viewport->height() / 3);
        viewport->repaint();
        bar->setValue(middle);
        viewport->repaint();
        bar->setValue(middle + viewport->height() / 3);
        viewport->repaint();
        QCOMPARE_LT(textsRead, mostAtOnce);
        textsRead = 0;
        bar->setValue(middle);
        viewport->repaint();
        QCOMPARE(textsRead, 0);
    }
}

void TestRowPaint::keepsRowsWithinReach_data() {
    QTest::addColumn<QString>("list");
    for (const char* list : {"daily", "top", "recent games", "comments"})
        QTest::newRow(list) << QString::fromLatin1(list);
}

// Scrolled from its top to its end a page at a time, a list of 2,000 rows holds the prepared texts
// of a few screens' rows around the last one only, and shows its first screen as it did when it
// comes back to it.
void TestRowPaint::keepsRowsWithinReach() {
    QFETCH(QString, list);
    QListView* view = open(list, 2000);
    auto* collection = qobject_cast<views::RowCollection*>(view->model());
    QVERIFY(collection);
    QWidget* viewport = view->viewport();
    QScrollBar* bar = view->verticalScrollBar();
    QTRY_VERIFY(viewport->isVisible() && view->indexAt(QPoint(1, 1)).isValid());
    viewport->repaint();
    const QImage first = viewport->grab().toImage();
    for (int top = 0; top < bar->maximum(); top += viewport->height()) {
        bar->setValue(top);
        viewport->repaint();
    }
    bar->setValue(bar->maximum());
    viewport->repaint();
    const int shown =
        view->indexAt(QPoint(1, viewport->height() - 1)).row() - view->indexAt(QPoint(1, 1)).row() + 1;
    QVERIFY(shown > 0);
    QCOMPARE_LE(collection->preparedRows(), std::size_t((1 + 2 * 2) * shown));
    bar->setValue(0);
    viewport->repaint();
    QCOMPARE(viewport->grab().toImage(), first);
}

QTEST_MAIN(TestRowPaint)
#include "tst_rowpaint.moc"
