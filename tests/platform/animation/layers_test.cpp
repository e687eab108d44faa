// The pose: layers override only what their clip keys, bones no clip keys stay with code, blends.
#include "animation_fixture.h"

using namespace sb;

namespace {

// Base: "stand" holds both hands at 10 degrees and the hips at (0, 1, 0), or "run" puts the hips
// at (0, 2, 0) turned 90 degrees, reached over a 0.25 s blend while "Running" is set. Upper: empty,
// or "aim" (the right hand at 80 degrees) while "Aim" is set, left over a 0.2 s blend.
std::shared_ptr<const AnimatorController> Layered() {
    auto stand = std::make_shared<AnimationClip>("stand", 1, true);
    stand->KeyEuler("Hand.L", 0, {0, 0, 10})
        .KeyEuler("Hand.R", 0, {0, 0, 10})
        .KeyPosition("Hips", 0, {0, 1, 0})
        .KeyEuler("Hips", 0, {});
    auto run = std::make_shared<AnimationClip>("run", 1, true);
    run->KeyPosition("Hips", 0, {0, 2, 0}).KeyEuler("Hips", 0, {0, 0, 90});
    ControllerSetup setup{.name = "layered", .clips = {stand, run, Hold("aim", "Hand.R", 80)}};
    setup.parameters = {{"Running", ParameterKind::Bool}, {"Aim", ParameterKind::Bool}};
    setup.layers = {
        {.name = "movement",
         .states = {{.name = "Stand", .clip = "stand"}, {.name = "Run", .clip = "run"}},
         .transitions = {{.from = "Stand", .to = "Run", .conditions = {IsTrue("Running")}, .blend = 0.25f}}},
        {.name = "hands",
         .states = {{.name = "Empty"}, {.name = "Aim", .clip = "aim"}},
         .transitions = {{.from = "Empty", .to = "Aim", .conditions = {IsTrue("Aim")}},
                         {.from = "Aim", .to = "Empty", .conditions = {IsFalse("Aim")}, .blend = 0.2f}}},
    };
    return AnimatorController::Build(setup);
}

using LayerTest = AnimationTest;

TEST_F(LayerTest, TheUpperLayerOverridesOnlyTheBonesItsClipKeys) {
    Figure f = MakeFigure(Layered());
    f.neck->SetLocalEulerAngles({0, 0, 33});  // the neck is code's: no clip keys it
    f.handL->SetLocalPosition({5, 0, 0});     // nor the hands' positions
    Frames(2);
    EXPECT_NEAR(ZDegrees(*f.handR), 10, 1e-3f);  // an empty upper state overrides nothing

    f.animator->SetBool("Aim", true);
    Frames(2);
    EXPECT_NEAR(ZDegrees(*f.handR), 80, 1e-3f);
    EXPECT_NEAR(ZDegrees(*f.handL), 10, 1e-3f);
    EXPECT_NEAR(f.hips->LocalPosition().y, 1, 1e-6f);
    EXPECT_NEAR(ZDegrees(*f.neck), 33, 1e-3f);
    EXPECT_EQ(f.handL->LocalPosition().x, 5);
    EXPECT_EQ(f.handR->LocalPosition().x, 0);
}

TEST_F(LayerTest, ABlendGoesLinearlyFromTheOldPoseAndReachesTheNewOneAtItsEnd) {
    Figure f = MakeFigure(Layered());
    Frames(2);
    f.animator->SetBool("Running", true);
    const int frames = 15;  // 0.25 s
    for (int k = 1; k < frames; ++k) {
        Frames(1);
        ASSERT_TRUE(f.animator->InBlend(0)) << "frame " << k;
        EXPECT_NEAR(f.hips->LocalPosition().y, 1 + k / 15.0f, 1e-4f) << "frame " << k;
        EXPECT_NEAR(ZDegrees(*f.hips), 90 * k / 15.0f, 1e-2f) << "frame " << k;
    }
    Frames(1);
    EXPECT_FALSE(f.animator->InBlend(0));
    EXPECT_EQ(f.hips->LocalPosition().y, 2);
    EXPECT_NEAR(ZDegrees(*f.hips), 90, 1e-3f);
}

TEST_F(LayerTest, BlendingToAnEmptyUpperStateFadesBackToTheLayerBelow) {
    Figure f = MakeFigure(Layered());
    f.animator->SetBool("Aim", true);
    Frames(3);
    f.animator->SetBool("Aim", false);
    Frames(6);  // half of the 0.2 s blend
    EXPECT_NEAR(ZDegrees(*f.handR), 45, 0.5f);
    Frames(6);
    EXPECT_NEAR(ZDegrees(*f.handR), 10, 1e-3f);
    EXPECT_EQ(f.animator->CurrentState(1), "Empty");
}

}  // namespace
