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
    void OnUpdate() override {
        Pointer& pointer = GetWorld().Input();
        if (pointer.PressedThisFrame()) {
            Log("press " + std::to_string(GlobalRandom().Range(0, 1000)));
            GetWorld().Time().SetTimeScale(GetWorld().Time().TimeScale() == 1 ? 0.2f : 1.0f);
        }
        if (pointer.ReleasedThisFrame()) Log("release");
    }
};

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
    EXPECT_NE(first.find(R"({"frame":30,"real":0.5,"game":0.5,"kind":"log","text":"press )"), std::string::npos)
        << first;
    EXPECT_NE(first.find(R"({"frame":31,"real":0.517,"game":0.503,"kind":"log","text":"release"})"), std::string::npos)
        << first;
    EXPECT_NE(first.find(R"({"frame":60,"real":1,"game":0.6,"kind":"timeScale","value":1})"), std::string::npos)
        << first;
    EXPECT_EQ(first, RunTaps(7)) << "same seed and taps, same lines";
    EXPECT_NE(first, RunTaps(8));
}
