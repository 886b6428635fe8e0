// The statistics charts' pure functions: the statistics document's reader, the weekly charts'
// weeks and layout (overlaid columns, stacked areas under a line, week labels, the value axis) and
// the placing of the pies' labels, fed tables of documents and values with a text measure of fixed
// widths.
#include "views/stats/layout/PieCallouts.h"
#include "views/stats/layout/PieWedges.h"
#include "views/stats/layout/WeeklyLayout.h"
#include "website/documents/Document.h"
#include "website/documents/StatsDocument.h"

#include <QLineF>
#include <QTest>
#include <boost/json.hpp>
#include <cmath>

namespace json = boost::json;
using views::WeeklyKind;

namespace {

// The rows a table reads, as "cell|cell;cell|cell", each cell's "v" as JSON and "-" where a cell
// has none; a null text when the table cannot be read.
QString rowsText(const QByteArray& body, std::size_t cells) {
    const auto parsed = website::parseDocument(body);
    if (!parsed) return "not JSON";
    const auto rows = website::readStatsRows(*parsed, cells);
    if (!rows) return QString();
    QStringList out;
    for (const website::StatsRow& r : *rows) {
        QStringList values;
        for (const json::value* v : r)
            values << (v ? QString::fromStdString(json::serialize(*v)) : QStringLiteral("-"));
        out << values.join('|');
    }
    return out.isEmpty() ? QStringLiteral("") : out.join(';');
}

// A text measure of fixed widths: 6 per character, lines 10 high.
const views::TextMeasure MEASURE{[](const QString& s) { return 6.0 * double(s.size()); }, 10, {}};

const double NaN = std::nan("");

} // namespace

class TestChartLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statsTable_data();
    void statsTable();
    void calloutsStandApart();
    void longLabelsTakeThreeLinesAtMost();
    void labelsAreMeasuredAsFarAsTheyShow();
    void wedgeLabelsStandAtTheirMiddles();
    void layoutOverlaysColumns();
    void layoutStacksAreasUnderTheLine();
    void layoutLeavesOutLabelsThatOverlap();
    void weeksSharingPixelsKeepTheirExtremes_data();
    void weeksSharingPixelsKeepTheirExtremes();
    void layoutAxis_data();
    void layoutAxis();
    void weeksKeepTheNewest();
};

void TestChartLayout::statsTable_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QString>("rows"); // null: the table cannot be read
    const auto add = [](const char* name, const char* body, int cells, const QString& rows) {
        QTest::newRow(name) << QByteArray(body) << cells << rows;
    };
    add("two rows", R"({"rows":[{"c":[{"v":"6♠"},{"v":41}]},{"c":[{"v":5},{"v":"7"}]}]})", 2,
        R"("6♠"|41;5|"7")");
    add("extra keys and cells", R"({"cols":[],"p":1,"rows":[{"x":0,"c":[{"v":1,"f":"1"},{"v":2},{"v":3}]}]})",
        2, "1|2");
    add("a cell without v", R"({"rows":[{"c":[{"f":"x"},{"v":null}]}]})", 2, "-|null");
    add("no rows", "{}", 2, "");
    add("rows null", R"({"rows":null})", 2, "");
    add("rows empty", R"({"rows":[]})", 4, "");
    add("rows an object", R"({"rows":{"b":{"c":[{"v":2},{"v":0}]},"a":{"c":[{"v":1},{"v":0}]}}})", 2,
        "2|0;1|0");
    add("money row", R"({"rows":[{"c":[{"v":"14/23"},{"v":5300},{"v":1440},{"v":-1160},{"v":9}]}]})", 4,
        R"("14/23"|5300|1440|-1160)");
    add("document null", "null", 2, QString());
    add("document an array", "[]", 2, QString());
    add("rows a number", R"({"rows":7})", 2, QString());
    add("row null", R"({"rows":[null]})", 2, QString());
    add("row without c", R"({"rows":[{"c":[{"v":1},{"v":2}]},{"d":[]}]})", 2, QString());
    add("c null", R"({"rows":[{"c":null}]})", 2, QString());
    add("c an object", R"({"rows":[{"c":{"0":{"v":1},"1":{"v":2}}}]})", 2, QString());
    add("one cell short", R"({"rows":[{"c":[{"v":"W"},{"v":1},{"v":2}]}]})", 4, QString());
    add("cell null", R"({"rows":[{"c":[{"v":"W"},null]}]})", 2, QString());
    add("cell a number", R"({"rows":[{"c":[{"v":"W"},{"v":1},{"v":2},3,{"v":4}]}]})", 5, QString());
}

