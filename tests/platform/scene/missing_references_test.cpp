// A scene reference the content forgot is said once per component and field, however often the
// step that needs it runs, and a spawned copy is a component of its own that says it again.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

using namespace sb;

// Needs a target and a list entry each frame. Outside the anonymous namespace, so that the log
// names it plainly.
class Seeker : public ComponentOf<Seeker> {
public:
    Ref<SceneObject> target;
    bool hasEntries = false;
    int found = 0;
    void OnUpdate() override {
        if (missing_.Need(target, *this, "target")) ++found;
        missing_.Have(hasEntries, *this, "entries");
        missing_.Report(*this, "entries", "entries are empty");  // the key already said: silent
    }

private:
    MissingReferences missing_;
};

namespace {

TEST(MissingReferencesTest, EachFieldIsSaidOncePerComponentAndACopySaysItAgain) {
    World world;
    Scene& scene = world.CreateScene("test");
    Seeker& first = scene.CreateObject("first").AddComponent<Seeker>();
    scene.CreateObject("second").AddComponent<Seeker>();
    {
        LogCapture log;
        for (int i = 0; i < 3; ++i) world.Tick(1.0f / 60);
        const std::vector<std::string> said = {"Seeker on 'first': no target", "Seeker on 'first': no entries",
                                               "Seeker on 'second': no target", "Seeker on 'second': no entries"};
        EXPECT_EQ(log.Lines(), said);
    }

    LogCapture log;
    first.Owner().SetName("copy");
    world.Spawn(first.Owner());
    first.Owner().SetName("first");
    first.target = &scene.CreateObject("found");
    for (int i = 0; i < 3; ++i) world.Tick(1.0f / 60);
    const std::vector<std::string> copySaid = {"Seeker on 'copy': no target", "Seeker on 'copy': no entries"};
    EXPECT_EQ(log.Lines(), copySaid);
    EXPECT_EQ(first.found, 3);
}

}  // namespace
