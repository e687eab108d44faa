/*
 * Checks Color's named constants, componentwise arithmetic, clamped Lerp and conversion from
 * 0..255 channels, by exact comparison.
 */
#include "platform/core/color.h"

#include <gtest/gtest.h>

namespace sb {
namespace {

TEST(Color, ConstantsAndArithmetic) {
    EXPECT_EQ(Color{}, Color::Black());
    EXPECT_EQ(Color::Clear().a, 0.0f);
    // Sums are not clamped and alpha is added like the other channels: two opaque colours give 1 +
    // 1 = 2.
    EXPECT_EQ(Color::Red() + Color::Green(), (Color{1, 1, 0, 2}));
    EXPECT_EQ((Color::White() * Color{0.5f, 0.25f, 1, 0.5f}), (Color{0.5f, 0.25f, 1, 0.5f}));
    EXPECT_EQ(Color::White() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(0.5f * Color::White(), Color::White() * 0.5f);
    EXPECT_EQ(Lerp(Color::Black(), Color::White(), 0.5f), Color::Gray());
    EXPECT_EQ(Lerp(Color::Black(), Color::White(), 4.0f), Color::White());  // t clamped
    EXPECT_EQ(Lerp(Color::White(), Color::Clear(), -1.0f), Color::White());
    EXPECT_EQ(Color::FromRGBA8(255, 0, 255, 0), (Color{1, 0, 1, 0}));
}

}  // namespace
}  // namespace sb
