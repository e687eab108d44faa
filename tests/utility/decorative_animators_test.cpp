// The decorative animators: the pop-in and its pulse, the colour fade, the press look of a
// button, the night-light switch and the object kept across loads.
#include <algorithm>

#include "events/event_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/transform.h"
#include "platform/tween/ease.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "utility/dont_destroy.h"
#include "utility/enable_2d_light.h"
#include "utility/scale_button_effect.h"
#include "utility/set_color.h"
#include "utility/tween_scale_anim.h"
#include "utility_fixture.h"

using Ozmir::Common::ScaleButtonEffect;
using Ozmir::Common::TweenScaleAnim;

using DecorativeAnimatorsTest = UtilityTest;

namespace {

// One axis stands for all three; the first test below checks that y and z match x.
float ScaleOf(const sb::SceneObject& o) { return o.GetTransform().LocalScale().x; }

// A pop-in set up while its object is inactive, as a scene builder does.
TweenScaleAnim& AddPop(sb::SceneObject& o, float initScale, float endScale, bool loop, float delay = 0,
                       sb::Ease ease = sb::Ease::OutBack) {
    // The fields must be in place before the component is first enabled, because enabling applies
    // initScale at once and starts the tween. Added to an active object, it would start with its
    // default values instead.
    o.SetActive(false);
    auto& pop = o.AddComponent<TweenScaleAnim>();
    pop.initScale = initScale;
    pop.endScale = endScale;
    pop.isLoop = loop;
    pop.delay = delay;
    pop.easeType = ease;
    o.SetActive(true);
    return pop;
}

}  // namespace

TEST_F(DecorativeAnimatorsTest, ThePopInGrowsFromNothingWithAnOvershootAndStaysAtFullSize) {
    sb::SceneObject& gem = Make("gem");
    // Checked on a bare component, because AddPop assigns easeType itself and would hide the
    // default.
    ASSERT_EQ(TweenScaleAnim().easeType, sb::Ease::OutBack);
    AddPop(gem, 0, 1, false);
    EXPECT_EQ(ScaleOf(gem), 0) << "set at once when enabled";
    float largest = 0;
    for (int frame = 1; frame <= 18; ++frame) {
        Frames(1);
        // The overshoot is over by the last frame, where the scale reads 1 again, so the peak has
        // to be collected frame by frame.
        largest = std::max(largest, ScaleOf(gem));
        // Frame 9 of 18 is half of the 0.3 s, and between 0 and 1 the scale equals the eased
        // progress itself.
        if (frame == 9) {
            EXPECT_NEAR(ScaleOf(gem), sb::Evaluate(sb::Ease::OutBack, 0.5f), 1e-3f);
        }
    }
    EXPECT_GT(largest, 1.05f) << "it swings past full size on the way";
    EXPECT_NEAR(ScaleOf(gem), 1, 1e-5f) << "full size after 0.3 s";
    Frames(120);
    EXPECT_NEAR(ScaleOf(gem), 1, 1e-5f);
    const sb::Vec3 s = gem.GetTransform().LocalScale();
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.y, s.z);
}

TEST_F(DecorativeAnimatorsTest, AfterThePopInTheLoopPulsesBetweenTheEndAndTheEndPlusTheDistanceCovered) {
    struct Case {
        float initScale, endScale, peak;
    };
    // The pulse goes upwards from endScale by the absolute distance of the pop-in: 0 to 1 peaks at
    // 1 + 1 = 2, 0.8 to 1 at 1 + 0.2 = 1.2, and 1.5 to 1, which shrinks at first, at 1 + 0.5 =
    // 1.5.
    for (const Case c : {Case{0, 1, 2}, Case{0.8f, 1, 1.2f}, Case{1.5f, 1, 1.5f}}) {
        SCOPED_TRACE(c.initScale);
        sb::SceneObject& heart = Make("heart");
        AddPop(heart, c.initScale, c.endScale, true);
        Frames(18);
        EXPECT_NEAR(ScaleOf(heart), c.endScale, 1e-4f);
        // The rise takes 60 frames and InOutSine is at one half at half time, so the first case
        // stands at 1.5 here.
        Frames(30);
        EXPECT_NEAR(ScaleOf(heart), c.endScale + (c.peak - c.endScale) * 0.5f, 1e-3f) << "half way, InOutSine";
        Frames(30);
        EXPECT_NEAR(ScaleOf(heart), c.peak, 1e-3f) << "one second up";
        Frames(60);
        EXPECT_NEAR(ScaleOf(heart), c.endScale, 1e-3f) << "and one second back";
        // 240 frames are two whole rounds of 120, which puts the pulse back at its low point.
        // Another count would need another expected value.
        Frames(60 * 4);
        EXPECT_NEAR(ScaleOf(heart), c.endScale, 1e-3f) << "without end";
        world.Destroy(heart);
        Frames(1);
    }
}

