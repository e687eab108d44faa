// A raise calls the handlers subscribed when it began, whatever its handlers switch on or off: real
// components in a small world, subscribing when enabled and unsubscribing when disabled.
#include <functional>
#include <string>
#include <vector>

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "hub_test.h"
#include "platform/scene/world.h"

namespace {

using Calls = std::vector<std::string>;

class Guard : public sb::ComponentOf<Guard> {
public:
    Calls* calls = nullptr;
    std::function<void()> onKill;  // what this guard does to the others when it hears a kill

    void OnEnable() override { EventController::OnEnemyKill.Subscribe(Handler<&Guard::OnEnemyKill>(*this)); }
    void OnDisable() override { EventController::OnEnemyKill.Unsubscribe(Handler<&Guard::OnEnemyKill>(*this)); }
    void OnEnemyKill(int) {
        calls->push_back(Owner().Name());
        if (onKill) onKill();
    }
};

Guard& AddGuard(sb::Scene& scene, const char* name, Calls& calls) {
    Guard& guard = scene.CreateObject(name).AddComponent<Guard>();
    guard.calls = &calls;
    return guard;
}

Calls RaiseKill(Calls& calls) {
    calls.clear();
    EventController::OnEnemyKillCalled(5);
    return calls;
}

using RaiseDuringChangesTest = HubTest;

TEST_F(RaiseDuringChangesTest, ASubscriberSwitchedOffByAHandlerIsCalledInThisRaiseNotTheNext) {
    const struct {
        const char* how;
        void (*switchOff)(Guard&);
    } cases[] = {
        {"disabled", [](Guard& g) { g.SetEnabled(false); }},
        {"its object deactivated", [](Guard& g) { g.Owner().SetActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        sb::World world;
        sb::Scene& scene = world.CreateScene("hub");
        Calls calls;
        Guard& first = AddGuard(scene, "first", calls);
        Guard& other = AddGuard(scene, "other", calls);
        first.onKill = [&] { c.switchOff(other); };
        ASSERT_EQ(EventController::OnEnemyKill.SubscriberCount(), 2);

        EXPECT_EQ(RaiseKill(calls), (Calls{"first", "other"}));
        EXPECT_EQ(EventController::OnEnemyKill.SubscriberCount(), 1);
        EXPECT_EQ(RaiseKill(calls), (Calls{"first"}));
    }
}

TEST_F(RaiseDuringChangesTest, ASubscriberSwitchedOnByAHandlerIsCalledFromTheNextRaise) {
    const struct {
        const char* how;
        void (*switchOff)(Guard&);
        void (*switchOn)(Guard&);
    } cases[] = {
        {"enabled", [](Guard& g) { g.SetEnabled(false); }, [](Guard& g) { g.SetEnabled(true); }},
        {"its object activated", [](Guard& g) { g.Owner().SetActive(false); },
         [](Guard& g) { g.Owner().SetActive(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        sb::World world;
        sb::Scene& scene = world.CreateScene("hub");
        Calls calls;
        Guard& first = AddGuard(scene, "first", calls);
        Guard& late = AddGuard(scene, "late", calls);
        c.switchOff(late);
        first.onKill = [&] { c.switchOn(late); };
        ASSERT_EQ(EventController::OnEnemyKill.SubscriberCount(), 1);

        EXPECT_EQ(RaiseKill(calls), (Calls{"first"}));
        EXPECT_EQ(RaiseKill(calls), (Calls{"first", "late"}));
    }
}

// Hears the slow motion start and does what it is given.
class SlowmoEar : public sb::ComponentOf<SlowmoEar> {
public:
    std::function<void()> onSlowmo;
    void OnEnable() override { EventController::OnSlowmoStarted.Subscribe(Handler<&SlowmoEar::Heard>(*this)); }
    void OnDisable() override { EventController::OnSlowmoStarted.Unsubscribe(Handler<&SlowmoEar::Heard>(*this)); }
    void Heard() {
        if (onSlowmo) onSlowmo();
    }
};

// The list replaced inside the inner raise is still the one the outer raise walks: it may only be
// freed when the outer one ends (the address sanitizer sees it otherwise).
TEST_F(RaiseDuringChangesTest, AListChangedInsideANestedRaiseOfAnotherEventLastsUntilTheOuterRaiseEnds) {
    sb::World world;
    sb::Scene& scene = world.CreateScene("hub");
    Calls calls;
    Guard& first = AddGuard(scene, "first", calls);
    Guard& other = AddGuard(scene, "other", calls);
    SlowmoEar& ear = scene.CreateObject("zone").AddComponent<SlowmoEar>();
    first.onKill = [] { EventController::OnSlowmoStartedCalled(); };
    ear.onSlowmo = [&] {
        // Several lists of the kill event replaced while its raise runs.
        for (int i = 0; i < 3; ++i) {
            other.SetEnabled(false);
            other.SetEnabled(true);
        }
        other.SetEnabled(false);
    };

    EXPECT_EQ(RaiseKill(calls), (Calls{"first", "other"}));
    EXPECT_EQ(RaiseKill(calls), (Calls{"first"}));
}

}  // namespace
