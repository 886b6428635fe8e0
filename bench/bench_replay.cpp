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
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_replay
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

// The largest item the replay draws: every hand, every trick and the number of tricks at the
// reader's limits, every card text as long as it may be, and the players' ids and bids 100,000
// characters long. Each trick holds one card of each hand; the rest of it is in no hand, so that
// every seat looks through the whole trick.
json::value largestItem() {
    constexpr int cards = 32, tricks = 32, cardText = 16;
    const auto card = [](char kind, int a, int b) {
        std::string text = kind + std::to_string(a) + "-" + std::to_string(b);
        return json::string(text + std::string(std::size_t(cardText) - text.size(), '.'));
    };
    json::array id, bid, hands[3];
    for (int s = 0; s < 3; ++s) {
        id.emplace_back(std::string(s == 0 ? "VK" : s == 1 ? "DE" : "OK") + std::string(100000, char('1' + s)));
        bid.emplace_back(std::string(100000, 'x'));
        for (int k = 0; k < cards; ++k)
            hands[s].push_back(card(char('a' + s), s, k));
    }
    json::array trix, winner;
    for (int t = 0; t < tricks; ++t) {
        json::array trick;
        for (int k = 0; k < cards - 3; ++k)
            trick.push_back(card('z', t, k));
        for (int s = 0; s < 3; ++s)
            trick.push_back(hands[s].at(std::size_t(t)));
        trix.push_back(std::move(trick));
        winner.push_back(id.at(std::size_t(t % 3)));
    }
    json::object deal{{"TALON", {card('t', 0, 0), card('t', 0, 1)}},
                      {"DISCARD", {card('d', 0, 0), card('d', 0, 1)}},
                      {"TRIX", std::move(trix)},
                      {"WINNER", std::move(winner)}};
    for (int s = 0; s < 3; ++s)
        deal[id.at(std::size_t(s)).as_string()] = std::move(hands[s]);
    return json::object{{"rid", 1},
                        {"day", std::string(100000, 'd')},
                        {"id", id},
                        {"name", {"a", "b", "c"}},
                        {"bid", std::move(bid)},
                        {"trix", {1, 2, 3}},
                        {"money", {1, 2, 3}},
                        {"pos", {0, 1, 2}},
                        {"avatar", {"", "", ""}},
                        {"cards", std::move(deal)}};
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
