/*
 * Covers the path from a tap script to the lines a run writes. Script text and press options are
 * parsed into taps due on frames, at 60 frames a second counted from 1, and bad text gives an
 * error naming the culprit. `JsonLine` is checked alone for its rounding and escaping. The last
 * test plays taps into a world whose watcher logs them, and compares the whole output of runs with
 * equal and different seeds.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/backend/headless/runner.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/headless/event_lines.h"
#include "platform/scene/world.h"

using namespace sb;

TEST(TapScriptTest, ReadsTimesFramesAndPositions) {
    std::string error;
    // The taps come out in frame order, not file order: the last line is due first. The comment
    // and the blank line give no taps.
    auto script = TapScript::Parse("# warm-up\n1.5\n\nframe 10\n0 100 200\n", "taps.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& taps = script->Taps();
    ASSERT_EQ(taps.size(), 3u);
    EXPECT_EQ(taps[0].frame, 1u) << "time 0 lands on the first frame";
    EXPECT_EQ(taps[0].position->x, 100);
    EXPECT_EQ(taps[1].frame, 10u);
    EXPECT_EQ(taps[2].frame, 90u) << "1.5 s is the 90th frame of 1/60 s";
    EXPECT_FALSE(taps[2].position);
}

// A press line names the object whose button to tap: the rest of the line, spaces and all.
TEST(TapScriptTest, PressLinesAndOptionsNameTheButtonAndTheirFrame) {
    std::string error;
    // The space and carriage return after `Next Level` are dropped, but the space inside the name
    // stays. At 60 frames a second the plain tap is due on frame 60 and the 2 second press on
    // frame 120, so the order is 5, 60, 120.
    const auto script =
        TapScript::Parse("2 press Next Level \r\nframe 5 press NextLevelButton\n1\n", "taps.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& taps = script->Taps();
    ASSERT_EQ(taps.size(), 3u);
    EXPECT_EQ(taps[0].frame, 5u);
    EXPECT_EQ(taps[0].button, "NextLevelButton");
    EXPECT_EQ(taps[1].button, "") << "a plain tap presses no button";
    EXPECT_EQ(taps[2].frame, 120u);
    EXPECT_EQ(taps[2].button, "Next Level");

    // Frame 0 can mark a refusal because no valid press has it: even `Next@0` is moved up to frame
    // 1. The option is stricter than a line of the file, which writes `frame 9` with a space; here
    // the space is refused.
    const struct {
        const char* text;
        uint64_t frame;      // 0: refused
        const char* button;  // or part of the error
    } cases[] = {
        {"NextLevelButton@1.5", 90, "NextLevelButton"},
        {"NextLevelButton@frame90", 90, "NextLevelButton"},
        {"Next@0", 1, "Next"},
        {"mail@home@frame2", 2, "mail@home"},  // the last '@' starts the time
        {"@1.5", 0, "the name of the button's object is missing before the '@' in '@1.5'"},
        {" @1.5", 0, "is missing before the '@'"},
        {"NextLevelButton", 0, "expected NAME@SECONDS or NAME@frameN, not 'NextLevelButton'"},
        {"Next@soon", 0, "'soon' is neither a time in seconds nor 'frameN', in 'Next@soon'"},
        {"Next@", 0, "'' is neither a time in seconds"},
        {"Next@-1", 0, "'-1' is neither"},
        {"Next@ 2", 0, "' 2' is neither"},
        {"Next@frame0", 0, "'frame0' is not 'frame' followed by a frame number (1 or more)"},
        {"Next@frame", 0, "'frame' is not 'frame' followed by a frame number"},
        {"Next@frame 9", 0, "is not 'frame' followed by a frame number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto press = ParsePress(c.text, error);
        if (c.frame == 0) {
            EXPECT_FALSE(press);
            EXPECT_NE(error.find(c.button), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(press) << error;
        EXPECT_EQ(press->frame, c.frame);
        EXPECT_EQ(press->button, c.button);
        EXPECT_FALSE(press->position);
    }
}

TEST(TapScriptTest, BadLinesAreNamed) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1\nsoon\n", "taps.txt, line 2: 'soon' is neither a time in seconds nor 'frame N'"},
        {"frame\n", "line 1: 'frame' needs a frame number"},
        {"frame 0\n", "'0' is not a frame number"},
        {"frame 2.5\n", "'2.5' is not a frame number"},
        {"-1\n", "'-1' is neither"},
        {"nan\n", "'nan' is neither"},
        {"1 2\n", "optionally an x and a y"},
        {"1 x y\n", "two numbers of pixels"},
        {"1 press\n", "line 1: 'press' needs the name of the button's object"},
        {"\nframe 3 press \t\r\n", "line 2: 'press' needs the name"},
        {"soon press Next\n", "'soon' is neither"},
        {"1 100 200 press\n", "optionally an x and a y position or 'press NAME'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(TapScript::Parse(c.text, "taps.txt", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(JsonLineTest, NumbersAreRoundedToTheMillisecondAndTextIsEscaped) {
    const std::string text = JsonLine()
                                 .Field("real", 1.5)
                                 .Field("game", 1.50349)
                                 .Field("zero", -0.0001)
                                 .Field("scale", 0.2f)
                                 .Field("n", 90)
                                 .Field("text", "a \"b\"\n\x01")
                                 .Text();
    EXPECT_EQ(text, R"({"real":1.5,"game":1.503,"zero":0,"scale":0.2,"n":90,"text":"a \"b\"\n\u0001"})");
}

namespace {
// Notes each press and release of the pointer, and draws a random number on each press.
class TapWatcher : public ComponentOf<TapWatcher> {
public:
    // The first press slows time to 0.2 and the second restores it, so game time and real time
    // drift apart between the taps. The random number in the log makes the seed visible in the
    // output.
    void OnUpdate() override {
        Pointer& pointer = GetWorld().Input();
        if (pointer.PressedThisFrame()) {
            Log("press " + std::to_string(GlobalRandom().Range(0, 1000)));
            GetWorld().Time().SetTimeScale(GetWorld().Time().TimeScale() == 1 ? 0.2f : 1.0f);
        }
        if (pointer.ReleasedThisFrame()) Log("release");
    }
};

// The generator is shared by the process, so it is seeded before anything can draw from it; the
// world and the output are new each time. The lines are declared after the world and the stream
// they use, and so are destroyed before them.
std::string RunTaps(uint32_t seed) {
    GlobalRandom().Seed(seed);
    World world;
    std::ostringstream out;
    EventLines lines(world, out);
    lines.Attach();
    world.CreateScene("taps").CreateObject("watcher").AddComponent<TapWatcher>();
    HeadlessRunner runner(world, TapScript::AtSeconds({0.5, 1.0}));
    runner.RunFor(2);
    return out.str();
}
}  // namespace

TEST(HeadlessRunnerTest, TapIsDownForOneFrameAndRunsRepeatExactly) {
    const std::string first = RunTaps(7);
    // The match stops before the random number, which depends on the seed.
    EXPECT_NE(first.find(R"({"frame":30,"real":0.5,"game":0.5,"kind":"log","text":"press )"), std::string::npos)
        << first;
    // One frame after the press, real time is 31 / 60 = 0.517, but game time has grown by only 0.2
    // / 60, from 0.5 to 0.503. By frame 60 it has gained 30 such steps and stands at 0.6.
    EXPECT_NE(first.find(R"({"frame":31,"real":0.517,"game":0.503,"kind":"log","text":"release"})"), std::string::npos)
        << first;
    EXPECT_NE(first.find(R"({"frame":60,"real":1,"game":0.6,"kind":"timeScale","value":1})"), std::string::npos)
        << first;
    EXPECT_EQ(first, RunTaps(7)) << "same seed and taps, same lines";
    // Without this, the equality above would also hold if the seed had no effect.
    EXPECT_NE(first, RunTaps(8));
}
