// Our own sin, cos, atan2, exp, pow and the rest: near the true value, the C library's answers at
// zeros, infinities and NaN, exact where exactness is owed, and the same bits on every build (the
// hash of a sweep of each is a constant here, so the web build fails if its compiler or libc leaks
// into them).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core/portable_math.h"
#include "support/golden_hash.h"

namespace sb {
namespace {

// Distance in representable values: 0 for the same value, 1 for neighbours.
int64_t UlpsApart(double a, double b) {
    // Read as integers, the bits of positive doubles rise with the value, one step for each
    // neighbour.
    int64_t ia, ib;
    std::memcpy(&ia, &a, sizeof ia);
    std::memcpy(&ib, &b, sizeof ib);
    // Negative values are stored as sign and magnitude, so their patterns run the wrong way.
    // Subtracting from the minimum turns them round: -0.0 has the pattern min and becomes 0, the
    // same as +0.0, and the negative value next to it becomes -1.
    if (ia < 0) ia = std::numeric_limits<int64_t>::min() - ia;
    if (ib < 0) ib = std::numeric_limits<int64_t>::min() - ib;
    return ia > ib ? ia - ib : ib - ia;
}
int64_t UlpsApart(float a, float b) {
    int32_t ia, ib;
    std::memcpy(&ia, &a, sizeof ia);
    std::memcpy(&ib, &b, sizeof ib);
    // Widened to 64 bits before subtracting, so that two floats far apart with opposite signs
    // cannot overflow the distance.
    const int64_t la = ia < 0 ? int64_t{std::numeric_limits<int32_t>::min()} - ia : ia;
    const int64_t lb = ib < 0 ? int64_t{std::numeric_limits<int32_t>::min()} - ib : ib;
    return la > lb ? la - lb : lb - la;
}

// One row for each function of one argument. The accuracy test and the hash test both walk this
// table, so a new row is covered by both.
struct OneArgument {
    const char* name;
    float (*ours)(float);
    double (*oursDouble)(double);
    // The reference is computed in long double and rounded once to the type under test.
    long double (*truth)(long double);
    // The sweep stays where the function is defined: Tan stops short of its pole at about 1.571,
    // and Log starts above zero.
    double lo, hi;
    uint64_t golden;  // the hash of the float results over the sweep
};

// Each of our functions is named twice; the type of the field picks the float or the double
// overload.
const OneArgument kOneArgument[] = {
    {"Sin", Sin, Sin, [](long double x) { return std::sin(x); }, -40, 40, 0xf2d478c6d1fe78f7ull},
    {"Cos", Cos, Cos, [](long double x) { return std::cos(x); }, -40, 40, 0x576a9c532620216cull},
    {"Tan", Tan, Tan, [](long double x) { return std::tan(x); }, -1.5, 1.5, 0x526f108eff38cf24ull},
    {"Asin", Asin, Asin, [](long double x) { return std::asin(x); }, -1, 1, 0xe55c30e99a1fc813ull},
    {"Acos", Acos, Acos, [](long double x) { return std::acos(x); }, -1, 1, 0xa89550cf0c1b9665ull},
    {"Atan", Atan, Atan, [](long double x) { return std::atan(x); }, -30, 30, 0xcab38c68279cd857ull},
    {"Exp", Exp, Exp, [](long double x) { return std::exp(x); }, -80, 80, 0xbd0a930255e8ee71ull},
    {"Exp2", Exp2, Exp2, [](long double x) { return std::exp2(x); }, -120, 120, 0x52b2865fa72b64a9ull},
    {"Log", Log, Log, [](long double x) { return std::log(x); }, 1e-6, 1e4, 0x56696d011a55c48full},
    {"Log2", Log2, Log2, [](long double x) { return std::log2(x); }, 1e-6, 1e4, 0xbc1e8cb5f5642592ull},
};

// Part of the golden hashes: another count moves the sample points and changes each hash.
constexpr int kSweep = 40000;

// Evenly spread over [lo, hi], plus a bend so that the points do not all share a step.
double SweepPoint(double lo, double hi, int i) {
    // The bend is t * (1 - t), zero at both ends, and at most 0.006 of that is added. So t stays
    // within 0..1, and Asin and Acos are never handed a value outside their domain.
    const double t = static_cast<double>(i) / kSweep;
    return lo + (hi - lo) * (t + 0.001 * t * (1 - t) * (i % 7));
}

TEST(PortableMath, EachFunctionIsWithinAnUlpOfTheTrueValue) {
    for (const OneArgument& f : kOneArgument) {
        SCOPED_TRACE(f.name);
        int64_t worstFloat = 0, worstDouble = 0;
        for (int i = 0; i <= kSweep; ++i) {
            const double x = SweepPoint(f.lo, f.hi, i);
            // The float version is judged at the rounded argument. Comparing with the truth at x
            // would count the rounding of the input as an error of the function.
            const float xf = static_cast<float>(x);
            worstFloat = std::max(worstFloat, UlpsApart(f.ours(xf), static_cast<float>(f.truth(xf))));
            worstDouble = std::max(worstDouble, UlpsApart(f.oursDouble(x), static_cast<double>(f.truth(x))));
        }
        EXPECT_LE(worstFloat, 1);
        // Doubles are allowed four steps, floats only one.
        EXPECT_LE(worstDouble, 4);
    }
    int64_t worstAtan2 = 0, worstPow = 0;
    for (int i = 0; i <= kSweep; ++i) {
        // 7919 shares no factor with 40000, so the index for b visits each sample once in
        // scattered order while a climbs steadily. The pairs therefore cover all four quadrants
        // for Atan2. The product stays below 317 million and fits an int.
        const float a = static_cast<float>(SweepPoint(-10, 10, i)),
                    b = static_cast<float>(SweepPoint(10, -9, (i * 7919) % kSweep));
        worstAtan2 = std::max(worstAtan2,
                              UlpsApart(Atan2(a, b), static_cast<float>(std::atan2(static_cast<long double>(a), b))));
        // The base stays positive, so fractional powers are defined; the power runs from about -18
        // to 20.
        const float base = static_cast<float>(SweepPoint(0.001, 50, i)), power = b * 2;
        worstPow = std::max(
            worstPow, UlpsApart(Pow(base, power), static_cast<float>(std::pow(static_cast<long double>(base), power))));
    }
    EXPECT_LE(worstAtan2, 1);
    EXPECT_LE(worstPow, 1);
}

TEST(PortableMath, ZerosInfinitiesAndNanGiveTheCLibrarysAnswers) {
    constexpr double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // Both columns are computed when the test runs, so the expected answers come from the C
    // library of the machine at hand. The arguments are doubles, so these rows exercise the double
    // overloads.
    const struct {
        const char* what;
        double ours, c;
    } cases[] = {
        {"Sin(-0)", Sin(-0.0), std::sin(-0.0)},
        {"Sin(inf)", Sin(inf), std::sin(inf)},
        {"Cos(nan)", Cos(nan), std::cos(nan)},
        {"Tan(-0)", Tan(-0.0), std::tan(-0.0)},
        {"Asin(-0)", Asin(-0.0), std::asin(-0.0)},
        {"Asin(1.5)", Asin(1.5), std::asin(1.5)},
        {"Acos(-1)", Acos(-1.0), std::acos(-1.0)},
        {"Atan(-inf)", Atan(-inf), std::atan(-inf)},
        {"Atan2(0, 0)", Atan2(0.0, 0.0), std::atan2(0.0, 0.0)},
        {"Atan2(-0, 0)", Atan2(-0.0, 0.0), std::atan2(-0.0, 0.0)},
        {"Atan2(0, -0)", Atan2(0.0, -0.0), std::atan2(0.0, -0.0)},
        {"Atan2(-0, -1)", Atan2(-0.0, -1.0), std::atan2(-0.0, -1.0)},
        {"Atan2(-1, 0)", Atan2(-1.0, 0.0), std::atan2(-1.0, 0.0)},
        {"Atan2(inf, -inf)", Atan2(inf, -inf), std::atan2(inf, -inf)},
        {"Atan2(-inf, 2)", Atan2(-inf, 2.0), std::atan2(-inf, 2.0)},
        {"Atan2(-2, inf)", Atan2(-2.0, inf), std::atan2(-2.0, inf)},
        {"Atan2(2, -inf)", Atan2(2.0, -inf), std::atan2(2.0, -inf)},
        {"Atan2(nan, 1)", Atan2(nan, 1.0), std::atan2(nan, 1.0)},
        {"Exp(-inf)", Exp(-inf), std::exp(-inf)},
        {"Exp(800)", Exp(800.0), std::exp(800.0)},
        {"Exp(-800)", Exp(-800.0), std::exp(-800.0)},
        {"Exp2(-1074)", Exp2(-1074.0), std::exp2(-1074.0)},
        {"Log(0)", Log(0.0), std::log(0.0)},
        {"Log(-1)", Log(-1.0), std::log(-1.0)},
        {"Log2(inf)", Log2(inf), std::log2(inf)},
        {"Pow(nan, 0)", Pow(nan, 0.0), std::pow(nan, 0.0)},
        {"Pow(1, nan)", Pow(1.0, nan), std::pow(1.0, nan)},
        {"Pow(-0, -3)", Pow(-0.0, -3.0), std::pow(-0.0, -3.0)},
        {"Pow(-0, 3)", Pow(-0.0, 3.0), std::pow(-0.0, 3.0)},
        {"Pow(-0, 0.5)", Pow(-0.0, 0.5), std::pow(-0.0, 0.5)},
        {"Pow(-2, 3)", Pow(-2.0, 3.0), std::pow(-2.0, 3.0)},
        {"Pow(-2, 0.5)", Pow(-2.0, 0.5), std::pow(-2.0, 0.5)},
        {"Pow(-1, -inf)", Pow(-1.0, -inf), std::pow(-1.0, -inf)},
        {"Pow(0.5, inf)", Pow(0.5, inf), std::pow(0.5, inf)},
        {"Pow(3, -inf)", Pow(3.0, -inf), std::pow(3.0, -inf)},
        {"Pow(-inf, -3)", Pow(-inf, -3.0), std::pow(-inf, -3.0)},
        {"Pow(-inf, 0.5)", Pow(-inf, 0.5), std::pow(-inf, 0.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // NaN is not equal to itself, so it needs its own branch; its sign is not compared.
        if (std::isnan(c.c)) {
            EXPECT_TRUE(std::isnan(c.ours)) << c.ours;
        } else {
            EXPECT_EQ(c.ours, c.c);
            // 0.0 == -0.0 is true, so the sign is checked apart. It matters in rows such as
            // Atan2(-0, 0), where the answer is -0.
            EXPECT_EQ(std::signbit(c.ours), std::signbit(c.c)) << "the sign of " << c.ours;
        }
    }
}

TEST(PortableMath, WholePowersOfTwoAndSmallWholePowersAreExact) {
    // From the smallest subnormal double, 2^-1074, to the largest finite power of two. ldexp only
    // sets the exponent, so it is an exact reference.
    for (int n = -1074; n <= 1023; ++n) {
        ASSERT_EQ(Exp2(static_cast<double>(n)), std::ldexp(1.0, n)) << n;
        ASSERT_EQ(Log2(std::ldexp(1.0, n)), n) << n;
    }
    // The same ends for float: 2^-149 is its smallest subnormal and 2^127 its largest power of
    // two.
    for (int n = -149; n <= 127; ++n) {
        ASSERT_EQ(Exp2(static_cast<float>(n)), std::ldexp(1.0f, n)) << n;
        ASSERT_EQ(Log2(std::ldexp(1.0f, n)), static_cast<float>(n)) << n;
    }
    EXPECT_EQ(Pow(10.0, 2.0), 100.0);
    // 1e15 is below 2^53, so a double holds it exactly and there is no rounding to excuse a miss.
    EXPECT_EQ(Pow(10.0, 15.0), 1e15);
    EXPECT_EQ(Pow(2.0, -3.0), 0.125);
    EXPECT_EQ(Pow(-3.0f, 3.0f), -27.0f);
    EXPECT_EQ(Exp(0.0), 1.0);
    EXPECT_EQ(Cos(0.0f), 1.0f);
    // A quarter of pi has no exact float, so the answer owed is the double value rounded once.
    EXPECT_EQ(Atan2(1.0f, 1.0f), static_cast<float>(std::atan2(1.0, 1.0)));
}

TEST(PortableMath, TheResultsAreTheSameBitsOnEveryBuild) {
    std::string got;
    bool same = true;
    // Notes each hash and carries on after a mismatch, so one failing run prints the whole set and
    // not just the first difference.
    auto check = [&](const char* name, uint64_t value, uint64_t golden) {
        got += std::string("    ") + name + " " + HashText(value) + "\n";
        same = same && value == golden;
    };
    for (const OneArgument& f : kOneArgument) {
        // A fresh hash for each function, so a mismatch points to the one that changed.
        GoldenHash hash;
        // Only the float results are hashed. The doubles are held to the accuracy bounds above but
        // not to the same bits.
        for (int i = 0; i <= kSweep; ++i) hash.MixValue(f.ours(static_cast<float>(SweepPoint(f.lo, f.hi, i))));
        check(f.name, hash.value, f.golden);
    }
    GoldenHash atan2, pow;
    for (int i = 0; i <= kSweep; ++i) {
        // The same pairs as in the accuracy sweep, so the values hashed here are those already
        // checked against the truth.
        const float a = static_cast<float>(SweepPoint(-10, 10, i)),
                    b = static_cast<float>(SweepPoint(10, -9, (i * 7919) % kSweep));
        atan2.MixValue(Atan2(a, b));
        pow.MixValue(Pow(static_cast<float>(SweepPoint(0.001, 50, i)), b * 2));
    }
    check("Atan2", atan2.value, 0x2b7761f7aa3f8c39ull);
    check("Pow", pow.value, 0xcd0089828b6e26c4ull);
    EXPECT_TRUE(same) << "the hashes of this build:\n" << got;
}

}  // namespace
}  // namespace sb
