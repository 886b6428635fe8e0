// The charts' widgets as they paint: a weekly chart, laid out and painted once per data, font and
// size, shows each change of them at once; a pie draws every wedge's share of any finite values.
#include "views/stats/PieChart.h"
#include "views/stats/WeeklyChart.h"

#include <QPieSeries>
#include <QPieSlice>
#include <QTest>

using views::WeeklyKind;

class TestChartPaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void weeklyChartShowsEachChange();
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
    const auto fresh = [&] {
        views::WeeklyChart chart;
        addSeries(chart);
        setFont(chart);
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