void TestChartLayout::statsTable() {
    QFETCH(QByteArray, body);
    QFETCH(int, cells);
    QFETCH(QString, rows);
    const QString read = rowsText(body, std::size_t(cells));
    QCOMPARE(read.isNull(), rows.isNull());
    QCOMPARE(read, rows);
}

// Fifteen wedges, several of them thin: each label on its wedge's side, none over another, all
// inside the chart, each line running from the rim of its own wedge.
void TestChartLayout::calloutsStandApart() {
    const QList<double> values{412, 198, 87, 31, 9, 54, 21, 8, 3, 1, 38, 640, 75, 1210, 44};
    double total = 0;
    for (double v : values)
        total += v;
    std::vector<views::CalloutLabel> labels;
    double start = 0;
    for (double v : values) {
        labels.push_back({QStringLiteral("label %1").arg(v), start + 180 * v / total});
        start += 360 * v / total;
    }
    const QRectF area(4, 4, 472, 700);
    const views::CalloutLayout layout = views::layOutCallouts(area, labels, MEASURE);
    QCOMPARE(layout.callouts.size(), labels.size());
    QCOMPARE(layout.centre, area.center());
    QVERIFY(layout.radius >= 472 / 5.0);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const views::Callout& c = layout.callouts[i];
        QVERIFY(area.contains(c.textRect));
        QCOMPARE(c.right, labels[i].angle < 180);
        QCOMPARE(QLineF(layout.centre, c.anchor).length(), layout.radius);
        QVERIFY(c.right ? c.textRect.left() > layout.centre.x() + layout.radius
                        : c.textRect.right() < layout.centre.x() - layout.radius);
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY2(!c.textRect.intersects(layout.callouts[j].textRect), qPrintable(c.lines.join(' ')));
    }
    // Too narrow for the labels: the pie keeps two fifths of the width, and the labels take two
    // lines, or are cut short where one word is too wide.
    const views::TextMeasure narrow{MEASURE.width, MEASURE.height,
                                    [](const QString& s, double width) { return s.left(int(width / 6)); }};
    const std::vector<views::CalloutLabel> two{{"Общаться приятно", 170}, {"Общаться неприятно", 350}};
    const views::CalloutLayout wrapped = views::layOutCallouts(QRectF(0, 0, 240, 400), two, narrow);
    QCOMPARE(wrapped.radius, 48.0);
    QCOMPARE(wrapped.callouts[0].lines, QStringList({"Общаться", "приятно"}));
    QCOMPARE(wrapped.callouts[1].lines, QStringList({"Общаться", "неприятн"}));
    QCOMPARE(wrapped.callouts[1].textRect.height(), 20.0);
    for (const views::Callout& c : wrapped.callouts)
        QVERIFY(c.textRect.left() >= 0 && c.textRect.right() <= 240);
}

