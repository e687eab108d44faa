// Which handler an unsubscribe removes: subscribers build a new handler for every call, so only
// equality by receiver and method ties an unsubscribe to its subscribe.
#include <string>
#include <vector>

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "hub_test.h"

namespace {

using Calls = std::vector<std::string>;

struct Ear {
    std::string name;
    Calls* calls;
    int heard = 0;
    void Heard(int) { calls->push_back(name); }
    // Counted and Tallied have the same body; they are still two methods, so an optimiser that folds
    // identical code must not make their handlers equal.
    void Counted(int amount) { heard += amount; }
    void Tallied(int amount) { heard += amount; }
};

// A method declared in a base, named through the receiver's own type, is still that one method;
// the other base first moves the Zone part away from the start of the object.
struct Named {
    virtual ~Named() = default;
    std::string label = "zone";
};
struct Zone {
    int unfrozen = 0;
    void Unfreeze(bool) { ++unfrozen; }
};
struct JumpZone : Named, Zone {};

using HandlerListTest = HubTest;

TEST_F(HandlerListTest, AFreshHandlerForTheSameReceiverAndMethodUnsubscribes) {
    Calls calls;
    Ear a{"a", &calls};
    auto& kill = EventController::OnEnemyKill;
    kill.Subscribe(Handler<&Ear::Heard>(a));
    kill.Unsubscribe(Handler<&Ear::Heard>(a));
    EXPECT_EQ(kill.SubscriberCount(), 0);
    EventController::OnEnemyKillCalled(5);
    EXPECT_TRUE(calls.empty());
    kill.Unsubscribe(Handler<&Ear::Heard>(a));  // no longer subscribed: nothing happens
    EXPECT_EQ(kill.SubscriberCount(), 0);
}

TEST_F(HandlerListTest, ADifferentMethodOrReceiverDoesNotUnsubscribe) {
    Calls calls;
    Ear a{"a", &calls}, b{"b", &calls};
    auto& kill = EventController::OnEnemyKill;
    const struct {
        const char* what;
        EventHandler<int> other;
    } cases[] = {
        {"another method of the receiver", Handler<&Ear::Tallied>(a)},
        {"the method of another receiver", Handler<&Ear::Counted>(b)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        a.heard = 0;
        kill.Subscribe(Handler<&Ear::Counted>(a));
        kill.Unsubscribe(c.other);
        EXPECT_EQ(kill.SubscriberCount(), 1);
        EventController::OnEnemyKillCalled(5);
        EXPECT_EQ(a.heard, 5);
        EXPECT_EQ(b.heard, 0);
        kill.Unsubscribe(Handler<&Ear::Counted>(a));
    }
}

TEST_F(HandlerListTest, AnInheritedMethodIsTheSameMethodHoweverTheReceiverIsNamed) {
    JumpZone jump;
    Zone& zone = jump;
    auto& unfreeze = EventController::SendUnfreezeEvent;
    // Subscribed where the method is declared, unsubscribed by the zone's own type.
    unfreeze.Subscribe(Handler<&Zone::Unfreeze>(zone));
    unfreeze.Unsubscribe(Handler<&JumpZone::Unfreeze>(jump));
    EXPECT_EQ(unfreeze.SubscriberCount(), 0);

    unfreeze.Subscribe(Handler<&JumpZone::Unfreeze>(jump));
    EventController::OnSendUnfreezeEventCalled(true);
    EXPECT_EQ(jump.unfrozen, 1);  // called on the right part of the object
    unfreeze.Unsubscribe(Handler<&Zone::Unfreeze>(zone));
    EXPECT_EQ(unfreeze.SubscriberCount(), 0);
}

TEST_F(HandlerListTest, ADuplicateIsCalledOnceMorePerRaiseAndOneUnsubscribeRemovesOne) {
    Calls calls;
    Ear a{"a", &calls};
    auto& kill = EventController::OnEnemyKill;
    kill.Subscribe(Handler<&Ear::Heard>(a));
    kill.Subscribe(Handler<&Ear::Heard>(a));
    EventController::OnEnemyKillCalled(5);
    EXPECT_EQ(calls, (Calls{"a", "a"}));

    kill.Unsubscribe(Handler<&Ear::Heard>(a));
    calls.clear();
    EventController::OnEnemyKillCalled(5);
    EXPECT_EQ(calls, (Calls{"a"}));
    kill.Unsubscribe(Handler<&Ear::Heard>(a));
}

TEST_F(HandlerListTest, UnsubscribeRemovesTheLastEqualHandler) {
    Calls calls;
    Ear a{"a", &calls}, b{"b", &calls};
    auto& kill = EventController::OnEnemyKill;
    kill.Subscribe(Handler<&Ear::Heard>(a));
    kill.Subscribe(Handler<&Ear::Heard>(b));
    kill.Subscribe(Handler<&Ear::Heard>(a));
    kill.Unsubscribe(Handler<&Ear::Heard>(a));
    EventController::OnEnemyKillCalled(5);
    EXPECT_EQ(calls, (Calls{"a", "b"}));  // the first one would have left b, a
    kill.Unsubscribe(Handler<&Ear::Heard>(a));
    kill.Unsubscribe(Handler<&Ear::Heard>(b));
}

}  // namespace
