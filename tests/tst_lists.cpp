// The list loaders and the day's misère list against the stand-in website: the list document's
// reading, how each loader ends for every kind of reply (both loaders alike), Back while loading,
// the daily list's order and tap, and the whole way from the menu to a profile or a replay and back.
#include "app/Config.h"
#include "app/Texts.h"
#include "renderers/ItemRoles.h"
#include "renderers/Result.h"
#include "support/RowPicture.h"
#include "support/ShellStage.h"
#include "support/StandinWebsite.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Js.h"
#include "toolkit/TextClip.h"
#include "views/lists/Daily.h"
#include "views/lists/ListLoader.h"
#include "views/lists/LoadDaily.h"
#include "views/lists/LoadTop.h"
#include "views/lists/Replay.h"
#include "views/lists/RowCollection.h"
#include "views/lists/Top.h"
#include "views/profile/Profile.h"
#include "views/shell/MenuEntries.h"
#include "website/Request.h"
#include "website/documents/ListDocument.h"
#include "website/documents/ReplayItem.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <boost/json.hpp>
#include <memory>

namespace json = boost::json;
using standin::WebReply;
using views::MenuEntries;

Q_DECLARE_METATYPE(standin::WebReply)

namespace {

enum class List { Top, Daily };

const char* const PATHS[] = {"/top-json.php", "/mis-json.php"};

views::RowCollection* collectionOf(toolkit::View* view) {
    if (auto* top = qobject_cast<views::Top*>(view)) return top->collection();
    if (auto* daily = qobject_cast<views::Daily*>(view)) return daily->collection();
    return nullptr;
}

json::array fixtureRows(const char* file) {
    QFile f(QStringLiteral(TRELVAN_FIXTURES "/website/documents/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const auto rows = website::readListDocument(f.readAll());
    return rows && rows->is_array() ? rows->get_array() : json::array();
}

// The menu's entry that opens a list's loader.
void tapEntry(shell::Stage& stage, MenuEntries::Target target) {
    auto* login = stage.child<QListView>("login");
    for (int row = 0; row < login->model()->rowCount(); ++row)
        if (login->model()->index(row, 0).data(views::Menu::TARGET_ROLE).toInt() == int(target))
            return shell::tap(login, row);
    QFAIL("no such menu entry");
}

void clickBack(shell::Stage& stage) {
    QToolButton* back = stage.barButton("back");
    QVERIFY(back);
    back->click();
}

} // namespace

class TestLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listDocument_data();
    void listDocument();
    void loaderEnds_data();
    void loaderEnds();
    void backWhileLoadingPopsOnce_data();
    void backWhileLoadingPopsOnce();
    void unusableAddressPops();
    void dailyListsInDocumentOrderAndOpensReplay();
    void dailyRowWithHugeName();
    void menuToProfileAndBack();
    void menuToReplayAndBack();

private:
    void startSite();

    std::unique_ptr<StandinWebsite> _site;
    quint16 _port = 0;
    std::unique_ptr<shell::Stage> _stage;
};

void TestLists::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // First: the client reads the website's address once, and the texts' help pages ask for it.
    startSite();
    registerTexts();
    toolkit::Navigator::setTransitionDuration(0);
    Trelvan::applyScreenSize(400, 720);
}

// The stand-in website as the client's website, with the local run's documents and a short time
// limit for the loaders' requests.
void TestLists::startSite() {
    _site = std::make_unique<StandinWebsite>();
    QVERIFY(_site->listen(_port));
    _port = _site->port();
    QVERIFY(_site->useAsClientWebsite());
    QSettings settings(Config::filePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("website/timeout_ms"), 1000);
    settings.sync();
    Config::reload();
    Trelvan::applyRequestTimeout();
    QVERIFY(_site->loadFixtureDocuments());
}

void TestLists::init() {
    views::Top::LOWER = QString();
    views::Top::INDEX = -1;
    _site->clearRequests();
    _stage = std::make_unique<shell::Stage>();
    _stage->startMenu();
}

void TestLists::cleanup() {
    _stage.reset();
}

