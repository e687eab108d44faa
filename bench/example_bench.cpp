// Proves the harness end to end: the engine's captured log against a bare vector of strings,
// the smallest thing both sides can do the same way.
#include <string>
#include <vector>

#include "bench_main.h"
#include "platform/core/log.h"

namespace {

constexpr int kLinesPerBatch = 64;

// A fresh capture per batch keeps memory flat however many iterations the library picks.
void BM_LogCaptured(benchmark::State& state) {
    for (auto _ : state) {
        sb::LogCapture capture;
        for (int i = 0; i < kLinesPerBatch; ++i) sb::Log("blade thrown");
        benchmark::DoNotOptimize(capture.Lines().data());
    }
    state.counters["lines"] = kLinesPerBatch;
}
BENCHMARK(BM_LogCaptured);

void BM_PlainVector(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::string> lines;
        for (int i = 0; i < kLinesPerBatch; ++i) lines.emplace_back("blade thrown");
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["lines"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kLinesPerBatch, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainVector);

}  // namespace

SB_RATIO("example_log_batch", "BM_LogCaptured", "BM_PlainVector");
SB_BUDGET("example_log_batch", "BM_LogCaptured", "us");
// One counter is a plain count per iteration, the other a rate: both give the time of one line.
SB_RATIO_PER("example_log_line", "BM_LogCaptured", "BM_PlainVector", "lines");
SB_BUDGET_PER("example_log_line", "BM_LogCaptured", "ns", "lines");
