// The statistics chart views against the stand-in website: the address each of the seven asks
// with its id, ids that ask nothing, how each kind of document or failure ends, a request that
// cannot start, Back while a chart loads, the title's language and the profile's tabs. What the
// charts draw of their documents is in tst_statslegends.cpp; the statistics document's reader and
// the charts' layout functions are in tst_chartlayout.cpp.
#include "support/StatsFixture.h"
#include "toolkit/BusyIndicator.h"
#include "views/profile/ProfileTabs.h"
#include "views/stats/Matches.h"
#include "views/stats/Money.h"
#include "views/stats/Pies.h"
#include "views/stats/Rep.h"
#include "website/Request.h"

#include <QTest>
#include <boost/json.hpp>
#include <memory>

namespace json = boost::json;
using namespace shell;
using namespace stats;
using standin::WebReply;
using views::ChartView;

Q_DECLARE_METATYPE(standin::WebReply)
Q_DECLARE_METATYPE(json::value)

namespace {

// The same view with a short time limit on its request.
toolkit::ViewFactory withTimeout(const toolkit::ViewFactory& factory, int ms) {
    return [factory, ms] {
        toolkit::View* view = factory();
        view->findChild<website::Request*>()->setTimeout(ms);
        return view;
    };
}

// What a chart view shows: its pie's items or its weeks.
int itemCount(ChartView* view) {
    if (auto* pie = qobject_cast<views::PieView*>(view)) return int(pie->chart()->wedges().size());
    if (auto* rep = qobject_cast<views::Rep*>(view)) return int(rep->chart()->wedges().size());
    if (auto* weekly = qobject_cast<views::WeeklyView*>(view)) return int(weekly->chart()->weeks().size());
    return -1;
}

// A row of n cells: a label, then the numbers 1, 2, …
json::object row(int cells) {
    json::array c{json::object{{"v", "W"}}};
    for (int i = 1; i < cells; ++i)
        c.push_back(json::object{{"v", i}});
    return {{"c", c}};
}

// A pie whose website has no host: its request cannot start.
class HostlessPie : public views::PieView {
public:
    HostlessPie() : PieView("http:///stats-json.php?title=game&id=", "profile.game", {Qt::red}, nullptr) {}
};

} // namespace

class TestStats : public QObject, protected StatsFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startSuite(); }
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void addressCarriesTheIdWhole_data();
    void addressCarriesTheIdWhole();
    void unusableIdAsksNothing_data();
    void unusableIdAsksNothing();
    void documents_data();
    void documents();
    void requestThatCannotStartPops();
    void backWhileLoadingPopsOnlyTheChart_data();
    void backWhileLoadingPopsOnlyTheChart();
    void titleFollowsTheLanguage();
    void profileTabsOpenTheCharts();
};

void TestStats::addressCarriesTheIdWhole_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("rawId");
    for (int v = 0; v < viewCases().size(); ++v) {
        const char* name = viewCases()[v].name;
        QTest::addRow("%s short id", name) << v << "VK1"
                                           << "VK1";
        QTest::addRow("%s id with delimiters", name) << v << "DE&a#b+c=d e"
                                                     << "DE%26a%23b%2Bc%3Dd%20e";
    }
}

void TestStats::addressCarriesTheIdWhole() {
    QFETCH(int, view);
    QFETCH(QString, id);
    QFETCH(QString, rawId);
    const ViewCase& c = viewCases()[view];
    ChartView* chart = push<ChartView>(json::string(id.toStdString()), c.factory);
    QVERIFY(chart);
    QTRY_COMPARE(_site.requests(c.path).size(), 1);
    const standin::WebRequest sent = _site.requests(c.path).first();
    QCOMPARE(sent.method, QByteArray("GET"));
    const QString expected = (c.title.isNull() ? QString() : "title=" + c.title) + "&id=" + rawId;
    QCOMPARE(sent.rawQuery, c.title.isNull() ? expected.mid(1) : expected);
    QCOMPARE(sent.query.queryItemValue("id", QUrl::FullyDecoded), id);
    QVERIFY(sent.header("Cookie").isEmpty());
}

void TestStats::unusableIdAsksNothing_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<json::value>("data");
    for (int v = 0; v < viewCases().size(); ++v) {
        const char* name = viewCases()[v].name;
        QTest::addRow("%s two characters", name) << v << json::value("VK");
        QTest::addRow("%s a number", name) << v << json::value(1001);
        QTest::addRow("%s none", name) << v << json::value(nullptr);
    }
}

void TestStats::unusableIdAsksNothing() {
    QFETCH(int, view);
    QFETCH(json::value, data);
    ChartView* chart = push<ChartView>(data, viewCases()[view].factory);
    QVERIFY(chart);
    // Activated, the chart had its one chance to ask, and its request is not running: nothing went
    // out, nothing will.
    QVERIFY(chart->isActive());
    QVERIFY(!chart->isLoading());
    QVERIFY(_site.requests().isEmpty());
    QVERIFY(chart->busy()->isHidden()); // an empty chart, not an endless wait
    QCOMPARE(itemCount(chart), 0);
    // The weekly charts name their series all the same.
    if (auto* weekly = qobject_cast<views::WeeklyView*>(chart))
        QCOMPARE(weekly->chart()->seriesName(0).isEmpty(), false);
    chart->backButton()->click();
    QCOMPARE(_stage->navigator->length(), 1);
}

