// The statistics charts, from a parsed document to the first painted frame of the view at
// 1080 × 1920: the rows read, the chart filled, pending layout done and the whole view painted.
// The pie is a 15-wedge games pie with its labels, the money chart 52 weeks; both documents are
// the stand-in website's. The frame is the whole window: action bar, chart and legend. Baselines in the same
// run: reading the rows alone, and painting the filled view again without new data.
// The largest documents the request accepts (a body of up to 4 MB): a games pie and a reputation
// pie of 20,000 rows, a games pie whose one label is 1 MB long, and a money chart of 20,000 weeks,
// beside the baseline of parsing the 20,000-row pie's body.
// Labels of combining accents (a letter under 1,999 of them): a games pie labelling 30 wedges and a
// reputation pie naming them in its legend, each beside the same chart with plain labels of the
// same length; and a games pie whose labels are words that take no room, but for their blanks.
// Turns between portrait and landscape, each laid out and painted: the matches chart of ten years
// of weeks and a pie of 30 labels of many words, beside the money chart and the games pie above.
// Repaints of a pie labelling 30 wedges and of a legend naming them, with words of accented letters,
// beside the same words unaccented.
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/bench_charts
#include "WidgetBenchmarks.h"
#include "app/Texts.h"
#include "support/AccentedText.h"
#include "support/NavigatorWindow.h"
#include "views/stats/Matches.h"
#include "views/stats/Money.h"
#include "views/stats/Pies.h"
#include "views/stats/Rep.h"
#include "website/documents/Document.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <functional>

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

void firstFrame(benchmark::State& state, const toolkit::ViewFactory& view, const boost::json::value& parsed) {
    Stage stage(view);
    for (auto _ : state)
        stage.show(parsed);
}

void firstFrame(benchmark::State& state, const toolkit::ViewFactory& view, const char* document) {
    firstFrame(state, view, fixture(document));
}

// A statistics document of count rows: cell 0 the label "Row 1", "Row 2", …, then `values` numbers.
boost::json::value rows(int count, int values) {
    boost::json::array table;
    table.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        boost::json::array cells{boost::json::object{{"v", "Row " + std::to_string(i + 1)}}};
        for (int v = 0; v < values; ++v)
            cells.push_back(boost::json::object{{"v", (i * 7 + v * 13) % 101 + 1}});
        table.push_back(boost::json::object{{"c", std::move(cells)}});
    }
    return boost::json::object{{"rows", std::move(table)}};
}

