// The charts' widgets as they paint: a weekly chart, laid out and painted once per data, font and
// size, shows each change of them at once and paints again only then, at any pixel ratio; a
// legend and a pie's labels lay out their texts once per layout, so that a repaint only draws
// pictures; a pie draws every wedge's share of any finite values.
#include "support/PaintRecorder.h"
#include "views/stats/Legend.h"
#include "views/stats/PieChart.h"
#include "views/stats/WeeklyChart.h"

#include <QApplication>
#include <QPieSeries>
#include <QPieSlice>
#include <QScopeGuard>
#include <QTest>

using views::WeeklyKind;

namespace {

// A weekly chart on a screen of the given pixel ratio.
class ScaledChart : public views::WeeklyChart {
public:
    explicit ScaledChart(qreal ratio) : _ratio(ratio) {}

protected:
    int metric(PaintDeviceMetric metric) const override {
        if (metric == PdmDevicePixelRatioScaled) return int(_ratio * devicePixelRatioFScale());
        return WeeklyChart::metric(metric);
    }

private:
    qreal _ratio;
};

// Thirty labels of many words.
QStringList longLabels() {
    QStringList labels;
    for (int i = 0; i < 30; ++i)
        labels << QString::number(i) + QStringLiteral(" Общаться приятно").repeated(100);
    return labels;
}

// What two paints of widget draw: the texts of the second, and whether it drew the pictures of the
// first again (and some).
std::pair<QStringList, bool> repaint(QWidget& widget, QList<QPixmap>* pictures = nullptr) {
    PaintRecorder first(widget.size());
    widget.render(&first);
    PaintRecorder second(widget.size());
    widget.render(&second);
    const auto keys = [](const QList<QPixmap>& pixmaps) {
        QList<qint64> out;
        for (const QPixmap& pixmap : pixmaps)
            out << pixmap.cacheKey();
        return out;
    };
    if (pictures) *pictures = second.pixmaps;
    return {second.texts, !second.pixmaps.isEmpty() && keys(second.pixmaps) == keys(first.pixmaps)};
}

} // namespace

class TestChartPaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void weeklyChartShowsEachChange();
    void weeklyChartKeepsItsPicture_data();
    void weeklyChartKeepsItsPicture();
    void legendAndLabelsRepaintTheirPictures();
    void pieDrawsTheSharesOfAnyValues_data();
    void pieDrawsTheSharesOfAnyValues();
};

// One chart goes through changes of its data, font, background, margins and size; after each it
// looks as a new chart built in that state does, and not as it looked before.
void TestChartPaint::weeklyChartShowsEachChange() {
    QStringList weeks{"1/24", "2/24", "3/24"};
    std::vector<std::vector<double>> values{{1, 3, 2}, {2, 1, 2}, {4, 0, 3}};
    int pointSize = 10;
    QColor window(Qt::white);
    int margin = 0;
    QSize size(300, 200);
    const auto addSeries = [](views::WeeklyChart& chart) {
        chart.addSeries(WeeklyKind::Area, QColor(0x66CC66));
        chart.addSeries(WeeklyKind::Area, QColor(0xFF9999));
        chart.addSeries(WeeklyKind::Line, QColor(0x6666CC));
    };
    const auto setFont = [&](views::WeeklyChart& chart) {
        QFont font = chart.font();
        font.setPointSize(pointSize);
        chart.setFont(font);
    };
    const auto setWindow = [&](views::WeeklyChart& chart) {
        QPalette palette = chart.palette();
        palette.setColor(QPalette::Window, window);
        chart.setPalette(palette);
    };
    // A new chart takes the font from the application, so that its texts show in the font it
    // lays them out in.
    const auto fresh = [&] {
        const QFont application = QApplication::font();
        QFont font = application;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
        views::WeeklyChart chart;
        const auto restore = qScopeGuard([&] { QApplication::setFont(application); });
        addSeries(chart);
        setWindow(chart);
        chart.setContentsMargins(margin, 0, margin, 0);
        chart.resize(size);
        chart.setWeeks(weeks, values);
        return chart.grab().toImage();
    };

    views::WeeklyChart chart;
    addSeries(chart);
    setFont(chart);
    setWindow(chart);
    chart.resize(size);
    chart.setWeeks(weeks, values);
    QImage before = chart.grab().toImage();
    QCOMPARE(before, fresh());
    const auto check = [&](const char* change) {
        const QImage now = chart.grab().toImage();
        QVERIFY2(now != before, change);
        QVERIFY2(now == fresh(), change);
        before = now;
    };

    values = {{5, 0, 1}, {1, 1, 1}, {2, 2, 2}};
    chart.setWeeks(weeks, values);
    check("data");
    pointSize = 16;
    setFont(chart);
    check("font");
    window = QColor(0xEEEEEE);
    setWindow(chart);
    check("background");
    margin = 20;
    chart.setContentsMargins(margin, 0, margin, 0);
    check("margins");
    size = QSize(340, 180);
    chart.resize(size);
    check("size");
}

