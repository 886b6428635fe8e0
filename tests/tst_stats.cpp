// The statistics charts: the seven chart views against the stand-in website (addresses, ids,
// documents, failures, Back), the pies' fills and labels, the reputation legend by orientation and
// platform, and the weekly charts' legends and label rows. The statistics document's reader and
// the charts' layout functions are tested in tst_chartlayout.cpp.
#include "app/Texts.h"
#include "support/ShellStage.h"
#include "support/StandinWebsite.h"
#include "toolkit/BusyIndicator.h"
#include "views/profile/ProfileTabs.h"
#include "views/stats/Matches.h"
#include "views/stats/Money.h"
#include "views/stats/Pies.h"
#include "views/stats/Rep.h"
#include "website/Request.h"

#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QTest>
#include <boost/json.hpp>
#include <memory>

namespace json = boost::json;
using namespace shell;
using standin::WebReply;
using toolkit::Device;
using views::ChartView;
using views::WeeklyKind;

Q_DECLARE_METATYPE(standin::WebReply)
Q_DECLARE_METATYPE(json::value)

namespace {

// The seven views: how to build one, the path of its document, the "title" it asks for (none
// for money and matches) and the cells of each row.
struct ViewCase {
    const char* name;
    toolkit::ViewFactory factory;
    QString path;
    QString title;
    int cells;
};

const QList<ViewCase>& viewCases() {
    static const QList<ViewCase> cases{
        {"Game", [] { return new views::Game; }, "/stats-json.php", "game", 2},
        {"Pass", [] { return new views::Pass; }, "/stats-json.php", "pass", 2},
        {"Misere", [] { return new views::Misere; }, "/stats-json.php", "misere", 2},
        {"Catch", [] { return new views::Catch; }, "/stats-json.php", "catch", 2},
        {"Rep", [] { return new views::Rep; }, "/rep-json.php", "nice", 2},
        {"Money", [] { return new views::Money; }, "/money-json.php", QString(), 4},
        {"Matches", [] { return new views::Matches; }, "/matches-json.php", QString(), 5},
    };
    return cases;
}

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

QByteArray document(const json::value& v) {
    return QByteArray::fromStdString(json::serialize(v));
}

QList<QRgb> sliceColours(const views::PieChart* chart) {
    QList<QRgb> colours;
    for (QPieSlice* slice : chart->series()->slices())
        colours << slice->color().rgb();
    return colours;
}

// A pie whose website has no host: its request cannot start.
class HostlessPie : public views::PieView {
public:
    HostlessPie() : PieView("http:///stats-json.php?title=game&id=", "profile.game", {Qt::red}, nullptr) {}
};

} // namespace

class TestStats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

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

    void pieFillsTakeTurns_data();
    void pieFillsTakeTurns();
    void pieLabelsAndValues();
    void repLegendFollowsOrientationAndPlatform();
    void weeklyLegendOrLabelRow_data();
    void weeklyLegendOrLabelRow();
    void moneyKeepsEveryWeekOfTheFixture();

private:
    template <class V> V* push(const json::value& id) {
        return push<V>(id, [] { return new V; });
    }
    template <class V> V* push(const json::value& id, const toolkit::ViewFactory& factory);

    StandinWebsite _site;
    std::unique_ptr<Stage> _stage;
};

void TestStats::initTestCase() {
    QVERIFY(_site.listen());
    QVERIFY(_site.useAsClientWebsite());
    QVERIFY(_site.loadFixtureDocuments());
    registerTexts();
    toolkit::Navigator::setTransitionDuration(0);
}

void TestStats::init() {
    _stage = std::make_unique<Stage>();
    _site.clearRequests();
    _site.clearQueuedReplies();
    // The profile the charts are opened from.
    _stage->navigator->pushView<StandIn>(nullptr, toolkit::Transition::None);
}

void TestStats::cleanup() {
    _stage.reset();
    Device::instance().setPlatform(QStringLiteral("DESKTOP"));
}

template <class V> V* TestStats::push(const json::value& id, const toolkit::ViewFactory& factory) {
    _stage->navigator->pushView(factory, id, toolkit::Transition::None);
    return qobject_cast<V*>(_stage->navigator->activeView());
}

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