// A label of any length takes at most three lines, cut short where text is left out.
void TestChartLayout::longLabelsTakeThreeLinesAtMost() {
    const views::TextMeasure measure{MEASURE.width, MEASURE.height, [](const QString& s, double width) {
                                         return s.left(int(width / 6) - 1) + QChar(0x2026);
                                     }};
    QString words;
    while (words.size() < 3000)
        words += QStringLiteral("Общаться ");
    const std::vector<views::CalloutLabel> labels{
        {words, 60}, {QString(3000, QChar('W')), 120}, {QStringLiteral("Недобор виста"), 240}};
    const views::CalloutLayout layout = views::layOutCallouts(QRectF(0, 0, 240, 600), labels, measure);
    const views::Callout& wrapped = layout.callouts[0];
    QCOMPARE(wrapped.lines.size(), views::MAX_LABEL_LINES);
    QCOMPARE(wrapped.lines[1], QStringLiteral("Общаться"));
    QVERIFY(wrapped.lines.last().endsWith(QChar(0x2026)));
    QCOMPARE(wrapped.textRect.height(), 30.0);
    QCOMPARE(layout.callouts[1].lines.size(), 1); // one word, cut to the column
    QVERIFY(measure.width(layout.callouts[1].lines[0]) <= layout.callouts[1].textRect.width());
    QCOMPARE(layout.callouts[2].lines, QStringList({"Недобор", "виста"}));
}

// A label's layout measures what its lines can show, not the rest of the label: each word once,
// as far as the lines reach, and the lines themselves. However many words a line holds (a wide
// chart), and however many a label has beyond its lines (thirty labels in a phone's columns).
void TestChartLayout::labelsAreMeasuredAsFarAsTheyShow() {
    qsizetype measured = 0;
    const views::TextMeasure counting{
        [&measured](const QString& s) {
            measured += s.size();
            return 6.0 * double(s.size());
        },
        10, [](const QString& s, double width) { return s.left(int(width / 6) - 1) + QChar(0x2026); }};
    const auto shown = [](const views::CalloutLayout& layout) {
        qsizetype characters = 0;
        for (const views::Callout& c : layout.callouts)
            characters += c.lines.join(' ').size();
        return characters;
    };
    const QString words = QStringLiteral("a ").repeated(1000);
    const views::CalloutLayout wide =
        views::layOutCallouts(QRectF(0, 0, 12000, 600), {{words, 60}, {words, 240}}, counting);
    QCOMPARE(wide.callouts[0].lines.size(), views::MAX_LABEL_LINES);
    QVERIFY(wide.callouts[0].lines[0].size() > 300);
    QVERIFY2(measured < 4 * shown(wide), qPrintable(QString::number(measured)));

    measured = 0;
    std::vector<views::CalloutLabel> labels;
    for (int i = 0; i < 30; ++i)
        labels.push_back({QString::number(i) + QStringLiteral(" да").repeated(666), 12.0 * i});
    const views::CalloutLayout phone = views::layOutCallouts(QRectF(0, 0, 480, 800), labels, counting);
    for (const views::Callout& c : phone.callouts) {
        QCOMPARE(c.lines.size(), views::MAX_LABEL_LINES);
        QVERIFY(c.lines.last().endsWith(QChar(0x2026)));
    }
    QVERIFY2(measured < 4 * shown(phone),
             qPrintable(QStringLiteral("%1 for %2").arg(measured).arg(shown(phone))));
}

// Drawn wedges share the circle in proportion to their values, clockwise from twelve o'clock;
// wedges without a positive value have no label; the largest values stay finite angles.
void TestChartLayout::wedgeLabelsStandAtTheirMiddles() {
    const auto angles = [](const QList<double>& values) {
        QList<views::Wedge> wedges;
        for (double v : values)
            wedges.append({QString::number(v), v, {}});
        QStringList out;
        for (const views::CalloutLabel& label : views::wedgeLabels(wedges))
            out << label.text + "@" + QString::number(label.angle);
        return out;
    };
    QCOMPARE(angles({1, 0, 3, NaN, -1, INFINITY, 4}), QStringList({"1@22.5", "3@112.5", "4@270"}));
    QCOMPARE(angles({1.7e308, 1.7e308}), QStringList({"1.7e+308@90", "1.7e+308@270"}));
    QCOMPARE(angles({0, NaN}), QStringList());
}

