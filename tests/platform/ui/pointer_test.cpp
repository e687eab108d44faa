/*
 * Checks which element a tap reaches and what its button makes of it. Presses and releases are
 * queued on the world's input and handled by the next frame, in the order they were made. The
 * topmost element that can be hit takes the press, and a click follows when the release lands on
 * the same button. Recorded buttons write their down and up notices to the journal, while the
 * counters show the clicks, so the tests can tell a press from a click.
 */
#include "platform/tween/tweens.h"
#include "platform/ui/ui_system.h"
#include "ui_fixture.h"

using namespace sb;

using PointerTest = UiTest;

TEST_F(PointerTest, ButtonUnderAGroupThatIsNotInteractableIgnoresATap) {
    UiRect& screen = Element("levelFailed", {0, 0}, {1080, 1920});
    CanvasGroup& group = screen.Owner().AddComponent<CanvasGroup>();
    group.interactable = false;
    int clicks = 0;
    Button& retry = ButtonAt("retry", {0, -300}, {300, 120}, clicks, &screen.GetTransform());
    Record(retry);
    Tap(Pixel({0, -300}));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(journal.empty()) << "no press notice either";

    group.interactable = true;
    Tap(Pixel({0, -300}));
    EXPECT_EQ(clicks, 1);

    // The flag is set back before the button is disabled, so each of the two taps is stopped by
    // one cause alone.
    retry.interactable = false;
    Tap(Pixel({0, -300}));
    retry.interactable = true;
    retry.SetEnabled(false);
    Tap(Pixel({0, -300}));
    EXPECT_EQ(clicks, 1) << "its own flag, and a disabled button, ignore taps too";
}

TEST_F(PointerTest, PressThenReleaseElsewhereGivesDownAndUpButNoClick) {
    int playClicks = 0, shopClicks = 0;
    Button& play = ButtonAt("play", {0, 0}, {300, 120}, playClicks);
    ButtonAt("shop", {0, -400}, {300, 120}, shopClicks);
    Record(play);
    // The release lands on empty space, yet the up notice still goes to the button that was
    // pressed.
    Tap(Pixel({0, 0}), Pixel({0, 500}));
    EXPECT_EQ(journal, (std::vector<std::string>{"play down", "play up"}));
    EXPECT_EQ(playClicks, 0);
    // The pair is tried in both directions, so neither the button pressed nor the one released on
    // may count a click by itself.
    Tap(Pixel({0, 0}), Pixel({0, -400}));
    Tap(Pixel({0, -400}), Pixel({0, 0}));
    EXPECT_EQ(playClicks + shopClicks, 0) << "a click needs the press and the release on the same button";

    // The two taps above also left notices for the play button, which would spoil the next
    // comparison.
    journal.clear();
    Tap(Pixel({0, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"play down", "play up"}));
    EXPECT_EQ(playClicks, 1);
    // A tap that goes down and up between two frames still clicks.
    world.Input().Press(Pixel({10, 10}));
    world.Input().Release(Pixel({10, 10}));
    // A single frame handles both the press and the release, so the click must not depend on the
    // button being seen held down at a frame's end.
    Frames(1);
    EXPECT_EQ(playClicks, 2);
}

