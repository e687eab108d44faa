// Enabling, disabling and resetting a machine, handlers that tear things down, copies.
#include "animation_fixture.h"

using namespace sb;

namespace {

// A looping 1 s swing of the right hand from 0 to 90 degrees with "Step" at 0.25 and "Release" at
// 0.5; "Throw" (a trigger) or "Hurt" (a bool) move it to a held pose, and "Speed" starts at 1.
std::shared_ptr<const AnimatorController> Swinging() {
    auto swing = Swing("swing", 1, true, "Hand.R", 90);
    swing->AddEvent(0.25f, "Step").AddEvent(0.5f, "Release").AddEvent(0.5f, "Step");
    ControllerSetup setup{.name = "swinging", .clips = {swing, Hold("held", "Hand.R", -30)}};
    setup.parameters = {
        {"Throw", ParameterKind::Trigger}, {"Hurt", ParameterKind::Bool}, {"Speed", ParameterKind::Float, 1}};
    setup.layers = {
        {.name = "base",
         .states = {{.name = "Swing", .clip = "swing", .speedParameter = "Speed"}, {.name = "Held", .clip = "held"}},
         .transitions = {{.from = "Swing", .to = "Held", .conditions = {Triggered("Throw")}},
                         {.from = "Swing", .to = "Held", .conditions = {IsTrue("Hurt")}}}}};
    return AnimatorController::Build(setup);
}

using AnimatorLifecycleTest = AnimationTest;

TEST_F(AnimatorLifecycleTest, DisablingKeepsThePoseAndStopsEventsUntilEnabledAgain) {
    Figure f = MakeFigure(Swinging());
    Frames(12);  // 0.2 s: the hand at 18 degrees
    const float held = ZDegrees(*f.handR);
    EXPECT_NEAR(held, 18, 0.1f);

    f.animator->SetEnabled(false);
    Frames(120);
    EXPECT_EQ(ZDegrees(*f.handR), held);
    EXPECT_TRUE(f.log->heard.empty());
    f.animator->SetTrigger("Throw");  // parameters still take values while it is off
    EXPECT_TRUE(f.animator->GetBool("Throw"));

    // Inactive objects are left alone the same way.
    f.animator->SetEnabled(true);
    f.root->SetActive(false);
    Frames(60);
    EXPECT_TRUE(f.log->heard.empty());
    f.root->SetActive(true);
    Frames(1);
    EXPECT_EQ(f.animator->CurrentState(), "Held");
    EXPECT_NEAR(ZDegrees(*f.handR), -30, 1e-3f);
}

TEST_F(AnimatorLifecycleTest, ResetGoesBackToTheInitialStateAtTimeZeroWithDefaultParameters) {
    Figure f = MakeFigure(Swinging());
    f.animator->SetFloat("Speed", 3);
    f.animator->SetBool("Hurt", true);
    Frames(3);
    ASSERT_EQ(f.animator->CurrentState(), "Held");
    f.animator->SetTrigger("Throw");  // pending: nothing leaves Held

    f.animator->Reset();
    EXPECT_EQ(f.animator->CurrentState(), "Swing");
    EXPECT_EQ(f.animator->StateTime(), 0);
    EXPECT_NEAR(ZDegrees(*f.handR), 0, 1e-3f);  // the pose of time 0 is written at once
    EXPECT_EQ(f.animator->GetFloat("Speed"), 1);
    EXPECT_FALSE(f.animator->GetBool("Hurt"));
    EXPECT_FALSE(f.animator->GetBool("Throw"));
    Frames(30);
    EXPECT_EQ(f.animator->CurrentState(), "Swing");  // the old trigger did not survive the reset
    EXPECT_NEAR(ZDegrees(*f.handR), 45, 0.1f);
}

TEST_F(AnimatorLifecycleTest, AHandlerMayDisableTheMachineOrDestroyItOrItsObject) {
    // Both "Release" and the second "Step" lie at 0.5 s: a handler of the first stops the second.
    Figure off = MakeFigure(Swinging(), "off");
    off.log->onRelease = [&] { off.animator->SetEnabled(false); };
    Figure removed = MakeFigure(Swinging(), "removed");  // the machine goes, the object and its log stay
    removed.log->onRelease = [&] { world.Destroy(*removed.animator); };
    Figure gone = MakeFigure(Swinging(), "gone");
    gone.log->onRelease = [&] { world.Destroy(*gone.root); };
    Figure reset = MakeFigure(Swinging(), "reset");
    reset.log->onRelease = [&] { reset.animator->Reset(); };
    Figure swapped = MakeFigure(Swinging(), "swapped");
    swapped.log->onRelease = [&] { swapped.animator->SetController(Swinging()); };
    std::vector<Heard> goneHeard;  // its own log goes with it
    gone.log->sink = &goneHeard;
    const Ref<SceneObject> goneRoot(gone.root);

    Frames(40);
    EXPECT_FALSE(goneRoot);
    ASSERT_EQ(goneHeard.size(), 2u);
    EXPECT_EQ(goneHeard[1].operation, "Release");
    for (const Figure* f : {&off, &removed, &reset, &swapped}) {
        SCOPED_TRACE(f->root->Name());
        EXPECT_EQ(f->log->Count("Step"), 1);
        EXPECT_EQ(f->log->Count("Release"), 1);
    }
    EXPECT_FALSE(off.animator->Enabled());
    EXPECT_EQ(removed.root->GetComponent<Animator>(), nullptr);
    EXPECT_EQ(reset.animator->CurrentState(), "Swing");
    EXPECT_LT(reset.animator->StateTime(), 0.25);
}

TEST_F(AnimatorLifecycleTest, ASecondAnimatorOnTheObjectStopsOnlyOnceItIsDestroyed) {
    // Behind an idle animator, so that the object's first animator is not the one playing.
    auto clip = Swing("pair", 1, true, "Hand.R", 90);
    clip->AddEvent(0.25f, "Step").AddEvent(0.25f, "Loop").AddEvent(0.5f, "Release").AddEvent(0.5f, "Step");
    ControllerSetup setup{.name = "pair", .clips = {clip}};
    setup.layers.push_back(LayerSetup{.name = "base", .states = {{.name = "play", .clip = "pair"}}});
    SceneObject& root = scene.CreateObject("pair");
    scene.CreateObject("Hand.R", &root.GetTransform());
    EventLog& log = root.AddComponent<EventLog>();
    root.AddComponent<Animator>();
    Animator& playing = root.AddComponent<Animator>(AnimatorController::Build(setup));
    log.onRelease = [&] { world.Destroy(playing); };
    Frames(40);
    std::vector<std::string> order;
    for (const Heard& h : log.heard) order.push_back(h.operation);
    EXPECT_EQ(order, (std::vector<std::string>{"Step", "Loop", "Release"}));
}

TEST_F(AnimatorLifecycleTest, ASpawnedCopyPlaysOnItsOwnBones) {
    SceneObject& pattern = scene.CreateTemplate("enemy");
    SceneObject& hand = scene.CreateTemplate("Hand.R");
    hand.GetTransform().SetParent(&pattern.GetTransform(), false);
    pattern.AddComponent<EventLog>();
    pattern.AddComponent<Animator>(Swinging());

    SceneObject& first = world.Spawn(pattern, {1, 0, 0}, Quat::Identity());
    Frames(15);
    SceneObject& second = world.Spawn(pattern, {2, 0, 0}, Quat::Identity());
    Frames(15);
    EXPECT_NEAR(ZDegrees(*first.GetTransform().Find("Hand.R")), 45, 0.1f);
    EXPECT_NEAR(ZDegrees(*second.GetTransform().Find("Hand.R")), 22.5f, 0.1f);
    EXPECT_EQ(ZDegrees(hand.GetTransform()), 0);
    EXPECT_EQ(first.GetComponent<EventLog>()->Count("Release"), 1);
    EXPECT_EQ(second.GetComponent<EventLog>()->Count("Release"), 0);
    EXPECT_TRUE(pattern.GetComponent<EventLog>()->heard.empty());
}

}  // namespace