// One row whose label is 1 MB of words, beside a row of the usual kind.
boost::json::value hugeLabel() {
    std::string words;
    while (words.size() < 1024 * 1024)
        words += "Шестерная без одной ";
    boost::json::value document = rows(1, 1);
    boost::json::array& table = document.at("rows").as_array();
    table.push_back(boost::json::object{
        {"c", boost::json::array{boost::json::object{{"v", words}}, boost::json::object{{"v", 40}}}}});
    return document;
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

// The first frames of the largest documents, registered at start-up.
void registerLargestDocuments() {
    const std::pair<const char*, std::function<void(benchmark::State&)>> cases[]{
        {"BM_Pie20000RowsFirstFrame",
         [](benchmark::State& state) {
             firstFrame(
                 state, [] { return new views::Game; }, rows(20000, 1));
         }},
        {"BM_Rep20000RowsFirstFrame",
         [](benchmark::State& state) {
             firstFrame(
                 state, [] { return new views::Rep; }, rows(20000, 1));
         }},
        {"BM_PieHugeLabelFirstFrame",
         [](benchmark::State& state) {
             firstFrame(
                 state, [] { return new views::Game; }, hugeLabel());
         }},
        {"BM_Money20000WeeksFirstFrame",
         [](benchmark::State& state) {
             firstFrame(
                 state, [] { return new views::Money; }, rows(20000, 3));
         }},
    };
    for (const auto& [name, run] : cases)
        benchmark::RegisterBenchmark(name, run)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
}

// Baseline: parsing the body of the 20,000-row pie, which the request hands to the view.
void BM_Baseline_Parse20000Rows(benchmark::State& state) {
    const QByteArray body = QByteArray::fromStdString(boost::json::serialize(rows(20000, 1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(website::parseDocument(body));
}
BENCHMARK(BM_Baseline_Parse20000Rows)->Unit(benchmark::kMillisecond);

// Baseline: painting the filled view again, without new data.
void repaint(benchmark::State& state, const toolkit::ViewFactory& view, const boost::json::value& parsed) {
    Stage stage(view);
    stage.show(parsed);
    for (auto _ : state)
        stage.paint();
}

void repaint(benchmark::State& state, const toolkit::ViewFactory& view, const char* document) {
    repaint(state, view, fixture(document));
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

// The weekly matches chart: the stand-in website's 30 weeks and ten years of weeks (the most a
// weekly chart shows), to the first frame and painted again; and the money chart with as many
// weeks whose labels are each 2,000 characters long (a website text at its longest), likewise.

// rows(count, values) whose labels are 2,000 characters of words after the row's number.
boost::json::value longWeekLabels(int count, int values) {
    boost::json::value document = rows(count, values);
    int n = 0;
    for (boost::json::value& row : document.at("rows").as_array()) {
        std::string label = std::to_string(++n) + "/23";
        while (label.size() < 2000)
            label += " week";
        label.resize(2000);
        row.at("c").as_array()[0] = boost::json::object{{"v", label}};
    }
    return document;
}

const toolkit::ViewFactory MATCHES = [] { return new views::Matches; };
const toolkit::ViewFactory MONEY = [] { return new views::Money; };

void BM_MatchesFirstFrame(benchmark::State& state) {
    firstFrame(state, MATCHES, "matches.json");
}
BENCHMARK(BM_MatchesFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MatchesRepaint(benchmark::State& state) {
    repaint(state, MATCHES, "matches.json");
}
BENCHMARK(BM_MatchesRepaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Matches520WeeksFirstFrame(benchmark::State& state) {
    firstFrame(state, MATCHES, rows(int(views::MAX_WEEKS), 4));
}
BENCHMARK(BM_Matches520WeeksFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Matches520WeeksRepaint(benchmark::State& state) {
    repaint(state, MATCHES, rows(int(views::MAX_WEEKS), 4));
}
BENCHMARK(BM_Matches520WeeksRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Money520LongLabelsFirstFrame(benchmark::State& state) {
    firstFrame(state, MONEY, longWeekLabels(int(views::MAX_WEEKS), 3));
}
BENCHMARK(BM_Money520LongLabelsFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Money520LongLabelsRepaint(benchmark::State& state) {
    repaint(state, MONEY, longWeekLabels(int(views::MAX_WEEKS), 3));
}
BENCHMARK(BM_Money520LongLabelsRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Thirty rows whose labels are all text, each with a value.
boost::json::value labelledRows(const std::string& text) {
    boost::json::value document = rows(30, 1);
    for (boost::json::value& row : document.at("rows").as_array())
        row.at("c").as_array().at(0).as_object()["v"] = text;
    return document;
}

// A games pie labelling its 30 wedges, and a reputation pie naming them in its legend, each label
// a letter under 1,999 accents or plain text of the same length.
void BM_PieMarkedLabelsFirstFrame(benchmark::State& state) {
    firstFrame(
        state, [] { return new views::Game; }, labelledRows(accentedLetter(1999)));
}
BENCHMARK(BM_PieMarkedLabelsFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Baseline_PiePlainLabelsFirstFrame(benchmark::State& state) {
    firstFrame(
        state, [] { return new views::Game; }, labelledRows(std::string(2000, 'a')));
}
BENCHMARK(BM_Baseline_PiePlainLabelsFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LegendMarkedNamesFirstFrame(benchmark::State& state) {
    firstFrame(
        state, [] { return new views::Rep; }, labelledRows(accentedLetter(1999)));
}
BENCHMARK(BM_LegendMarkedNamesFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Baseline_LegendPlainNamesFirstFrame(benchmark::State& state) {
    firstFrame(
        state, [] { return new views::Rep; }, labelledRows(std::string(2000, 'a')));
}
BENCHMARK(BM_Baseline_LegendPlainNamesFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Charts at the frame's size turned between portrait and landscape, each turn laid out and
// painted: the matches chart of ten years of weeks and a games pie labelling 30 wedges with labels
// of about 665 short words each (the longest text a label keeps), beside the money chart of the
// stand-in's 52 weeks and its 15-wedge games pie.
void resizeAndFrame(benchmark::State& state, const toolkit::ViewFactory& view,
                    const boost::json::value& parsed) {
    Stage stage(view);
    stage.show(parsed);
    bool portrait = true;
    for (auto _ : state) {
        portrait = !portrait;
        stage.window.resize(portrait ? FRAME : FRAME.transposed());
        stage.paint();
    }
}

// Thirty labels, each its number and then short words up to 2,000 characters.
boost::json::value manyWordLabels() {
    boost::json::value document = rows(30, 1);
    int n = 0;
    for (boost::json::value& row : document.at("rows").as_array()) {
        std::string label = std::to_string(++n);
        while (label.size() < 2 * 2000) // two bytes a letter
            label += " да";
        row.at("c").as_array().at(0).as_object()["v"] = label;
    }
    return document;
}

void BM_Matches520WeeksResizeFrame(benchmark::State& state) {
    resizeAndFrame(state, MATCHES, rows(int(views::MAX_WEEKS), 4));
}
BENCHMARK(BM_Matches520WeeksResizeFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Baseline_MoneyResizeFrame(benchmark::State& state) {
    resizeAndFrame(state, MONEY, fixture("money.json"));
}
BENCHMARK(BM_Baseline_MoneyResizeFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Pie30LongLabelsFirstFrame(benchmark::State& state) {
    firstFrame(
        state, [] { return new views::Game; }, manyWordLabels());
}
BENCHMARK(BM_Pie30LongLabelsFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Pie30LongLabelsResizeFrame(benchmark::State& state) {
    resizeAndFrame(
        state, [] { return new views::Game; }, manyWordLabels());
}
BENCHMARK(BM_Pie30LongLabelsResizeFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Baseline_PieResizeFrame(benchmark::State& state) {
    resizeAndFrame(
        state, [] { return new views::Game; }, fixture("stats-game.json"));
}
BENCHMARK(BM_Baseline_PieResizeFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Painting again, without new data or a new size: a games pie labelling 30 wedges and a reputation
// pie naming them in its legend, each label words of letters that carry 8 accents each (as many as
// a text keeps), beside the same charts with the same words unaccented.
boost::json::value wordLabels(const std::string& letter) {
    std::string word;
    for (int i = 0; i < 5; ++i)
        word += letter;
    std::string text;
    while (text.size() < 3 * 2000)
        text += word + " ";
    return labelledRows(text);
}
const std::string MARKED_LETTER = accentedLetter(8);

void BM_PieMarkedWordsRepaint(benchmark::State& state) {
    repaint(
        state, [] { return new views::Game; }, wordLabels(MARKED_LETTER));
}
BENCHMARK(BM_PieMarkedWordsRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Baseline_PiePlainWordsRepaint(benchmark::State& state) {
    repaint(
        state, [] { return new views::Game; }, wordLabels("a"));
}
BENCHMARK(BM_Baseline_PiePlainWordsRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LegendMarkedWordsRepaint(benchmark::State& state) {
    repaint(
        state, [] { return new views::Rep; }, wordLabels(MARKED_LETTER));
}
BENCHMARK(BM_LegendMarkedWordsRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Baseline_LegendPlainWordsRepaint(benchmark::State& state) {
    repaint(
        state, [] { return new views::Rep; }, wordLabels("a"));
}
BENCHMARK(BM_Baseline_LegendPlainWordsRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Thirty labels of words that take no room (zero-width spaces) but for the blanks between them:
// a line holds as many of them as a line has blanks' room.
void BM_PieInvisibleWordsFirstFrame(benchmark::State& state) {
    std::string words;
    while (words.size() < 3 * 2000) {
        for (int i = 0; i < 21; ++i)
            words += "\u200b";
        words += " ";
    }
    firstFrame(
        state, [] { return new views::Game; }, labelledRows(words));
}
BENCHMARK(BM_PieInvisibleWordsFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv, registerLargestDocuments);
}
