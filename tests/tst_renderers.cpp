// The table view's list renderers and its yes/no questions: colours, the lobby row's players and
// rating squares, the commands that a tap raises through the list, and how a row cuts a long text.
#include "app/Texts.h"
#include "app/TrelEvent.h"
#include "app/Trelvan.h"
#include "renderers/Game.h"
#include "renderers/IconItemRenderer.h"
#include "renderers/MultiLine.h"
#include "renderers/RedBlack.h"
#include "renderers/RowStyle.h"
#include "renderers/ShownText.h"
#include "support/EventCounter.h"
#include "support/PaintRecorder.h"
#include "table/User.h"
#include "table/UserCache.h"
#include "toolkit/TextBundle.h"
#include "views/game/Confirm.h"
#include "views/game/Lobby.h"
#include "views/game/TableLists.h"
#include "views/shell/MenuRenderers.h"

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTest>
#include <QTextLayout>
#include <boost/json.hpp>

namespace json = boost::json;

Q_DECLARE_METATYPE(renderers::ShownText::Form)

namespace {

// Records the commands that reach a list.
class CommandRecorder : public QObject {
public:
    QStringList commands; // "EVENT arg", "<null>" for a null arg
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != TrelEvent::Type) return false;
        const auto* e = static_cast<TrelEvent*>(event);
        commands << e->event() + ' ' + (e->arg().isNull() ? QStringLiteral("<null>") : e->arg());
        event->accept();
        return true;
    }
};

void tap(QListView& list, int row) {
    const QRect rect = list.visualRect(list.model()->index(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class TestRenderers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void redBlackColours_data();
    void redBlackColours();
    void multiLineColours_data();
    void multiLineColours();
    void ratingSquare_data();
    void ratingSquare();
    void lobbyRowQueuesUnknownPlayers_data();
    void lobbyRowQueuesUnknownPlayers();
    void lobbyRowsRedrawWhenTheCacheAnswers();
    void rowsDrawInTheEmbeddedFont();
    void elidedAsTheWholeText_data();
    void elidedAsTheWholeText();
    void wrappedAsTheWholeText_data();
    void wrappedAsTheWholeText();
    void rightToLeftLinesRunTheirWay_data();
    void rightToLeftLinesRunTheirWay();
    void tapsRaiseCommandsThroughTheList();
    void confirmations();
};

void TestRenderers::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    registerTexts();
}

void TestRenderers::redBlackColours_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("red");
    QTest::newRow("7♦") << "7♦" << true;
    QTest::newRow("10♥") << "10♥" << true;
    QTest::newRow("7♠") << "7♠" << false;
    QTest::newRow("6♥ bid") << "6♥" << true;
    QTest::newRow("pass") << "Пас" << false;
    QTest::newRow("null") << QString() << false;
}

void TestRenderers::redBlackColours() {
    QFETCH(QString, label);
    QFETCH(bool, red);
    QCOMPARE(renderers::RedBlack::colorOf(label), QColor(red ? "#ff0000" : "#000000"));
}

void TestRenderers::multiLineColours_data() {
    QTest::addColumn<bool>("inLobby");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("colour"); // "" for the list's own colour
    QTest::newRow("lobby: OK player") << true << "OK123"
                                      << "hi 10♥"
                                      << "#bb6600";
    QTest::newRow("lobby: no id is DE") << true << QString() << "hi"
                                        << "#333333";
    QTest::newRow("lobby: empty id is DE") << true << ""
                                           << "hi"
                                           << "#333333";
    QTest::newRow("lobby: unknown network") << true << "ZZ1"
                                            << "hi"
                                            << "";
    QTest::newRow("game: red card") << false << "VK1"
                                    << "10♥ please"
                                    << "#ff0000";
    QTest::newRow("game: black card") << false << "VK1"
                                      << "10♠"
                                      << "#000000";
}

void TestRenderers::multiLineColours() {
    QFETCH(bool, inLobby);
    QFETCH(QString, id);
    QFETCH(QString, label);
    QFETCH(QString, colour);
    renderers::MultiLine::IN_LOBBY = inLobby;
    const std::optional<QColor> got = renderers::MultiLine::colorOf(id, label);
    QCOMPARE(got ? got->name() : QString(""), colour);
    renderers::MultiLine::IN_LOBBY = false;
}

