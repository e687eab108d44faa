// A raise nobody listens to takes no memory: kills and throws are raised in frames that must stay
// free of allocations. Counted by replacing the global allocator in this program.
#include "events/event_controller.h"
#include "events/event_handler.h"
#include "hub_test.h"

#include "support/count_allocations.h"

namespace {

struct QuietEar {
    void Heard(int) {}
};

using RaiseAllocationsTest = HubTest;

TEST_F(RaiseAllocationsTest, ARaiseWithNoHandlersAllocatesNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    // Once with lists never used, once with one that has had a handler and lost it again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "never subscribed" : "emptied again");
        const long before = allocations.load();
        for (const HubRaiser& raiser : kHubRaisers) raiser.raise();
        EXPECT_EQ(allocations.load() - before, 0);

        QuietEar ear;
        EventController::OnEnemyKill.Subscribe(Handler<&QuietEar::Heard>(ear));
        EventController::OnEnemyKill.Unsubscribe(Handler<&QuietEar::Heard>(ear));
    }
}

}  // namespace