TEST_F(PointerTest, ATapRightAfterAnotherEndsTheFirstBeforeItBegins) {
    int playClicks = 0, shopClicks = 0;
    Record(ButtonAt("play", {0, 0}, {300, 120}, playClicks));
    Record(ButtonAt("shop", {0, -400}, {300, 120}, shopClicks));
    // Up and down again between two frames (a tap on each frame, as scripted runs make them): the
    // first press ends where the pointer was, then the second begins.
    world.Input().Press(Pixel({0, 0}));
    Frames(1);
    world.Input().Release(Pixel({0, 0}));
    world.Input().Press(Pixel({0, -400}));
    // This one frame ends the first tap, with its click, and begins the second; the shop button
    // stays pressed until the release below.
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"play down", "play up", "shop down"}));
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(shopClicks, 0) << "the second tap is still down";
    world.Input().Release(Pixel({0, -400}));
    Frames(1);
    EXPECT_EQ(shopClicks, 1);

    // Up, down and up again between two frames: both taps click.
    journal.clear();
    world.Input().Press(Pixel({0, 0}));
    Frames(1);
    world.Input().Release(Pixel({0, 0}));
    world.Input().Press(Pixel({0, 0}));
    world.Input().Release(Pixel({0, 0}));
    // One release, one press and another release are handled here in order. The first ends the
    // press from the frame before and the last ends the new one, so the count goes from 1 to 3.
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"play down", "play up", "play down", "play up"}));
    EXPECT_EQ(playClicks, 3);
    EXPECT_EQ(world.System<UiSystem>().PressedObject(), nullptr);
}

TEST_F(PointerTest, TopmostElementTakesTheTap) {
    int back = 0, front = 0, badge = 0, hidden = 0, overlay = 0;
    Button& backButton = ButtonAt("back", {-300, 0}, {400, 400}, back);
    ButtonAt("hidden", {0, 0}, {100, 100}, hidden, &backButton.GetTransform());
    Button& frontButton = ButtonAt("front", {-200, 0}, {400, 400}, front);
    ButtonAt("badge", {100, 0}, {100, 100}, badge, &frontButton.GetTransform());
    // In x, back covers -500 to -100 and front -400 to 0; their children are placed from the
    // parent's centre, so hidden covers -350 to -250 and badge -150 to -50. The taps thus meet
    // back alone, front over back, front over hidden, and badge over front.
    Tap(Pixel({-450, 0}));
    Tap(Pixel({-250, 0}));
    Tap(Pixel({-300, 0}));
    Tap(Pixel({-100, 0}));
    EXPECT_EQ(back, 1);
    EXPECT_EQ(front, 2) << "a later sibling draws over an earlier one's children too";
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(badge, 1) << "a child draws over its parent";

    // Made after the buttons under the same canvas, this image lies on top of them.
    Image& fade = ImageAt("fade", {0, 0}, {1080, 1920});
    fade.color = Color::Black();
    Tap(Pixel({-250, 0}));
    EXPECT_EQ(front, 2) << "an enabled full-screen image blocks the tap";
    fade.SetEnabled(false);
    Tap(Pixel({-250, 0}));
    EXPECT_EQ(front, 3) << "a disabled one blocks nothing";
    fade.SetEnabled(true);
    // Still enabled and drawn, the image now lets taps through to what lies under it.
    fade.raycastTarget = false;
    Tap(Pixel({-250, 0}));
    EXPECT_EQ(front, 4);

    // A second canvas, made later but sorted below, only takes what the first leaves.
    SceneObject& second = scene.CreateObject("popup");
    Canvas& popup = second.AddComponent<Canvas>();
    popup.sortOrder = -1;
    ButtonAt("veil", {0, 0}, {1080, 1920}, overlay, &second.GetTransform());
    // With the lower sort order the veil gets nothing where front is hit; the tap at (400, 800)
    // meets no button of the first canvas and falls to the veil.
    Tap(Pixel({-250, 0}));
    Tap(Pixel({400, 800}));
    EXPECT_EQ(front, 5);
    EXPECT_EQ(overlay, 1);
    // Raising the order puts the veil above the first canvas at once, without making anything
    // anew.
    popup.sortOrder = 1;
    Tap(Pixel({-250, 0}));
    EXPECT_EQ(front, 5);
    EXPECT_EQ(overlay, 2);
}