void TestRenderers::ratingSquare_data() {
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("red");
    QTest::addColumn<double>("redHeight"); // of a square of side 20; -1 for none
    QTest::newRow("9 ratings: none") << 7 << 2 << -1.0;
    QTest::newRow("10 ratings: 30 % red") << 7 << 3 << 6.0;
    QTest::newRow("all good") << 12 << 0 << 0.0;
    QTest::newRow("negative counts as 0") << 10 << -5 << 0.0;
}

void TestRenderers::ratingSquare() {
    QFETCH(int, green);
    QFETCH(int, red);
    QFETCH(double, redHeight);
    QCOMPARE(renderers::Game::redShare(green, red, 20), redHeight);
}

// Drawing a lobby row asks the user-info cache for the players it does not know: at most three,
// and none after an id that is not usable.
void TestRenderers::lobbyRowQueuesUnknownPlayers_data() {
    QTest::addColumn<QString>("players");
    QTest::addColumn<QStringList>("queued");
    QTest::newRow("known and unknown") << R"(["KN1","VK2","FB42"])" << QStringList{"VK2", "FB42"};
    QTest::newRow("an empty id ends the players") << R"(["VK2","","VK3"])" << QStringList{"VK2"};
    QTest::newRow("four players: three shown")
        << R"(["VK1","VK2","VK3","VK4"])" << QStringList{"VK1", "VK2", "VK3"};
    QTest::newRow("players not an array: a blank row") << R"("VK1")" << QStringList{};
    QTest::newRow("an id that is not a text") << R"([42,"VK2"])" << QStringList{};
}

void TestRenderers::lobbyRowQueuesUnknownPlayers() {
    QFETCH(QString, players);
    QFETCH(QStringList, queued);
    User::CACHED_USERS.clear();
    User::UNKNOWN_USERS.clear();
    User::CACHED_USERS.insert("KN1", json::parse(R"({"id":"KN1","avatar":"","nice":"t","green":7,"red":3})"));

    views::LobbyGames games;
    games.resetGames(json::parse(QString(R"({"5":%1})").arg(players).toStdString()));
    QListView list;
    list.resize(480, 400);
    list.setModel(&games);
    auto* delegate = new renderers::Game(&list);
    list.setItemDelegate(delegate);
    QImage image(480, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 480, 200);
    option.widget = &list;
    delegate->paint(&painter, option, games.index(0));
    QStringList got = User::UNKNOWN_USERS.keys();
    got.sort();
    queued.sort();
    QCOMPARE(got, queued);
    User::CACHED_USERS.clear();
    User::UNKNOWN_USERS.clear();
}

// The menu's, the chat's and the bids list's rows share one row style, in the font "embFont".
void TestRenderers::elidedAsTheWholeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("fits") << "Анна" << 80;
    QTest::newRow("a little too long") << "Анна Каренина-Вронская" << 80;
    QTest::newRow("long") << QString(100000, QChar(u'Я')) << 300;
    QTest::newRow("long, with blanks") << QStringLiteral("ab ").repeated(30000) << 79;
    // Characters that take no room before the rest: the start alone does not reach the end.
    QTest::newRow("no room first") << QString(500, QChar(0x200B)) + QString(5000, QChar(u'w')) << 120;
    QTest::newRow("surrogate pairs") << QStringLiteral("😀").repeated(5000) << 150;
    QTest::newRow("marks on every letter")
        << QStringLiteral("a\u0301\u0302\u0303\u0304").repeated(500) << 120;
    QTest::newRow("marks beyond the first plane")
        << QStringLiteral("b\U0001D165\U0001D166").repeated(900) << 90;
    QTest::newRow("no width") << QStringLiteral("Анна") << 0;
}

// A text shown on one line is cut as the metrics' elidedText cuts the whole text, though only its
// start is laid out.
void TestRenderers::elidedAsTheWholeText() {
    QFETCH(QString, text);
    QFETCH(int, width);
    const QFont font = renderers::RowStyle::font(16);
    const QFontMetricsF metrics(font);
    for (const qreal room : {qreal(width), width + 0.5})
        QCOMPARE(renderers::ShownText(text).lines(font, room),
                 QStringList{metrics.elidedText(text, Qt::ElideRight, room)});
}

