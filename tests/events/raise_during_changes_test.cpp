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

}  // namespace
