#include <string>
#include <vector>

#include "platform/tween/tweens.h"
#include "player/weapon_controller.h"
#include "screens/screen_calls.h"
#include "screens_fixture.h"

namespace {

using Names = std::vector<std::string>;

// The chosen Level's part count reaches the HUD whichever of the two the scene makes first.
TEST(InGameUI, TheChosenLevelsPartCountReachesTheHudInEitherOrder) {
    for (bool levelsFirst : {true, false}) {
        ScreensScene scene;
        sb::Prefs().SetInt(LevelManager::LevelKey, 2);
        ScreensSetup setup;
        setup.levelsFirst = levelsFirst;
        scene.Play(setup);
        scene.Frames(1);
        EXPECT_EQ(scene.hud->levelDotCount, 3) << "levels first " << levelsFirst;
        scene.hud->FixDotCount();
        EXPECT_EQ(scene.DotsActive(), (std::vector<bool>{true, true, true, false, false}));
    }
}

TEST(InGameUI, FixDotCountShowsTheLevelAndOnlyItsDots) {
    ScreensScene scene;
    sb::Prefs().SetInt(LevelManager::LevelKey, 4);
    scene.Play();
    scene.Frames(1);
    ASSERT_EQ(scene.hud->levelDotCount, 2);
    scene.hud->FixDotCount();
    EXPECT_EQ(scene.levelText->text, "Level 4");
    EXPECT_EQ(scene.DotsActive(), (std::vector<bool>{true, true, false, false, false}));
}

// Each part fills its dot 0.7 s of real time after its checkpoint (the tween speed stretches that,
// the time scale does not), and the third of three completes the level with its dot already filled.
TEST(InGameUI, AThreePartLevelCompletes0_7SecondsAfterItsThirdPart) {
    const struct {
        const char* name;
        float timeScale, tweenSpeed, wait;
    } cases[] = {{"plain", 1, 1, 0.7f}, {"slow motion", 0.2f, 1, 0.7f}, {"an enemy throw's slowing", 1, 0.4f, 1.75f}};
    for (const auto& c : cases) {
        ScreensScene scene;
        sb::Prefs().SetInt(LevelManager::LevelKey, 2);
        scene.Play();
        scene.Frames(1);
        scene.world.Time().SetTimeScale(c.timeScale);
        sb::SetTweenSpeed(c.tweenSpeed);
        Names atComplete;
        int completes = 0;
        EventController::SetRaiseListener([&](std::string_view name, const sb::MessageArg&) {
            if (name != "OnLevelComplete") return;
            ++completes;
            atComplete = scene.DotSprites();
        });
        for (int part = 1; part <= 2; ++part) {
            EventController::OnLevelPartCompleteCalled();
            scene.Seconds(c.wait + 0.05f);
            EXPECT_EQ(InGameUI::currentLevel, part) << c.name;
        }
        EXPECT_EQ(completes, 0) << c.name;
        EventController::OnLevelPartCompleteCalled();
        scene.Seconds(c.wait - 0.05f);
        EXPECT_EQ(completes, 0) << c.name << ": too early";
        scene.Seconds(0.1f);
        EXPECT_EQ(completes, 1) << c.name;
        EXPECT_EQ(atComplete, (Names{"part done", "part done", "part done", "", ""})) << c.name;
        EXPECT_EQ(InGameUI::currentLevel, 0) << c.name;
    }
}

// The blink: on level 1 only, ten ticks of 0.1 s of game time, the first showing frame 1, the
// last frame 0.
TEST(InGameUI, TheTutorialBlinksOnlyOnTheFirstLevel) {
    for (int stored : {1, 2}) {
        ScreensScene scene;
        sb::Prefs().SetInt(LevelManager::LevelKey, stored);
        scene.Play();
        scene.Frames(1);
        EXPECT_FALSE(scene.tutorial->Owner().ActiveSelf());
        scene.world.Time().SetTimeScale(0.5f);
        EventController::OnSlowmoStartedCalled();
        if (stored != 1) {
            scene.Seconds(2.5f);
            EXPECT_FALSE(scene.tutorial->Owner().ActiveSelf()) << "level " << stored;
            continue;
        }
        EXPECT_TRUE(scene.tutorial->Owner().ActiveSelf());
        sb::SceneObject& frame0 = scene.tutorial->Child(0).Owner();
        sb::SceneObject& frame1 = scene.tutorial->Child(1).Owner();
        std::vector<bool> shown0;  // frame 0's state after each tick
        for (int tick = 0; tick < 12; ++tick) {
            scene.Seconds(0.2f);  // 0.1 s of game time
            shown0.push_back(frame0.ActiveSelf());
            EXPECT_NE(frame0.ActiveSelf(), frame1.ActiveSelf()) << "tick " << tick;
        }
        EXPECT_EQ(shown0,
                  (std::vector<bool>{false, true, false, true, false, true, false, true, false, true, true, true}));
        EventController::OnSendUnfreezeEventCalled(false);
        EXPECT_FALSE(scene.tutorial->Owner().ActiveSelf());
    }
}

// The boss title shows at the first star panel of a boss level, once; never elsewhere.
TEST(InGameUI, TheBossTitleShowsOnceOnABossLevel) {
    for (int stored : {3, 1}) {
        const bool boss = stored == 3;
        ScreensScene scene;
        sb::Prefs().SetInt(LevelManager::LevelKey, stored);
        scene.Play();
        scene.Frames(1);
        scene.bossTitle->color.a = 0;
        EventController::OnEnableStarUICalled();
        EXPECT_EQ(scene.bossTitle->Owner().ActiveSelf(), boss) << "level " << stored;
        if (!boss) continue;
        scene.Seconds(0.35f);
        EXPECT_EQ(scene.bossTitle->color.a, 1);
        scene.Seconds(1.1f);
        EXPECT_EQ(scene.bossTitle->color.a, 0);
        EventController::OnEnableStarUICalled();
        EXPECT_FALSE(sb::IsTweening(*scene.bossTitle)) << "no second showing";
        EXPECT_TRUE(scene.bossTitle->Owner().ActiveSelf());
    }
}

// The bar shows at a boss level's slow motion, empties at the floor and fades out to exactly 0.
TEST(InGameUI, TheBossBarShowsOnBossLevelsAndHidesWhenEmpty) {
    for (int stored : {3, 1}) {
        ScreensScene scene;
        sb::Prefs().SetInt(LevelManager::LevelKey, stored);
        scene.Play();
        scene.Frames(1);
        EventController::OnSlowmoStartedCalled();
        EXPECT_EQ(scene.bossBar->Alpha(), stored == 3 ? 1 : 0) << "level " << stored;
    }
    ScreensScene scene;
    sb::Prefs().SetInt(LevelManager::LevelKey, 3);
    scene.Play();
    scene.Frames(1);
    EventController::OnSlowmoStartedCalled();
    EventController::OnBossHitCalled(0.9f);
    scene.Seconds(0.4f);
    EXPECT_EQ(scene.bossBar->Alpha(), 1);
    EventController::OnBossHitCalled(0.25f);  // 0.1 to -0.15
    EXPECT_EQ(scene.bossHealth->FillAmount(), 0);
    scene.world.Time().SetTimeScale(0.2f);
    scene.Seconds(0.35f);
    EXPECT_EQ(scene.bossBar->Alpha(), 0);
}

// The panel refills the budget and grows its icons in turn; each throw shrinks the icon of the star
// it spends, and a throw with none left names no icon and shrinks nothing.
TEST(InGameUI, TheStarIconsGrowInTurnAndShrinkOneAThrow) {
    ScreensScene scene;
    scene.Play();
    scene.Frames(1);
    scene.sideStar->SetAlpha(0);
    WeaponController::StarLeft = 1;
    scene.world.Time().SetTimeScale(0.2f);
    EventController::OnEnableStarUICalled();
    EXPECT_EQ(WeaponController::StarLeft, 6);
    EXPECT_EQ(scene.StarScales(), (std::vector<float>(6, 0)));
    scene.Seconds(0.4f);  // icon i grows from 0.15 + 0.08 i to 0.35 + 0.08 i, on real time
    const std::vector<float> growing = scene.StarScales();
    EXPECT_EQ(scene.sideStar->Alpha(), 1);
    EXPECT_EQ(growing[0], 1);
    EXPECT_GT(growing[2], 0);
    EXPECT_LT(growing[2], 1);
    EXPECT_EQ(growing[5], 0);
    scene.Seconds(0.4f);
    EXPECT_EQ(scene.StarScales(), (std::vector<float>(6, 1)));

    for (int thrown = 0; thrown < 6; ++thrown) {
        EventController::OnStarThrowCalled();  // the hand tells before it spends
        --WeaponController::StarLeft;
        scene.Seconds(0.35f);
        std::vector<float> expected(6, 1);
        for (int i = 0; i <= thrown; ++i) expected[static_cast<size_t>(i)] = 0;
        EXPECT_EQ(scene.StarScales(), expected) << "throw " << thrown + 1;
    }
    const int logged = static_cast<int>(scene.log.Lines().size());
    EventController::OnStarThrowCalled();  // the second hand on the last star
    scene.Frames(2);
    EXPECT_EQ(static_cast<int>(scene.log.Lines().size()), logged);

    EventController::OnSendUnfreezeEventCalled(true);
    scene.Seconds(0.05f);
    EXPECT_EQ(scene.sideStar->Alpha(), 1) << "the panel waits 0.1 s";
    scene.Seconds(0.3f);
    EXPECT_EQ(scene.sideStar->Alpha(), 0);
}

// With no level chosen (an empty list) the HUD plays on as on a level that is no boss level, and
// says so once.
TEST(InGameUI, WithNoLevelChosenItPlaysAsNoBossLevelAndLogsOnce) {
    ScreensScene scene;
    ScreensSetup setup;
    setup.segments.clear();
    setup.boss.clear();
    scene.Play(setup);
    scene.Frames(1);
    for (int i = 0; i < 2; ++i) {
        EventController::OnEnableStarUICalled();
        EventController::OnSlowmoStartedCalled();
    }
    EXPECT_FALSE(scene.bossTitle->Owner().ActiveSelf());
    EXPECT_EQ(scene.bossBar->Alpha(), 0);
    EXPECT_EQ(scene.LogCount("the HUD plays it as no boss level"), 1);
}

}  // namespace
