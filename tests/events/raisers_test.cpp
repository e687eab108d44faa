// Each raiser calls its own event's handlers with its payload untouched, the two level ends set
// GameOver first, and the three haptic calls make one request each.
#include <iterator>
#include <string>
#include <vector>

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "hub_test.h"
#include "platform/services/haptics.h"

namespace {

// Hears one event, noting its name and whether the level had ended when it was called.
struct Reader {
    std::string event;
    // Shared by the readers of a test and not owned, so the list must outlive them; one list for
    // all shows who else heard a raise.
    std::vector<std::string>* heard;
    // Sampled inside the handler, because a look at GameOver after the raise could not tell
    // whether it was set before or after the handlers ran.
    bool sawGameOver = false;
    void Note() {
        heard->push_back(event);
        sawGameOver = EventController::GameOver;
    }
    // One method per payload type, so that each matches its event's signature. The value is
    // dropped here; Payloads checks it.
    void Read() { Note(); }
    void ReadBool(bool) { Note(); }
    void ReadFloat(float) { Note(); }
    void ReadInt(int) { Note(); }
};

// Only Method is spelled out by the caller; the payload types are deduced from the event.
// Switching off must name the same method and reader as switching on, since that pair is what
// identifies the handler.
template <auto Method, class... A>
void Toggle(GameEvent<A...>& event, Reader& reader, bool on) {
    if (on)
        event.Subscribe(Handler<Method>(reader));
    else
        event.Unsubscribe(Handler<Method>(reader));
}

using E = EventController;
// In the order of kHubRaisers: reader i listens to the event of raiser i.
void (*const kListen[])(Reader&, bool) = {
    [](Reader& r, bool on) { Toggle<&Reader::ReadBool>(E::SendUnfreezeEvent, r, on); },
    [](Reader& r, bool on) { Toggle<&Reader::Read>(E::OnSlowmoStarted, r, on); },
    [](Reader& r, bool on) { Toggle<&Reader::Read>(E::OnLevelPartComplete, r, on); },
    [](Reader& r, bool on) { Toggle<&Reader::Read>(E::OnLevelComplete, r, on); },
    [](Reader& r, bool on) { Toggle<&Reader::Read>(E::OnLevelFailed, r, on); },
    [](Reader& r, bool on) { Toggle<&Reader::Read>(E::OnPlayerJump, r, on); },
    [](Reader& r, bool on) { Toggle<&Reader::ReadBool>(E::OnEnable2DLight, r, on); },
    [](Reader& r, bool on) { Toggle<&Reader::Read>(E::OnStarThrow, r, on); },
    [](Reader& r, bool on) { Toggle<&Reader::Read>(E::OnEnableStarUI, r, on); },
    [](Reader& r, bool on) { Toggle<&Reader::ReadFloat>(E::OnBossHit, r, on); },
    [](Reader& r, bool on) { Toggle<&Reader::ReadInt>(E::OnEnemyKill, r, on); },
};
// This checks the lengths only. Two entries in the wrong order still compile, and show up as a
// wrong name in heard.
static_assert(std::size(kListen) == std::size(kHubRaisers));

class RaisersTest : public HubTest {};

TEST_F(RaisersTest, WithNoSubscriberARaiseOnlyEndsTheLevelWhereItShould) {
    for (const HubRaiser& raiser : kHubRaisers) {
        SCOPED_TRACE(raiser.event);
        // Raisers set the flag but do not clear it: without this reset, the true left by
        // OnLevelFailed would fail the check for OnPlayerJump, which expects false.
        E::GameOver = false;
        raiser.raise();
        EXPECT_EQ(E::GameOver, raiser.endsLevel);
        EXPECT_TRUE(sb::HapticRecord().empty());
        EXPECT_EQ(HubSubscriberCount(), 0);
    }
}

TEST_F(RaisersTest, EachRaiserCallsItsOwnEventWithGameOverAlreadySetByTheLevelEnds) {
    std::vector<std::string> heard;
    std::vector<Reader> readers;
    // All readers are added before the first one subscribes: push_back may move the elements, and
    // a handler bound to an old address would be left dangling.
    for (const HubRaiser& raiser : kHubRaisers) readers.push_back({raiser.event, &heard});
    for (size_t i = 0; i < readers.size(); ++i) kListen[i](readers[i], true);

    for (size_t i = 0; i < readers.size(); ++i) {
        SCOPED_TRACE(kHubRaisers[i].event);
        E::GameOver = false;
        heard.clear();
        kHubRaisers[i].raise();
        // All eleven readers are listening, so exactly one name proves both that the right event
        // was raised and that no other was.
        EXPECT_EQ(heard, std::vector<std::string>{kHubRaisers[i].event});
        EXPECT_EQ(readers[i].sawGameOver, kHubRaisers[i].endsLevel);
    }

    // Nothing clears it: the next level plays with it still set.
    E::GameOver = false;
    E::OnLevelFailedCalled();
    for (const HubRaiser& raiser : kHubRaisers) raiser.raise();
    EXPECT_TRUE(E::GameOver);

    // The readers die with this test body, before TearDown counts the handlers left on the hub.
    for (size_t i = 0; i < readers.size(); ++i) kListen[i](readers[i], false);
}

// One list per event, so that two events with the same payload type cannot be mistaken for each
// other.
struct Payloads {
    std::vector<bool> unfreeze, light;
    std::vector<float> bossHit;
    std::vector<int> kills;
    void Unfreeze(bool val) { unfreeze.push_back(val); }
    void Light(bool enable) { light.push_back(enable); }
    void BossHit(float value) { bossHit.push_back(value); }
    void Kill(int amount) { kills.push_back(amount); }
};

TEST_F(RaisersTest, PayloadsReachTheHandlersUnchanged) {
    Payloads got;
    E::SendUnfreezeEvent.Subscribe(Handler<&Payloads::Unfreeze>(got));
    E::OnEnable2DLight.Subscribe(Handler<&Payloads::Light>(got));
    E::OnBossHit.Subscribe(Handler<&Payloads::BossHit>(got));
    E::OnEnemyKill.Subscribe(Handler<&Payloads::Kill>(got));

    E::OnSendUnfreezeEventCalled(true);
    E::OnSendUnfreezeEventCalled(false);  // the same handlers hear both
    // The reverse order of the unfreeze pair: if the two bool events were crossed, light would
    // hold true, false and the comparison would fail.
    E::OnEnable2DLightCalled(false);
    E::OnEnable2DLightCalled(true);
    E::OnBossHitCalled(0.25f);
    // A third has no exact binary form, unlike 0.25, so a payload that lost digits on the way
    // would differ in the exact comparison below.
    E::OnBossHitCalled(1.0f / 3);
    E::OnEnemyKillCalled(5);
    E::OnEnemyKillCalled(100);
    E::OnEnemyKillCalled(-1);  // passed on as given: the hub filters nothing

    EXPECT_EQ(got.unfreeze, (std::vector<bool>{true, false}));
    EXPECT_EQ(got.light, (std::vector<bool>{false, true}));
    EXPECT_EQ(got.bossHit, (std::vector<float>{0.25f, 1.0f / 3}));
    EXPECT_EQ(got.kills, (std::vector<int>{5, 100, -1}));

    // The checks above are EXPECT, which carries on after a failure, so the handlers are taken off
    // before got goes, even when a payload is wrong.
    E::SendUnfreezeEvent.Unsubscribe(Handler<&Payloads::Unfreeze>(got));
    E::OnEnable2DLight.Unsubscribe(Handler<&Payloads::Light>(got));
    E::OnBossHit.Unsubscribe(Handler<&Payloads::BossHit>(got));
    E::OnEnemyKill.Unsubscribe(Handler<&Payloads::Kill>(got));
}

TEST_F(RaisersTest, EachHapticCallIsOneRequestWithoutVibrationFallbackRumblingEveryController) {
    const struct {
        void (*play)();
        sb::HapticImpact impact;
    } cases[] = {
        {&E::PlayLightHaptic, sb::HapticImpact::Light},
        {&E::PlayMediumHaptic, sb::HapticImpact::Medium},
        {&E::PlayHeavyHaptic, sb::HapticImpact::Heavy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sb::HapticImpactName(c.impact));
        // The record adds up over calls; without clearing it, the second case would find two
        // requests.
        sb::ClearHapticRecord();
        c.play();
        // ASSERT, because reading the first entry of an empty record would be out of range.
        ASSERT_EQ(sb::HapticRecord().size(), 1u);
        const sb::HapticRequest& request = sb::HapticRecord()[0];
        EXPECT_EQ(request.impact, c.impact);
        EXPECT_FALSE(request.settings.fallBackToVibration);
        EXPECT_TRUE(request.settings.rumbleController);
        EXPECT_EQ(request.settings.controllerId, -1);
    }
}

}  // namespace
