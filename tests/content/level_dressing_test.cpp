// The level dressing as the game plays it: each piece wakes with its own level only, the lamps glow
// on a night level, pop-ins grow in, blades turn, the backdrop follows the camera sideways, nothing
// of it touches the game, and the checker refuses what would spoil a level.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/audio_controller_prefab.h"
#include "content/camera_prefab.h"
#include "content/fade_prefab.h"
#include "content/level_manager_prefab.h"
#include "content/level_prefab.h"
#include "content/player_prefab.h"
#include "content/screens_prefab.h"
#include "content_problems.h"
#include "platform/camera/camera.h"
#include "platform/physics/volume.h"
#include "platform/render/light.h"
#include "platform/render/scene_lighting.h"
#include "refused_layout.h"
#include "scenario/road_fixture.h"
#include "support/non_finite.h"
#include "utility/game_layers.h"

namespace {

// A straight start that bends right, so the camera moves sideways as the run goes on, with one
// piece of each kind beside it.
LevelLayout DressedYard(const std::string& name, bool night) {
    // The tests rely on this list: two blades, two pop-ins, one lamp and one backdrop, with
    // indices following the order written here. Speeds, delays, scales and the lamp's colour
    // reappear as expected values, so change them together.
    return {.name = name,
            .path = {{0, 0, 0}, {0, 0, 12}, {6, 0, 24}, {12, 0, 36}},
            .segment = 2,
            .night = night,
            .checkpoints = {{{6, 0, 24}, {6.5f, 0, 26}}, {{12, 0, 36}, {12, 0, 36}, true}},
            .dressing = {
                {.kind = DressingKind::SpinningBlade, .position = {3, 0, 6}, .speed = 180},
                {.kind = DressingKind::SpinningBlade, .position = {-3, 0, 8}, .yaw = 30, .speed = -90},
                {.kind = DressingKind::PopIn, .position = {-3, 0, 3}, .delay = 0, .shape = DressingShape::Rock},
                {.kind = DressingKind::PopIn,
                 .position = {3, 0, 2},
                 .scale = 1.5f,
                 .delay = 0.5f,
                 .shape = DressingShape::Tree,
                 .color = {1, 0.8f, 0.6f, 1}},
                {.kind = DressingKind::NightLight, .position = {-2.5f, 0, 10}, .color = {0.6f, 0.8f, 1, 1}},
                {.kind = DressingKind::Backdrop, .position = {10, 0, 120}, .shape = DressingShape::City},
            }};
}

// The road scene's builders with the two dressed levels in its list: a day one, then a night one.
void BuildDressedRoad(sb::Scene& scene) {
    // The order follows what the builders take: the camera needs the player, and the level manager
    // needs the finished levels and the camera.
    UseGameLayers();
    BuildFade(scene);
    PlayerController& player = BuildPlayer(scene);
    LevelManagerSetup levels;
    levels.materials = MakeGameMaterials();
    // The order sets the level numbers: the day yard is level 1 and the night yard level 2. The
    // layouts are otherwise the same, so differences between the two come from the night flag.
    for (const LevelLayout& layout : {DressedYard("yard", false), DressedYard("yard_night", true)})
        levels.levels.push_back(BuildLevel(scene, layout, levels.materials.ground, levels.materials.enemy));
    levels.camera = &BuildCamera(scene, player);
    BuildLevelManager(scene, levels);
    BuildAudioController(scene);
    BuildScreens(scene);
}

// Both levels are built on every load, so a test can look at the one being played and at the one
// asleep.
struct DressedLevels : ::testing::Test {
    RoadRun run{BuildDressedRoad};

    // The saved level is written before loading, since it decides which level is played. One frame
    // then runs, so first-frame work is done before a test looks at the pieces.
    void Play(int level, const std::vector<double>& taps = {}) {
        sb::Prefs().SetInt(LevelManager::LevelKey, level);
        run.Load(taps);
        run.RunFor(1.0 / 60);
    }
    // Levels are numbered from 1 in the tests and in the saved setting, but the manager's list
    // starts at 0.
    sb::SceneObject& LevelRoot(int level) const {
        return run.Manager().levels[static_cast<size_t>(level - 1)]->Owner();
    }
    // The level's pieces of one kind, in layout order.
    std::vector<sb::SceneObject*> Pieces(int level, const char* kind) const {
        // Just the level root's direct children are compared, by name, so parts inside a piece are
        // not counted as pieces.
        std::vector<sb::SceneObject*> found;
        for (sb::Transform* child : LevelRoot(level).GetTransform().Children())
            if (child->Owner().Name() == kind) found.push_back(&child->Owner());
        return found;
    }
    // A fatal assertion cannot be used in a function that returns a value, so a missing piece
    // records a failure and the level's root is returned in its place. The caller then still has a
    // valid object to work on.
    sb::SceneObject& Piece(int level, const char* kind, size_t index = 0) const {
        const std::vector<sb::SceneObject*> found = Pieces(level, kind);
        EXPECT_GT(found.size(), index) << kind;
        return found.size() > index ? *found[index] : LevelRoot(level);
    }
};

// Visits the object itself first and then its descendants, depth first.
void ForEachInTree(sb::SceneObject& object, const std::function<void(sb::SceneObject&)>& visit) {
    visit(object);
    for (sb::Transform* child : object.GetTransform().Children()) ForEachInTree(child->Owner(), visit);
}

}  // namespace