void TestStats::pieFillsTakeTurns_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("fills");
    QTest::addColumn<QRgb>("last");
    QTest::newRow("Game, 16 rows") << 0 << 16 << 15 << QRgb(0xFFFF9900);
    QTest::newRow("Pass, 12 rows") << 1 << 12 << 11 << QRgb(0xFF66CC66);
    QTest::newRow("Misere, 12 rows") << 2 << 12 << 12 << QRgb(0xFFCC0000);
    QTest::newRow("Catch, 13 rows") << 3 << 13 << 12 << QRgb(0xFFFFEBCC);
    QTest::newRow("Rep, 3 rows") << 4 << 3 << 2 << QRgb(0xFF66CC66);
}

void TestStats::pieFillsTakeTurns() {
    QFETCH(int, view);
    QFETCH(int, rows);
    QFETCH(int, fills);
    QFETCH(QRgb, last);
    const ViewCase& c = viewCases()[view];
    json::array table;
    for (int i = 0; i < rows; ++i)
        table.push_back(json::object{{"c", json::array{json::object{{"v", i}}, json::object{{"v", 1 + i}}}}});
    _site.queueReply(c.path, WebReply{.body = document(json::object{{"rows", table}})});
    ChartView* chart = push<ChartView>("VK1001", c.factory);
    QTRY_VERIFY(chart->busy()->isHidden());
    auto* pie = qobject_cast<views::PieView*>(chart);
    views::PieChart* drawn = pie ? pie->chart() : qobject_cast<views::Rep*>(chart)->chart();
    if (pie) QCOMPARE(pie->fills().size(), fills);
    const QList<QRgb> colours = sliceColours(drawn);
    QCOMPARE(colours.size(), rows);
    QCOMPARE(colours.last(), last);
    if (rows > fills) QCOMPARE(colours[fills], colours.first()); // the list starts again after its last fill
    // Values 1 to rows: the first wedge takes 1 of their sum.
    QCOMPARE(drawn->series()->slices().first()->percentage(), 2.0 / (rows * (rows + 1)));
}

// Labels as the document gives them (Rep: after "Общаться "), escaped for the chart; values that
// cannot be an angle draw no wedge and leave the other wedges their fills.
void TestStats::pieLabelsAndValues() {
    const QByteArray body = R"({"rows":[
        {"c":[{"v":"<b>A&B</b>"},{"v":12}]},
        {"c":[{"v":5},{"v":-3}]},
        {"c":[{"v":"NaN"},{"v":"x"}]},
        {"c":[{"f":"no v"},{}]},
        {"c":[{"v":null},{"v":0}]},
        {"c":[{"v":"B"},{"v":"3"}]}]})";
    _site.queueReply("/rep-json.php", WebReply{.body = body});
    views::Rep* rep = push<views::Rep>("VK1001");
    QTRY_VERIFY(rep->busy()->isHidden());
    QStringList labels;
    for (const views::Wedge& w : rep->chart()->wedges())
        labels << w.label;
    QCOMPARE(labels, QStringList({"Общаться <b>A&B</b>", "Общаться 5", "Общаться NaN", "Общаться ",
                                  "Общаться ", "Общаться B"}));
    const QList<QPieSlice*> slices = rep->chart()->series()->slices();
    QCOMPARE(slices.size(), 2);
    QCOMPARE(slices[0]->label(), QString("Общаться &lt;b&gt;A&amp;B&lt;/b&gt;"));
    QCOMPARE(slices[0]->angleSpan(), 288.0); // 12 to 3
    QCOMPARE(slices[1]->angleSpan(), 72.0);
    QCOMPARE(sliceColours(rep->chart()), QList<QRgb>({0xFF66CC66, 0xFFCC0000})); // rows 0 and 5
    // The legend lists every row, drawn or not.
    QCOMPARE(rep->legend()->entries().size(), 6);
    QCOMPARE(rep->legend()->entries()[1].colour, QColor(0xCC0000));
}

