// The scene loader: which build index each level number loads, which lists it refuses, the names
// it finds scenes by, and the loads and unloads of its routine frame by frame.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "screens/scene_loader.h"
#include "screens/set_active_scene.h"
#include "support/fresh_game_run.h"

namespace {

using Ozmir::Scripts::BuildSceneInfo;
using Ozmir::Scripts::SceneLoader;

// A list of `count` scenes: Scenes/Base.scene, then Scenes/Level1.scene and on.
SceneLoader LoaderOf(int count, int levelStart = 0, int loopStart = 1) {
    // With a level start of 0, level n sits at index n, since entry 0 is the base. A count of 0
    // leaves the list empty, which one of the refusal cases needs.
    SceneLoader loader;
    loader.LevelStart = levelStart;
    loader.LevelLoopStartNo = loopStart;
    for (int i = 0; i < count; ++i)
        loader.activeBuildScene.emplace_back(
            i, i == 0 ? "Scenes/Base.scene" : "Scenes/Level" + std::to_string(i) + ".scene");
    return loader;
}

// A level's index is the level start plus its number while that stays inside the list. Past the
// end, the levels from the loop start to the last scene repeat: with 10 scenes and a loop start of
// 3 the cycle is the seven indices 3 to 9, so level 16 gives 3 + (16 - 10) % 7 = 9 and level 17
// gives 3 again. The level start shifts the loop too: with 4 scenes and a start of 1, level 3
// would be index 4, so it wraps to index 2. Numbers below 1 count as level 1.
TEST(SceneLoaderIndexTest, LevelNumbersMapToTheirScenesAndCycleFromTheLoopStart) {
    const struct {
        int count, levelStart, loopStart;
        std::vector<std::pair<int, int>> levelToIndex;
    } cases[] = {
        {6, 0, 1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 1}, {0, 1}, {-1, 1}, {11, 1}, {INT_MIN, 1}}},
        {10, 0, 3, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {9, 9}, {10, 3}, {16, 9}, {17, 3}, {0, 1}}},
        {4, 1, 1, {{1, 2}, {2, 3}, {3, 2}}},
        // Far-off settings take wide arithmetic, not an overflow.
        {6, 0, INT_MIN, {{1, 1}}},
        {6, 0, 1, {{INT_MAX, 1 + (INT_MAX - 1) % 5}}},
    };
    for (const auto& c : cases) {
        const SceneLoader loader = LoaderOf(c.count, c.levelStart, c.loopStart);
        for (const auto& [level, index] : c.levelToIndex) {
            SCOPED_TRACE("N=" + std::to_string(c.count) + " S=" + std::to_string(c.levelStart) +
                         " K=" + std::to_string(c.loopStart) + " level " + std::to_string(level));
            EXPECT_EQ(loader.BuildIndexOfLevel(level), index);
        }
    }
}

// The settings are checked as a whole, not just the index asked for: level 3 of six scenes would
// fit at index 3, yet a loop start of 9 still refuses it.
TEST(SceneLoaderIndexTest, AListThatCannotGiveTheLevelsSceneIsRefusedWithALogLine) {
    const struct {
        const char* name;
        int count, levelStart, loopStart, level;
    } cases[] = {
        {"no level scene past the loop start", 2, 0, 2, 1}, {"an empty list", 0, 0, 1, 1},
        {"a loop start past the list", 6, 0, 9, 3},         {"a start past the list", 6, 7, 1, 1},
        {"a start far below the list", 6, -5, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count of one line belongs to this call alone.
        sb::LogCapture log;
        EXPECT_EQ(LoaderOf(c.count, c.levelStart, c.loopStart).BuildIndexOfLevel(c.level), std::nullopt);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("SceneLoader"));
    }
}

// Only a dot after the last slash starts an extension, so "A.B/C" gives "C", and only the last
// such dot is cut, so "Level.1.scene" keeps "Level.1".
TEST(SceneLoaderNameTest, TheNameIsTheFileNameWithoutFoldersAndExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"Scenes/Base.scene", "Base"},
        {"A/B.C/D.scene", "D"},
        {"Assets/Scenes/Level3.scene", "Level3"},
        {"Base.scene", "Base"},
        {"Scenes/Base", "Base"},
        {"A.B/C", "C"},
        {"Scenes/Level.1.scene", "Level.1"},
        {"", ""},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(SceneLoader::NameFromPath(path), name) << path;
}

// Asks its loader for a level from its update, once, and notes the frames of the request and of
// postLoad.
class LevelAsker : public sb::ComponentOf<LevelAsker> {
public:
    SceneLoader* loader = nullptr;
    std::optional<std::pair<int, int>> ask;  // level to load, level to unload
    std::vector<uint64_t>* postLoads = nullptr;
    uint64_t askedOn = 0;

    // The request is cleared before the load is asked for, so later frames don't repeat it. The
    // callback captures the list and the world rather than this component, so it doesn't lean on
    // the component when it runs in a later frame.
    void OnUpdate() override {
        if (!ask) return;
        askedOn = GetWorld().FrameCount();
        const auto [level, unload] = *ask;
        ask.reset();
        std::vector<uint64_t>* notes = postLoads;
        sb::World* world = &GetWorld();
        loader->LoadLevel(
            *this, [notes, world] { notes->push_back(world->FrameCount()); }, level, unload);
    }
};

