// The statistics charts with the largest documents the website could send, on a phone-sized
// window (360 × 640, and turned): no label, name or number of rows changes the window's size or
// pushes a chart's parts out of its view, a pie shows at most MAX_WEDGES wedges and a weekly chart
// MAX_WEEKS weeks, a label takes at most MAX_LABEL_LINES lines, and a legend's names are cut to its
// width and its rows to its height.
#include "app/Texts.h"
#include "support/NavigatorWindow.h"
#include "support/EventCounter.h"
#include "toolkit/Device.h"
#include "toolkit/TextClip.h"
#include "views/stats/Matches.h"
#include "views/stats/Money.h"
#include "views/stats/Pies.h"
#include "views/stats/Rep.h"

#include <QFontMetricsF>
#include <QPieSeries>
#include <QTest>
#include <boost/json.hpp>
#include <memory>

namespace json = boost::json;
using views::ChartView;

Q_DECLARE_METATYPE(json::value)

namespace {

const QSize PHONE(360, 640);

// A view that stands for the profile the charts are opened from.
class Profile : public toolkit::View {};

struct ViewCase {
    const char* name;
    toolkit::ViewFactory factory;
};

const QList<ViewCase>& viewCases() {
    static const QList<ViewCase> cases{
        {"Game", [] { return new views::Game; }},
        {"Rep", [] { return new views::Rep; }},
        {"Money", [] { return new views::Money; }},
        {"Matches", [] { return new views::Matches; }},
    };
    return cases;
}

// A statistics document of count rows of five cells: a label, then the numbers 1 to 4 (7 and
// more in every third row); row 0's label is first.
json::value table(int count, const QString& first, const QString& label) {
    json::array rows;
    for (int i = 0; i < count; ++i) {
        json::array cells{json::object{{"v", (i == 0 ? first : label.arg(i)).toStdString()}}};
        for (int v = 1; v <= 4; ++v)
            cells.push_back(json::object{{"v", i % 3 ? v : v + 6}});
        rows.push_back(json::object{{"c", std::move(cells)}});
    }
    return json::object{{"rows", std::move(rows)}};
}

QString repeated(const QString& piece, int length) {
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}

} // namespace

class TestChartBounds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void websiteTextKeepsTheWindowSize_data();
    void websiteTextKeepsTheWindowSize();
    void longDocumentsShowBoundedRows();

private:
    ChartView* show(const ViewCase& view, const json::value& document, QSize size);

    std::unique_ptr<NavigatorWindow> _window;
};

void TestChartBounds::initTestCase() {
    registerTexts();
    toolkit::Navigator::setTransitionDuration(0);
}

void TestChartBounds::cleanup() {
    _window.reset();
    toolkit::Device::instance().setPlatform(QStringLiteral("DESKTOP"));
}

// The view on a shown window of size, pushed without an id (it asks nothing), showing document.
ChartView* TestChartBounds::show(const ViewCase& view, const json::value& document, QSize size) {
    _window = std::make_unique<NavigatorWindow>(size);
    _window->show();
    if (!QTest::qWaitForWindowExposed(_window.get())) return nullptr;
    _window->navigator()->pushView<Profile>(nullptr, toolkit::Transition::None);
    _window->navigator()->pushView(view.factory, "VK", toolkit::Transition::None);
    auto* chart = qobject_cast<ChartView*>(_window->navigator()->activeView());
    chart->showRows(*website::readStatsRows(document, chart->cellsPerRow()));
    // Drawn: the chart's layout has run. What its drawing asks of the layouts in turn (a window
    // that has to grow grows there) runs at once.
    EventCounter paints;
    chart->installEventFilter(&paints);
    for (QWidget* part : chart->findChildren<QWidget*>())
        part->installEventFilter(&paints);
    if (!QTest::qWaitFor([&paints] { return paints.count > 0; })) return nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return chart;
}

void TestChartBounds::websiteTextKeepsTheWindowSize_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<json::value>("document");
    const QString words = repeated("очень длинное имя ", 3000);
    const QString word = repeated("Ж", 3000);
    const QString label = "Общаться приятно, но не всегда, номер %1 из ста строк таблицы";
    const QList<std::pair<const char*, json::value>> documents{
        {"a 3000-character label of words", table(3, words, "%1")},
        {"a 3000-character word", table(3, word, "%1")},
        {"100 rows of 60-character labels", table(100, label.arg(0), label)},
    };
    for (int v = 0; v < viewCases().size(); ++v)
        for (const auto& [what, document] : documents)
            for (const QSize size : {PHONE, PHONE.transposed()})
                // Without legends the reputation pie labels its wedges (the weekly charts show a
                // row of the client's own names instead, the pies do not change).
                for (const char* platform : {"AND 11,1,0", v == 1 ? "QNX 2.1.0" : nullptr})
                    if (platform)
                        QTest::addRow("%s, %s, %dx%d, %s", viewCases()[v].name, what, size.width(),
                                      size.height(), platform)
                            << v << platform << size << document;
}

