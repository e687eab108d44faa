// The app losing the focus reaches the components that are running, so that a held press can be let
// go (a button's pressed look) when no release will ever come.
#include <gtest/gtest.h>

#include "journal.h"

using namespace sb;
using Lines = std::vector<std::string>;

namespace {

template <int Order = 0>
class Pressable : public ComponentOf<Pressable<Order>> {
public:
    static constexpr int kExecutionOrder = Order;
    void OnFocusChanged(bool hasFocus) override { Note(*this, hasFocus ? "focus" : "no focus"); }
};

// Hears the focus go and destroys another object in that notice.
class Closer : public ComponentOf<Closer> {
public:
    static constexpr int kExecutionOrder = -10;
    Ref<SceneObject> other;
    void OnFocusChanged(bool) override {
        Note(*this, "closes");
        if (SceneObject* o = other.Get()) GetWorld().Destroy(*o);
    }
};

struct FocusTest : ::testing::Test {
    FocusTest() {
        Journal().clear();
        scene = &world.CreateScene("test");
    }
    World world;
    Scene* scene;
};

}  // namespace

TEST_F(FocusTest, OnlyEnabledComponentsOfActiveLiveObjectsHearIt) {
    scene->CreateObject("button").AddComponent<Pressable<>>();
    scene->CreateObject("switched off").AddComponent<Pressable<>>().SetEnabled(false);
    SceneObject& hidden = scene->CreateObject("hidden");
    scene->CreateObject("under hidden", &hidden.GetTransform()).AddComponent<Pressable<>>();
    hidden.SetActive(false);
    scene->CreateTemplate("template").AddComponent<Pressable<>>();
    SceneObject& unstarted = scene->CreateObject("unstarted");
    RunFrames(world, 1);
    unstarted.AddComponent<Pressable<>>();  // enabled, not yet started: it hears it too

    world.SetFocus(false);
    EXPECT_EQ(Journal(), (Lines{"button:no focus", "unstarted:no focus"}));
    EXPECT_FALSE(world.HasFocus());
}

// Backends that hear only losses (a page's blur) report each one: every report is told.
TEST_F(FocusTest, EachReportIsToldInExecutionOrder) {
    scene->CreateObject("late").AddComponent<Pressable<50>>();
    scene->CreateObject("plain").AddComponent<Pressable<0>>();
    scene->CreateObject("early").AddComponent<Pressable<-50>>();
    EXPECT_TRUE(world.HasFocus()) << "a world starts with the focus";
    world.SetFocus(false);
    RunFrames(world, 1);
    world.SetFocus(false);
    EXPECT_EQ(Journal(), (Lines{"early:no focus", "plain:no focus", "late:no focus", "early:no focus", "plain:no focus",
                                "late:no focus"}));
    Journal().clear();
    world.SetFocus(true);
    EXPECT_EQ(Journal(), (Lines{"early:focus", "plain:focus", "late:focus"}));
    EXPECT_TRUE(world.HasFocus());
}

TEST_F(FocusTest, ANoticeThatDestroysAnotherObjectIsSafe) {
    SceneObject& victim = scene->CreateObject("victim");
    victim.AddComponent<Pressable<>>();
    victim.AddComponent<Recorder>();
    scene->CreateObject("closer").AddComponent<Closer>().other = &victim;
    Ref<SceneObject> victimRef(victim);
    Journal().clear();
    world.SetFocus(false);
    EXPECT_EQ(Journal(), (Lines{"closer:closes", "victim:disable", "victim:destroy"}))
        << "the victim, asked to go, is not told";
    EXPECT_FALSE(victimRef) << "between frames it goes once the notices are done";
}