// A base scene holding the asker, and three level scenes each holding a marker.
struct SceneLoaderTest : ::testing::Test {
    // The scene names and their order match the entries of LoaderOf(4): a level's build index is
    // its place in this list, and the loader finds loaded scenes by name. Loading the base here
    // sets `asker`, which Ask uses before its first tick.
    SceneLoaderTest() {
        std::vector<std::pair<std::string, sb::SceneBuilder>> list;
        list.emplace_back("Base", [this](sb::Scene& s) {
            asker = &s.CreateObject("Asker").AddComponent<LevelAsker>();
            asker->loader = &loader;
            asker->postLoads = &postLoads;
        });
        for (int i = 1; i < 4; ++i)
            list.emplace_back("Level" + std::to_string(i), [this, i](sb::Scene& s) {
                s.CreateObject("Marker").AddComponent<Ozmir::Scripts::SetActiveScene>();
                // Tells a scene that was built again from one that merely stayed loaded, since the
                // loaded names look the same in both cases.
                ++builds[i];
            });
        world.SetBuildList(std::move(list));
        world.LoadScene(0);
    }

    std::vector<std::string> Loaded() const {
        std::vector<std::string> names;
        for (const auto& scene : world.LoadedScenes()) names.push_back(scene->Name());
        return names;
    }
    // Asks for the level on the next frame and runs frames until a frame after postLoad.
    void Ask(int level, int unload = -1) {
        asker->ask = std::pair{level, unload};
        // The first tick makes the request, the second runs the postLoad of a fresh load, and the
        // third would show a postLoad called twice.
        for (int i = 0; i < 3; ++i) world.Tick(1.0f / 60);
    }

    // Declared before the world so that it is destroyed after it.
    FreshGameRun fresh;
    sb::World world;
    SceneLoader loader = LoaderOf(4);
    LevelAsker* asker = nullptr;
    std::vector<uint64_t> postLoads;
    int builds[4] = {};
};

TEST_F(SceneLoaderTest, ALevelLoadsBesideTheBaseAndALoadedOneReloadsWithoutWaiting) {
    Ask(2);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Base", "Level2"}));
    ASSERT_EQ(postLoads.size(), 1u);
    EXPECT_EQ(postLoads[0], asker->askedOn + 1) << "postLoad runs on the frame after the load";

    // The names can't show a reload, so the build count must reach 2, while the single marker
    // shows that the old copy of the scene has gone.
    Ask(2);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Base", "Level2"}));
    EXPECT_EQ(builds[2], 2);
    EXPECT_EQ(world.FindObjectsOfType<Ozmir::Scripts::SetActiveScene>().size(), 1u);
    ASSERT_EQ(postLoads.size(), 2u);
    EXPECT_EQ(postLoads[1], asker->askedOn) << "a reload calls postLoad in the frame it was asked in";
}

// The unload argument is a level number like the first one, and only that level goes: Level3 stays
// beside Level2 in the last step because level 1 was the one named.
TEST_F(SceneLoaderTest, TheUnloadSceneGoesWhenLoadedAndIsLeftAloneWhenNot) {
    Ask(1);
    Ask(3, 1);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Base", "Level3"}));
    sb::LogCapture log;
    Ask(2, 1);  // level 1 is not loaded: nothing to unload, nothing said
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Base", "Level3", "Level2"}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(postLoads.size(), 3u);
}

// Both indices are checked before anything happens. In the last case level 4 maps to 4 - 3 = 1, a
// scene in the list, but unloading level 1 maps to 1 - 3 = -2, so the whole request is refused.
TEST_F(SceneLoaderTest, ARefusedLoadLoadsAndUnloadsNothingAndNeverCallsPostLoad) {
    Ask(1);
    const struct {
        const char* name;
        int count, levelStart, level, unload;
    } cases[] = {
        {"no level to cycle through", 1, 0, 1, -1},
        {"a target below the list", 4, -3, 1, -1},
        {"an unload index below the list", 4, -3, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, because the asker holds a pointer to this member.
        loader = LoaderOf(c.count, c.levelStart);
        sb::LogCapture log;
        Ask(c.level, c.unload);
        EXPECT_EQ(Loaded(), (std::vector<std::string>{"Base", "Level1"}));
        // The one call is from the Ask(1) above; a reload of Level1 would have added a second.
        EXPECT_EQ(postLoads.size(), 1u);
        EXPECT_TRUE(log.Contains("SceneLoader"));
    }
}

// Entries are build indices here, not level numbers. A listed scene that isn't loaded is a plain
// no, while an index outside 0 to 3 is also logged.
TEST_F(SceneLoaderTest, IsSceneFoundLooksForTheEntrysNameAmongTheLoadedScenes) {
    Ask(3);
    const struct {
        int entry;
        bool found;
        bool logged;
    } cases[] = {{0, true, false}, {3, true, false}, {1, false, false}, {4, false, true}, {-1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        sb::LogCapture log;
        EXPECT_EQ(loader.IsSceneFound(c.entry), c.found);
        EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u);
    }
}

// Two worlds with two scenes each tell the possible rules apart: a line per scene would give 4, a
// line per process 1, and a line per world gives 2.
TEST(SceneLoaderStartupTest, EachWorldSaysOnceBeforeItsFirstSceneThatTheGameRuns) {
    FreshGameRun fresh;
    sb::LogCapture log;
    for (int world = 0; world < 2; ++world) {
        sb::World w;
        w.CreateScene("first");
        w.CreateScene("second");
    }
    int said = 0;
    for (const auto& line : log.Lines()) said += line == "Before Scene is loaded and game is running";
    EXPECT_EQ(said, 2);
}

}  // namespace
