// The two website lists at scale, on a shown portrait window (360 × 640):
// - the weekly top's search over 10,000 players: one change of the search text applied (filter and
//   refresh) and the list painted again, beside the baseline of the filter over the rows alone;
// - the day's misère list of 1,000 games, from the reply body to the first painted frame (reading
//   the document, the list view taking the loader's place, its first paint), beside the baseline of
//   reading the document alone;
// - a repaint of each list with a row whose player's name has 1,000,000 characters, beside the
//   baseline of the same repaint with a name of ordinary length;
// - the day's games to the first frame with a money text of 256k digits and a letter, beside the
//   same games as the website writes them;
// - a repaint of the day's list whose first game's texts are a letter under 1,999 combining
//   accents, or letters under as many accents as a clipped text keeps, beside the baseline of plain
//   text of the same length.
//
// Run: QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini build/bin/bench_lists
// (each benchmark runs nine times; compare the medians)
#include "WidgetBenchmarks.h"
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/AccentedText.h"
#include "support/NavigatorWindow.h"
#include "support/ReplayFixtures.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextClip.h"
#include "views/lists/Daily.h"
#include "views/lists/RowCollection.h"
#include "views/lists/Top.h"
#include "website/documents/ListDocument.h"
#include "website/documents/TopRow.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QStandardPaths>
#include <QTest>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <random>

namespace json = boost::json;

namespace {

class Root : public toolkit::View {};

NavigatorWindow& stage() {
    static NavigatorWindow* window = [] {
        toolkit::Navigator::setTransitionDuration(0);
        Trelvan::applyScreenSize(360, 640);
        auto* w = new NavigatorWindow(QSize(360, 640));
        w->show();
        (void)QTest::qWaitForWindowExposed(w);
        w->navigator()->pushView<Root>(nullptr, toolkit::Transition::None);
        return w;
    }();
    return *window;
}

// 10,000 players with names of one or two words from Russian, German and English first and last
// names, as a weekly top has them.
json::value topRows(int count) {
    const char* first[] = {"Иван", "Мария", "Сергей", "Ольга", "Дмитрий", "Анна",  "Пётр", "Екатерина",
                           "Hans", "Lucía", "Frank",  "Zoë",   "Klaus",   "Marie", "John", "Елена"};
    const char* last[] = {"Иванов", "Петрова",  "Соколов",  "Волкова", "Müller", "Schmidt", "Miller",
                          "García", "Кузнецов", "Смирнова", "",        "",       "O'Neill", "Попов"};
    std::mt19937 random(17);
    json::array rows;
    rows.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        std::string name = first[random() % std::size(first)];
        if (const char* surname = last[random() % std::size(last)]; *surname)
            name += std::string(" ") + surname;
        rows.push_back(json::object{{"id", "VK" + std::to_string(100000 + i)},
                                    {"pos", i + 1},
                                    {"name", name},
                                    {"city", "Москва"},
                                    {"female", random() % 2 == 0},
                                    {"online", random() % 3 == 0 ? 1 : 0},
                                    {"medals", int(random() % 120)}});
    }
    return rows;
}

// The search texts a player types and deletes, one change at a time.
const QStringList SEARCHES{"и", "ив", "iva", "ИВА", "an", "a", "", "ми", "müller", " "};

void BM_TopSearchChange(benchmark::State& state) {
    NavigatorWindow& window = stage();
    window.navigator()->pushView([] { return new views::Top; }, topRows(10000), toolkit::Transition::None);
    auto* top = qobject_cast<views::Top*>(window.navigator()->activeView());
    QCoreApplication::processEvents();
    std::size_t i = 0;
    for (auto _ : state) {
        top->search()->setText(SEARCHES[qsizetype(i++ % std::size_t(SEARCHES.size()))]);
        top->handleSearch();
        QCoreApplication::processEvents();
        top->list()->viewport()->repaint();
    }
    state.counters["rows"] = 10000;
    top->search()->clear();
    top->handleSearch();
    window.navigator()->popView(toolkit::Transition::None);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_TopSearchChange)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Baseline: the same changes on the collection alone, without the view.
void BM_Baseline_TopFilterRows(benchmark::State& state) {
    const json::value rows = topRows(10000);
    views::RowCollection collection(0, {});
    collection.setSource(&rows);
    std::size_t i = 0;
    for (auto _ : state) {
        const QString text = SEARCHES[qsizetype(i++ % std::size_t(SEARCHES.size()))];
        views::Top::LOWER = text.toLower();
        collection.setFilter(text.isEmpty() ? views::RowCollection::Filter() : &views::Top::filterNames);
        collection.refresh();
        benchmark::DoNotOptimize(collection.rowCount());
    }
    views::Top::LOWER = QString();
}
BENCHMARK(BM_Baseline_TopFilterRows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A "/mis-json.php" reply of 1,000 games: the fixture's games again and again, each with its number.
QByteArray dailyDocument(int count) {
    const json::array games = replayfixture::games();
    json::array rows;
    rows.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        json::value game = games.at(std::size_t(i) % games.size());
        game.as_object()["rid"] = 60000 + i;
        rows.push_back(std::move(game));
    }
    return QByteArray::fromStdString(json::serialize(json::object{{"data", std::move(rows)}}));
}