// Layer 0 and the tag "Untagged" are the plain defaults, and no part may carry a volume, so
// dressing cannot be hit or trigger anything.
TEST_F(DressedLevels, EachPieceWakesWithItsOwnLevelAndNothingOfItTouchesTheGame) {
    Play(1);
    EXPECT_EQ(ContentProblems(run.log.Lines()), std::vector<std::string>{});
    // The two arrays run in parallel: counts[k] is the number of pieces of kinds[k] in
    // DressedYard.
    const char* const kinds[] = {"SpinningBlade", "PopIn", "NightLight", "Backdrop"};
    const size_t counts[] = {2, 2, 1, 1};
    for (int level : {1, 2}) {
        for (size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::string(kinds[k]) + " of level " + std::to_string(level));
            const std::vector<sb::SceneObject*> pieces = Pieces(level, kinds[k]);
            ASSERT_EQ(pieces.size(), counts[k]) << "built under the level's root, one per entry";
            for (sb::SceneObject* piece : pieces) {
                // Activity is read through the hierarchy, because a piece may be switched on
                // itself while its level's root is inactive.
                EXPECT_EQ(piece->ActiveInHierarchy(), level == 1) << "awake only with the level played";
                // The whole tree is searched, since a volume on a nested part would touch the game
                // just as one on the root would.
                ForEachInTree(*piece, [](sb::SceneObject& part) {
                    EXPECT_EQ(part.GetComponent<sb::Volume>(), nullptr) << part.Name();
                    EXPECT_EQ(part.Layer(), 0) << part.Name();
                    EXPECT_EQ(part.Tag(), "Untagged") << part.Name();
                });
            }
        }
    }
    // The sleeping level's blade has not turned.
    const sb::Transform* sleeping = Piece(2, "SpinningBlade").GetTransform().Find("Blade");
    ASSERT_NE(sleeping, nullptr);
    // Awake, this blade would turn 180 x 0.5 = 90 degrees in that time, far beyond the tolerance.
    run.RunFor(0.5);
    EXPECT_TRUE(sb::Approximately(sleeping->LocalRotation(), sb::Quat::Identity(), 1e-6f));
}

// The level is loaded anew for each round, and the pieces are taken from the level being played,
// so the night flag is what differs.
TEST_F(DressedLevels, TheLampsAndTheCityWindowsLightTheNightLevelOnly) {
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level == 2 ? "night" : "day");
        Play(level);
        const sb::Transform* glow = Piece(level, "NightLight").GetTransform().Find("Glow");
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->Owner().ActiveInHierarchy(), level == 2);
        // The path leads through two generations: the windows hang under the scrolling part, which
        // hangs under the piece.
        const sb::Transform* windows = Piece(level, "Backdrop").GetTransform().Find("Scroll/Windows");
        ASSERT_NE(windows, nullptr);
        EXPECT_EQ(windows->Owner().ActiveInHierarchy(), level == 2) << "and so do the city's windows";
        int lamps = 0;
        // This asks the renderer's own list, so a lamp that looks dark but still gives light would
        // be noticed. On the day level it also shows that the sleeping night level adds no lamp.
        for (const sb::Light* light : run.world.System<sb::SceneLighting>().Lights()) {
            // Lights of other kinds may be in the list and are not lamps, so they are left out of
            // the count.
            if (light->kind != sb::Light::Kind::Point) continue;
            ++lamps;
            EXPECT_EQ(light->color, (sb::Color{0.6f, 0.8f, 1, 1})) << "in the lamp's own colour";
        }
        EXPECT_EQ(lamps, level == 2 ? 1 : 0) << "the renderer lights with the lamp's light at night only";
    }
}

