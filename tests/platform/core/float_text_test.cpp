#include "platform/core/float_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace sb {
namespace {

TEST(FloatText, WholeValuesHaveNoDecimalPointAndOthersTheShortestFormThatReadsBack) {
    const float kInf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        const char* text;
    } cases[] = {
        // Whole values, as a money label shows them.
        {0.0f, "0"},
        {-0.0f, "0"},  // a label never shows "-0"
        {1.0f, "1"},
        {1500.0f, "1500"},
        {-1501.0f, "-1501"},
        {250000.0f, "250000"},
        {16777216.0f, "16777216"},
        {16777218.0f, "16777218"},
        // Past 2^24 the shortest digits that read back, filled out with zeros.
        {1e20f, "100000000000000000000"},
        {FLT_MAX, "340282350000000000000000000000000000000"},
        {-FLT_MAX, "-340282350000000000000000000000000000000"},
        // Fractions, as short as reads back exactly.
        {0.5f, "0.5"},
        {-0.25f, "-0.25"},
        {0.1f, "0.1"},
        {1500.5f, "1500.5"},
        {1.0f / 3.0f, "0.33333334"},
        {123456.79f, "123456.79"},
        {8388607.5f, "8388607.5"},
        {0.0001f, "0.0001"},
        {0.00001f, "1e-05"},
        {FLT_MIN, "1.1754944e-38"},
        {1e-45f, "1e-45"},
        // Not numbers.
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {kInf, "inf"},
        {-kInf, "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << "for " << static_cast<double>(c.value);
}

// Over floats of every size: each text reads back as the very same float, and only the fractions
// carry a decimal point or an exponent.
TEST(FloatText, EveryFiniteFloatReadsBackAndOnlyFractionsHaveAPointOrExponent) {
    uint32_t state = 12345;
    for (int n = 0; n < 50000; ++n) {
        state = state * 1664525u + 1013904223u;
        float value;
        std::memcpy(&value, &state, sizeof value);
        if (!std::isfinite(value) || value == 0) continue;
        const std::string text = FloatText(value);
        const float back = std::strtof(text.c_str(), nullptr);
        ASSERT_EQ(std::memcmp(&back, &value, sizeof back), 0) << text << " read back as " << back;
        const bool whole = std::trunc(value) == value;
        ASSERT_EQ(text.find_first_of(".e") == std::string::npos, whole) << text;
    }
}

}  // namespace
}  // namespace sb