void TestChartBounds::websiteTextKeepsTheWindowSize() {
    QFETCH(int, view);
    QFETCH(QString, platform);
    QFETCH(QSize, size);
    QFETCH(json::value, document);
    toolkit::Device::instance().setPlatform(platform);
    ChartView* chart = show(viewCases()[view], document, size);
    QVERIFY(chart);
    QCOMPARE(_window->size(), size);
    QVERIFY(_window->rect().contains(QRect(chart->mapTo(_window.get(), QPoint()), chart->size())));
    const QRect inside = chart->rect();
    if (auto* rep = qobject_cast<views::Rep*>(chart); rep && rep->legend()) {
        views::ChartLegend* legend = rep->legend();
        QVERIFY(inside.contains(legend->geometry()));
        QVERIFY(legend->height() <=
                views::ChartLegend::MAX_ROWS * 2 * QFontMetricsF(legend->font()).height());
        // The first name is long in every document: cut to the legend's width, not left out.
        const QStringList shown = legend->shownNames();
        QVERIFY(!shown.isEmpty());
        if (legend->entries().size() == views::MAX_WEDGES) QVERIFY(shown.size() < views::MAX_WEDGES);
        QVERIFY(shown.first().endsWith(QChar(0x2026)));
        for (const QString& name : shown)
            QVERIFY(QFontMetricsF(legend->font()).horizontalAdvance(name) < legend->width());
    }
    const views::PieChart* pie = nullptr;
    if (auto* p = qobject_cast<views::PieView*>(chart)) pie = p->chart();
    if (auto* rep = qobject_cast<views::Rep*>(chart)) pie = rep->chart();
    if (pie) {
        QVERIFY(inside.contains(pie->geometry()));
        for (const views::Callout& c : pie->callouts())
            QVERIFY(c.lines.size() <= views::MAX_LABEL_LINES);
        QVERIFY(pie->wedges().first().label.size() <= toolkit::MAX_SHOWN + 9); // after "Общаться "
    }
    if (auto* weekly = qobject_cast<views::WeeklyView*>(chart)) {
        QVERIFY(inside.contains(weekly->chart()->geometry()));
        QVERIFY(weekly->chart()->weeks().first().size() <= toolkit::MAX_SHOWN);
    }
}

// Documents of 20,000 rows: a games pie shows the first MAX_WEDGES of them, with their own fills in
// turn, the reputation legend lists the same wedges, and a weekly chart shows the last MAX_WEEKS,
// the newest.
void TestChartBounds::longDocumentsShowBoundedRows() {
    const json::value document = table(20000, "Row 0", "Row %1");
    auto* game = qobject_cast<views::PieView*>(show(viewCases()[0], document, PHONE));
    QVERIFY(game);
    QCOMPARE(game->chart()->wedges().size(), views::MAX_WEDGES);
    QCOMPARE(game->chart()->wedges().last().label, QString("Row %1").arg(views::MAX_WEDGES - 1));
    QCOMPARE(game->chart()->wedges()[15].fill, game->fills().first());
    QCOMPARE(game->chart()->series()->count(), int(views::MAX_WEDGES));

    toolkit::Device::instance().setPlatform("AND 11,1,0");
    auto* rep = qobject_cast<views::Rep*>(show(viewCases()[1], document, PHONE));
    QVERIFY(rep);
    QCOMPARE(rep->chart()->wedges().size(), views::MAX_WEDGES);
    QCOMPARE(rep->legend()->entries().size(), views::MAX_WEDGES);

    auto* money = qobject_cast<views::WeeklyView*>(show(viewCases()[2], document, PHONE));
    QVERIFY(money);
    QCOMPARE(std::size_t(money->chart()->weeks().size()), views::MAX_WEEKS);
    QCOMPARE(money->chart()->weeks().first(), QString("Row %1").arg(20000 - views::MAX_WEEKS));
    QCOMPARE(money->chart()->weeks().last(), QString("Row 19999"));
}

QTEST_MAIN(TestChartBounds)
#include "tst_chartbounds.moc"
