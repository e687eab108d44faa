// Content mistakes and wrong names are logged, named, and never crash a frame.
#include <cmath>

#include "animation_fixture.h"
#include "platform/core/log.h"

using namespace sb;

namespace {

using BadInputTest = AnimationTest;

TEST_F(BadInputTest, BuildingLogsEachProblemAndKeepsWhatHoldsTogether) {
    LogCapture log;
    auto a = Swing("a", 1, true, "Hand.R", 90);
    // The two clips named 'a' turn different hands, so the pose checked below tells which one was
    // kept: the right hand moves, hence the first.
    ControllerSetup setup{.name = "broken", .clips = {nullptr, a, Swing("a", 1, true, "Hand.L", 90)}};
    // The first 'Speed', an int starting at 1, is the one that counts. That makes it unfit as the
    // speed of "Fast" and for the bool test below, and lets the IntEquals condition work.
    setup.parameters = {
        {"Speed", ParameterKind::Int, 1}, {"Speed", ParameterKind::Float}, {"Go", ParameterKind::Trigger}};
    // Each entry carries its own mistake. Only the last transition survives: its blend of -1 is
    // reported, but both its states exist and its condition fits the int parameter.
    setup.layers = {{.name = "base",
                     .initialState = "Nowhere",
                     .states = {{.name = "Idle", .clip = "a"},
                                {.name = "Ghost", .clip = "missing"},
                                {.name = "Idle"},
                                {.name = "Fast", .clip = "a", .speedParameter = "Speed"}},
                     .transitions = {
                         {.from = "Idle", .to = "Missing", .conditions = {Triggered("Go")}},
                         {.from = "Missing", .to = "Idle", .conditions = {Triggered("Go")}},
                         {.from = "Idle", .to = "Fast", .conditions = {Triggered("Nope")}},
                         {.from = "Idle", .to = "Fast", .conditions = {IsTrue("Speed")}},
                         {.from = "Idle", .to = "Fast"},
                         {.from = "Idle", .to = "Fast", .exitTime = std::nanf("")},
                         {.from = "Idle", .to = "Ghost", .conditions = {IntEquals("Speed", 2)}, .blend = -1},
                     }}};
    const auto controller = AnimatorController::Build(setup);
    const char* const expected[] = {
        "a clip of its list is missing",
        "two clips are called 'a'",
        "two parameters are called 'Speed'",
        "plays clip 'missing', which it does not have",
        "two states called 'Idle'",
        "takes its speed from 'Speed', which is not a float parameter",
        "starts in state 'Nowhere'",
        "to 'Missing' names a state",
        "from 'Missing' to 'Idle' names a state",
        "tests parameter 'Nope'",
        "tests 'Speed' as a bool, but it is an int",
        "neither a condition nor an exit time",
        "exit time that is not a finite number",
        "blend time that is not a finite number",
    };
    for (const char* text : expected) EXPECT_TRUE(log.Contains(text)) << text;
    // The exact count catches a problem reported twice or one missing from the list, which the
    // text search alone would let through.
    EXPECT_EQ(controller->Problems(), static_cast<int>(std::size(expected)));
    for (const std::string& line : log.Lines()) EXPECT_NE(line.find("controller 'broken'"), std::string::npos) << line;

    // What is left plays: the first state, and the one transition that held together, to a state
    // whose clip is missing and so poses nothing.
    Figure f = MakeFigure(controller);
    // With no usable initial state the first one plays: 30 frames are 0.5 s of a 1 s swing to 90
    // degrees, so the hand stands at 45.
    Frames(30);
    EXPECT_EQ(f.animator->CurrentState(), "Idle");
    EXPECT_NEAR(ZDegrees(*f.handR), 45, 0.1f);
    // Speed 2 meets the surviving condition. "Go" must change nothing, since both transitions
    // waiting for it name a state that does not exist.
    f.animator->SetInteger("Speed", 2);
    f.animator->SetTrigger("Go");
    Frames(30);
    EXPECT_EQ(f.animator->CurrentState(), "Ghost");
    // Still 45 because "Ghost" writes no pose and "Idle" stopped advancing; 30 more frames of it
    // would have brought the swing to its end.
    EXPECT_NEAR(ZDegrees(*f.handR), 45, 0.1f);
    EXPECT_FALSE(f.log->heard.size());
}

TEST_F(BadInputTest, WrongParameterNamesAndMissingBonesAreLoggedOnce) {
    auto clip = Swing("wag", 1, true, "Tail", 30);
    // A second bone that does exist shows that the missing 'Tail' costs only its own keys.
    clip->KeyEuler("Hand.R", 0, {0, 0, 20});
    ControllerSetup setup{.name = "tailed", .clips = {clip}, .parameters = {{"Speed", ParameterKind::Float, 1}}};
    setup.layers = {{.name = "base", .states = {{.name = "Wag", .clip = "wag", .speedParameter = "Speed"}}}};
    LogCapture log;
    Figure f = MakeFigure(AnimatorController::Build(setup));
    // Three rounds repeat every mistake, so a message logged per call or per frame would show up
    // more than once.
    for (int i = 0; i < 3; ++i) {
        f.animator->SetFloat("Sped", 2);
        f.animator->SetInteger("Speed", 2);
        // A read of an unknown name gives zero or false. 'Sped' was already reported by SetFloat,
        // so asking for it as another kind adds no line.
        EXPECT_EQ(f.animator->GetInteger("Sped"), 0);
        EXPECT_FALSE(f.animator->GetBool("Sped"));
        f.animator->SetTrigger("Speed");
        // Searching for the bones again after a reset would repeat the line about 'Tail'.
        f.animator->Reset();  // keeps the bones it found
        Frames(10);
    }
    EXPECT_EQ(f.animator->GetFloat("Speed"), 1);
    EXPECT_NEAR(ZDegrees(*f.handR), 20, 1e-3f);  // the bones it has are posed

    const std::vector<std::string> want = {
        "animation: controller 'tailed' has no parameter 'Sped' (asked for as a float)",
        "animation: parameter 'Speed' of controller 'tailed' is a float, not an int",
        // Bones are looked for when it first plays.
        "animation: 'figure' has no bone 'Tail' under it for controller 'tailed'; the keys of those bones are skipped",
    };
    // Comparing the whole list fixes count and order: the parameter calls come before the first
    // frame, and the bones are searched for only in that frame.
    EXPECT_EQ(log.Lines(), want);
}

TEST_F(BadInputTest, UnusableSpeedsAndMissingControllersHoldStill) {
    LogCapture log;
    Figure f = MakeFigure(AnimatorController::Build(
        {.name = "plain",
         .clips = {Swing("swing", 1, true, "Hand.R", 90)},
         .parameters = {{"Speed", ParameterKind::Float, 1}},
         .layers = {{.name = "base", .states = {{.name = "Swing", .clip = "swing", .speedParameter = "Speed"}}}}}));
    // 15 frames are 0.25 s, a quarter of the way to 90 degrees: 22.5.
    Frames(15);
    // A negative, NaN or infinite speed leaves the clip time where it was, so every pass starts
    // and ends at the same angle.
    for (float speed : {-1.0f, std::nanf(""), INFINITY}) {
        f.animator->SetFloat("Speed", speed);
        Frames(15);
        EXPECT_NEAR(ZDegrees(*f.handR), 22.5f, 0.1f) << speed;
    }
    EXPECT_TRUE(log.Contains("state 'Swing' of controller 'plain' has a playback speed of"));

    // A null controller is accepted: setting, resetting and ticking do nothing harmful, and reads
    // give 0.
    Figure none = MakeFigure(nullptr, "none");
    none.animator->SetTrigger("Go");
    none.animator->Reset();
    Frames(2);
    EXPECT_EQ(none.animator->GetFloat("Go"), 0);
    EXPECT_TRUE(log.Contains("an animator without a controller was asked for parameter 'Go'"));
}

TEST(AnimationClipInput, KeysAndEventsOutsideTheClipAreClampedOrLeftOut) {
    LogCapture log;
    AnimationClip clip("short", 1, false);
    // The key at 2 s moves to the clip's end at 1 s, the NaN one is dropped, and the one at 0 is
    // added last yet sorted first. That leaves two rotations, at 0 and 1.
    clip.KeyEuler("Hand.R", 2, {0, 0, 50}).KeyEuler("Hand.R", std::nanf(""), {0, 0, 70}).KeyEuler("Hand.R", 0, {});
    clip.AddEvent(-1, "Release");
    clip.KeyPosition("Hand.R", 0.5f, {0, std::nanf(""), 0}).KeyPosition("Hand.R", 0.5f, {INFINITY, 0, 0});
    // These two stop the test on failure because the lines below index into the lists.
    ASSERT_EQ(clip.Tracks().size(), 1u);
    ASSERT_EQ(clip.Tracks()[0].rotations.size(), 2u);
    EXPECT_TRUE(clip.Tracks()[0].positions.empty());
    EXPECT_TRUE(log.Contains("clip 'short' was given a position key for 'Hand.R' that is not a finite position"));
    EXPECT_EQ(clip.Tracks()[0].rotations[1].time, 1);
    EXPECT_EQ(clip.Events()[0].time, 0);
    EXPECT_TRUE(log.Contains("clip 'short' was given a rotation key at 2.000000 s"));
    EXPECT_TRUE(log.Contains("at a time that is not a number"));

    // A negative length becomes 0. Wrapping a time by a zero length has no finite result, so a
    // looping clip must answer 0 here.
    AnimationClip still("still", -1, true);
    EXPECT_EQ(still.Length(), 0);
    EXPECT_EQ(still.ClipTime(5), 0);
    EXPECT_TRUE(log.Contains("clip 'still' has length -1"));
}

}  // namespace