// The times add up from the load: one frame in Play, then 0.4 s, then 1.2 s more. The references
// stay on the same transforms, so each check reads the current scale.
TEST_F(DressedLevels, APopInStartsFromNothingAndGrowsToItsScaleAfterItsDelay) {
    Play(1);
    const sb::Transform& rock = Piece(1, "PopIn", 0).GetTransform();  // delay 0, scale 1
    const sb::Transform& tree = Piece(1, "PopIn", 1).GetTransform();  // delay 0.5, scale 1.5
    EXPECT_LT(rock.LocalScale().x, 0.2f) << "it starts small";
    // At about 0.42 s the tree's delay of 0.5 s has not run out, while the rock has been growing
    // since its start.
    run.RunFor(0.4);
    EXPECT_EQ(tree.LocalScale(), (sb::Vec3{0, 0, 0})) << "the tree still waits";
    EXPECT_GT(rock.LocalScale().x, 0.5f) << "the rock is growing";
    // Now about 1.6 s have passed, leaving the tree some 1.1 s after its delay to reach 1.5.
    run.RunFor(1.2);
    EXPECT_NEAR(rock.LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(tree.LocalScale().y, 1.5f, 1e-4f);
}

TEST_F(DressedLevels, ABladeTurnsAboutItsAxleAtItsSpeedEitherWay) {
    Play(1);
    // The indices are those of the blades in DressedYard, whose speeds are 180 and -90 degrees a
    // second; the second also has a yaw of 30.
    const struct {
        size_t index;
        float degrees;  // after one second
    } cases[] = {{0, 180}, {1, -90}};
    // Starting rotations are recorded because a blade may already have turned in the frame that
    // Play runs. Comparing with the start also keeps the piece's yaw out of the result.
    std::vector<sb::Quat> starts;
    for (const auto& c : cases)
        starts.push_back(Piece(1, "SpinningBlade", c.index).GetTransform().Find("Blade")->LocalRotation());
    // Both blades are measured over the same second, so all the starts must be taken before it.
    run.RunFor(1);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].degrees);
        const sb::Transform* blade = Piece(1, "SpinningBlade", cases[i].index).GetTransform().Find("Blade");
        // The turn is multiplied on the right, which makes it a turn about the blade's own z axis,
        // and a negative angle checks the opposite direction.
        EXPECT_TRUE(
            sb::Approximately(blade->LocalRotation(), starts[i] * sb::Quat::Euler(0, 0, cases[i].degrees), 2e-3f));
    }
}

TEST_F(DressedLevels, TheBackdropFollowsTheCameraSidewaysAndKeepsItsDistance) {
    // The tap sets the run going; without it the camera would have no bend to follow.
    Play(1, {0.2});
    const sb::Transform* scroll = Piece(1, "Backdrop").GetTransform().Find("Scroll");
    ASSERT_NE(scroll, nullptr);
    std::vector<float> cameraXs;
    // The durations add up, so the samples are taken about 0.5 s and 4 s after Play.
    for (double seconds : {0.5, 3.5}) {
        run.RunFor(seconds);
        ASSERT_NE(sb::Camera::Main(), nullptr);
        const float cameraX = sb::Camera::Main()->GetTransform().Position().x;
        cameraXs.push_back(cameraX);
        // With the camera at x = 5, the backdrop would stand at 10 + 4 = 14. Height and depth must
        // stay exactly as laid out.
        EXPECT_NEAR(scroll->Position().x, 10 + 0.8f * cameraX, 1e-3f) << "its own offset plus most of the camera's";
        EXPECT_EQ(scroll->Position().z, 120);
        EXPECT_EQ(scroll->Position().y, 0);
    }
    // This guards the checks above: if the camera hardly moved, a backdrop that ignored it could
    // pass them too.
    EXPECT_GT(cameraXs[1] - cameraXs[0], 1) << "the run went round the bend";
}

namespace {

// A level whose dressing plays: each piece beside the road, just clear of it.
LevelLayout DressedGarden() {
    // The path lies on x = 0, so a piece's x is its distance from the road's middle.
    LevelLayout layout{.name = "garden",
                       .path = {{0, 0, 0}, {0, 0, 15}, {0, 0, 30}},
                       .segment = 2,
                       .checkpoints = {{{0, 0, 15}, {0, 0, 17}}, {{0, 0, 30}, {0, 0, 30}, true}}};
    // Several values sit on or near a limit: a speed of -720, a delay of 60 and positions just
    // clear of the road. The refusal cases below index into this order, so new pieces belong at
    // the end.
    layout.dressing = {
        {.kind = DressingKind::SpinningBlade, .position = {2.2f, 0, 5}, .speed = -720},
        {.kind = DressingKind::PopIn, .position = {-1.65f, 0, 5}, .shape = DressingShape::Flower},
        {.kind = DressingKind::PopIn, .position = {2.2f, 0, 10}, .delay = 60, .shape = DressingShape::Bush},
        {.kind = DressingKind::NightLight, .position = {-1.5f, 0, 10}},
        {.kind = DressingKind::Backdrop, .position = {0, 0, 120}, .shape = DressingShape::City},
    };
    return layout;
}

// Three units to the side keeps the lamp clear of the road at any z along the garden's path, so
// position cannot be the reason for a refusal.
DressingLayout Lamp(float z) { return {.kind = DressingKind::NightLight, .position = {-3, 0, z}}; }

}  // namespace

