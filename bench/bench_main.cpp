// The table view's message handling at scale: applying a full table state (animations skipped),
// a lobby reset to 5,000 players and 2,000 tables, a stream of 10,000 mixed lobby changes with a
// filter on, the labels and counts kept current, a burst of long chat lines at a table, and the
// memory a flood of long chat lines leaves held. Each beside a baseline in the same run.
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/bench_main
#include "WidgetBenchmarks.h"
#include "table/Deck.h"
#include "views/game/Lobby.h"
#include "views/game/Main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QListView>
#include <QRadioButton>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <malloc.h>
#include <random>

namespace json = boost::json;

namespace {

views::Main& view() {
    static views::Main* main = [] {
        auto* m = new views::Main;
        m->resize(480, 800);
        m->show();
        return m;
    }();
    return *main;
}

// Two table states of one trick: the player's move with ten cards, then the same after a card.
std::array<json::value, 2> tableStates() {
    const char* first = R"({
      "users":[
        {"id":"VK123","pos":0,"ncards":0,"hand":["7♠","8♠","10♠","В♠","Д♦","К♦","Т♦","9♣","В♥","Т♥"],
         "bid":"6♠","trix":2,"act":25,"money":[0,0],"mount":[2],"pool":[4,6],"whist1":[],"whist2":[12]},
        {"id":"FB1","pos":1,"ncards":10,"card":"9♠","bid":"Пас","trix":1,"money":[10],"pool":[2]},
        {"id":"OK2","pos":2,"ncards":10,"card":"Д♠","bid":"Вист","trix":0,"money":[-10],"pool":[0]}],
      "ntable":0,"table":[],"pass":1,
      "turn":{"event":"PLAY","args":["7♠","8♠","10♠","В♠"]},
      "aux":[{"event":"BACK","label":"Назад"}],
      "left":["7♠","8♠","10♠","В♠","Д♦","К♦","Т♦","9♣","В♥","Т♥"],
      "bid":"6♠","red5":"123456"})";
    json::value a = json::parse(first);
    json::value b = a;
    json::object& users0 = b.at("users").as_array().at(0).as_object();
    users0["hand"] = json::parse(R"(["8♠","10♠","В♠","Д♦","К♦","Т♦","9♣","В♥","Т♥"])");
    users0["card"] = "7♠";
    b.as_object().erase("turn");
    return {a, b};
}

// Applies the two table states in turn; with the deferred passes, also the work that the card table
// and the score sheet defer to the event loop (their properties and layout passes, and the repaint).
void applyTableStates(benchmark::State& state, bool deferredPasses) {
    views::Main& main = view();
    const auto states = tableStates();
    std::size_t i = 0;
    for (auto _ : state) {
        main.deckComp()->skipAnimation();
        main.update(states[i++ % 2]);
        if (deferredPasses) QCoreApplication::sendPostedEvents();
    }
}

void BM_UpdateTableState(benchmark::State& state) {
    applyTableStates(state, false);
}
BENCHMARK(BM_UpdateTableState)->Unit(benchmark::kMicrosecond);

void BM_UpdateTableStateAndDeferredPasses(benchmark::State& state) {
    applyTableStates(state, true);
}
BENCHMARK(BM_UpdateTableStateAndDeferredPasses)->Unit(benchmark::kMicrosecond);

// Baseline: the card table's own share of that work.
void BM_Baseline_DeckUpdateCards(benchmark::State& state) {
    Deck& deck = *view().deckComp();
    const QStringList hand{"7♠", "8♠", "10♠", "В♠", "Д♦", "К♦", "Т♦", "9♣", "В♥", "Т♥"};
    const QStringList after = hand.mid(1);
    std::size_t i = 0;
    for (auto _ : state) {
        const bool odd = i++ % 2;
        deck.skipAnimation();
        deck.updateCards(0, odd ? after : hand, odd ? "7♠" : QString(), 10, {}, "9♠", 10, {}, "Д♠", 0, {},
                         -1);
    }
}
BENCHMARK(BM_Baseline_DeckUpdateCards)->Unit(benchmark::kMicrosecond);

