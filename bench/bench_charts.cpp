// The statistics charts, from a parsed document to the first painted frame of the view at
// 1080 × 1920: the rows read, the chart filled, pending layout done and the whole view painted.
// The pie is a 15-wedge games pie with its labels, the money chart 52 weeks; both documents are
// the stand-in website's. The frame is the whole window: action bar, chart and legend. Baselines in the same
// run: reading the rows alone, and painting the filled view again without new data.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_charts
#include "WidgetBenchmarks.h"
#include "app/Texts.h"
#include "support/NavigatorWindow.h"
#include "views/stats/Money.h"
#include "views/stats/Pies.h"
#include "website/documents/Document.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

const QSize FRAME(1080, 1920);

boost::json::value fixture(const char* name) {
    QFile file(QStringLiteral(TRELVAN_FIXTURES "/website/documents/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) qFatal("fixture %s missing", name);
    return *website::parseDocument(file.readAll());
}

// A window of the frame's size with the chart view on its navigator (pushed without an id: it asks
// nothing), and the image the window's frames are painted into.
struct Stage {
    NavigatorWindow window{FRAME};
    views::ChartView* view = nullptr;
    QImage image{FRAME, QImage::Format_ARGB32_Premultiplied};
    explicit Stage(const toolkit::ViewFactory& factory) {
        toolkit::Navigator::setTransitionDuration(0);
        window.show();
        window.navigator()->pushView(factory, nullptr, toolkit::Transition::None);
        view = qobject_cast<views::ChartView*>(window.navigator()->activeView());
        QCoreApplication::processEvents();
    }
    void show(const boost::json::value& document) {
        view->showRows(*website::readStatsRows(document, view->cellsPerRow()));
        paint();
    }
    void paint() {
        QCoreApplication::sendPostedEvents(); // the layout passes the chart left for later
        QPainter painter(&image);
        window.render(&painter);
    }
};

void firstFrame(benchmark::State& state, const toolkit::ViewFactory& view, const char* document) {
    Stage stage(view);
    const boost::json::value parsed = fixture(document);
    for (auto _ : state)
        stage.show(parsed);
}

void BM_PieFirstFrame(benchmark::State& state) {
    firstFrame(
        state, [] { return new views::Game; }, "stats-game.json");
}
BENCHMARK(BM_PieFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MoneyFirstFrame(benchmark::State& state) {
    firstFrame(
        state, [] { return new views::Money; }, "money.json");
}
BENCHMARK(BM_MoneyFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Baseline: painting the filled view again, without new data.
void repaint(benchmark::State& state, const toolkit::ViewFactory& view, const char* document) {
    Stage stage(view);
    stage.show(fixture(document));
    for (auto _ : state)
        stage.paint();
}

void BM_Baseline_PieRepaint(benchmark::State& state) {
    repaint(
        state, [] { return new views::Game; }, "stats-game.json");
}
BENCHMARK(BM_Baseline_PieRepaint)->Unit(benchmark::kMillisecond);

void BM_Baseline_MoneyRepaint(benchmark::State& state) {
    repaint(
        state, [] { return new views::Money; }, "money.json");
}
BENCHMARK(BM_Baseline_MoneyRepaint)->Unit(benchmark::kMillisecond);

// Baseline: reading the 52 rows alone.
void BM_Baseline_ReadMoneyRows(benchmark::State& state) {
    const boost::json::value parsed = fixture("money.json");
    for (auto _ : state)
        benchmark::DoNotOptimize(website::readStatsRows(parsed, 4));
}
BENCHMARK(BM_Baseline_ReadMoneyRows)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