// The base layout must pass by itself, otherwise the refusals below would prove nothing about
// their single change.
TEST(DressingLayouts, PiecesJustClearOfTheRoadAreBuilt) {
    EXPECT_EQ(LayoutProblems(DressedGarden()), std::vector<std::string>{});
}

// Messages count entries from 1, so dressing[0] is "dressing 1". The limits themselves are
// allowed: the garden's speed of 720 and delay of 60 pass, while 721 and 61 are refused.
TEST(DressingLayouts, WhatWouldSpoilTheLevelIsRefusedWithTheEntryNamed) {
    // Values that are not a number have their own cases because comparisons such as "below the
    // least" or "above the most" are false for them, and a plain range test could let them
    // through.
    const struct {
        const char* what;
        std::function<void(LevelLayout&)> spoil;
        const char* message;
    } cases[] = {
        {"a second backdrop",
         [](LevelLayout& l) { l.dressing.push_back({.kind = DressingKind::Backdrop, .shape = DressingShape::Hills}); },
         "level 'garden', dressing 6: a second backdrop"},
        {"a fifth lamp",
         [](LevelLayout& l) {
             // The garden has five entries, one of them a lamp. Four more become entries 6 to 9
             // and lamps 2 to 5, so the refusal names entry 9 as night light 5.
             for (float z : {12.0f, 14.0f, 16.0f, 18.0f}) l.dressing.push_back(Lamp(z));
         },
         "dressing 9: night light 5: a level lights at most 4 lamps"},
        {"a blade on the road", [](LevelLayout& l) { l.dressing[0].position.x = 2; },
         "dressing 1: spinning blade at (2, 0, 5) stands 2.0 units from the path and reaches 0.9 across: it would "
         "stand on the road"},
        {"a pop-in grown onto the road", [](LevelLayout& l) { l.dressing[2].scale = 1.5f; },
         "dressing 3: pop-in at (2.2, 0, 10) stands 2.2 units from the path and reaches 1.4 across"},
        {"a lamp on the road",
         [](LevelLayout& l) {
             // Moved from 1.5 to 0.5 units from the path's middle, the lamp no longer clears the
             // road.
             l.dressing[3].position = {0.5f, 0, 20};
         },
         "dressing 4: night light at (0.5, 0, 20) stands 0.5 units"},
        {"a blade that stands still", [](LevelLayout& l) { l.dressing[0].speed = 0; },
         "dressing 1: spinning blade speed 0.0 degrees a second: a blade turns, at most 720.0 either way"},
        {"a blade too fast to see turn", [](LevelLayout& l) { l.dressing[0].speed = 721; },
         "spinning blade speed 721.0"},
        {"a blade speed not a number", [](LevelLayout& l) { l.dressing[0].speed = kNan; }, "spinning blade speed nan"},
        {"a piece of no size", [](LevelLayout& l) { l.dressing[1].scale = 0; },
         "dressing 2: pop-in scale 0: from 0.25 to 4"},
        {"a piece too big", [](LevelLayout& l) { l.dressing[4].scale = 4.5f; }, "dressing 5: backdrop scale 4.5"},
        {"a scale not a number", [](LevelLayout& l) { l.dressing[3].scale = kInfinity; }, "night light scale inf"},
        {"a pop-in that waits before its level wakes", [](LevelLayout& l) { l.dressing[2].delay = -1; },
         "dressing 3: pop-in delay -1.0 s: from 0 to 60.0 s"},
        {"a pop-in that waits past any level", [](LevelLayout& l) { l.dressing[2].delay = 61; }, "pop-in delay 61.0"},
        {"a pop-in shaped as a backdrop", [](LevelLayout& l) { l.dressing[1].shape = DressingShape::Hills; },
         "dressing 2: pop-in shape 4 is not a pop-in's"},
        {"a backdrop shaped as a pop-in", [](LevelLayout& l) { l.dressing[4].shape = DressingShape::Tree; },
         "dressing 5: backdrop shape 2 is not a backdrop's"},
        {"a colour past white", [](LevelLayout& l) { l.dressing[1].color.g = 1.5f; },
         "dressing 2: pop-in colour (1.0, 1.5, 1.0, 1.0): each channel from 0 to 1"},
        {"a piece that is not anywhere", [](LevelLayout& l) { l.dressing[0].position.z = kNan; },
         "dressing 1: spinning blade position (2.2, 0, nan) is not a finite position"},
        {"a piece of no kind", [](LevelLayout& l) { l.dressing[0].kind = static_cast<DressingKind>(9); },
         "dressing 1: kind 9 is not a dressing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Spoiling works on a new garden each time, because several cases change the same entry.
        LevelLayout layout = DressedGarden();
        c.spoil(layout);
        ExpectRefused(layout, c.message);
    }
}