void TestStats::documents_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<WebReply>("reply");
    QTest::addColumn<int>("items"); // -1: the view pops
    for (int v = 0; v < viewCases().size(); ++v) {
        const int n = viewCases()[v].cells;
        const char* name = viewCases()[v].name;
        const auto add = [&](const char* what, WebReply reply, int items) {
            QTest::addRow("%s %s", name, what) << v << reply << items;
        };
        json::object wide = row(n + 1);
        wide["p"] = "extra";
        add("two rows, extra cells and keys",
            {.body = document(json::object{{"rows", json::array{row(n), wide}}, {"x", 1}})}, 2);
        add("no rows", {.body = "{}"}, 0);
        add("rows empty", {.body = R"({"rows":[]})"}, 0);
        add("null", {.body = "null"}, -1);
        add("not JSON", {.body = "<html>Fatal error</html>"}, -1);
        add("second row without c",
            {.body = document(json::object{{"rows", json::array{row(n), json::object{}}}})}, -1);
        add("a row one cell short", {.body = document(json::object{{"rows", json::array{row(n - 1)}}})}, -1);
        add("HTTP error", {.status = 500, .body = R"({"rows":[]})"}, -1);
        add("silence past the time limit", {.silent = true}, -1);
    }
}

void TestStats::documents() {
    QFETCH(int, view);
    QFETCH(WebReply, reply);
    QFETCH(int, items);
    const ViewCase& c = viewCases()[view];
    _site.queueReply(c.path, reply);
    QPointer<ChartView> chart = push<ChartView>("VK1001", withTimeout(c.factory, 300));
    QVERIFY(chart);
    QVERIFY(!chart->busy()->isHidden());
    if (items < 0) {
        QTRY_COMPARE(_stage->navigator->length(), 1);
        QTRY_VERIFY(!chart);                      // gone, with its request: nothing of it can pop again
        QCOMPARE(_stage->navigator->length(), 1); // the profile stays
        return;
    }
    QTRY_VERIFY(chart->busy()->isHidden());
    QCOMPARE(_stage->navigator->length(), 2);
    QCOMPARE(itemCount(chart), items);
}

void TestStats::requestThatCannotStartPops() {
    QPointer<views::PieView> pie = push<views::PieView>("VK1001", [] { return new HostlessPie; });
    QVERIFY(pie);
    QTRY_COMPARE(_stage->navigator->length(), 1);
    QTRY_VERIFY(!pie);
    QCOMPARE(_stage->navigator->length(), 1);
}

void TestStats::backWhileLoadingPopsOnlyTheChart_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("key");
    for (int v = 0; v < viewCases().size(); ++v) {
        QTest::addRow("%s back button", viewCases()[v].name) << v << false;
        QTest::addRow("%s Back key", viewCases()[v].name) << v << true;
    }
}

void TestStats::backWhileLoadingPopsOnlyTheChart() {
    QFETCH(int, view);
    QFETCH(bool, key);
    const ViewCase& c = viewCases()[view];
    _site.queueReply(c.path, WebReply{.silent = true});
    QPointer<ChartView> chart = push<ChartView>("VK1001", withTimeout(c.factory, 100));
    // Back before the event loop runs again: the time limit cannot have closed the chart yet.
    QVERIFY(chart->findChild<website::Request*>()->isRunning());
    if (key)
        QTest::keyClick(&_stage->window, Qt::Key_Escape);
    else
        chart->backButton()->click();
    QCOMPARE(_stage->navigator->length(), 1);
    // Gone, with its request and its time limit: nothing comes back to pop the profile.
    QTRY_VERIFY(!chart);
    QCOMPARE(_stage->navigator->length(), 1);
    QVERIFY(_stage->active<StandIn>());
}

void TestStats::titleFollowsTheLanguage() {
    views::Money* money = push<views::Money>("VK");
    QCOMPARE(money->title(), QString("Деньги "));
    QCOMPARE(money->chart()->seriesName(views::Money::LEADER), QString("Лидер недели"));
    toolkit::TextBundle::instance().setLocaleChain({"en_US", "ru_RU", "de_DE"});
    QCOMPARE(money->title(), QString("Money "));
    // The series names follow at the next activation.
    QCOMPARE(money->chart()->seriesName(views::Money::LEADER), QString("Лидер недели"));
    money->startLoading();
    QCOMPARE(money->chart()->seriesName(views::Money::LEADER), QString("Leader of the week"));
    QCOMPARE(money->legend()->entries().first().name, QString("Leader of the week"));
}

void TestStats::profileTabsOpenTheCharts() {
    using Tab = views::ProfileTabs::Tab;
    const QList<std::pair<Tab, const char*>> tabs{
        {Tab::Matches, "views::Matches"}, {Tab::Money, "views::Money"},   {Tab::Game, "views::Game"},
        {Tab::Pass, "views::Pass"},       {Tab::Misere, "views::Misere"}, {Tab::Catch, "views::Catch"},
        {Tab::Rep, "views::Rep"}};
    for (const auto& [tab, name] : tabs) {
        const toolkit::ViewFactory factory = views::ProfileTabs::factory(tab);
        QVERIFY2(factory, name);
        std::unique_ptr<toolkit::View> view(factory());
        QCOMPARE(view->metaObject()->className(), name);
    }
}

QTEST_MAIN(TestStats)
#include "tst_stats.moc"