TEST_F(PointerTest, WhatTheTapPassesThroughOrMisses) {
    int clicks = 0;
    Button& star = ButtonAt("star", {0, 0}, {100, 100}, clicks);
    UiRect& cover = Element("cover", {0, 0}, {600, 600});
    cover.Owner().AddComponent<Image>();
    CanvasGroup& group = cover.Owner().AddComponent<CanvasGroup>();
    // The cover is made after the star and lies over it, so the star can be reached only if the
    // group lets the tap pass.
    group.blocksRaycasts = false;
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks, 1) << "a group that does not block raycasts lets the tap through";
    group.blocksRaycasts = true;
    group.interactable = false;
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks, 1) << "one that is only not interactable still catches it";

    // The cover is taken away first, so that the scale alone can account for the missed tap.
    cover.Owner().SetActive(false);
    ScaleTo(star.GetTransform(), 0, 0.1f);
    Frames(10);
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks, 1) << "an element scaled to nothing is hit by nothing";
    star.GetTransform().SetLocalScale({1, 1, 1});
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks, 2);
    // The star reaches 50 units from its centre and the cover is inactive, so nothing lies at 300.
    EXPECT_EQ(world.System<UiSystem>().Raycast(Pixel({0, 300})), nullptr);
}

TEST_F(PointerTest, ClickListenersMayRemoveThemselvesAddOthersOrDestroyTheButton) {
    int clicks = 0, once = 0, later = 0, after = 0;
    Button& button = ButtonAt("next", {0, 0}, {300, 120}, clicks);
    // The id is declared before the listener because the listener reads it through a reference;
    // AddListener fills it in before any tap can run the call.
    ListenerId self = 0;
    self = button.AddListener([&] {
        ++once;
        EXPECT_TRUE(button.RemoveListener(self));
        button.AddListener([&] { ++later; });
    });
    button.AddListener([&] { ++after; });
    Tap(Pixel({0, 0}));
    EXPECT_EQ(once, 1);
    EXPECT_EQ(after, 1) << "the listener after one that removed itself still runs";
    EXPECT_EQ(later, 0) << "one added during a click waits for the next";
    Tap(Pixel({0, 0}));
    EXPECT_EQ(once, 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(clicks, 2);
    // Left are the click counter that came with the button, the one counting `after`, and the one
    // added during the first click.
    EXPECT_EQ(button.ListenerCount(), 3);
    EXPECT_FALSE(button.RemoveListener(self));

    // The handle turns false once the button is destroyed, so it can be tested when the plain
    // reference must no longer be used.
    Ref<Button> handle(button);
    button.AddListener([&] { world.Destroy(button.Owner()); });
    button.AddListener([&] { ++after; });
    Tap(Pixel({0, 0}));
    // Two taps gave 2; this one adds 1 from the older listener and 1 from the listener placed
    // behind the one that destroys the button.
    EXPECT_EQ(after, 4) << "the click goes on after a listener destroyed the button";
    EXPECT_FALSE(handle);
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks, 3);
}

TEST(PointerLoadTest, ClickListenerThatLoadsASceneIsSafe) {
    // There is no fixture here to set the screen, and the taps at (540, 960) rely on this size to
    // land in its centre, on the button.
    Screen::SetSize(1080, 1920);
    World world;
    int clicks = 0, loads = 0;
    world.SetBuildList({{"game", [&](Scene& scene) {
                             ++loads;
                             SceneObject& root = scene.CreateObject("canvas");
                             root.AddComponent<Canvas>();
                             SceneObject& retry = scene.CreateObject("retry", &root.GetTransform());
                             retry.AddComponent<Image>();
                             retry.AddComponent<Button>().AddListener([&] {
                                 ++clicks;
                                 // The listener reloads the scene that its own button belongs to
                                 // while the click is still being handled.
                                 World::Current().LoadScene(0);
                             });
                         }}});
    world.LoadScene(0);
    // Each round is a press and a release in separate frames. Three clicks load the scene three
    // times, which with the first load makes four.
    for (int i = 0; i < 3; ++i) {
        world.Input().Press({540, 960});
        world.Tick(kFrame);
        world.Input().Release({540, 960});
        world.Tick(kFrame);
    }
    EXPECT_EQ(clicks, 3) << "each reloaded scene's button takes the next tap";
    EXPECT_EQ(loads, 4);
}
