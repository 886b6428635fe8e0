// What the statistics chart views draw of their documents, against the stand-in website: the pies'
// fills and labels, the reputation legend by orientation and platform, the weekly charts' legends
// and label rows, and the money chart's weeks. How the views load and fail is in tst_stats.cpp.
#include "support/StatsFixture.h"
#include "toolkit/BusyIndicator.h"
#include "views/stats/Matches.h"
#include "views/stats/Money.h"
#include "views/stats/Pies.h"
#include "views/stats/Rep.h"

#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;
using namespace stats;
using standin::WebReply;
using toolkit::Device;
using views::ChartView;

namespace {

// Goes by the series, not by the document's rows: a row that draws no wedge has no slice and
// leaves no gap in the list. Index i is therefore the i-th drawn slice.
QList<QRgb> sliceColours(const views::PieChart* chart) {
    QList<QRgb> colours;
    for (QPieSlice* slice : chart->series()->slices())
        colours << slice->color().rgb();
    return colours;
}

} // namespace

class TestStatsLegends : public QObject, protected StatsFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startSuite(); }
    // Qt Test runs init and cleanup around each data row, not just around each test function, so
    // no row sees the views or replies of the one before.
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void pieFillsTakeTurns_data();
    void pieFillsTakeTurns();
    void pieLabelsAndValues();
    void repLegendFollowsOrientationAndPlatform();
    void weeklyLegendOrLabelRow_data();
    void weeklyLegendOrLabelRow();
    void moneyKeepsEveryWeekOfTheFixture();
};