void TestLists::listDocument_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("rows"); // the rows as JSON text; a null text: the loader pops
    QTest::newRow("data") << QByteArray(R"({"data":[{"pos":1},{"pos":2}]})") << R"([{"pos":1},{"pos":2}])";
    QTest::newRow("empty data is a list") << QByteArray(R"({"data":[],"aaData":[1]})") << "[]";
    QTest::newRow("data null, aaData") << QByteArray(R"({"data":null,"aaData":[1]})") << "[1]";
    QTest::newRow("data false, aaData") << QByteArray(R"({"data":false,"aaData":[1]})") << "[1]";
    QTest::newRow("data 0, aaData") << QByteArray(R"({"data":0,"aaData":[1]})") << "[1]";
    QTest::newRow("data empty text, aaData") << QByteArray(R"({"data":"","aaData":[1]})") << "[1]";
    QTest::newRow("aaData alone") << QByteArray(R"({"aaData":[1]})") << "[1]";
    QTest::newRow("no rows") << QByteArray("{}") << "null";
    QTest::newRow("data null alone") << QByteArray(R"({"data":null})") << "null";
    QTest::newRow("top-level array") << QByteArray("[1,2]") << "null";
    QTest::newRow("top-level null") << QByteArray("null") << QString();
    QTest::newRow("top-level number") << QByteArray("7") << QString();
    QTest::newRow("top-level text") << QByteArray(R"("data")") << QString();
    QTest::newRow("top-level Boolean") << QByteArray("true") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("cut off") << QByteArray(R"({"data":[{"pos":1},{"po)") << QString();
    QTest::newRow("HTML") << QByteArray("<html><body>Fatal error</body></html>") << QString();
}

void TestLists::listDocument() {
    QFETCH(QByteArray, body);
    QFETCH(QString, rows);
    const std::optional<json::value> read = website::readListDocument(body);
    QCOMPARE(read.has_value(), !rows.isNull());
    if (read) QCOMPARE(QString::fromStdString(json::serialize(*read)), rows);
}

void TestLists::loaderEnds_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<WebReply>("reply");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("rows"); // the rows the list shows; -1: back in the menu
    const QByteArray two = R"({"data":[{"pos":1,"rid":1},{"pos":2,"rid":2}]})";
    const struct {
        const char* name;
        WebReply reply;
        bool refused;
        int rows;
    } cases[] = {
        {"two rows", {.body = two}, false, 2},
        {"an empty list", {.body = R"({"data":[]})"}, false, 0},
        {"a top-level array", {.body = "[{},{}]"}, false, 0},
        {"a top-level number", {.body = "7"}, false, -1},
        {"cut off", {.body = R"({"data":[{"pos":1},)"}, false, -1},
        {"a 500 with a JSON body", {.status = 500, .body = two}, false, -1},
        {"a 404 page",
         {.status = 404, .body = "<html>Not found</html>", .contentType = "text/html"},
         false,
         -1},
        {"silence past the time limit", {.silent = true}, false, -1},
        {"a refused connection", {}, true, -1},
    };
    for (List list : {List::Top, List::Daily})
        for (const auto& c : cases)
            QTest::addRow("%s: %s", list == List::Top ? "top" : "daily", c.name)
                << int(list) << c.reply << c.refused << c.rows;
}

void TestLists::loaderEnds() {
    QFETCH(int, list);
    QFETCH(WebReply, reply);
    QFETCH(bool, refused);
    QFETCH(int, rows);
    const QString path = QString::fromLatin1(PATHS[list]);
    if (refused)
        _site.reset(); // nothing listens on the website's port any more
    else
        _site->queueReply(path, reply);

    tapEntry(*_stage, list == int(List::Top) ? MenuEntries::Target::LoadTop : MenuEntries::Target::LoadDaily);
    QPointer<views::ListLoader> loader = _stage->active<views::ListLoader>();
    QVERIFY(loader);
    if (rows < 0) {
        QTRY_VERIFY_WITH_TIMEOUT(_stage->menu(), 5000);
        QCOMPARE(_stage->navigator->length(), 1);
    } else {
        QTRY_VERIFY(collectionOf(_stage->navigator->activeView()));
        QCOMPARE(_stage->navigator->length(), 2); // the list took the loader's place
        toolkit::View* view = _stage->navigator->activeView();
        QCOMPARE(bool(qobject_cast<views::Top*>(view)), list == int(List::Top));
        QCOMPARE(collectionOf(view)->rowCount(), rows);
        if (rows > 0)
            QCOMPARE(QString::fromStdString(json::serialize(view->data())),
                     QStringLiteral(R"([{"pos":1,"rid":1},{"pos":2,"rid":2}])"));
        clickBack(*_stage);
        QTRY_VERIFY(_stage->menu());
    }
    QTRY_VERIFY(!loader); // gone, and with it its request
    if (refused) startSite();
}

void TestLists::backWhileLoadingPopsOnce_data() {
    QTest::addColumn<int>("list");
    QTest::newRow("top") << int(List::Top);
    QTest::newRow("daily") << int(List::Daily);
}

