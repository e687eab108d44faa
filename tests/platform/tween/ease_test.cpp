/*
 * Evaluates the easing curves at chosen fractions and compares them with known values. The first
 * test holds for the whole enumeration and several shapes, the table pins one or two points per
 * curve with the default shape, and the last tests show what the two shape numbers change.
 */
#include <gtest/gtest.h>

#include "platform/tween/ease.h"

using namespace sb;

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Count closes the enumeration, so an ease added before it is covered here without a change.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const Ease ease = static_cast<Ease>(i);
        for (const EaseShape shape : {DefaultShape(ease), EaseShape{3, 0.5f}, EaseShape{2.5f, -1}}) {
            // The ends are compared exactly, not within a tolerance, so an ease that finishes
            // lands on its end value without a rounding remainder.
            EXPECT_EQ(Evaluate(ease, 0, shape), 0.0f) << EaseName(ease);
            EXPECT_EQ(Evaluate(ease, 1, shape), 1.0f) << EaseName(ease);
            EXPECT_EQ(Evaluate(ease, -0.5f, shape), 0.0f) << EaseName(ease) << " clamps below 0";
            EXPECT_EQ(Evaluate(ease, 1.5f, shape), 1.0f) << EaseName(ease) << " clamps above 1";
        }
    }
}

TEST(EaseTest, ReferenceValues) {
    // The rows can be checked against each other. Out at 0.5 is 1 minus In at 0.5: 1 - 0.25 = 0.75
    // for the quad pair. Outside back and elastic, InOut at 0.25 is half of In at 0.5: 0.25 / 2 =
    // 0.125.
    const struct {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        // With no flashes the flash eases are their base curves.
        {Ease::Flash, 0.5f, 0.5f},
        {Ease::InFlash, 0.5f, 0.25f},
        {Ease::OutFlash, 0.5f, 0.75f},
        {Ease::InOutFlash, 0.25f, 0.125f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f) << EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTest, FlashesBlinkToTheEndValue) {
    const EaseShape two{2, 0};
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 0.25f, two), 1.0f) << "the first flash peaks at the end value";
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 0.5f, two), 0.5f) << "between flashes it is back on its base curve";
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 0.75f, two), 1.0f);
    const EaseShape fading{2, 1};
    // On the base curve the value would be 0.75 and a full flash would add 0.25. Faded to a
    // quarter of that, it is 0.75 + 0.25 · 0.25 = 0.8125.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 0.75f, fading), 0.8125f) << "period 1 fades the later flash";
}

TEST(EaseTest, BackAndElasticTakeTheirShape) {
    // With overshoot 3 and p = 0.5 - 1 = -0.5, the curve is 1 + p² · (4p + 3) = 1 + 0.25 · 1 =
    // 1.25, against about 1.088 for the default in the table.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, 0.5f, {3, 0}), 1.25f) << "more overshoot swings further";
    EXPECT_NE(Evaluate(Ease::OutElastic, 0.3f, {1, 0.6f}), Evaluate(Ease::OutElastic, 0.3f));
    EXPECT_STREQ(EaseName(Ease::InOutFlash), "InOutFlash");
    // Count is no ease, so its name is the placeholder and not a read past the names.
    EXPECT_STREQ(EaseName(Ease::Count), "?");
}
