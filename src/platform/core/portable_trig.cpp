#include "platform/core/portable_math.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/core/math_series.h"

namespace sb {

namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;
constexpr double kSixthPi = 0x1.0c152382d7366p-1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kSqrt3 = 0x1.bb67ae8584caap+0;
constexpr double kTanTwelfthPi = 0x1.126145e9ecd56p-2;
// pi/2 in three parts: the first two short enough that n times them is exact for n below 2^23.
constexpr double kHalfPi1 = 0x1.921fb54p+0;
constexpr double kHalfPi2 = 0x1.10b46118p-30;
constexpr double kHalfPi3 = 0x1.313198a2e037p-61;
// Beyond this the three parts no longer reduce exactly; the answer is still the same everywhere.
constexpr double kMostReduced = 0x1p+23 * 1.5;

// Taylor series on [-pi/4, pi/4]: sin r = r + r^3 (c3 + r^2 (c5 + ...)), cos r = 1 + r^2 (c2 +
// r^2 (c4 + ...)). All the terms leave out less than 1e-18 of the result, for doubles; the float
// versions take the first ones, which leave out less than 1e-10.
constexpr double kSinSeries[] = {-1 / Factorial(3),  1 / Factorial(5),  -1 / Factorial(7),  1 / Factorial(9),
                                 -1 / Factorial(11), 1 / Factorial(13), -1 / Factorial(15), 1 / Factorial(17)};
constexpr double kCosSeries[] = {-1 / Factorial(2),  1 / Factorial(4),  -1 / Factorial(6),  1 / Factorial(8),
                                 -1 / Factorial(10), 1 / Factorial(12), -1 / Factorial(14), 1 / Factorial(16)};
// atan t = t + t^3 (-1/3 + t^2 (1/5 - ...)), for |t| <= tan(pi/12).
constexpr double kAtanSeries[] = {-1.0 / 3, 1.0 / 5,   -1.0 / 7, 1.0 / 9,   -1.0 / 11, 1.0 / 13,  -1.0 / 15,
                                  1.0 / 17, -1.0 / 19, 1.0 / 21, -1.0 / 23, 1.0 / 25,  -1.0 / 27, 1.0 / 29};

// How many terms of each series a double needs, and a float.
struct ForDouble {
    static constexpr size_t sin = 8, cos = 8, atan = 14;
};
struct ForFloat {
    static constexpr size_t sin = 4, cos = 5, atan = 7;
};

template <class T>
double SinKernel(double r) {
    const double r2 = r * r;
    return r + r * r2 * Horner<T::sin>(kSinSeries, r2);
}

template <class T>
double CosKernel(double r) {
    return 1 + r * r * Horner<T::cos>(kCosSeries, r * r);
}

// x = n pi/2 + r with |r| <= pi/4 (a hair more for huge x); the quadrant is n mod 4.
double Reduce(double x, int& quadrant) {
    if (!(std::fabs(x) < kMostReduced)) x = std::fmod(x, 4 * kHalfPi1);
    const double n = RoundToWhole(x * kTwoOverPi);
    quadrant = static_cast<int>(static_cast<int64_t>(n) & 3);
    return ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
}

template <class T>
double SinOf(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return x;  // keeps the sign of zero
    int quadrant = 0;
    const double r = Reduce(x, quadrant);
    switch (quadrant) {
        case 0: return SinKernel<T>(r);
        case 1: return CosKernel<T>(r);
        case 2: return -SinKernel<T>(r);
        default: return -CosKernel<T>(r);
    }
}

template <class T>
double CosOf(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    int quadrant = 0;
    const double r = Reduce(x, quadrant);
    switch (quadrant) {
        case 0: return CosKernel<T>(r);
        case 1: return -SinKernel<T>(r);
        case 2: return -CosKernel<T>(r);
        default: return SinKernel<T>(r);
    }
}

template <class T>
double TanOf(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return x;
    int quadrant = 0;
    const double r = Reduce(x, quadrant);
    return quadrant % 2 ? -CosKernel<T>(r) / SinKernel<T>(r) : SinKernel<T>(r) / CosKernel<T>(r);
}

// atan on [0, 1]: above tan(pi/12) the angle is taken from pi/6, which leaves a series argument of
// at most tan(pi/12).
template <class T>
double AtanKernel(double x) {
    double offset = 0;
    if (x > kTanTwelfthPi) {
        x = (x * kSqrt3 - 1) / (x + kSqrt3);
        offset = kSixthPi;
    }
    const double x2 = x * x;
    return offset + (x + x * x2 * Horner<T::atan>(kAtanSeries, x2));
}

template <class T>
double AtanOf(double x) {
    if (std::isnan(x) || x == 0) return x;
    const double a = std::fabs(x);
    const double angle = a <= 1 ? AtanKernel<T>(a) : kHalfPi - AtanKernel<T>(1 / a);
    return std::copysign(angle, x);
}

template <class T>
double Atan2Of(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    const bool left = std::signbit(x);
    double angle;
    if (y == 0) {
        angle = left ? kPi : 0;
    } else if (x == 0) {
        angle = kHalfPi;
    } else if (std::isinf(y)) {
        angle = std::isinf(x) ? (left ? kThreeQuarterPi : kQuarterPi) : kHalfPi;
    } else if (std::isinf(x)) {
        angle = left ? kPi : 0;
    } else {
        const double ax = std::fabs(x), ay = std::fabs(y);
        angle = ay <= ax ? AtanKernel<T>(ay / ax) : kHalfPi - AtanKernel<T>(ax / ay);
        if (left) angle = kPi - angle;
    }
    return std::copysign(angle, y);
}

// (1 - x)(1 + x) keeps its digits near |x| = 1, where 1 - x * x would lose them.
template <class T>
double AsinOf(double x) {
    if (!(std::fabs(x) <= 1)) return std::numeric_limits<double>::quiet_NaN();
    return Atan2Of<T>(x, std::sqrt((1 - x) * (1 + x)));
}

template <class T>
double AcosOf(double x) {
    if (!(std::fabs(x) <= 1)) return std::numeric_limits<double>::quiet_NaN();
    return Atan2Of<T>(std::sqrt((1 - x) * (1 + x)), x);
}

float ToFloat(double x) { return static_cast<float>(x); }

}  // namespace

double Sin(double x) { return SinOf<ForDouble>(x); }
double Cos(double x) { return CosOf<ForDouble>(x); }
double Tan(double x) { return TanOf<ForDouble>(x); }
double Asin(double x) { return AsinOf<ForDouble>(x); }
double Acos(double x) { return AcosOf<ForDouble>(x); }
double Atan(double x) { return AtanOf<ForDouble>(x); }
double Atan2(double y, double x) { return Atan2Of<ForDouble>(y, x); }

float Sin(float x) { return ToFloat(SinOf<ForFloat>(x)); }
float Cos(float x) { return ToFloat(CosOf<ForFloat>(x)); }
float Tan(float x) { return ToFloat(TanOf<ForFloat>(x)); }
float Asin(float x) { return ToFloat(AsinOf<ForFloat>(x)); }
float Acos(float x) { return ToFloat(AcosOf<ForFloat>(x)); }
float Atan(float x) { return ToFloat(AtanOf<ForFloat>(x)); }
float Atan2(float y, float x) { return ToFloat(Atan2Of<ForFloat>(y, x)); }

}  // namespace sb
