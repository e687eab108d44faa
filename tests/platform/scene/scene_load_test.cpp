#include <gtest/gtest.h>

#include "journal.h"
#include "platform/core/log.h"

using namespace sb;
using Lines = std::vector<std::string>;

namespace {

// Like the screen fade: the first one survives loads, later copies destroy themselves at creation
// and go on using their object.
class Keeper : public ComponentOf<Keeper> {
public:
    static constexpr int kExecutionOrder = -100;
    static inline Keeper* Instance = nullptr;
    bool duplicate = false;
    void OnCreate() override {
        if (!Instance) {
            GetWorld().SurviveLoads(Owner());
            Instance = this;
        } else {
            duplicate = true;
            GetWorld().Destroy(Owner());
        }
        Owner().SetName(Owner().Name());  // still usable after asking for its destruction
        Note(*this, duplicate ? "duplicate" : "kept");
    }
    void OnDestroy() override { Note(*this, "destroy"); }
};

// Asks for a load from inside its own update, like a button's click handler.
class Reloader : public RecorderOf<Reloader> {
public:
    bool reload = false;
    void OnUpdate() override {
        RecorderOf::OnUpdate();
        if (reload) {
            reload = false;
            GetWorld().LoadScene(0);
            Note(*this, "asked");
        }
    }
};

// Waits in a routine for an additive load, as the level loader does.
class Loader : public ComponentOf<Loader> {
public:
    bool loaded = false;
    Routine Load(int index) {
        auto operation = GetWorld().LoadSceneAdditive(index);
        co_await WaitFor(operation);
        loaded = true;
    }
};

// Leaves something behind when it goes, as an effect spawned on death would.
class Litterer : public ComponentOf<Litterer> {
public:
    void OnDestroy() override {
        GetWorld().Find("player")->GetScene()->CreateObject("litter").AddComponent<Recorder>();
    }
};

void BuildGame(Scene& s) {
    s.CreateObject("fade").AddComponent<Keeper>();
    s.CreateObject("player").AddComponent<Recorder>();
    s.CreateObject("button").AddComponent<Reloader>();
}

struct SceneLoadTest : ::testing::Test {
    SceneLoadTest() {
        Journal().clear();
        Keeper::Instance = nullptr;
        world.SetBuildList({{"game", BuildGame}, {"level1", [](Scene& s) { s.CreateObject("level1 ground"); }}});
    }
    World world;
};

}  // namespace

TEST_F(SceneLoadTest, ReloadKeepsExactlyTheSurvivors) {
    world.LoadScene(0);
    RunFrames(world, 1);
    SceneObject* fade = world.Find("fade");
    ASSERT_NE(fade, nullptr);
    Ref<SceneObject> firstPlayer(world.Find("player"));
    Journal().clear();

    world.FindObjectOfType<Reloader>()->reload = true;
    RunFrames(world, 1);
    // The old scene is torn down (disabled, then destroyed) before the new one is made; the new
    // fade destroys itself at creation.
    EXPECT_EQ(Journal(),
              (Lines{"player:update", "button:update", "button:asked", "player:late", "button:late", "player:disable",
                     "button:disable", "player:destroy", "button:destroy", "fade:duplicate", "player:create",
                     "player:enable", "button:create", "button:enable", "fade:destroy"}));
    EXPECT_FALSE(firstPlayer);
    EXPECT_EQ(world.FindObjectsOfType<Keeper>().size(), 1u);
    EXPECT_EQ(world.FindObjectOfType<Keeper>(), Keeper::Instance);
    EXPECT_EQ(&Keeper::Instance->Owner(), fade);
    ASSERT_EQ(world.LoadedScenes().size(), 1u);
    EXPECT_EQ(world.LoadedScenes()[0]->Name(), "game");
}

TEST_F(SceneLoadTest, AdditiveLoadFinishesAtTheEndOfTheFrameAndUnloads) {
    world.LoadScene(0);
    auto& loader = world.Find("player")->AddComponent<Loader>();
    RunFrames(world, 1);
    loader.StartRoutine(loader.Load(1));
    EXPECT_EQ(world.LoadedScenes().size(), 2u) << "between frames a load happens at once";
    RunFrames(world, 1);
    EXPECT_TRUE(loader.loaded);
    EXPECT_EQ(world.LoadedScenes()[1]->Name(), "level1");
    EXPECT_EQ(world.ActiveScene()->Name(), "game");

    auto unload = world.UnloadScene(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
    EXPECT_EQ(world.Find("level1 ground"), nullptr);
}

TEST_F(SceneLoadTest, BadBuildIndexIsRefusedWithAMessage) {
    LogCapture log;
    world.LoadScene(7);
    EXPECT_TRUE(world.LoadedScenes().empty());
    EXPECT_TRUE(log.Contains("scene 7 is not in the build list"));
}

TEST_F(SceneLoadTest, LoadIsReportedAndCountedOnce) {
    std::vector<std::string> loads;
    world.SetSceneLoadedListener([&](const Scene& s) { loads.push_back(s.Name()); });
    world.LoadScene(0);
    EXPECT_TRUE(world.TakeLoadHappened());
    EXPECT_FALSE(world.TakeLoadHappened());
    EXPECT_EQ(loads, (std::vector<std::string>{"game"}));
}

TEST_F(SceneLoadTest, WhatTheOldSceneMakesAsItGoesGoesWithIt) {
    world.LoadScene(0);
    world.Find("button")->AddComponent<Litterer>();
    world.LoadScene(0);
    EXPECT_EQ(world.Find("litter"), nullptr);
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
    RunFrames(world, 2);  // nothing dangles into the frame
    EXPECT_EQ(world.ObjectCount(), 3u) << "the surviving fade, the new player and button";
}

namespace {
// Asks for a load in its destroy notice, as a last enemy's death might end the level.
class LastEnemy : public RecorderOf<LastEnemy> {
public:
    void OnDestroy() override {
        RecorderOf::OnDestroy();
        GetWorld().LoadScene(1);
        Note(*this, "asked");  // its object must still be there when the load is asked for
    }
};
}  // namespace

// A destroy between frames goes at once; a load its notices ask for waits until the teardown is done.
TEST_F(SceneLoadTest, ALoadAskedForByADestroyBetweenFramesComesAfterTheTeardown) {
    world.SetBuildList({{"level", [](Scene& s) { s.CreateObject("level").AddComponent<Recorder>(); }},
                        {"menu", [](Scene& s) { s.CreateObject("menu").AddComponent<Recorder>(); }}});
    world.LoadScene(0);
    SceneObject& enemy = world.LoadedScenes()[0]->CreateObject("enemy");
    enemy.AddComponent<LastEnemy>();
    Journal().clear();
    world.Destroy(enemy);
    EXPECT_EQ(Journal(), (Lines{"enemy:disable", "enemy:destroy", "enemy:asked", "level:disable", "level:destroy",
                                "menu:create", "menu:enable"}));
    ASSERT_EQ(world.LoadedScenes().size(), 1u);
    EXPECT_EQ(world.LoadedScenes()[0]->Name(), "menu");
}
