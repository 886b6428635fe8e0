// Server frames per second through the frame reader (reassembly, inflate, UTF-8 check, JSON parse)
// for a table state and a large lobby, beside a baseline in the same run: zlib's one-call
// uncompress into a buffer of the known size plus boost::json::parse, on the same bodies.
// Target: the reader within 1.2 times the baseline's time per frame.
#include "protocol/FrameReader.h"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <zlib.h>

namespace {

// A table state in the middle of a deal: three seats with hands, bids and score entries, the
// pending move with its allowed cards, extra commands and a chat line.
boost::json::value tableState() {
    return boost::json::parse(R"json({
      "users":[
        {"id":"VK23871004","pos":0,"ncards":0,"hand":["7♠","9♠","Д♠","8♣","10♣","К♣","Т♦","7♥","В♥","Т♥"],
         "bid":"6♠","trix":2,"act":25,"prev":null,"card":null,"dark":0,
         "money":{"pool":[0,2,4,6],"mount":[0,4],"whist":{"left":[0,12,20],"right":[0,8]}}},
        {"id":"FB100004561234567","pos":1,"ncards":8,"agree":"вист","trix":1,"act":0,"prev":["9♦","10♦"],
         "card":"К♦","dark":0,"money":{"pool":[0,2],"mount":[0,2,6],"whist":{"left":[0,4],"right":[0,10,16]}}},
        {"id":"GG117263549810273645","pos":2,"ncards":8,"bid":"пас","trix":0,"act":0,"card":"8♦","dark":0,
         "money":{"pool":[0],"mount":[0],"whist":{"left":[0,2],"right":[0,6]}}}],
      "ntable":0,"table":[],"pass":1,
      "turn":{"event":"PLAY","args":["Т♦"]},
      "aux":[{"event":"OPEN","label":"Открыть карты"},{"event":"TRUST","label":"Доверить"}],
      "bid":"6♠ (вист)","left":["Т♠","К♠","В♦","Д♥"],"red5":"4711233",
      "chat":{"id":"FB100004561234567","text":"хороший ход"}})json");
}

// The whole lobby of a busy server: 700 tables of up to three players.
boost::json::value largeLobby() {
    std::mt19937 random(7);
    const char* networks[] = {"VK", "FB", "OK", "GG", "MR", "DE", "GC"};
    boost::json::object games;
    for (int table = 0; table < 700; ++table) {
        boost::json::array players;
        const int seated = static_cast<int>(random() % 3) + 1;
        for (int seat = 0; seat < 3; ++seat) {
            if (seat < seated)
                players.emplace_back(std::string(networks[random() % 7]) + std::to_string(random()));
            else
                players.emplace_back(nullptr);
        }
        games[std::to_string(120000 + table * 7)] = std::move(players);
    }
    return boost::json::object{{"games", std::move(games)}};
}

struct Sample {
    std::string text;  // the message's JSON text
    std::string body;  // its zlib stream
    std::string frame; // length and body
};

Sample makeSample(const boost::json::value& message) {
    Sample sample;
    sample.text = boost::json::serialize(message);
    uLongf size = compressBound(static_cast<uLong>(sample.text.size()));
    sample.body.resize(size);
    compress2(reinterpret_cast<Bytef*>(sample.body.data()), &size,
              reinterpret_cast<const Bytef*>(sample.text.data()), static_cast<uLong>(sample.text.size()),
              Z_DEFAULT_COMPRESSION);
    sample.body.resize(size);
    if (sample.body.size() > 32767) throw std::length_error("sample does not fit one frame");
    sample.frame = {static_cast<char>(size >> 8), static_cast<char>(size & 0xFF)};
    sample.frame += sample.body;
    return sample;
}

const Sample& sample(bool lobby) {
    static const Sample table = makeSample(tableState());
    static const Sample large = makeSample(largeLobby());
    return lobby ? large : table;
}

void report(benchmark::State& state, const Sample& sample) {
    state.SetItemsProcessed(state.iterations());
    state.counters["text_bytes"] = static_cast<double>(sample.text.size());
    state.counters["frame_bytes"] = static_cast<double>(sample.frame.size());
}

void frameReader(benchmark::State& state, bool lobby) {
    const Sample& s = sample(lobby);
    protocol::FrameReader reader;
    boost::json::value message;
    for (auto _ : state) {
        reader.append(s.frame);
        if (reader.next(message) != protocol::FrameReader::Result::Message) state.SkipWithError("bad frame");
        benchmark::DoNotOptimize(message);
    }
    report(state, s);
}

void inflateAndParse(benchmark::State& state, bool lobby) {
    const Sample& s = sample(lobby);
    std::string text(s.text.size(), '\0');
    for (auto _ : state) {
        uLongf size = static_cast<uLongf>(text.size());
        if (uncompress(reinterpret_cast<Bytef*>(text.data()), &size,
                       reinterpret_cast<const Bytef*>(s.body.data()),
                       static_cast<uLong>(s.body.size())) != Z_OK)
            state.SkipWithError("bad body");
        boost::json::value message = boost::json::parse(std::string_view(text.data(), size));
        benchmark::DoNotOptimize(message);
    }
    report(state, s);
}

} // namespace

BENCHMARK_CAPTURE(frameReader, table_state, false);
BENCHMARK_CAPTURE(inflateAndParse, table_state, false);
BENCHMARK_CAPTURE(frameReader, large_lobby, true);
BENCHMARK_CAPTURE(inflateAndParse, large_lobby, true);

BENCHMARK_MAIN();
