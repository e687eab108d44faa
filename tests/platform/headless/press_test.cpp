// A scripted press taps the middle of a named button on the frame it is due, and the UI decides the
// rest: a button under a group that is not interactable stays unclicked, and a name with no active
// button behind it taps nothing at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/runner.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "support/fresh_run.h"

using namespace sb;

namespace {

// Counts the frames on which the pointer went down anywhere.
class PressCounter : public ComponentOf<PressCounter> {
public:
    int presses = 0;
    void OnUpdate() override { presses += GetWorld().Input().PressedThisFrame() ? 1 : 0; }
};

struct Heard {
    std::string name;
    bool found;
    uint64_t framesRun;  // when the listener heard it
};

struct PressTest : ::testing::Test {
    FreshEngineRun fresh;
    World world;
    Scene& scene = world.CreateScene("menu");
    Canvas& canvas = scene.CreateObject("canvas").AddComponent<Canvas>();
    std::vector<Heard> heard;
    int nextClicks = 0, shopClicks = 0, hiddenClicks = 0;

    PressTest() {
        canvas.SetReferenceSize({1080, 1920});
        // Off the centre and on a half-size screen, so only the right pixels reach each button.
        ButtonAt("NextLevelButton", {250, -700}, nextClicks, canvas.GetTransform());
        UiRect& locked = Rect("locked", {-250, 500}, {500, 300}, canvas.GetTransform());
        locked.Owner().AddComponent<CanvasGroup>().interactable = false;
        ButtonAt("ShopButton", {0, 0}, shopClicks, locked.GetTransform());
        ButtonAt("HiddenButton", {0, 0}, hiddenClicks, canvas.GetTransform()).Owner().SetActive(false);
        scene.CreateObject("counter").AddComponent<PressCounter>();
        SetTapPressListener([this](std::string_view name, bool found) {
            heard.push_back({std::string(name), found, world.FrameCount()});
        });
    }
    ~PressTest() override { SetTapPressListener({}); }

    UiRect& Rect(const char* name, Vec2 at, Vec2 size, Transform& parent) {
        UiRect& rect = scene.CreateObject(name, &parent).AddComponent<UiRect>();
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
        return rect;
    }
    Button& ButtonAt(const char* name, Vec2 at, int& clicks, Transform& parent) {
        SceneObject& o = Rect(name, at, {200, 100}, parent).Owner();
        o.AddComponent<Image>();
        Button& button = o.AddComponent<Button>();
        button.AddListener([&clicks] { ++clicks; });
        return button;
    }
    int Presses() const { return world.FindObjectOfType<PressCounter>()->presses; }
};

TEST_F(PressTest, APressTapsTheNamedButtonAndTheUiDecides) {
    const struct {
        const char* name;
        bool found;
        int next, shop, presses;
    } cases[] = {
        {"NextLevelButton", true, 1, 0, 1},
        {"ShopButton", true, 0, 0, 1},  // the group catches the tap
        {"HiddenButton", false, 0, 0, 0},
        {"NoSuchButton", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nextClicks = shopClicks = hiddenClicks = 0;
        heard.clear();
        world.FindObjectOfType<PressCounter>()->presses = 0;
        TapScript script;
        const uint64_t due = world.FrameCount() + 3;
        script.Add({due, {}, c.name});
        HeadlessRunner runner(world, script, {540, 960});
        LogCapture log;
        runner.RunFrames(5);
        EXPECT_EQ(nextClicks, c.next);
        EXPECT_EQ(shopClicks, c.shop);
        EXPECT_EQ(hiddenClicks, 0);
        EXPECT_EQ(Presses(), c.presses) << "a press with no button behind it taps nothing";
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].name, c.name);
        EXPECT_EQ(heard[0].found, c.found);
        EXPECT_EQ(heard[0].framesRun, due - 1) << "heard before the frame it lands on";
        EXPECT_EQ(log.Contains("no active button on an object named '" + std::string(c.name) + "' to press on frame " +
                               std::to_string(due)),
                  !c.found);
    }
}

}  // namespace
