// What the website lists, the lobby and the chat lay out when they paint: a row cuts and lays out its texts
// the first time it is shown at a width, and a repaint or a scroll step back to rows already shown
// only draws them, in the same pixels; and the recent games and the comments read a row's texts
// only when they show it. Every call of Qt's that lays out a text (measuring, eliding, drawing a
// text from its string, a text layout of one's own) is counted here, and every text converted from
// a document's UTF-8: this program's definitions stand in for Qt's and hand each call on to it.
#include "app/Trelvan.h"
#include "renderers/Game.h"
#include "renderers/MultiLine.h"
#include "support/NavigatorWindow.h"
#include "support/ReplayFixtures.h"
#include "toolkit/Navigator.h"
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

// A document of count rows, the list's own rows again and again.
QByteArray repeated(const json::value& rows, int count) {
    json::array many;
    for (int i = 0; i < count; ++i)
        many.push_back(rows.as_array().at(std::size_t(i) % rows.as_array().size()));
    return QByteArray::fromStdString(json::serialize(json::object{{"data", many}}));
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

private:
    // The list of the named view, filled with rows of every kind of text; the recent games and the
    // comments with count rows.
    QListView* open(const QString& list, int count = 30);

    NavigatorWindow* _window = nullptr;
    views::LobbyGames* _tables = nullptr;
    views::ChatModel* _chat = nullptr;
};

void TestRowPaint::initTestCase() {
    toolkit::Navigator::setTransitionDuration(0);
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
        navigator->pushView<views::Daily>(dailyGames(), toolkit::Transition::None);
        return qobject_cast<views::Daily*>(navigator->activeView())->games();
    }
    if (list == QLatin1String("top")) {
        navigator->pushView<views::Top>(topPlayers(), toolkit::Transition::None);
        return qobject_cast<views::Top*>(navigator->activeView())->list();
    }
    if (list == QLatin1String("recent games") || list == QLatin1String("comments")) {
        const bool games = list == QLatin1String("recent games");
        if (games)
            navigator->pushView<views::Cards>(nullptr, toolkit::Transition::None);
        else
            navigator->pushView<views::Comments>(nullptr, toolkit::Transition::None);
        auto* view = qobject_cast<views::FilteredPlayerList*>(navigator->activeView());
        Q_EMIT view->request()->completed(repeated(games ? dailyGames() : comments(), count));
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
    // A scroll step to rows shown before.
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

// A list of 2,000 rows reads and lays out the texts of the rows it shows, not those of every row,
// up to its first frame and on a scroll step; a row's texts are read once.
void TestRowPaint::readAsShown() {
    QFETCH(QString, list);
    constexpr int rows = 2000;
    textsRead = 0;
    layouts = 0;
    QListView* view = open(list, rows);
    QWidget* viewport = view->viewport();
    QTRY_VERIFY(viewport->isVisible() && view->verticalScrollBar()->maximum() > 0);
    viewport->repaint();
    const int shown = view->indexAt(viewport->rect().bottomLeft()).row() + 1;
    QVERIFY(shown > 0 && shown < 10);
    // Each row reads its fields: 13 of a game, 2 of a comment.
    QCOMPARE_LT(textsRead, 20 * shown);
    QCOMPARE_LT(layouts, 20 * shown);
    textsRead = 0;
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    viewport->repaint();
    QCOMPARE_LT(textsRead, 20 * shown);
    textsRead = 0;
    view->verticalScrollBar()->setValue(0);
    viewport->repaint();
    QCOMPARE(textsRead, 0);
}

QTEST_MAIN(TestRowPaint)
#include "tst_rowpaint.moc"