void TestStats::repLegendFollowsOrientationAndPlatform() {
    for (const bool qnx : {false, true}) {
        Device::instance().setPlatform(qnx ? "QNX 2.1.0" : "AND 11,1,0");
        views::Rep* rep = push<views::Rep>("VK1001");
        QTRY_VERIFY(rep->busy()->isHidden());
        QCOMPARE(rep->chart()->wedges().size(), 2);
        QCOMPARE(rep->chart()->callouts().size(), std::size_t(qnx ? 2 : 0));
        QCOMPARE(rep->legend() == nullptr, qnx);
        for (const QSize size : {QSize(400, 720), QSize(720, 400)}) {
            _stage->window.resize(size);
            QTRY_COMPARE(rep->layoutState(),
                         size.height() > size.width() ? ChartView::PORTRAIT : ChartView::LANDSCAPE);
            QCoreApplication::processEvents();
            if (qnx) {
                QCOMPARE(rep->chart()->geometry(), rep->rect());
                continue;
            }
            const QRect chart = rep->chart()->geometry();
            const QRect legend = rep->legend()->geometry();
            QVERIFY(legend.height() > 0);
            if (rep->layoutState() == ChartView::PORTRAIT) {
                QVERIFY(legend.top() >= chart.bottom());
                QCOMPARE(chart.width(), rep->width());
            } else {
                QVERIFY(legend.left() >= chart.right());
                QVERIFY(qAbs(legend.center().y() - rep->height() / 2) <= 2);
            }
        }
        QCOMPARE(rep->legend() ? rep->legend()->entries().first().name
                               : rep->chart()->callouts().front().lines.join(' '),
                 QString("Общаться приятно"));
        _stage->window.resize(400, 720);
        rep->backButton()->click();
    }
}

void TestStats::weeklyLegendOrLabelRow_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("colours");
    const QStringList money{"Лидер недели", "Выигрыш", "Проигрыш"};
    const QStringList moneyColours{"#ccffcc", "#66cc66", "#ff9999"};
    const QStringList matches{"Завершенные", "Прерванные", "Побеги", "Победы"};
    const QStringList matchesColours{"#66cc66", "#ccffcc", "#ff9999", "#6666cc"};
    QTest::newRow("Money, legend") << 5 << "AND 11,1,0" << money << moneyColours;
    QTest::newRow("Money, QNX") << 5 << "QNX 2.1.0" << money << moneyColours;
    QTest::newRow("Matches, legend") << 6 << "IOS 11,1,0" << matches << matchesColours;
    QTest::newRow("Matches, QNX") << 6 << "QNX 2.1.0" << matches << matchesColours;
}

void TestStats::weeklyLegendOrLabelRow() {
    QFETCH(int, view);
    QFETCH(QString, platform);
    QFETCH(QStringList, names);
    QFETCH(QStringList, colours);
    Device::instance().setPlatform(platform);
    const bool qnx = platform.contains("QNX");
    // Even without a usable id the names are there from the first activation on.
    auto* weekly = push<views::WeeklyView>("VK", viewCases()[view].factory);
    QVERIFY(weekly);
    QCOMPARE(weekly->legend() == nullptr, qnx);
    QCOMPARE(weekly->labelRow()->isVisible(), qnx);
    QStringList shownNames;
    QStringList shownColours;
    if (qnx) {
        const QList<QLabel*> labels = weekly->labelRow()->labels();
        for (QLabel* label : labels) {
            shownNames << label->text();
            shownColours << label->styleSheet().section("background-color: ", 1).section(';', 0, 0);
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        QVERIFY(labels.first()->geometry().left() < labels.last()->geometry().left());
        QVERIFY(weekly->labelRow()->geometry().top() >= weekly->chart()->geometry().bottom());
    } else {
        for (const views::LegendEntry& entry : weekly->legend()->entries()) {
            shownNames << entry.name;
            shownColours << entry.colour.name();
        }
        QVERIFY(weekly->legend()->geometry().top() >= weekly->chart()->geometry().bottom());
        QCOMPARE(weekly->legend()->entries().last().line, view == 6); // the wins line
    }
    QCOMPARE(shownNames, names);
    QCOMPARE(shownColours, colours);
}

// The stand-in's money document of 52 weeks, one label twice: every week keeps its own slot.
void TestStats::moneyKeepsEveryWeekOfTheFixture() {
    views::Money* money = push<views::Money>("VK1001");
    QTRY_VERIFY(money->busy()->isHidden());
    const QStringList weeks = money->chart()->weeks();
    QCOMPARE(weeks.size(), 52);
    QCOMPARE(weeks.count("52/23"), 2);
    const views::WeeklyGeometry g = money->chart()->placement();
    QCOMPARE(g.series[views::Money::WIN].columns.size(), std::size_t(52));
    const int twice = int(weeks.indexOf("52/23"));
    QCOMPARE(g.series[views::Money::LEADER].columns[std::size_t(twice)].right(),
             g.series[views::Money::LEADER].columns[std::size_t(twice + 1)].left());
    QVERIFY(g.series[views::Money::LOSS].columns[0].top() >= g.zeroY - 0.5); // the loss hangs down
    QVERIFY(!g.weekLabels.empty());
    QVERIFY(g.weekLabels.size() < 52);
}

QTEST_MAIN(TestStats)
#include "tst_stats.moc"