TEST_F(DecorativeAnimatorsTest, ThePopInWaitsItsDelayKeepsGoingWhileDisabledAndStartsOverOnTheNextEnable) {
    sb::SceneObject& sign = Make("sign");
    // Linear easing makes the values in between easy to derive, and the delay of 0.5 s fills the
    // next 30 frames exactly.
    TweenScaleAnim& pop = AddPop(sign, 0.2f, 1, false, 0.5f, sb::Ease::Linear);
    Frames(30);
    EXPECT_NEAR(ScaleOf(sign), 0.2f, 1e-5f) << "still waiting out the delay";
    // Nine frames are half of the 0.3 s tween: 0.2 + 0.8 * 0.5 = 0.6.
    Frames(9);
    EXPECT_NEAR(ScaleOf(sign), 0.6f, 1e-3f);
    pop.SetEnabled(false);
    Frames(9);
    EXPECT_NEAR(ScaleOf(sign), 1, 1e-4f) << "disabling leaves the tween running";
    pop.SetEnabled(true);
    // No frame runs between the enable and this check, so the reset to initScale has to happen
    // within the enable itself.
    EXPECT_NEAR(ScaleOf(sign), 0.2f, 1e-5f) << "a new enable starts over";
    world.Destroy(pop);
    // One second is longer than the delay and the tween together (0.5 + 0.3 s), so a tween that
    // outlived its component would have reached 1 by now.
    Frames(60);
    EXPECT_NEAR(ScaleOf(sign), 0.2f, 1e-5f) << "destroying the component stops it";
}

TEST_F(DecorativeAnimatorsTest, AFadeTakesTheAlphaToZeroOverItsLengthOnThisRendererOnly) {
    auto material = std::make_shared<sb::Material>();
    material->color = {0.5f, 0.5f, 0.5f, 1};
    sb::SceneObject& ghost = Make("ghost");
    auto& renderer = ghost.AddComponent<sb::MeshRenderer>();
    renderer.sharedMaterial = material;
    auto& other = Make("other").AddComponent<sb::MeshRenderer>();
    // Both renderers point at one material, so a fade written into the material would show on the
    // other renderer too.
    other.sharedMaterial = material;
    // The renderer and the colour are assigned while the object sleeps, so the component has both
    // when it wakes.
    ghost.SetActive(false);
    auto& color = ghost.AddComponent<SetColor>();
    color._renderer = renderer;
    color.DesiredColor = {0.2f, 0.4f, 0.6f, 1};
    ghost.SetActive(true);

    Frames(1);
    // An assertion rather than an expectation, because the lines below dereference the override.
    ASSERT_TRUE(renderer.ColorOverride());
    EXPECT_EQ(renderer.ColorOverride()->b, 0.6f);
    color.Fade(1);
    Frames(30);
    // Half of the one-second fade has passed, so the alpha has dropped from 1 by the eased
    // progress at 0.5.
    EXPECT_NEAR(color.DesiredColor.a, 1 - sb::Evaluate(sb::kDefaultEase, 0.5f), 1e-3f);
    // Compared exactly: the tween has to move DesiredColor before the renderer's override is
    // written in the same frame, or the drawn alpha would lag one frame behind.
    EXPECT_EQ(renderer.ColorOverride()->a, color.DesiredColor.a) << "the frame's fade value is the one drawn";
    Frames(30);
    EXPECT_EQ(color.DesiredColor.a, 0);
    const sb::Color drawn = *renderer.ColorOverride();
    EXPECT_EQ(drawn.r, 0.2f);
    EXPECT_EQ(drawn.g, 0.4f);
    EXPECT_EQ(drawn.b, 0.6f);
    EXPECT_EQ(drawn.a, 0);
    EXPECT_EQ(material->color.a, 1) << "the shared material is untouched";
    EXPECT_FALSE(other.ColorOverride());
}

namespace {

// A button of 200 x 100 pixels at the centre of a phone-sized canvas, with the press look.
struct ScaleButtonTest : UtilityTest {
    // Both pointers are borrowed from components that belong to the world's objects, so they hold
    // only while the button object lives.
    sb::Button* button = nullptr;
    ScaleButtonEffect* effect = nullptr;
    // The middle of the 1080 x 1920 canvas. The button covers 440 to 640 across and 910 to 1010
    // up, so a press here lands on it.
    const sb::Vec2 centre{540, 960};