void TestChartLayout::layoutOverlaysColumns() {
    const QStringList weeks{"52/23", "52/23", "01/24"};
    const std::vector<views::WeeklySeries> series{{WeeklyKind::Column, {10, 8, NaN}},
                                                  {WeeklyKind::Column, {4, 2, 6}},
                                                  {WeeklyKind::Column, {-3, 5, -1}}};
    const views::WeeklyGeometry g = views::layOutWeeks(weeks, series, QRectF(0, 0, 300, 200), MEASURE);
    QCOMPARE(g.series.size(), std::size_t(3));
    for (std::size_t week = 0; week < 3; ++week) {
        // The three columns of a week stand at the same place, as wide as its slot.
        const QRectF win = g.series[1].columns[week];
        const QRectF loss = g.series[2].columns[week];
        QCOMPARE(win.left(), loss.left());
        QCOMPARE(win.right(), loss.right());
        if (week > 0) QCOMPARE(g.series[1].columns[week - 1].right(), win.left()); // neighbours touch
    }
    QCOMPARE(g.series[1].columns.front().left(), g.plot.left());
    QCOMPARE(g.series[1].columns.back().right(), g.plot.right());
    QVERIFY(g.series[0].columns[2].isNull()); // no value, no column
    // Positive values rise from zero, negative ones hang down from it.
    QCOMPARE(g.series[1].columns[0].bottom(), g.zeroY);
    QCOMPARE(g.series[2].columns[0].top(), g.zeroY);
    QVERIFY(g.series[2].columns[0].bottom() > g.zeroY);
    // The loss of week 1 (5) is taller than its win (2): it covers the win column whole.
    QVERIFY(g.series[2].columns[1].contains(g.series[1].columns[1]));
    QVERIFY(g.minimum <= -3 && g.maximum >= 10);
    // A repeated label keeps its own slot and label.
    QCOMPARE(g.shownWeeks, std::vector<int>({0, 1, 2}));
}

void TestChartLayout::layoutStacksAreasUnderTheLine() {
    const QStringList weeks{"1", "2", "3"};
    const std::vector<views::WeeklySeries> series{{WeeklyKind::Area, {1, 2, 3}},
                                                  {WeeklyKind::Area, {3, NaN, 1}},
                                                  {WeeklyKind::Area, {2, 2, 2}},
                                                  {WeeklyKind::Line, {4, NaN, 5}}};
    const views::WeeklyGeometry g = views::layOutWeeks(weeks, series, QRectF(0, 0, 300, 200), MEASURE);
    const auto y = [&](double v) {
        return g.plot.bottom() - (v - g.minimum) / (g.maximum - g.minimum) * g.plot.height();
    };
    // Each area's top is the running sum; its base is the top of the area below.
    const std::vector<std::vector<double>> sums{{1, 2, 3}, {4, 2, 4}, {6, 4, 6}};
    for (std::size_t s = 0; s < 3; ++s) {
        const QPolygonF& area = g.series[s].area;
        QCOMPARE(area.size(), 6);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(area[i].y(), y(sums[s][std::size_t(i)]));
            const double base = s == 0 ? 0 : sums[s - 1][std::size_t(i)];
            QCOMPARE(area[5 - i].y(), y(base));
            QCOMPARE(area[5 - i].x(), area[i].x());
        }
    }
    QCOMPARE(g.series[0].area[0].x(), g.series[3].lines[0][0].x());
    // The line at its own values, broken where a week has none.
    QCOMPARE(g.series[3].lines.size(), std::size_t(2));
    QCOMPARE(g.series[3].lines[0][0].y(), y(4));
    QCOMPARE(g.series[3].lines[1][0].y(), y(5));
    QVERIFY(g.maximum >= 6);
    QCOMPARE(g.minimum, 0.0);
}

