// MD5 of the texts the tamper-checked store hashes (a few dozen bytes) and of a larger block, for
// the cost per byte.
#include <string>

#include "bench_main.h"
#include "platform/services/md5.h"

namespace {

void BM_Md5Hex(benchmark::State& state) {
    const std::string text(static_cast<size_t>(state.range(0)), 'k');
    for (auto _ : state) benchmark::DoNotOptimize(sb::Md5Hex(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Md5Hex)->Arg(64)->Arg(4096);

}  // namespace

SB_BUDGET("md5_hex_64_bytes", "BM_Md5Hex/64", "ns");
SB_BUDGET_PER("md5_per_byte", "BM_Md5Hex/4096", "ns", "bytes");