// "view" is an index into viewCases(), so these numbers hold only while that table keeps its
// order. "last" is the fill of the last row: with 16 rows on 15 fills, row 15 takes fill 15 mod 15
// = 0, the first one again. Misere has as many rows as fills, so its last row shows the last fill
// of the list instead.
void TestStatsLegends::pieFillsTakeTurns_data() {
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

void TestStatsLegends::pieFillsTakeTurns() {
    QFETCH(int, view);
    QFETCH(int, rows);
    QFETCH(int, fills);
    QFETCH(QRgb, last);
    const ViewCase& c = viewCases()[view];
    json::array table;
    // Values start at 1 because a zero would draw no wedge and the slices would no longer match
    // the rows. With 16 rows the sum is 136, so the first share is 1/136, which is the 2 / (16 *
    // 17) compared at the end.
    for (int i = 0; i < rows; ++i)
        table.push_back(json::object{{"c", json::array{json::object{{"v", i}}, json::object{{"v", 1 + i}}}}});
    _site.queueReply(c.path, WebReply{.body = document(json::object{{"rows", table}})});
    ChartView* chart = push<ChartView>("VK1001", c.factory);
    QTRY_VERIFY(chart->busy()->isHidden());
    auto* pie = qobject_cast<views::PieView*>(chart);
    // Rep is not a PieView, so its chart is reached by a cast of its own. Its number of fills is
    // then checked only through the colours, where slice 2 must equal slice 0.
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
void TestStatsLegends::pieLabelsAndValues() {
    // One row for each way a cell can be odd: markup in the label, a number as label with a
    // negative value, text that is no number, a missing "v", null with zero, and a number written
    // as a string. Only the first and the last give a usable value, 12 and "3", which counts as 3.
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
    // The wedge keeps the raw text, as the labels above show; only the slice handed to the chart
    // carries the escaped form.
    QCOMPARE(slices[0]->label(), QString("Общаться &lt;b&gt;A&amp;B&lt;/b&gt;"));
    // The usable values add up to 15, so 12 takes 12/15 of 360 degrees, which is 288, and 3 takes
    // the other 72.
    QCOMPARE(slices[0]->angleSpan(), 288.0); // 12 to 3
    QCOMPARE(slices[1]->angleSpan(), 72.0);
    // A fill goes by the row's place in the document: with two fills, row 0 takes the first and
    // row 5 takes 5 mod 2 = 1, the second.
    QCOMPARE(sliceColours(rep->chart()), QList<QRgb>({0xFF66CC66, 0xFFCC0000})); // rows 0 and 5
    // The legend lists every row, drawn or not.
    QCOMPARE(rep->legend()->entries().size(), 6);
    // Row 1 holds -3 and draws nothing, yet its legend entry has the second fill, as its place in
    // the document gives it.
    QCOMPARE(rep->legend()->entries()[1].colour, QColor(0xCC0000));
}

void TestStatsLegends::repLegendFollowsOrientationAndPlatform() {
    for (const bool qnx : {false, true}) {
        // The platform is set before the push because the view is built there, with either a
        // legend or callouts.
        Device::instance().setPlatform(qnx ? "QNX 2.1.0" : "AND 11,1,0");
        views::Rep* rep = push<views::Rep>("VK1001");
        QTRY_VERIFY(rep->busy()->isHidden());
        QCOMPARE(rep->chart()->wedges().size(), 2);
        QCOMPARE(rep->chart()->callouts().size(), std::size_t(qnx ? 2 : 0));
        QCOMPARE(rep->legend() == nullptr, qnx);
        for (const QSize size : {QSize(400, 720), QSize(720, 400)}) {
            _stage->window.resize(size);
            // The resize reaches the view through the event loop, so the layout state is waited
            // for. The events still pending are then run before any geometry is read.
            QTRY_COMPARE(rep->layoutState(),
                         size.height() > size.width() ? ChartView::PORTRAIT : ChartView::LANDSCAPE);
            QCoreApplication::processEvents();
            if (qnx) {
                // Without a legend the chart takes the whole view in both orientations. The loop
                // must go on here, since legend() is null and the checks below dereference it.
                QCOMPARE(rep->chart()->geometry(), rep->rect());
                continue;
            }
            const QRect chart = rep->chart()->geometry();
            const QRect legend = rep->legend()->geometry();
            QVERIFY(legend.height() > 0);
            if (rep->layoutState() == ChartView::PORTRAIT) {
                // QRect::bottom() is top + height - 1, so a legend directly under the chart starts
                // at bottom + 1; the comparison leaves one pixel of play.
                QVERIFY(legend.top() >= chart.bottom());
                QCOMPARE(chart.width(), rep->width());
            } else {
                QVERIFY(legend.left() >= chart.right());
                // Both centres are rounded to whole pixels, hence the tolerance of two.
                QVERIFY(qAbs(legend.center().y() - rep->height() / 2) <= 2);
            }
        }
        // A callout may break its text into lines; joined with spaces they must read the same as
        // the legend's entry.
        QCOMPARE(rep->legend() ? rep->legend()->entries().first().name
                               : rep->chart()->callouts().front().lines.join(' '),
                 QString("Общаться приятно"));
        // Back to portrait and off the stack, so that the second platform starts from the same
        // window and the same navigator as the first.
        _stage->window.resize(400, 720);
        rep->backButton()->click();
    }
}

// Colours are written in lower case with six digits because QColor::name() gives them so, and the
// label row's style sheet is compared with the same strings.
void TestStatsLegends::weeklyLegendOrLabelRow_data() {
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

void TestStatsLegends::weeklyLegendOrLabelRow() {
    QFETCH(int, view);
    QFETCH(QString, platform);
    QFETCH(QStringList, names);
    QFETCH(QStringList, colours);
    Device::instance().setPlatform(platform);
    const bool qnx = platform.contains("QNX");
    // Even without a usable id the names are there from the first activation on.
    auto* weekly = push<views::WeeklyView>("VK", viewCases()[view].factory);
    QVERIFY(weekly);
    // A weekly chart names its series in one place only: a legend, or on QNX the label row.
    QCOMPARE(weekly->legend() == nullptr, qnx);
    QCOMPARE(weekly->labelRow()->isVisible(), qnx);
    QStringList shownNames;
    QStringList shownColours;
    if (qnx) {
        const QList<QLabel*> labels = weekly->labelRow()->labels();
        for (QLabel* label : labels) {
            shownNames << label->text();
            // Cuts the colour out of the style sheet: from "background-color: #ccffcc; ..." the
            // first section takes what follows the property name, the second what stands before
            // the next semicolon, leaving "#ccffcc".
            shownColours << label->styleSheet().section("background-color: ", 1).section(';', 0, 0);
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        // The list order must also be the order on screen, from left to right.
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
void TestStatsLegends::moneyKeepsEveryWeekOfTheFixture() {
    // No reply is queued, so this is the website's own money document.
    views::Money* money = push<views::Money>("VK1001");
    QTRY_VERIFY(money->busy()->isHidden());
    const QStringList weeks = money->chart()->weeks();
    QCOMPARE(weeks.size(), 52);
    QCOMPARE(weeks.count("52/23"), 2);
    const views::WeeklyGeometry g = money->chart()->placement();
    QCOMPARE(g.series[views::Money::WIN].columns.size(), std::size_t(52));
    // indexOf finds the first of the two equal labels, and the second is its neighbour. Their
    // columns must touch without overlapping: weeks keyed by label would fall together and leave
    // 51 slots.
    const int twice = int(weeks.indexOf("52/23"));
    QCOMPARE(g.series[views::Money::LEADER].columns[std::size_t(twice)].right(),
             g.series[views::Money::LEADER].columns[std::size_t(twice + 1)].left());
    // y grows downwards, so a column below the zero line has its top at zeroY or beyond; half a
    // pixel is allowed for rounding.
    QVERIFY(g.series[views::Money::LOSS].columns[0].top() >= g.zeroY - 0.5); // the loss hangs down
    QVERIFY(!g.weekLabels.empty());
    // Labels are thinned out when they would not all fit, but the columns are not: 52 columns
    // stand over fewer labels.
    QVERIFY(g.weekLabels.size() < 52);
}

QTEST_MAIN(TestStatsLegends)
#include "tst_statslegends.moc"
