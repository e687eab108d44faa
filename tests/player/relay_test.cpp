// The clip-event relay on the animated model: its operations reach the player above it, and the
// take-off reaches the hub.
#include <memory>
#include <string>

#include "hands_fixture.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/log.h"
#include "player/animation_event.h"

using namespace sb;

namespace {

struct Jumps {
    int count = 0;
    void PlayerJump() { ++count; }
};

struct RelayTest : HandsScene {
    Jumps jumps;

    // OnPlayerJump outlives each test, so the destructor unsubscribes the same handler. It runs
    // before the members are destroyed, so the hub is not left calling a Jumps that no longer
    // exists.
    RelayTest() { EventController::OnPlayerJump.Subscribe(Handler<&Jumps::PlayerJump>(jumps)); }
    ~RelayTest() override { EventController::OnPlayerJump.Unsubscribe(Handler<&Jumps::PlayerJump>(jumps)); }

    void SetUp() override {
        BuildHands();
        player->ActivateWeapons(true);
        Tap();  // a throw's aim to release along
    }

    // Field order matters, because the expected values below are written by position: blades,
    // footsteps, run dust, jump dust, jumps.
    struct Counts {
        int blades, footsteps, runDust, jumpDust, jumps;
        bool operator==(const Counts&) const = default;
    };
    // These are running totals. A test takes one snapshot before acting and subtracts it
    // afterwards, so whatever SetUp caused does not count.
    Counts Now() const {
        return {static_cast<int>(TestBlade::Shots().size()), sounds.Count("footstep", "step_clip"),
                runParticle->PlayCount(), jumpParticle->PlayCount(), jumps.count};
    }
    static Counts Minus(Counts a, Counts b) {
        return {a.blades - b.blades, a.footsteps - b.footsteps, a.runDust - b.runDust, a.jumpDust - b.jumpDust,
                a.jumps - b.jumps};
    }
};

}  // namespace

TEST_F(RelayTest, EachOperationReachesThePlayerFromTheModel) {
    AnimationEvent& relay = *model->Owner().GetComponent<AnimationEvent>();  // the content's own
    const struct {
        const char* operation;
        Counts effect;
    } cases[] = {
        {"ThrowSingle", {1, 0, 0, 0, 0}},      {"FireWeapon", {1, 0, 0, 0, 0}},
        {"RunParticleEvent", {0, 1, 1, 0, 0}}, {"JumpParticleEvent", {0, 0, 0, 1, 0}},
        {"PlayerJumpEvent", {0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        const Counts before = Now();
        // The effect is compared straight after the call with no frame in between, so each
        // operation has to act immediately.
        EXPECT_TRUE(relay.Invoke(c.operation));
        EXPECT_EQ(Minus(Now(), before), c.effect);
    }
}

TEST_F(RelayTest, AClipsEventsCallTheRelayThroughItsAnimator) {
    // A rig below the model, with its own animator playing one clip that carries every event.
    auto clip = std::make_shared<AnimationClip>("moves", 0.5f, false);
    // The five events land at 0.05, 0.10, 0.15, 0.20 and 0.25 s, all inside the 0.5 s clip.
    float at = 0.05f;
    for (const char* operation :
         {"ThrowSingle", "FireWeapon", "RunParticleEvent", "JumpParticleEvent", "PlayerJumpEvent"}) {
        clip->AddEvent(at, operation);
        at += 0.05f;
    }
    ControllerSetup setup;
    setup.name = "rig";
    setup.clips = {clip};
    LayerSetup base;
    base.name = "base";
    base.states = {{"moves", "moves"}};
    setup.layers = {base};
    SceneObject& rig = world.ActiveScene()->CreateObject("Rig", model);
    rig.AddComponent<Animator>(AnimatorController::Build(setup));
    rig.AddComponent<AnimationEvent>();

    LogCapture log;
    const Counts before = Now();
    Frames(40);
    // Two blades, because ThrowSingle and FireWeapon each throw one; the other three operations
    // add one to their own counts.
    EXPECT_EQ(Minus(Now(), before), (Counts{2, 1, 1, 1, 1}));
    // The streamed front() is evaluated only when the expectation fails, and then there is at
    // least one line to read.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(RelayTest, AMessageNobodyAnswersDoesNothing) {
    // Created without a parent, so the relay has no player above it, although the scene still
    // holds one.
    SceneObject& alone = world.ActiveScene()->CreateObject("MenuModel");
    AnimationEvent& relay = alone.AddComponent<AnimationEvent>();
    LogCapture log;
    const Counts before = Now();
    for (const char* operation : {"ThrowSingle", "FireWeapon", "RunParticleEvent", "JumpParticleEvent"})
        EXPECT_TRUE(relay.Invoke(operation));
    // The zeros show that the relay does not fall back on the player elsewhere in the scene, even
    // though Invoke still reports true.
    EXPECT_EQ(Minus(Now(), before), (Counts{0, 0, 0, 0, 0}));
    EXPECT_TRUE(log.Lines().empty());
}
