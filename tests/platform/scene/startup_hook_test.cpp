// Start-up hooks: what every scene expects is in place before the first one is built.
#include <gtest/gtest.h>

#include "journal.h"
#include "platform/scene/startup_hook.h"

using namespace sb;
using Lines = std::vector<std::string>;

namespace {

// Reads, in its creation step, what a start-up hook set.
class Reader : public ComponentOf<Reader> {
public:
    // Runs while the scene is being built, so the scale it writes down is the one in force before
    // any frame has run.
    void OnCreate() override {
        // to_string gives six decimals, such as "0.500000"; the first three characters leave
        // "0.5".
        Journal().push_back("create at time scale " + std::to_string(GetWorld().Time().TimeScale()).substr(0, 3));
    }
};

void BuildLevel(Scene& s) {
    // Noted before the object is made, so the journal shows the build step ahead of the creation
    // step it causes.
    Journal().push_back("build " + s.Name());
    s.CreateObject("reader").AddComponent<Reader>();
}

}  // namespace

TEST(StartupHookTest, RunsOnceInEachWorldBeforeItsFirstSceneInOrder) {
    Journal().clear();
    // Both hooks stay registered for as long as these objects live, which is why the second world
    // below runs them again.
    StartupHook first([](World& world) {
        Journal().push_back("first hook");
        world.Time().SetTimeScale(0.5f);
    });
    StartupHook second([](World&) { Journal().push_back("second hook"); });
    {
        World world;
        EXPECT_TRUE(Journal().empty()) << "a world that builds nothing runs no hook";
        world.SetBuildList({{"level", BuildLevel}});
        world.LoadScene(0);
        // The second load builds the level again without running the hooks, and the time scale
        // they set still holds.
        world.LoadScene(0);
        EXPECT_EQ(Journal(), (Lines{"first hook", "second hook", "build level", "create at time scale 0.5",
                                    "build level", "create at time scale 0.5"}));
    }
    Journal().clear();
    {
        World world;
        // A scene made directly, without a build list, sets off the hooks as well.
        world.CreateScene("made in place", BuildLevel);
        EXPECT_EQ(Journal(), (Lines{"first hook", "second hook", "build made in place", "create at time scale 0.5"}));
    }
}

TEST(StartupHookTest, AHookThatIsGoneRunsNoMore) {
    Journal().clear();
    // Held by pointer so that the hook can be ended between the two worlds.
    auto hook = std::make_unique<StartupHook>([](World&) { Journal().push_back("hook"); });
    { World().CreateScene("one"); }
    hook.reset();
    { World().CreateScene("two"); }
    EXPECT_EQ(Journal(), (Lines{"hook"}));
}