// From a reply body to the list's first painted frame: reading the document, the list view taking
// the loader's place, its deferred layout and paint, then one frame painted for certain.
void documentToFirstFrame(benchmark::State& state, const QByteArray& body) {
    NavigatorWindow& window = stage();
    toolkit::Navigator* navigator = window.navigator();
    navigator->pushView<Root>(nullptr, toolkit::Transition::None);
    int rows = 0;
    for (auto _ : state) {
        std::optional<json::value> document = website::readListDocument(body);
        navigator->replaceView([] { return new views::Daily; }, std::move(*document),
                               toolkit::Transition::None);
        QCoreApplication::processEvents();
        window.repaint();
        state.PauseTiming();
        rows = qobject_cast<views::Daily*>(navigator->activeView())->collection()->rowCount();
        navigator->replaceView<Root>(nullptr, toolkit::Transition::None);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["bytes"] = double(body.size());
    navigator->popView(toolkit::Transition::None);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_DailyDocumentToFirstFrame(benchmark::State& state) {
    documentToFirstFrame(state, dailyDocument(1000));
}
BENCHMARK(BM_DailyDocumentToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Baseline: reading the same document alone.
void BM_Baseline_ReadDailyDocument(benchmark::State& state) {
    const QByteArray body = dailyDocument(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(website::readListDocument(body));
}
BENCHMARK(BM_Baseline_ReadDailyDocument)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A name of n characters, as a hostile website might send it.
std::string longName(std::size_t n) {
    std::string name;
    name.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i)
        name += i % 7 == 6 ? " " : "Я";
    return name;
}

// Twenty players of the week, the first named with nameLength characters.
json::value topWithName(std::size_t nameLength) {
    json::value rows = topRows(20);
    rows.as_array().at(0).as_object()["name"] = longName(nameLength);
    return rows;
}

// The day's games of the fixture, the first player of the first one named with nameLength characters.
json::value dailyWithName(std::size_t nameLength) {
    json::array rows = replayfixture::games();
    rows.at(0).at("name").as_array().at(0) = longName(nameLength);
    return rows;
}

// One repaint of the list of a view pushed with rows, the row with the given name among those shown.
template <class View, class List>
void repaintList(benchmark::State& state, json::value rows, List* (View::*list)() const) {
    NavigatorWindow& window = stage();
    window.navigator()->pushView([] { return new View; }, std::move(rows), toolkit::Transition::None);
    auto* view = qobject_cast<View*>(window.navigator()->activeView());
    QCoreApplication::processEvents();
    QWidget* viewport = (view->*list)()->viewport();
    for (auto _ : state)
        viewport->repaint();
    window.navigator()->popView(toolkit::Transition::None);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_TopRepaintWithHugeName(benchmark::State& state) {
    repaintList(state, topWithName(1000000), &views::Top::list);
}
BENCHMARK(BM_TopRepaintWithHugeName)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_Baseline_TopRepaint(benchmark::State& state) {
    repaintList(state, topWithName(12), &views::Top::list);
}
BENCHMARK(BM_Baseline_TopRepaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_DailyRepaintWithHugeName(benchmark::State& state) {
    repaintList(state, dailyWithName(1000000), &views::Daily::games);
}
BENCHMARK(BM_DailyRepaintWithHugeName)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_Baseline_DailyRepaint(benchmark::State& state) {
    repaintList(state, dailyWithName(12), &views::Daily::games);
}
BENCHMARK(BM_Baseline_DailyRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The day's games of the fixture, the first player's money of the first game 256k digits and a
// letter: a text that a backtracking check of numbers takes seconds over.
void BM_DailyHugeMoneyToFirstFrame(benchmark::State& state) {
    json::array rows = replayfixture::games();
    rows.at(0).at("money").as_array().at(0) = std::string(256 * 1024, '7') + "x";
    documentToFirstFrame(state, QByteArray::fromStdString(json::serialize(json::object{{"data", rows}})));
}
BENCHMARK(BM_DailyHugeMoneyToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Baseline: the same games with the fixture's money.
void BM_Baseline_DailyGamesToFirstFrame(benchmark::State& state) {
    documentToFirstFrame(
        state, QByteArray::fromStdString(json::serialize(json::object{{"data", replayfixture::games()}})));
}
BENCHMARK(BM_Baseline_DailyGamesToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The day's games of the fixture, every text of the first game (number, names, bids, tricks and
// money) given as text.
json::value dailyWithTexts(const std::string& text) {
    json::array rows = replayfixture::games();
    json::object& game = rows.at(0).as_object();
    game["rid"] = text;
    for (const char* key : {"name", "bid", "trix", "money"})
        for (json::value& field : game.at(key).as_array())
            field = text;
    return rows;
}

// Letters under as many accents as a clipped text keeps, 2,000 characters in all.
std::string accentedLetters() {
    std::string text;
    for (int letter = 0; letter < 2000 / (1 + toolkit::MAX_MARKS); ++letter)
        text += accentedLetter(toolkit::MAX_MARKS);
    return text;
}

void BM_DailyRepaintWithMarks(benchmark::State& state) {
    repaintList(state, dailyWithTexts(accentedLetter(1999)), &views::Daily::games);
}
BENCHMARK(BM_DailyRepaintWithMarks)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_DailyRepaintWithMarkedLetters(benchmark::State& state) {
    repaintList(state, dailyWithTexts(accentedLetters()), &views::Daily::games);
}
BENCHMARK(BM_DailyRepaintWithMarkedLetters)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_Baseline_DailyRepaintWithPlainText(benchmark::State& state) {
    repaintList(state, dailyWithTexts(std::string(2000, 'a')), &views::Daily::games);
}
BENCHMARK(BM_Baseline_DailyRepaintWithPlainText)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
