// The road of an attempt, its first two steps: the scene loads with the stored level chosen and
// the player waiting where it was placed; the first tap starts the run.

#include <functional>
#include <optional>

#include "content/camera_prefab.h"
#include "content/level_manager_prefab.h"
#include "content/level_prefab.h"
#include "content/player_prefab.h"
#include "player/move_state.h"
#include "scenario/road_fixture.h"
#include "utility/game_layers.h"

namespace {

// The follow camera's lens as the camera prefab authors it.
constexpr float kRoadFieldOfView = 60;

}  // namespace

TEST(RoadStart, TheSceneLoadsWithTheStoredLevelChosenAndThePlayerWaiting) {
    const struct {
        std::optional<int> stored;
        int entry;
        bool night;
        bool boss;
    } cases[] = {
        {std::nullopt, 0, false, false},  // first launch: stores 1
        {2, 1, false, false},
        {4, 3, true, false},
        {5, 4, false, true},
        {16, 0, false, false},  // the list starts again after its end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? "LevelKey " + std::to_string(*c.stored) : std::string("no LevelKey"));
        RoadRun run;
        if (c.stored) sb::Prefs().SetInt(LevelManager::LevelKey, *c.stored);
        run.Load();

        EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey, 0), c.stored.value_or(1));
        LevelManager& manager = run.Manager();
        ASSERT_EQ(manager.levels.size(), 15u);
        EXPECT_EQ(manager.currentLevel.Get(), manager.levels[static_cast<size_t>(c.entry)].Get());
        for (size_t i = 0; i < manager.levels.size(); ++i)
            EXPECT_EQ(manager.levels[i]->Owner().ActiveSelf(), static_cast<int>(i) == c.entry) << "level " << i;
        ASSERT_EQ(run.Raised("OnEnable2DLight"), 1);
        for (const RoadRun::Raise& r : run.raised) {
            if (r.name != "OnEnable2DLight") continue;
            EXPECT_EQ(r.payload, sb::MessageArg(c.night)) << "the night flag";
        }
        EXPECT_EQ(manager.cvm->lens.fieldOfView, kRoadFieldOfView + (c.boss ? 7 : 0));

        run.RunFor(0.5);
        PlayerController& player = run.Player();
        EXPECT_EQ(run.PlayerRoot().Position(), sb::Vec3{}) << "placed at the stored player position";
        EXPECT_FALSE(player.splineWalker->Enabled()) << "waiting for the first tap";
        EXPECT_EQ(player.anim->GetInteger(kMoveStateParameter), static_cast<int>(MoveState::Idle));
        EXPECT_EQ(player.anim->CurrentState(), "Idle");
        EXPECT_EQ(player.splineWalker->path.Get(), manager.currentLevel->startSpline.Get())
            << "the chosen level handed its path to the player";
    }
}

// Fifteen one-part levels, as the game's list holds: the stored number wraps around the list.
TEST(RoadStart, TheLevelListRepeatsAfterItsEnd) {
    auto fifteenLevels = [](sb::Scene& scene) {
        UseGameLayers();
        PlayerController& player = BuildPlayer(scene);
        LevelManagerSetup setup;
        setup.materials = MakeGameMaterials();
        for (int i = 0; i < 15; ++i) {
            const LevelLayout layout{.name = "tiny_" + std::to_string(i + 1),
                                     .path = {{0, 0, 0}, {0, 0, 10}},
                                     .segment = 1,
                                     .night = i % 2 == 1,
                                     .checkpoints = {{{0, 0, 9}, {0, 0, 9}, true}}};
            setup.levels.push_back(BuildLevel(scene, layout, setup.materials.ground));
        }
        setup.camera = &BuildCamera(scene, player);
        BuildLevelManager(scene, setup);
    };
    const struct {
        int stored;
        int entry;
    } cases[] = {{1, 0}, {15, 14}, {16, 0}, {31, 0}, {44, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE("LevelKey " + std::to_string(c.stored));
        RoadRun run(fifteenLevels);
        sb::Prefs().SetInt(LevelManager::LevelKey, c.stored);
        run.Load();
        ASSERT_EQ(run.Manager().levels.size(), 15u);
        EXPECT_EQ(run.Manager().currentLevel.Get(), run.Manager().levels[static_cast<size_t>(c.entry)].Get());
        EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey, 0), c.stored) << "choosing never rewrites the number";
    }
}

TEST(RoadStart, TheFirstTapStartsTheRunAndLaterTapsChangeNothing) {
    RoadRun run;
    int startGame = 0;
    run.Load({0.5, 1.5, 2.0});
    // The menus fill in their StartGame as they are made; count the calls on the way to it.
    const std::function<void()> menus = ScreenCalls::Get().startGame;
    ScreenCalls::Get().startGame = [&startGame, menus] {
        ++startGame;
        if (menus) menus();
    };
    PlayerController& player = run.Player();

    run.RunFor(0.45);
    EXPECT_FALSE(player.splineWalker->Enabled());
    EXPECT_EQ(startGame, 0);
    EXPECT_EQ(run.PlayerRoot().Position(), sb::Vec3{});

    run.RunFor(0.1);
    EXPECT_TRUE(player.splineWalker->Enabled()) << "the tap started the path follower";
    EXPECT_EQ(startGame, 1) << "and called the menus' StartGame";
    EXPECT_EQ(player.anim->GetInteger(kMoveStateParameter), static_cast<int>(MoveState::Running));

    // The follower carries the player along the level's path from the start.
    float progress = player.splineWalker->Progress();
    run.RunFor(0.9);
    EXPECT_GT(run.PlayerRoot().Position().z, 4.0f);
    for (int i = 0; i < 60; ++i) {  // through the later taps: the run goes on, never reset
        run.RunFor(1.0 / 60);
        EXPECT_GE(player.splineWalker->Progress(), progress) << "frame " << i;
        progress = player.splineWalker->Progress();
    }
    EXPECT_EQ(startGame, 1);
    EXPECT_EQ(player.anim->GetInteger(kMoveStateParameter), static_cast<int>(MoveState::Running));
    EXPECT_EQ(player.anim->CurrentState(), "Run");
}