void TestLists::backWhileLoadingPopsOnce() {
    QFETCH(int, list);
    const QString path = QString::fromLatin1(PATHS[list]);
    _site->queueReply(path, WebReply{.silent = true});
    // A view between the menu and the loader: Back must take the loader alone.
    _stage->navigator->pushView<shell::StandIn>(nullptr, toolkit::Transition::None);
    const auto target =
        list == int(List::Top) ? MenuEntries::Target::LoadTop : MenuEntries::Target::LoadDaily;
    _stage->navigator->pushView(MenuEntries::factory(target));
    QPointer<views::ListLoader> loader = _stage->active<views::ListLoader>();
    QVERIFY(loader);
    QTRY_COMPARE(_site->requests(path).size(), 1);
    QVERIFY(loader->request()->isRunning());

    QToolButton* back = _stage->barButton("back");
    back->click();
    back->click(); // a second tap before the loader is gone
    QCOMPARE(_stage->navigator->length(), 2);
    QVERIFY(_stage->active<shell::StandIn>());
    // Gone, with its request and its time limit: no failure pops the view below, no list follows.
    QTRY_VERIFY(!loader);
    QCOMPARE(_stage->navigator->length(), 2);
    QVERIFY(_stage->active<shell::StandIn>());

    // Back at once, before the website's answer (the local run's document) is in: it goes nowhere.
    _stage->navigator->pushView(MenuEntries::factory(target));
    loader = _stage->active<views::ListLoader>();
    QVERIFY(loader);
    _stage->barButton("back")->click();
    QTRY_VERIFY(!loader);
    QCOMPARE(_stage->navigator->length(), 2);
    QVERIFY(_stage->active<shell::StandIn>());
}

// An address that cannot be asked fails like any other request: the loader does not stay.
void TestLists::unusableAddressPops() {
    class Unusable : public views::ListLoader {
    public:
        Unusable()
            : ListLoader(QStringLiteral("http:///top-json.php"), QStringLiteral("menu.weekly"),
                         QStringLiteral("load_top")) {}

    protected:
        toolkit::ViewFactory listView() const override {
            return [] { return new views::Top; };
        }
    };
    _stage->navigator->pushView([] { return new Unusable; });
    QVERIFY(_stage->active<Unusable>());
    QTRY_VERIFY(_stage->menu());
    QCOMPARE(_stage->navigator->length(), 1);
}