json::value lobbyReset(int players) {
    json::array ids;
    for (int i = 0; i < players; ++i)
        ids.emplace_back("VK" + std::to_string(100000 + i));
    return json::object{{"lobby", std::move(ids)}};
}

json::value gamesReset(int tables) {
    json::object games;
    for (int t = 0; t < tables; ++t) {
        json::array players;
        for (int p = 0; p < 1 + t % 3; ++p)
            players.emplace_back("FB" + std::to_string(t * 3 + p));
        games[std::to_string(500000 + t)] = std::move(players);
    }
    return json::object{{"games", std::move(games)}};
}

// A reset to 5,000 players and 2,000 tables, as two messages.
void BM_LobbyReset(benchmark::State& state) {
    views::Main& main = view();
    const json::value players = lobbyReset(5000);
    const json::value tables = gamesReset(2000);
    for (auto _ : state) {
        main.update(players);
        main.update(tables);
    }
    state.counters["tables"] = main.games()->allCount();
}
BENCHMARK(BM_LobbyReset)->Unit(benchmark::kMillisecond);

// Baseline: the same reset on the lobby model alone, without the view.
void BM_Baseline_LobbyModelReset(benchmark::State& state) {
    views::LobbyPlayers players;
    views::LobbyGames games;
    const json::value ids = lobbyReset(5000).at("lobby");
    const json::value tables = gamesReset(2000).at("games");
    for (auto _ : state) {
        players.reset(ids);
        games.resetGames(tables);
    }
}
BENCHMARK(BM_Baseline_LobbyModelReset)->Unit(benchmark::kMillisecond);

// 10,000 lobby changes mixed as a busy server sends them, on a lobby of 5,000 players and 2,000
// tables, with the vacant filter on.
std::vector<json::value> mixedOperations(int count) {
    std::mt19937 random(7);
    std::vector<json::value> ops;
    ops.reserve(std::size_t(count));
    int nextPlayer = 200000;
    int nextTable = 600000;
    std::vector<int> tables;
    for (int t = 0; t < 2000; ++t)
        tables.push_back(500000 + t);
    auto playersOf = [&](int n) {
        json::array a;
        for (int p = 0; p < n; ++p)
            a.emplace_back("OK" + std::to_string(random() % 100000));
        return a;
    };
    for (int i = 0; i < count; ++i) {
        switch (random() % 5) {
        case 0:
            ops.push_back(json::object{{"lobby+", "GG" + std::to_string(nextPlayer++)}});
            break;
        case 1:
            ops.push_back(json::object{{"lobby-", "VK" + std::to_string(100000 + random() % 5000)}});
            break;
        case 2: {
            const int id = nextTable++;
            tables.push_back(id);
            ops.push_back(json::object{{"games+", json::object{{std::to_string(id), playersOf(1)}}}});
            break;
        }
        case 3: {
            const std::size_t at = random() % tables.size();
            ops.push_back(json::object{{"games-", std::to_string(tables[at])}});
            tables.erase(tables.begin() + long(at));
            break;
        }
        default:
            ops.push_back(
                json::object{{"games*", json::object{{std::to_string(tables[random() % tables.size()]),
                                                      playersOf(1 + random() % 3)}}}});
        }
    }
    return ops;
}