void TestChartLayout::layoutLeavesOutLabelsThatOverlap() {
    QStringList weeks;
    for (int w = 1; w <= 52; ++w)
        weeks << QStringLiteral("%1/23").arg(w, 2, 10, QChar('0'));
    const std::vector<views::WeeklySeries> series{{WeeklyKind::Column, std::vector<double>(52, 1)}};
    for (const double width : {300.0, 700.0, 2000.0, 4000.0}) {
        const views::WeeklyGeometry g = views::layOutWeeks(weeks, series, QRectF(0, 0, width, 300), MEASURE);
        QVERIFY(!g.shownWeeks.empty());
        QCOMPARE(g.shownWeeks.front(), 0);
        const int step = g.shownWeeks.size() > 1 ? g.shownWeeks[1] - g.shownWeeks[0] : 52;
        for (std::size_t i = 1; i < g.weekLabels.size(); ++i) {
            QCOMPARE(g.shownWeeks[i] - g.shownWeeks[i - 1], step);
            QVERIFY(g.weekLabels[i].rect.left() > g.weekLabels[i - 1].rect.right());
        }
        for (const views::AxisLabel& label : g.weekLabels)
            QVERIFY(label.rect.left() >= 0 && label.rect.right() <= width);
        // Where every label fits, none is left out.
        if (width >= 4000) QCOMPARE(g.weekLabels.size(), std::size_t(52));
        if (width <= 700) QVERIFY(g.weekLabels.size() < 52);
    }
}

void TestChartLayout::weeksSharingPixelsKeepTheirExtremes_data() {
    QTest::addColumn<WeeklyKind>("kind");
    QTest::addColumn<double>("ratio");
    for (const double ratio : {1.0, 1.5}) {
        QTest::addRow("columns at %g", ratio) << WeeklyKind::Column << ratio;
        QTest::addRow("area at %g", ratio) << WeeklyKind::Area << ratio;
        QTest::addRow("line at %g", ratio) << WeeklyKind::Line << ratio;
    }
}