void TestRenderers::wrappedAsTheWholeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("one line") << "Отличная партнёрша" << 300;
    QTest::newRow("two lines") << "Спасибо за игру \"на равных\", до встречи за столом" << 200;
    QTest::newRow("many lines") << QStringLiteral("Вистовала против меня на мизере ").repeated(60) << 200;
    QTest::newRow("a word longer than a line") << QString(2000, QChar(u'Я')) << 150;
    QTest::newRow("an address longer than a line")
        << "смотри https://example.org/" + QString(300, QChar(u'x')) + " и дальше" << 150;
    QTest::newRow("line breaks") << "первая\nвторая\r\nтретья\n\nпятая\u2029шестая" << 300;
    QTest::newRow("right to left") << QStringLiteral("שָׁלוֹם עוֹלָם מרחבי הארץ ").repeated(20) << 200;
}

// A text shown whole breaks at its own line breaks ("\r\n" one), and each paragraph as a text
// layout breaks it: at blanks, inside a word only when the word alone is wider than the line;
// nothing is left out and nothing is cut.
void TestRenderers::wrappedAsTheWholeText() {
    QFETCH(QString, text);
    QFETCH(int, width);
    const QFont font = renderers::RowStyle::font(16);
    QString paragraphs = text;
    paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(0x2029), u'\n');
    QStringList expected;
    for (const QString& paragraph : paragraphs.split(u'\n')) {
        // (An empty paragraph is one empty line.)
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine next = layout.createLine(); next.isValid(); next = layout.createLine()) {
            next.setLineWidth(width);
            QCOMPARE_LE(next.naturalTextWidth(), width);
            expected << paragraph.sliced(next.textStart(), next.textLength()).trimmed();
        }
        layout.endLayout();
    }
    const renderers::ShownText shown(text, renderers::ShownText::Form::Whole);
    QCOMPARE(shown.lines(font, width), expected);
    const QFontMetricsF metrics(font);
    QCOMPARE(shown.height(font, width),
             metrics.height() + metrics.lineSpacing() * qreal(expected.size() - 1));
}

void TestRenderers::rightToLeftLinesRunTheirWay_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<renderers::ShownText::Form>("form");
    const QString hebrew = QStringLiteral("שָׁלוֹם עוֹלָם מרחבי הארץ הגדולה ").repeated(8);
    QTest::newRow("one line") << hebrew << renderers::ShownText::Form::Ellipsis;
    QTest::newRow("whole, ended by an ellipsis")
        << hebrew + QChar(0x2026) << renderers::ShownText::Form::Whole;
    QTest::newRow("arabic after a latin name")
        << "Dana: " + QStringLiteral("مرحبا بكم في اللعبة ").repeated(8)
        << renderers::ShownText::Form::Ellipsis;
}

// A right-to-left line is drawn right to left, its ellipsis at its end on the left, and stands at
// the right of its box; a line that starts with a left-to-right word keeps that way.
void TestRenderers::rightToLeftLinesRunTheirWay() {
    QFETCH(QString, text);
    QFETCH(renderers::ShownText::Form, form);
    const QRectF box(10, 0, 200, 400);
    PaintRecorder drawn(QSize(220, 400));
    QPainter painter(&drawn);
    painter.setFont(renderers::RowStyle::font(16));
    renderers::ShownText(text, form).draw(&painter, box);
    painter.end();
    QVERIFY(!drawn.texts.isEmpty());
    QVERIFY(drawn.texts.last().endsWith(QChar(0x2026)));
    const bool rightToLeft = text.isRightToLeft();
    QCOMPARE(drawn.rightToLeft.last(), rightToLeft);
    // (An Arabic ellipsis joined to its word takes a few pixels more than Qt measures it at: the
    // box cuts those.)
    if (rightToLeft)
        for (const QRectF& item : std::as_const(drawn.textBoxes))
            QVERIFY(box.adjusted(-0.5, 0, 0.5, 0).contains(item));
    // The first line's right end at the box's right edge, or its left end at the left edge.
    const QRectF first = drawn.textBoxes.first();
    if (rightToLeft)
        QCOMPARE_GE(first.right(), box.right() - 1);
    else
        QCOMPARE_LE(first.left(), box.left() + 1);
}

