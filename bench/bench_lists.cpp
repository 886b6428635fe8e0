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
//   text of the same length;
// - on a tall screen (1080 × 1920), a repaint and a scroll step of the day's list of 40 games whose
//   every text is 2,000 format characters (joiners, direction controls, tags, prepend signs), and
//   of a weekly top of 100 players whose names and cities are letters under as many accents as a
//   clipped text keeps, each beside the same list with plain text of the same length;
// - the day's list of 40,000 games scrolled from its top to its end a page at a time, with the rows
//   that still hold their prepared texts at the end (prepared_rows).
//
// Run: QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini build/bin/bench_lists
// (each benchmark runs nine times; compare the medians)
#include "ListStage.h"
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
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <malloc.h>
#include <random>

namespace json = boost::json;

namespace {

using liststage::stage;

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

void BM_DailyDocumentToFirstFrame(benchmark::State& state) {
    liststage::dailyToFirstFrame(state, liststage::dailyDocument(1000));
}
BENCHMARK(BM_DailyDocumentToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Baseline: reading the same document alone.
void BM_Baseline_ReadDailyDocument(benchmark::State& state) {
    const QByteArray body = liststage::dailyDocument(1000);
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
    liststage::onView<View>(liststage::PHONE, std::move(rows), [&](View* view) {
        for (auto _ : state)
            liststage::repaint((view->*list)());
    });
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
    liststage::dailyToFirstFrame(state,
                                 QByteArray::fromStdString(json::serialize(json::object{{"data", rows}})));
}
BENCHMARK(BM_DailyHugeMoneyToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Baseline: the same games with the fixture's money.
void BM_Baseline_DailyGamesToFirstFrame(benchmark::State& state) {
    liststage::dailyToFirstFrame(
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

// Every kind of format character: zero-width space, word joiner, byte order mark, joiner and
// non-joiner, a right-to-left override, a right-to-left isolate, a tag letter and a prepend sign.
std::string formatCharacters(std::size_t count) {
    const char* kinds[] = {"\u200B", "\u2060", "\uFEFF",     "\u200D", "\u200C",
                           "\u202E", "\u2067", "\U000E0041", "\u0600"};
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += kinds[i % std::size(kinds)];
    return text;
}

// count of the day's games, every text of each (number, names, bids, tricks and money) text.
json::value dailyOf(int count, const std::string& text) {
    const json::array games = replayfixture::games();
    json::array rows;
    for (int i = 0; i < count; ++i) {
        json::object game = games.at(std::size_t(i) % games.size()).as_object();
        game["rid"] = text;
        for (const char* key : {"name", "bid", "trix", "money"})
            for (json::value& field : game.at(key).as_array())
                field = text;
        rows.push_back(std::move(game));
    }
    return rows;
}

// count players of the week, each named and living in text.
json::value topOf(int count, const std::string& text) {
    json::value rows = topRows(count);
    for (json::value& row : rows.as_array()) {
        row.as_object()["name"] = text;
        row.as_object()["city"] = text;
    }
    return rows;
}

template <class View, class List>
void onTallList(benchmark::State& state, json::value rows, List* (View::*list)() const,
                void (*step)(QAbstractItemView*)) {
    liststage::onView<View>(liststage::TALL, std::move(rows), [&](View* view) {
        for (auto _ : state)
            step((view->*list)());
    });
}

void BM_DailyFormatCharactersRepaint(benchmark::State& state) {
    onTallList(state, dailyOf(40, formatCharacters(2000)), &views::Daily::games, &liststage::repaint);
}
BENCHMARK(BM_DailyFormatCharactersRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_DailyFormatCharactersScroll(benchmark::State& state) {
    onTallList(state, dailyOf(40, formatCharacters(2000)), &views::Daily::games, &liststage::scrollStep);
}
BENCHMARK(BM_DailyFormatCharactersScroll)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_Baseline_DailyPlainRepaint(benchmark::State& state) {
    onTallList(state, dailyOf(40, std::string(2000, 'a')), &views::Daily::games, &liststage::repaint);
}
BENCHMARK(BM_Baseline_DailyPlainRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_Baseline_DailyPlainScroll(benchmark::State& state) {
    onTallList(state, dailyOf(40, std::string(2000, 'a')), &views::Daily::games, &liststage::scrollStep);
}
BENCHMARK(BM_Baseline_DailyPlainScroll)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_TopMarkedLettersRepaint(benchmark::State& state) {
    onTallList(state, topOf(100, accentedLetters()), &views::Top::list, &liststage::repaint);
}
BENCHMARK(BM_TopMarkedLettersRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_TopMarkedLettersScroll(benchmark::State& state) {
    onTallList(state, topOf(100, accentedLetters()), &views::Top::list, &liststage::scrollStep);
}
BENCHMARK(BM_TopMarkedLettersScroll)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_Baseline_TopPlainRepaint(benchmark::State& state) {
    onTallList(state, topOf(100, std::string(2000, 'a')), &views::Top::list, &liststage::repaint);
}
BENCHMARK(BM_Baseline_TopPlainRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_Baseline_TopPlainScroll(benchmark::State& state) {
    onTallList(state, topOf(100, std::string(2000, 'a')), &views::Top::list, &liststage::scrollStep);
}
BENCHMARK(BM_Baseline_TopPlainScroll)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The heap memory in use by this process, in MiB.
double heapInUseMiB() {
    return double(mallinfo2().uordblks) / (1024 * 1024);
}

// The day's list of 40,000 games, handed to the list directly (beyond what the document cap lets
// through, so that what the list keeps shows its growth), scrolled from its top to its end a page
// at a time, each page painted. The counter prepared_rows is the rows that still hold their
// prepared texts at the end, and held_mib how much more heap memory is in use then than before the
// scroll.
void BM_RowsKeptAfterScrollingToTheEnd(benchmark::State& state) {
    const json::value games = liststage::dailyGames(40000);
    std::size_t kept = 0;
    int pages = 0;
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        json::value rows = games;
        state.ResumeTiming();
        liststage::onView<views::Daily>(liststage::PHONE, std::move(rows), [&](views::Daily* daily) {
            const double before = heapInUseMiB();
            QListView* list = daily->games();
            QScrollBar* bar = list->verticalScrollBar();
            pages = 0;
            for (int top = 0;; top += list->viewport()->height()) {
                bar->setValue(top);
                liststage::repaint(list);
                ++pages;
                if (top >= bar->maximum()) break;
            }
            kept = daily->collection()->preparedRows();
            held = heapInUseMiB() - before;
        });
    }
    state.counters["prepared_rows"] = double(kept);
    state.counters["pages"] = pages;
    state.counters["held_mib"] = held;
}
BENCHMARK(BM_RowsKeptAfterScrollingToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
