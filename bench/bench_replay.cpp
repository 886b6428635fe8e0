// The replay's step: views::Replay::updateDeck jumping from the deal to the end of a 10-trick game
// and back (flights skipped), on a shown portrait replay (360 × 640), beside two baselines: the
// reader's step alone, and the card table's update with the same two states.
//
// Counters: cards_created is the number of scene items added after the first step (there must be
// none: the table reuses its own cards).
//
// The same for the largest item the reader accepts: one step per iteration, from the deal to the
// last trick and back by turns, beside the reader's step alone.
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/bench_replay
// (each benchmark runs nine times; compare the medians)
#include "WidgetBenchmarks.h"
#include "support/ReplayFixtures.h"
#include "table/Deck.h"
#include "table/User.h"
#include "toolkit/Navigator.h"
#include "views/lists/Replay.h"
#include "website/documents/ReplayItem.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QSlider>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

using replayfixture::misere;

class Root : public toolkit::View {};

// A navigator of its own with the replay of an item shown on top.
views::Replay* openReplay(json::value item) {
    toolkit::Navigator::setTransitionDuration(0);
    auto* navigator = new toolkit::Navigator;
    navigator->resize(360, 640);
    navigator->show();
    navigator->pushView<Root>(nullptr, toolkit::Transition::None);
    navigator->pushView<views::Replay>(std::move(item), toolkit::Transition::None);
    QCoreApplication::processEvents();
    return qobject_cast<views::Replay*>(navigator->activeView());
}

// The replay of the misère.
views::Replay& replay() {
    static views::Replay* view = openReplay(misere());
    return *view;
}

void BM_ReplayJumpToEndAndBack(benchmark::State& state) {
    views::Replay& view = replay();
    Deck& deck = *view.deck();
    const qsizetype items = deck.scene()->items().size();
    for (auto _ : state) {
        deck.skipAnimation();
        view.updateDeck(10);
        deck.skipAnimation();
        view.updateDeck(0);
    }
    state.counters["cards_created"] = double(deck.scene()->items().size() - items);
}
BENCHMARK(BM_ReplayJumpToEndAndBack)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Baseline: what the reader computes for the two steps, without the table.
void BM_Baseline_ReaderSteps(benchmark::State& state) {
    const website::ReplayItem item = website::ReplayItem::read(misere());
    for (auto _ : state) {
        benchmark::DoNotOptimize(item.step(10, true));
        benchmark::DoNotOptimize(item.step(0, false));
    }
}
BENCHMARK(BM_Baseline_ReaderSteps)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Baseline: the card table's update with the same two states, without the seats and the reader.
void BM_Baseline_DeckUpdateCards(benchmark::State& state) {
    Deck& deck = *replay().deck();
    const website::ReplayItem item = website::ReplayItem::read(misere());
    const website::ReplayStep end = item.step(10, true);
    const website::ReplayStep deal = item.step(0, false);
    const auto apply = [&deck](const website::ReplayStep& s) {
        deck.skipAnimation();
        deck.updateCards(0, s.seats[0]->hand, s.seats[0]->card, 0, s.seats[1]->hand, s.seats[1]->card, 0,
                         s.seats[2]->hand, s.seats[2]->card, 0, s.talon, -1);
    };
    for (auto _ : state) {
        apply(end);
        apply(deal);
    }
}
BENCHMARK(BM_Baseline_DeckUpdateCards)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The largest item the replay draws, with the day, the players' ids and their bids 100,000
// characters long.
json::value largestItem() {
    json::value item = replayfixture::largestDeal(100000);
    item.as_object()["day"] = std::string(100000, 'd');
    item.as_object()["bid"] = {std::string(100000, 'x'), std::string(100000, 'y'), std::string(100000, 'z')};
    return item;
}

void BM_ReplayStepLargestItem(benchmark::State& state) {
    static views::Replay* view = openReplay(largestItem());
    Deck& deck = *view->deck();
    const int last = view->slider()->maximum();
    int i = 0;
    for (auto _ : state) {
        deck.skipAnimation();
        view->updateDeck(i++ % 2 == 0 ? last : 0);
    }
    state.counters["steps"] = last;
}
BENCHMARK(BM_ReplayStepLargestItem)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Baseline: the reader's step alone on the same item.
void BM_Baseline_ReaderStepLargestItem(benchmark::State& state) {
    const website::ReplayItem item = website::ReplayItem::read(largestItem());
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(item.step(i++ % 2 == 0 ? item.steps() : 0, true));
}
BENCHMARK(BM_Baseline_ReaderStepLargestItem)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