// Ten years of weeks on fewer pixel columns: the shape takes at most two points (or columns) a
// pixel, yet the highest and the lowest week still show, each at least a pixel wide.
void TestChartLayout::weeksSharingPixelsKeepTheirExtremes() {
    QFETCH(WeeklyKind, kind);
    QFETCH(double, ratio);
    const std::size_t n = views::MAX_WEEKS;
    std::vector<double> values(n);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = double((i * 37) % 11);
    values[257] = 100;
    values[300] = kind == WeeklyKind::Area ? 0 : -50;
    QStringList weeks;
    for (std::size_t i = 0; i < n; ++i)
        weeks << QString();
    const views::WeeklyGeometry g =
        views::layOutWeeks(weeks, {{kind, values}}, QRectF(0, 0, 160, 300), MEASURE, ratio);
    const double pixels = std::ceil(g.plot.width() * ratio);
    QVERIFY(pixels < double(n));
    const auto y = [&](double v) {
        return g.plot.bottom() - (v - g.minimum) / (g.maximum - g.minimum) * g.plot.height();
    };
    const double lowest = kind == WeeklyKind::Area ? y(0) : y(-50);
    std::vector<QPointF> points;
    qsizetype drawn = 0;
    const views::WeeklyGeometry::Series& shape = g.series[0];
    for (const QRectF& column : shape.columns) {
        if (column.isNull()) continue;
        ++drawn;
        QVERIFY(column.width() * ratio >= 1 - 1e-9);
        points.push_back(column.topLeft());
        points.push_back(column.bottomLeft());
    }
    for (const QPointF& p : shape.area)
        points.push_back(p);
    for (const QPolygonF& piece : shape.lines)
        for (const QPointF& p : piece)
            points.push_back(p);
    drawn += shape.area.size() / 2;
    for (const QPolygonF& piece : shape.lines)
        drawn += piece.size();
    QVERIFY2(double(drawn) <= 2 * pixels + 2,
             qPrintable(QStringLiteral("%1 for %2 pixels").arg(drawn).arg(pixels)));
    const auto [top, bottom] =
        std::minmax_element(points.begin(), points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    QCOMPARE(top->y(), y(100));
    QCOMPARE(bottom->y(), lowest);
}

void TestChartLayout::layoutAxis_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QStringList>("ticks");
    QTest::newRow("counts of one") << QList<double>{1, 0, 1} << QStringList{"0", "1"};
    QTest::newRow("money up and down") << QList<double>{5300, -1160, 9300}
                                       << QStringList{"-2000", "0", "2000", "4000", "6000", "8000", "10000"};
    QTest::newRow("fractions") << QList<double>{0.25, 0.5}
                               << QStringList{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5"};
    QTest::newRow("nothing") << QList<double>{} << QStringList{"0", "1"};
    QTest::newRow("beyond any range") << QList<double>{INFINITY, 1e308, 3} << QStringList{"0", "1", "2", "3"};
    // The finest step; the column is there, if too low to see.
    QTest::newRow("smallest above zero") << QList<double>{2e-323} << QStringList{"0", "1e-12"};
    QTest::newRow("tiny fractions") << QList<double>{1e-15, -3e-14} << QStringList{"-1e-12", "0", "1e-12"};
    QTest::newRow("largest drawn") << QList<double>{9.9e299, -9.9e299}
                                   << QStringList{"-1e+300", "-5e+299", "0", "5e+299", "1e+300"};
}

void TestChartLayout::layoutAxis() {
    QFETCH(QList<double>, values);
    QFETCH(QStringList, ticks);
    QStringList weeks;
    for (int i = 0; i < values.size(); ++i)
        weeks << QString::number(i);
    const std::vector<views::WeeklySeries> series{{WeeklyKind::Column, {values.begin(), values.end()}}};
    const views::WeeklyGeometry g = views::layOutWeeks(weeks, series, QRectF(0, 0, 300, 200), MEASURE);
    QStringList shown;
    for (const views::AxisLabel& label : g.valueLabels)
        shown << label.text;
    QCOMPARE(shown, ticks);
    QVERIFY(g.zeroY >= g.plot.top() && g.zeroY <= g.plot.bottom());
    // Every value that can be drawn stands as a column on a finite axis.
    QVERIFY(std::isfinite(g.minimum) && std::isfinite(g.maximum) && g.minimum < g.maximum);
    for (qsizetype i = 0; i < values.size(); ++i)
        QCOMPARE(g.series[0].columns[std::size_t(i)].isNull(), !(std::abs(values[i]) < 1e300));
    QVERIFY(g.plot.left() >= 6 * ticks.last().size());
}

// A weekly chart reads the last MAX_WEEKS rows of a longer document, the newest weeks, each label
// cut to MAX_WEEK_LABEL characters; a shorter document whole.
void TestChartLayout::weeksKeepTheNewest() {
    const auto read = [](std::size_t count) {
        json::array rows;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string label = std::to_string(i) + "/23" + std::string(i == 1 ? 100 : 0, '~');
            rows.push_back(json::object{
                {"c", json::array{json::object{{"v", label}}, json::object{{"v", i}}, json::object{}}}});
        }
        const json::value document = json::object{{"rows", std::move(rows)}};
        return views::readWeeks(*website::readStatsRows(document, 3), 2);
    };
    const views::WeeklyTable few = read(3);
    QCOMPARE(few.weeks, QStringList({"0/23", "1/23" + QString(views::MAX_WEEK_LABEL - 4, '~'), "2/23"}));
    QCOMPARE(few.values.size(), std::size_t(2));
    QCOMPARE(few.values[0], std::vector<double>({0, 1, 2}));
    QCOMPARE(few.values[1].size(), std::size_t(3));
    QVERIFY(std::isnan(few.values[1][0])); // a cell without a value

    const views::WeeklyTable many = read(views::MAX_WEEKS + 80);
    QCOMPARE(std::size_t(many.weeks.size()), views::MAX_WEEKS);
    QCOMPARE(many.weeks.first(), QString("80/23"));
    QCOMPARE(many.weeks.last(), QString("%1/23").arg(views::MAX_WEEKS + 79));
    QCOMPARE(many.values[0].front(), 80.0);
    QCOMPARE(many.values[0].size(), views::MAX_WEEKS);
}

QTEST_GUILESS_MAIN(TestChartLayout)
#include "tst_chartlayout.moc"