    ScaleButtonTest() {
        sb::SceneObject& canvas = Make("canvas");
        canvas.AddComponent<sb::Canvas>().SetReferenceSize({1080, 1920});
        sb::SceneObject& o = Make("button", &canvas.GetTransform());
        o.AddComponent<sb::UiRect>().SetSizeDelta({200, 100});
        o.AddComponent<sb::Image>();
        button = &o.AddComponent<sb::Button>();
        effect = &o.AddComponent<ScaleButtonEffect>();
    }
    float Scale() const { return effect->GetTransform().LocalScale().x; }
};

}  // namespace

TEST_F(ScaleButtonTest, APressShrinksTheButtonAndTheReleaseBringsItBack) {
    world.Input().Press(centre);
    // Seven frames, about 0.117 s, are enough for the whole press tween, and as many for the way
    // back.
    Frames(7);
    EXPECT_NEAR(Scale(), 0.85f, 1e-4f);
    world.Input().Release(centre);
    Frames(7);
    EXPECT_NEAR(Scale(), 1, 1e-4f);
}

TEST_F(ScaleButtonTest, ADisabledButtonShowsNoPressAndLosingTheFocusMidPressLeavesScaleOne) {
    button->SetEnabled(false);
    world.Input().Press(centre);
    Frames(7);
    EXPECT_EQ(Scale(), 1) << "a disabled button changes nothing";
    // The ignored press is ended before the button is enabled again, so that the next one is a
    // press of its own.
    world.Input().Release(centre);
    Frames(7);
    EXPECT_EQ(Scale(), 1);

    button->SetEnabled(true);
    world.Input().Press(centre);
    // Few enough frames to catch the tween under way; the assertion makes sure there is a running
    // press for the focus loss to interrupt.
    Frames(3);
    ASSERT_LT(Scale(), 0.99f) << "mid-press";
    world.SetFocus(false);
    EXPECT_EQ(Scale(), 1);
    // Longer than the seven frames a full press needs, so a tween still alive would have pulled
    // the scale down again.
    Frames(10);
    EXPECT_EQ(Scale(), 1) << "the press's tween does not shrink it again";
    world.SetFocus(true);
    Frames(3);
    EXPECT_EQ(Scale(), 1) << "regaining the focus does nothing";
}

TEST_F(DecorativeAnimatorsTest, TheNightLightSwitchFollowsEachRaiseHeardWhileEnabled) {
    sb::SceneObject& light = Make("NightLight2D");
    sb::SceneObject& switchObject = Make("switch");
    // Kept asleep so that the switch is not yet listening when the first raise comes.
    switchObject.SetActive(false);
    auto& lightSwitch = switchObject.AddComponent<Enable2DLight>();
    lightSwitch.light2d = light;

    EventController::OnEnable2DLightCalled(false);
    EXPECT_TRUE(light.ActiveSelf()) << "raised before the switch was enabled: the scene's state stays";

    switchObject.SetActive(true);
    struct Case {
        bool lightBefore, night;
    };
    // Each earlier state meets each request, which tells setting from toggling: with the light on
    // and night true, a toggle would turn it off. The last case must leave the light off, because
    // the check after the loop raises true and expects it to stay off.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        light.SetActive(c.lightBefore);
        EventController::OnEnable2DLightCalled(c.night);
        EXPECT_EQ(light.ActiveSelf(), c.night) << "light was " << c.lightBefore << ", night " << c.night;
    }

    lightSwitch.SetEnabled(false);
    EventController::OnEnable2DLightCalled(true);
    EXPECT_FALSE(light.ActiveSelf()) << "a disabled switch hears nothing";
}

TEST(DontDestroyTest, ItsObjectOutlivesTheLoadOfAnotherSceneAndOthersDoNot) {
    FreshGameRun fresh;
    sb::World world;
    int builds = 0;
    world.SetBuildList({{"menu",
                         [&](sb::Scene& scene) {
                             ++builds;
                             // Only the first build creates objects, so the later return to the
                             // menu brings no second "kept" or "left" into the world.
                             if (builds > 1) return;
                             scene.CreateObject("kept").AddComponent<DontDestroy>();
                             scene.CreateObject("left");
                         }},
                        {"game", [](sb::Scene& scene) { scene.CreateObject("board"); }}});
    world.LoadScene(0);
    // These references turn false once their object is destroyed, so they can still be tested
    // after a load, when a plain pointer to "left" would dangle.
    sb::Ref<sb::SceneObject> kept(world.Find("kept")), left(world.Find("left"));
    ASSERT_TRUE(kept);
    ASSERT_TRUE(left);
    world.LoadScene(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(left);
    world.LoadScene(0);
    EXPECT_TRUE(kept) << "and the next one";
}
