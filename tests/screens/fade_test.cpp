// The screen fade: one for the whole run across reloads, the screen calls reaching it, and how its
// fades show over time.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "content/fade_prefab.h"
#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "screens/fade.h"
#include "screens/screen_calls.h"
#include "support/fresh_game_run.h"

namespace {

using Ozmir::Scripts::Fade;

constexpr float kFadeFrame = 1.0f / 60;

// Each load of the one game scene builds a fade; `built` keeps a handle to every one.
struct FadeTest : ::testing::Test {
    FadeTest() {
        world->SetBuildList({{"game", [this](sb::Scene& s) { built.emplace_back(BuildFade(s)); }}});
        world->LoadScene(0);
    }

    Fade& First() { return *built.front(); }
    sb::Image& Cover() { return *First().fade; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world->Tick(kFadeFrame);
    }

    FreshGameRun fresh;
    std::optional<sb::World> world{std::in_place};
    std::vector<sb::Ref<Fade>> built;
};

TEST_F(FadeTest, AReloadKeepsTheFirstFadeAndTheCopyItBringsDestroysItsWholeObject) {
    Frames(1);
    for (int reload = 0; reload < 2; ++reload) {
        world->LoadScene(0);
        Frames(1);
    }
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(Fade::Instance.Get(), &First());
    EXPECT_FALSE(built[1]) << "the first copy still reads as present";
    EXPECT_FALSE(built[2]) << "the second copy still reads as present";
    EXPECT_EQ(world->FindObjectsOfType<Fade>(true).size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<sb::Canvas>(true).size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<sb::Image>(true).size(), 1u);
    // The first one's creation left it black and enabled; the copies' creation did not touch it.
    EXPECT_TRUE(Cover().Enabled());
    EXPECT_EQ(Cover().color, sb::Color::Black());

    // The screen calls still reach the first one after its copies have gone.
    Cover().SetEnabled(false);
    Cover().color.a = 0;
    ScreenCalls::FadeOut(0.1f);
    EXPECT_TRUE(Cover().Enabled());
    EXPECT_FLOAT_EQ(Cover().color.a, 1);

    // And the call goes with the fade itself.
    world->Destroy(First().Owner());
    EXPECT_FALSE(Fade::Instance);
    EXPECT_FALSE(ScreenCalls::Get().fadeOut);
}

TEST_F(FadeTest, FadesShowAtOnceAndEndOnTimeInScaledGameTimeWithTheDefaultEase) {
    const struct {
        const char* name;
        bool out;
        float timeScale;
        float startAlpha, halfwayAlpha, endAlpha;
        bool enabledAtEnd;
    } cases[] = {
        // OutQuad at half time is 0.75 of the way.
        {"out", true, 1, 1, 0.25f, 0, false},
        {"out at half speed", true, 0.5f, 1, 0.25f, 0, false},
        {"in", false, 1, 0, 0.75f, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world->Time().SetTimeScale(c.timeScale);
        const int frames = static_cast<int>(6 / c.timeScale + 0.5f);  // 0.1 s of game time
        if (c.out)
            ScreenCalls::FadeOut(0.1f);  // as the level manager does on its first frame
        else
            First().FadeIn(0.1f);
        EXPECT_TRUE(Cover().Enabled());
        EXPECT_FLOAT_EQ(Cover().color.a, c.startAlpha);
        Frames(frames / 2);
        EXPECT_NEAR(Cover().color.a, c.halfwayAlpha, 1e-4f);
        EXPECT_TRUE(Cover().Enabled());
        Frames(frames - frames / 2 - 1);
        EXPECT_TRUE(Cover().Enabled()) << "over a frame early";
        Frames(1);
        EXPECT_FLOAT_EQ(Cover().color.a, c.endAlpha);
        EXPECT_EQ(Cover().Enabled(), c.enabledAtEnd);
        EXPECT_EQ((sb::Color{Cover().color.r, Cover().color.g, Cover().color.b, 1}), sb::Color::Black());
    }
}

TEST_F(FadeTest, TheLastFadeAskedForDecidesTheScreen) {
    First().FadeOut(1);
    Frames(3);
    First().FadeIn(0.1f);
    Frames(90);  // past the end of the first fade
    EXPECT_TRUE(Cover().Enabled());
    EXPECT_FLOAT_EQ(Cover().color.a, 1);

    First().FadeOut(0.1f);
    Frames(2);
    First().FadeOut(0.1f);  // starts again from black
    EXPECT_FLOAT_EQ(Cover().color.a, 1);
    Frames(6);
    EXPECT_FALSE(Cover().Enabled());
}

TEST_F(FadeTest, TheBuiltFadeCoversTheWholeScreenAboveEveryOtherCanvas) {
    sb::Screen::SetSize(720, 1280);
    Frames(1);
    const sb::Rect covered = Cover().ScreenRect();
    EXPECT_FLOAT_EQ(covered.x, 0);
    EXPECT_FLOAT_EQ(covered.y, 0);
    EXPECT_FLOAT_EQ(covered.width, 720);
    EXPECT_FLOAT_EQ(covered.height, 1280);
    EXPECT_EQ(First().Owner().Name(), "Fade");
    sb::Canvas* canvas = First().Owner().GetComponent<sb::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->IsRootCanvas());
    EXPECT_GE(canvas->sortOrder, 100);
}

TEST_F(FadeTest, AFadeWithoutItsImageSaysSoAndDoesNothing) {
    sb::LogCapture log;
    First().fade = nullptr;
    First().FadeOut();
    First().FadeIn();
    EXPECT_TRUE(log.Contains("no fade"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
