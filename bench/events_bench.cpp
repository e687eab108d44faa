// A raise on the event hub against the floor, a plain loop over a vector of std::function calling
// the same receivers. Ours goes through the public raiser the game calls, so it pays what a game
// pays: the check for the headless lines' listener and the atomic read of the handler list.
#include <functional>
#include <vector>

#include "bench_main.h"
#include "events/event_controller.h"
#include "events/event_handler.h"

namespace {

// A receiver with the shape of the game's kill counter.
struct Purse {
    int money = 0;
    int kills = 0;
    void OnEnemyKilled(int amount) {
        money += amount;
        ++kills;
    }
};

void BM_HubRaise(benchmark::State& state) {
    std::vector<Purse> purses(static_cast<size_t>(state.range(0)));
    for (Purse& purse : purses) EventController::OnEnemyKill.Subscribe(Handler<&Purse::OnEnemyKilled>(purse));
    for (auto _ : state) {
        EventController::OnEnemyKillCalled(5);
        benchmark::ClobberMemory();
    }
    for (Purse& purse : purses) EventController::OnEnemyKill.Unsubscribe(Handler<&Purse::OnEnemyKilled>(purse));
    benchmark::DoNotOptimize(purses.data());
    state.counters["handlers"] = static_cast<double>(purses.size());
}
BENCHMARK(BM_HubRaise)->Arg(0)->Arg(1)->Arg(100);

void BM_FunctionLoop(benchmark::State& state) {
    std::vector<Purse> purses(static_cast<size_t>(state.range(0)));
    std::vector<std::function<void(int)>> handlers;
    for (Purse& purse : purses) handlers.emplace_back([&purse](int amount) { purse.OnEnemyKilled(amount); });
    for (auto _ : state) {
        for (const auto& handler : handlers) handler(5);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(purses.data());
    state.counters["handlers"] = static_cast<double>(purses.size());
}
BENCHMARK(BM_FunctionLoop)->Arg(0)->Arg(1)->Arg(100);

}  // namespace

SB_RATIO("events_raise_0", "BM_HubRaise/0", "BM_FunctionLoop/0");
SB_RATIO("events_raise_1", "BM_HubRaise/1", "BM_FunctionLoop/1");
SB_RATIO("events_raise_100", "BM_HubRaise/100", "BM_FunctionLoop/100");
