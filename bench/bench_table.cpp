// The card table's update: Deck::updateCards with the flights skipped, for full mid-game states on
// a portrait phone-sized table (360 × 640), beside a baseline that applies an unchanged state.
//
// Also the repaint of the three seats' region on a tall table (1080 × 1920), as after a chat line
// that repaints its bubble and the seats under it, beside the same seats without a shadow.
//
// Counters: cards_created is the number of scene items added after the first state (there must be
// none); renders is the number of artwork images rendered after a warm-up pass that painted every
// state once (there must be none: each drawing is rendered once per size).
#include "WidgetBenchmarks.h"
#include "app/Trelvan.h"
#include "table/Artwork.h"
#include "table/Deck.h"
#include "table/User.h"
#include "toolkit/LocalStore.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QGraphicsScene>
#include <QStandardPaths>
#include <QTest>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <vector>

namespace {

struct TableState {
    int yourCount;
    QStringList yours;
    QString yourCard;
    int leftCount;
    QStringList lefts;
    QString leftCard;
    int rightCount;
    QStringList rights;
    QString rightCard;
    int tableCount;
    QStringList table;
    int tableFrom;
};

// One trick of a game in progress: the local player leads, the left opponent follows with open
// cards (a whister who laid them open), the right one with closed cards; then the trick is taken
// and the next one begins. Applying the first state after the last brings the cards back, so the
// hands are laid out again from their lists, the heaviest path.
const std::vector<TableState>& midGame() {
    static const QStringList yours{"7♠", "9♠", "В♠", "Д♦", "К♦", "Т♦", "10♣", "Д♥"};
    static const QStringList lefts{"8♠", "10♠", "7♦", "9♦", "В♣", "К♣", "8♥", "Т♥"};
    static const std::vector<TableState> states{
        {0, yours, {}, 0, lefts, {}, 8, {}, {}, 0, {}, -1},
        {0, yours.mid(1), "7♠", 0, lefts, {}, 8, {}, {}, 0, {}, -1},
        {0, yours.mid(1), "7♠", 0, QStringList(lefts).mid(1), "8♠", 8, {}, {}, 0, {}, -1},
        {0, yours.mid(1), "7♠", 0, QStringList(lefts).mid(1), "8♠", 7, {}, "Т♠", 0, {}, -1},
        {0, yours.mid(1), {}, 0, QStringList(lefts).mid(1), {}, 7, {}, {}, 0, {}, -1},
    };
    return states;
}

void apply(Deck& deck, const TableState& s) {
    deck.skipAnimation();
    deck.updateCards(s.yourCount, s.yours, s.yourCard, s.leftCount, s.lefts, s.leftCard, s.rightCount,
                     s.rights, s.rightCard, s.tableCount, s.table, s.tableFrom);
}

// A shown portrait table that has painted every state once.
struct Table {
    Deck deck;
    qsizetype items = 0;
    quint64 renders = 0;
    Table() {
        deck.resize(360, 640);
        deck.show();
        for (const TableState& s : midGame()) {
            apply(deck, s);
            deck.grab();
        }
        items = deck.scene()->items().size();
        renders = assets::Artwork::renderCount();
    }
    void count(benchmark::State& state) {
        apply(deck, midGame().front());
        deck.grab();
        state.counters["cards_created"] = double(deck.scene()->items().size() - items);
        state.counters["renders"] = double(assets::Artwork::renderCount() - renders);
    }
};

void BM_UpdateCards_MidGame(benchmark::State& state) {
    Table table;
    const auto& states = midGame();
    size_t next = 0;
    for (auto _ : state) {
        apply(table.deck, states[next]);
        next = (next + 1) % states.size();
    }
    table.count(state);
}
BENCHMARK(BM_UpdateCards_MidGame)
    ->Repetitions(15)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_UpdateCards_Unchanged(benchmark::State& state) {
    Table table;
    const TableState& same = midGame()[2];
    for (auto _ : state)
        apply(table.deck, same);
    table.count(state);
}
BENCHMARK(BM_UpdateCards_Unchanged)
    ->Repetitions(15)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// A tall table with three players seated, bids and trick counts shown, and the part of the
// viewport that the seats and their shadows cover.
struct SeatedTable {
    Deck deck;
    QRegion seats;
    SeatedTable() {
        Trelvan::applyScreenSize(1080, 1920);
        deck.resize(1080, 1920);
        deck.show();
        (void)QTest::qWaitForWindowExposed(&deck);
        const char* records[] = {R"j({"id":"VK123","bid":"6♠","trix":"(2)","act":25})j",
                                 R"j({"id":"FB1","bid":"Пас","trix":"(1)"})j",
                                 R"j({"id":"OK2","bid":"Вист","trix":"(0)","dark":1})j"};
        for (int i = 0; i < 3; ++i) {
            User* seat = deck._user[std::size_t(i)];
            seat->setData(boost::json::parse(records[i]));
            const QRectF drawn =
                seat->graphicsEffect() ? seat->graphicsEffect()->boundingRect() : seat->boundingRect();
            seats += deck.mapFromScene(seat->mapRectToScene(drawn)).boundingRect();
        }
        deck.grab();
    }
};

void BM_TableSeatsRepaint(benchmark::State& state) {
    SeatedTable table;
    for (auto _ : state)
        table.deck.viewport()->repaint(table.seats);
}
BENCHMARK(BM_TableSeatsRepaint)->Unit(benchmark::kMillisecond);

// Baseline: the same region with the seats' shadows taken away.
void BM_Baseline_TableSeatsRepaintWithoutShadow(benchmark::State& state) {
    SeatedTable table;
    for (User* seat : table.deck._user)
        seat->setGraphicsEffect(nullptr);
    for (auto _ : state)
        table.deck.viewport()->repaint(table.seats);
}
BENCHMARK(BM_Baseline_TableSeatsRepaintWithoutShadow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The talon in its lower place, whatever an earlier run stored.
    return runWidgetBenchmarks(argc, argv, [] { Trelvan::SO().set("TALON_HIGHER", false); });
}
