// The website's document readers on the longest texts a reply can hold (a body of up to 4 MB): a
// comment of 4 MB of entities, beside the baseline of a comment of 4 MB without any.
//
// Run: build/bin/bench_documents
#include "website/documents/Comments.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

// A comment's row whose text is piece again and again, 4 MB long.
json::value commentOf(const char* piece) {
    std::string about;
    while (about.size() < 4 * 1024 * 1024)
        about += piece;
    return json::object{{"about", about}};
}

void BM_ReadCommentOfEntities(benchmark::State& state) {
    const json::value row = commentOf("&lt;");
    for (auto _ : state)
        benchmark::DoNotOptimize(website::readComment(row));
}
BENCHMARK(BM_ReadCommentOfEntities)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Baseline_ReadCommentOfPlainText(benchmark::State& state) {
    const json::value row = commentOf("abcd");
    for (auto _ : state)
        benchmark::DoNotOptimize(website::readComment(row));
}
BENCHMARK(BM_Baseline_ReadCommentOfPlainText)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
