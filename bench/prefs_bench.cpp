// One set on a store that already holds many keys: every set writes the whole store, so its cost is
// the serialised text of all of them. Kept in memory, so the disk's sync time stays out of it.
#include <cstdio>
#include <string>

#include "bench_main.h"
#include "platform/prefs/prefs.h"

namespace {

// A stored text with `count` keys spread over the three kinds, as a long-played save could hold.
std::string StoreWithKeys(int count) {
    std::string ints, floats, texts;
    char key[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(key, sizeof key, "\"key%06d\":", i);
        std::string& section = i % 3 == 0 ? ints : i % 3 == 1 ? floats : texts;
        if (!section.empty()) section += ',';
        section += key;
        if (i % 3 == 0)
            section += std::to_string(i);
        else if (i % 3 == 1)
            section += std::to_string(i) + ".25";
        else
            section += "\"9e107d9d372bb6826bd81d3542a419d6\"";
    }
    return R"({"version":1,"ints":{)" + ints + R"(},"floats":{)" + floats + R"(},"texts":{)" + texts + "}}";
}

void BM_PrefsSet(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    sb::Preferences prefs(sb::MakeMemoryStorage(StoreWithKeys(keys)));
    if (!prefs.HasKey("key000000")) {
        state.SkipWithError("the prepared store did not parse");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        // A different value each time, so that every set is written.
        benchmark::DoNotOptimize(prefs.SetInt("LevelKey", ++value));
    }
    state.counters["keys"] = keys;
}
BENCHMARK(BM_PrefsSet)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

SB_BUDGET("prefs_set_10000_keys", "BM_PrefsSet/10000", "ms");