void TestLists::dailyListsInDocumentOrderAndOpensReplay() {
    const json::array games = fixtureRows("mis.json");
    QVERIFY(games.size() >= 10);
    // Rows in the document's order, whatever their numbers.
    json::array rows{games.at(5), games.at(0), games.at(9)};
    _stage->navigator->pushView<views::Daily>(rows, toolkit::Transition::None);
    auto* daily = _stage->active<views::Daily>();
    QVERIFY(daily);
    QVERIFY(qobject_cast<renderers::Result*>(daily->games()->itemDelegate()));
    QCOMPARE(daily->collection()->rowCount(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY(js::deepEquals(daily->collection()->row(i), rows.at(std::size_t(i))));
    QCOMPARE(daily->title(), QStringLiteral("Мизер дня"));
    toolkit::TextBundle::instance().setLocaleChain(localeChainFor("en_US"));
    QCOMPARE(daily->title(), QStringLiteral("Daily misere"));
    toolkit::TextBundle::instance().setLocaleChain(shell::DEFAULT_CHAIN);

    // A tap opens the replay of that row, as it came.
    shell::tap(daily->games(), 2);
    auto* replay = _stage->active<views::Replay>();
    QVERIFY(replay);
    QVERIFY(js::deepEquals(replay->data(), rows.at(2)));
    QCOMPARE(replay->slider()->maximum(), 10);

    // Back: the list again, from its first row.
    _stage->navigator->popView();
    daily = _stage->active<views::Daily>();
    QVERIFY(daily);
    QCOMPARE(daily->collection()->rowCount(), 3);
    QCOMPARE(daily->games()->verticalScrollBar()->value(), 0);

    // Data that is no array lists nothing.
    _stage->navigator->pushView<views::Daily>(json::object{{"data", rows}}, toolkit::Transition::None);
    QCOMPARE(_stage->active<views::Daily>()->collection()->rowCount(), 0);
}

void TestLists::dailyRowWithHugeName() {
    json::array rows = fixtureRows("mis.json");
    const QString huge(1000000, QChar(u'Ж'));
    const QSize size = _stage->window.size();
    // The row must look as it does for any name wider than its column: its start, cut at the end.
    rows.at(0).at("name").as_array().at(1) = QString(40, QChar(u'Ж')).toStdString();
    _stage->navigator->pushView<views::Daily>(rows, toolkit::Transition::None);
    auto* daily = _stage->active<views::Daily>();
    QVERIFY(daily);
    const QImage longName = rowPicture(&_stage->window, daily->games(), daily->collection()->index(0));
    rows.at(0).at("name").as_array().at(1) = huge.toStdString();
    _stage->navigator->pushView<views::Daily>(rows, toolkit::Transition::None);
    daily = _stage->active<views::Daily>();
    QVERIFY(daily);
    QCOMPARE(rowPicture(&_stage->window, daily->games(), daily->collection()->index(0)), longName);
    QCOMPARE(_stage->window.size(), size);
    // The row shows what was read of the item once, clipped; the replay gets the item as it came.
    const auto texts =
        daily->collection()->index(0).data(renderers::GameRowRole).value<renderers::Result::Texts>();
    QCOMPARE(texts.name[1].text.text(), huge.left(toolkit::MAX_SHOWN));
    QCOMPARE(js::string(daily->collection()->row(0).at("name").at(1)), huge);
}

// The whole way with the local run's documents: menu, loader, weekly top, a player's profile, and
// back to the menu.
void TestLists::menuToProfileAndBack() {
    tapEntry(*_stage, MenuEntries::Target::LoadTop);
    auto* loader = _stage->active<views::LoadTop>();
    QVERIFY(loader);
    QCOMPARE(loader->title(), QStringLiteral("Недельный рейтинг"));
    QVERIFY(loader->busy()->isVisible());
    QVERIFY(!loader->picture()->pixmap().isNull());
    QCOMPARE(loader->picture()->geometry().center(), loader->rect().center());
    QCOMPARE(loader->grab().toImage().pixelColor(2, 2), QColor(0xF0, 0xF0, 0xF0));

    QTRY_VERIFY(_stage->active<views::Top>());
    auto* top = _stage->active<views::Top>();
    const json::array rows = fixtureRows("top.json");
    QCOMPARE(top->collection()->rowCount(), int(rows.size()));
    QTRY_VERIFY(top->list()->verticalScrollBar()->isVisible());
    QCOMPARE(top->list()->visualRect(top->collection()->index(0)).width(), top->list()->viewport()->width());
    const QList<standin::WebRequest> asked = _site->requests("/top-json.php");
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().method, QByteArray("GET"));
    QCOMPARE(asked.first().rawQuery, QString());

    top->search()->setText(QStringLiteral("ИВ"));
    QTest::keyClick(top->search(), Qt::Key_Return);
    QVERIFY(top->collection()->rowCount() >= 2);
    const json::value tapped = top->collection()->row(1);
    shell::tap(top->list(), 1);
    auto* profile = _stage->active<views::Profile>();
    QVERIFY(profile);
    QVERIFY(js::deepEquals(profile->data(), tapped));

    _stage->navigator->popView();
    QTRY_VERIFY(_stage->active<views::Top>());
    QCOMPARE(_stage->active<views::Top>()->search()->text(), QStringLiteral("ив"));
    clickBack(*_stage);
    QTRY_VERIFY(_stage->menu());
    QCOMPARE(_stage->navigator->length(), 1);
}

void TestLists::menuToReplayAndBack() {
    tapEntry(*_stage, MenuEntries::Target::LoadDaily);
    auto* loader = _stage->active<views::LoadDaily>();
    QVERIFY(loader);
    QCOMPARE(loader->title(), QStringLiteral("Мизер дня"));
    QTRY_VERIFY(_stage->active<views::Daily>());
    auto* daily = _stage->active<views::Daily>();
    const json::array games = fixtureRows("mis.json");
    QCOMPARE(daily->collection()->rowCount(), int(games.size()));
    // Rows as wide as the list beside its scroll bar, not under it.
    QTRY_VERIFY(daily->games()->verticalScrollBar()->isVisible());
    QCOMPARE(daily->games()->visualRect(daily->collection()->index(0)).width(),
             daily->games()->viewport()->width());

    // Every game of the day replays to its end.
    for (const json::value& game : games)
        QCOMPARE(website::ReplayItem::read(game).steps(), 10);

    shell::tap(daily->games(), 0);
    auto* replay = _stage->active<views::Replay>();
    QVERIFY(replay);
    QVERIFY(js::deepEquals(replay->data(), games.at(0)));
    clickBack(*_stage);
    QTRY_VERIFY(_stage->active<views::Daily>());
    clickBack(*_stage);
    QTRY_VERIFY(_stage->menu());
    QCOMPARE(_stage->navigator->length(), 1);
}

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
