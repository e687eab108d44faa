#pragma once

// The reporting harness every bench_<name> program links with. It supplies main(): it runs the
// registered Google Benchmarks as usual, then prints one line per declared comparison:
//
//   ratio NAME VALUE         our time / the peer's time (below 1 means we are faster)
//   budget NAME VALUE UNIT   the time of one iteration (or of one counted unit)
//
// Declare comparisons at namespace scope, beside the benchmarks they read:
//
//   SB_RATIO("tween_1000", "BM_Ours/1000", "BM_Peer/1000");
//   SB_BUDGET("dispatch_10000", "BM_Dispatch/10000", "ns");
//
// Times are real (wall-clock) time per iteration. The _PER forms divide that by a counter of the
// run, so a benchmark that does N things per iteration can report the time of one thing:
//
//   state.counters["items"] = n;                       // plain counter: units per iteration
//   state.SetItemsProcessed(state.iterations() * n);   // or the usual rate counter
//   SB_BUDGET_PER("dispatch_one", "BM_Dispatch/10000", "ns", "items");
//
// A counter name also finds its rate form ("items" finds "items_per_second").
//
// A budget that is a count rather than a time prints a counter's value per iteration, in a unit
// of its own:
//
//   state.counters["calls"] = drawCalls;
//   SB_BUDGET_COUNT("render_draw_calls", "BM_Frame", "calls", "calls");
//
// A benchmark name matches the run's full name ("BM_Ours/1000/real_time") or its function and
// arguments alone ("BM_Ours/1000"). With repetitions, the median of the repetitions is used.
// A comparison whose benchmark never ran is an error (exit status 1) unless --benchmark_filter
// was given, in which case it is skipped with a note on standard error.

#include <benchmark/benchmark.h>

namespace sb::bench {

/// Declares "ratio NAME (ours / peer)". `perCounter` may be null (time per iteration).
int DeclareRatio(const char* name, const char* ours, const char* peer, const char* perCounter);

/// Declares "budget NAME VALUE UNIT"; unit is ns, us, ms or s. `perCounter` may be null.
int DeclareBudget(const char* name, const char* run, const char* unit, const char* perCounter);

/// Declares "budget NAME VALUE UNIT" where VALUE is `counter` per iteration of `run`.
int DeclareCountBudget(const char* name, const char* run, const char* counter, const char* unit);

}  // namespace sb::bench

#define SB_BENCH_CONCAT_INNER(a, b) a##b
#define SB_BENCH_CONCAT(a, b) SB_BENCH_CONCAT_INNER(a, b)
#define SB_BENCH_DECLARATION [[maybe_unused]] static const int SB_BENCH_CONCAT(sb_bench_declaration_, __COUNTER__)

#define SB_RATIO(name, ours, peer) SB_BENCH_DECLARATION = ::sb::bench::DeclareRatio(name, ours, peer, nullptr)
#define SB_RATIO_PER(name, ours, peer, counter) \
    SB_BENCH_DECLARATION = ::sb::bench::DeclareRatio(name, ours, peer, counter)
#define SB_BUDGET(name, run, unit) SB_BENCH_DECLARATION = ::sb::bench::DeclareBudget(name, run, unit, nullptr)
#define SB_BUDGET_PER(name, run, unit, counter) \
    SB_BENCH_DECLARATION = ::sb::bench::DeclareBudget(name, run, unit, counter)
#define SB_BUDGET_COUNT(name, run, counter, unit) \
    SB_BENCH_DECLARATION = ::sb::bench::DeclareCountBudget(name, run, counter, unit)