void TestChartPaint::weeklyChartKeepsItsPicture_data() {
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.625})
        QTest::addRow("%g", ratio) << ratio;
}

// At any pixel ratio a repaint draws the picture painted at the first paint, which covers the
// chart at the screen's pixels: the chart is not laid out or painted again.
void TestChartPaint::weeklyChartKeepsItsPicture() {
    QFETCH(qreal, ratio);
    ScaledChart chart(ratio);
    chart.addSeries(WeeklyKind::Area, Qt::green);
    chart.addSeries(WeeklyKind::Line, Qt::blue);
    chart.resize(301, 203);
    chart.setWeeks({"1/24", "2/24", "3/24"}, {{1, 3, 2}, {2, 1, 2}});
    QCOMPARE(chart.devicePixelRatioF(), ratio);
    QList<QPixmap> pictures;
    const auto [texts, same] = repaint(chart, &pictures);
    QVERIFY(same);
    QCOMPARE(texts, QStringList());
    // One picture at the screen's pixels, covering the chart's last pixels whole.
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures[0].devicePixelRatio(), ratio);
    QCOMPARE(pictures[0].size(), QSize(int(std::ceil(301 * ratio)), int(std::ceil(203 * ratio))));
}

// A legend of thirty long names and a pie labelling thirty wedges with them: a repaint draws the
// pictures of the first paint and lays out no text.
void TestChartPaint::legendAndLabelsRepaintTheirPictures() {
    views::ChartLegend legend;
    QList<views::LegendEntry> entries;
    for (const QString& label : longLabels())
        entries.append({label, Qt::red});
    legend.setEntries(entries);
    legend.resize(480, legend.heightForWidth(480));
    QCOMPARE(legend.shownNames().size(), views::ChartLegend::MAX_ROWS);
    const auto [legendTexts, legendSame] = repaint(legend);
    QCOMPARE(legendTexts, QStringList());
    QVERIFY(legendSame);

    views::PieChart pie;
    QList<views::Wedge> wedges;
    for (const QString& label : longLabels())
        wedges.append({label, 1, Qt::red});
    pie.setWedges(wedges);
    pie.resize(480, 800);
    pie.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pie));
    QCOMPARE(pie.callouts().size(), std::size_t(30));
    const auto [pieTexts, pieSame] = repaint(pie);
    QCOMPARE(pieTexts, QStringList());
    QVERIFY(pieSame);
}

void TestChartPaint::pieDrawsTheSharesOfAnyValues_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<double>>("spans"); // in degrees, of the wedges drawn
    QTest::newRow("counts") << QList<double>{12, 3} << QList<double>{288, 72};
    QTest::newRow("two of the largest") << QList<double>{1e308, 1e308} << QList<double>{180, 180};
    QTest::newRow("a sum beyond the largest double")
        << QList<double>{1.5e308, 0, 5e307, -1} << QList<double>{270, 90};
    QTest::newRow("near the smallest") << QList<double>{5e-324, 1.5e-323} << QList<double>{90, 270};
}

void TestChartPaint::pieDrawsTheSharesOfAnyValues() {
    QFETCH(QList<double>, values);
    QFETCH(QList<double>, spans);
    QList<views::Wedge> wedges;
    for (double value : values)
        wedges.append({QStringLiteral("w"), value, Qt::red});
    views::PieChart chart;
    chart.setWedges(wedges);
    QList<double> drawn;
    for (const QPieSlice* slice : chart.series()->slices())
        drawn << slice->angleSpan();
    QCOMPARE(drawn, spans);
}

QTEST_MAIN(TestChartPaint)
#include "tst_chartpaint.moc"