void TestRenderers::rowsDrawInTheEmbeddedFont() {
    QStandardItemModel model;
    auto* item = new QStandardItem(QIcon(), QStringLiteral("Играть через 7♥"));
    item->setData(QStringLiteral("Odnoklassniki"), renderers::IconItemRenderer::MESSAGE_ROLE);
    model.appendRow(item);
    QListView list;
    list.resize(480, 200);
    list.setFont(QFont(QStringLiteral("Sans Serif"), 14));
    views::MenuInnerClass1 menu;
    renderers::MultiLine chat(&list);
    renderers::RedBlack bids(&list);
    for (QStyledItemDelegate* renderer : std::initializer_list<QStyledItemDelegate*>{&menu, &chat, &bids}) {
        PaintRecorder device(QSize(480, 200));
        QPainter painter(&device);
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.rect = QRect(0, 0, 480, 60);
        option.widget = &list;
        renderer->paint(&painter, option, model.index(0, 0));
        painter.end();
        QVERIFY(!device.families.isEmpty());
        for (const QString& family : std::as_const(device.families))
            QCOMPARE(family, Trelvan::embFontFamily());
    }
}

// Rows are drawn from what the user-info cache holds: when it has answered, the list draws its rows
// again, so that the players it has learnt show at once.
void TestRenderers::lobbyRowsRedrawWhenTheCacheAnswers() {
    views::LobbyGames games;
    games.resetGames(json::parse(R"({"7":["VK2","OK3"]})"));
    QListView list;
    list.setModel(&games);
    list.setItemDelegate(new renderers::Game(&list));
    list.resize(400, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    EventCounter paints;
    list.viewport()->installEventFilter(&paints);
    QCoreApplication::processEvents();
    paints.count = 0;

    User::CACHED_USERS.insert("VK2", json::parse(R"({"id":"VK2","avatar":"","nice":"t"})"));
    emit UserCache::instance().requestFinished(true);
    QTRY_VERIFY(paints.count > 0);
    User::CACHED_USERS.clear();
    User::UNKNOWN_USERS.clear();
}

void TestRenderers::tapsRaiseCommandsThroughTheList() {
    views::LobbyGames games;
    games.resetGames(json::parse(R"({"11":[],"12":["a"]})"));
    QListView lobby;
    lobby.setModel(&games);
    lobby.setItemDelegate(new renderers::Game(&lobby));
    lobby.resize(400, 600);
    lobby.show();
    CommandRecorder lobbyCommands;
    lobby.installEventFilter(&lobbyCommands);
    QVERIFY(QTest::qWaitForWindowExposed(&lobby));
    tap(lobby, 1);
    QCOMPARE(lobbyCommands.commands, QStringList{"JOIN 12"});

    views::BidsModel bids;
    bids.replaceIfChanged(json::parse(R"([{"event":"PLAY","label":"7♠","arg":"7♠"},
        {"event":"","label":"empty"},{"label":"no event"},{"event":"BACK","label":"Back"}])")
                              .as_array());
    QListView bidsList;
    bidsList.setModel(&bids);
    bidsList.setItemDelegate(new renderers::RedBlack(&bidsList));
    bidsList.resize(300, 400);
    bidsList.show();
    CommandRecorder bidCommands;
    bidsList.installEventFilter(&bidCommands);
    QVERIFY(QTest::qWaitForWindowExposed(&bidsList));
    for (int row = 0; row < 4; ++row)
        tap(bidsList, row);
    QCOMPARE(bidCommands.commands, (QStringList{"PLAY 7♠", "BACK <null>"}));
}

void TestRenderers::confirmations() {
    toolkit::TextBundle& texts = toolkit::TextBundle::instance();
    texts.setLocaleChain(localeChainFor("en_US"));
    QWidget owner;
    owner.resize(400, 400);
    owner.show();
    views::ConfirmMisere misere(&owner);
    QCOMPARE(misere.question()->text(), QString("Bid misere?"));
    QSignalSpy closed(&misere, &toolkit::Callout::closed);

    misere.open(&owner, true);
    QVERIFY(misere.isOpen());
    misere.yesButton()->click();
    QVERIFY(!misere.isOpen());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toBool(), true);

    // The same callout again, after a change of language.
    texts.setLocaleChain(localeChainFor("de_DE"));
    misere.open(&owner, true);
    QCOMPARE(misere.noButton()->text(), QString("Nein"));
    misere.noButton()->click();
    QCOMPARE(closed.count(), 2);
    QCOMPARE(closed.at(1).at(0).toBool(), false);
    texts.setLocaleChain(localeChainFor("ru_RU"));
    QCOMPARE(views::ConfirmLeave().question()->text(), QString("Покинуть игровой стол?"));
}

QTEST_MAIN(TestRenderers)
#include "tst_renderers.moc"