void BM_LobbyMixedOperations(benchmark::State& state) {
    views::Main& main = view();
    const json::value players = lobbyReset(5000);
    const json::value tables = gamesReset(2000);
    const std::vector<json::value> ops = mixedOperations(10000);
    main.vacBtn()->setChecked(true);
    for (auto _ : state) {
        state.PauseTiming();
        main.update(players);
        main.update(tables);
        state.ResumeTiming();
        for (const json::value& op : ops)
            main.update(op);
    }
    state.counters["per_op_us"] = benchmark::Counter(
        double(ops.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["tables"] = main.games()->allCount();
    state.counters["shown"] = main.games()->length();
    main.allBtn()->setChecked(true);
}
BENCHMARK(BM_LobbyMixedOperations)->Unit(benchmark::kMillisecond);

// 300 chat lines of 1,000 characters (the longest a player may send), each a text of its own; at a
// table from the three seats in turn, in the lobby from no seat (a line without "pos" would read as
// seat 0).
std::vector<json::value> chatBurst(bool seated) {
    const std::string words = "Я бы на вашем месте зашёл с 10♥, а потом разыграл пики до конца, ";
    std::vector<json::value> lines;
    for (int i = 0; i < 300; ++i) {
        std::string text = std::to_string(i) + ' ';
        while (QString::fromStdString(text).size() < 1000)
            text += words;
        json::object chat{{"str", QString::fromStdString(text).left(1000).toStdString()},
                          {"type", "server"},
                          {"name", "Ann"},
                          {"id", "FB1"},
                          {"pos", seated ? i % 3 : -1}};
        lines.push_back(json::object{{"chat", std::move(chat)}});
    }
    return lines;
}

// The burst handled and the view painted once afterwards, as the event loop paints after a burst of
// frames.
void handleChatBurst(benchmark::State& state, const json::value& place, bool seated) {
    views::Main& main = view();
    main.deckComp()->skipAnimation();
    main.update(place);
    const std::vector<json::value> lines = chatBurst(seated);
    for (auto _ : state) {
        for (const json::value& line : lines)
            main.update(line);
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(main.grab());
    }
}

// At a table: each line also goes to its seat's speech bubble.
void BM_TableChatBurst(benchmark::State& state) {
    handleChatBurst(state, tableStates()[0], true);
}
BENCHMARK(BM_TableChatBurst)->Unit(benchmark::kMillisecond);

// Baseline: the same texts in the lobby, where only the chat list and its button take them.
void BM_Baseline_LobbyChatBurst(benchmark::State& state) {
    handleChatBurst(state, lobbyReset(50), false);
}
BENCHMARK(BM_Baseline_LobbyChatBurst)->Unit(benchmark::kMillisecond);

// The heap the process holds: what malloc has handed out and not taken back, large blocks
// included.
double heapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
}

// 1,200 chat lines of characters each at a table, 300 at a time with the chat list shown and painted
// after each batch, into a table view of its own: the heap held afterwards over what the view held
// before the first line (held_MB), and what the view held then over the heap before it was made
// (view_MB), in MB.
void chatListMemory(benchmark::State& state, int characters) {
    const std::string words = "Я бы на вашем месте зашёл с 10♥, а потом разыграл пики до конца, ";
    std::vector<json::value> lines;
    for (int i = 0; i < 1200; ++i) {
        QString text = QString::number(i) + u' ';
        while (text.size() < characters)
            text += QString::fromStdString(words);
        json::object chat{{"str", text.left(characters).toStdString()},
                          {"type", "server"},
                          {"name", "Ann"},
                          {"id", "FB1"},
                          {"pos", i % 3}};
        lines.push_back(json::object{{"chat", std::move(chat)}});
    }
    for (auto _ : state) {
        const double start = heapInUse();
        views::Main main;
        main.resize(480, 800);
        main.show();
        main.deckComp()->skipAnimation();
        main.update(tableStates()[0]);
        main.showChat();
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(main.grab());
        const double before = heapInUse();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            main.update(lines[i]);
            if ((i + 1) % 300 != 0) continue;
            QCoreApplication::sendPostedEvents();
            benchmark::DoNotOptimize(main.grab());
        }
        state.counters["held_MB"] = (heapInUse() - before) / 1e6;
        state.counters["view_MB"] = (before - start) / 1e6;
        state.counters["rows"] = main.chatList()->model()->rowCount();
    }
}

void BM_ChatListMemory(benchmark::State& state) {
    chatListMemory(state, 2000);
}
BENCHMARK(BM_ChatListMemory)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Baseline: the same with lines of 30 characters.
void BM_Baseline_ChatListMemoryShortLines(benchmark::State& state) {
    chatListMemory(state, 30);
}
BENCHMARK(BM_Baseline_ChatListMemoryShortLines)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
