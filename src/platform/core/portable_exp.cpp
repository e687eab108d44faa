#include "platform/core/portable_math.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/core/math_series.h"

namespace sb {

namespace {

constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
// ln 2 in two parts: the first short enough that n times it is exact for every n an exp can have.
constexpr double kLn2Hi = 0x1.62e42feep-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kSqrtHalf = 0x1.6a09e667f3bcdp-1;

// e^r = 1 + r + r^2 (1/2! + r (1/3! + ...)) for |r| <= ln(2)/2. All the terms leave out less than
// 1e-17 of the result, for doubles; the float versions take the first ones, which leave out less
// than 1e-10.
constexpr double kExpSeries[] = {1 / Factorial(2),  1 / Factorial(3),  1 / Factorial(4),  1 / Factorial(5),
                                 1 / Factorial(6),  1 / Factorial(7),  1 / Factorial(8),  1 / Factorial(9),
                                 1 / Factorial(10), 1 / Factorial(11), 1 / Factorial(12), 1 / Factorial(13)};
// ln m = 2 (s + s^3 (1/3 + s^2 (1/5 + ...))) with s = (m - 1) / (m + 1), |s| <= 0.172.
constexpr double kLogSeries[] = {1.0 / 3,  1.0 / 5,  1.0 / 7,  1.0 / 9,  1.0 / 11,
                                 1.0 / 13, 1.0 / 15, 1.0 / 17, 1.0 / 19, 1.0 / 21};

struct ForDouble {
    static constexpr size_t exp = 12, log = 10;
};
struct ForFloat {
    static constexpr size_t exp = 8, log = 5;
};

template <class T>
double ExpKernel(double r) {
    return 1 + (r + r * r * Horner<T::exp>(kExpSeries, r));
}

// x = 2^e m with m in [sqrt(1/2), sqrt(2)), for finite x > 0; returns ln m.
template <class T>
double LogOfMantissa(double x, int& e) {
    double m = std::frexp(x, &e);
    if (m < kSqrtHalf) {
        m *= 2;
        --e;
    }
    const double s = (m - 1) / (m + 1);
    const double s2 = s * s;
    return 2 * (s + s * s2 * Horner<T::log>(kLogSeries, s2));
}

template <class T>
double ExpOf(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.8) return std::numeric_limits<double>::infinity();
    if (x < -745.2) return 0;
    const double n = RoundToWhole(x * kInvLn2);
    const double r = (x - n * kLn2Hi) - n * kLn2Lo;
    return std::ldexp(ExpKernel<T>(r), static_cast<int>(n));
}

template <class T>
double Exp2Of(double x) {
    if (std::isnan(x)) return x;
    if (x >= 1024) return std::numeric_limits<double>::infinity();
    if (x < -1075) return 0;
    const double n = RoundToWhole(x);
    return std::ldexp(ExpKernel<T>((x - n) * kLn2), static_cast<int>(n));
}

template <class T>
double LogOf(double x) {
    if (std::isnan(x) || x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    int e = 0;
    const double lnM = LogOfMantissa<T>(x, e);
    return e * kLn2Hi + (lnM + e * kLn2Lo);
}

template <class T>
double Log2Of(double x) {
    if (std::isnan(x) || x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    int e = 0;
    const double lnM = LogOfMantissa<T>(x, e);
    return e + lnM * kInvLn2;
}

template <class T>
double PowOf(double x, double y) {
    if (y == 0 || x == 1) return 1;
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    const bool whole = std::floor(y) == y;
    // Every double of 2^53 or more is even.
    const bool odd = whole && std::fabs(y) < 0x1p+53 && std::fmod(y, 2) != 0;
    if (x == 0) {
        const double magnitude = y > 0 ? 0 : std::numeric_limits<double>::infinity();
        return odd ? std::copysign(magnitude, x) : magnitude;
    }
    if (x < 0) {
        if (std::isinf(y) && x == -1) return 1;
        if (!whole && !std::isinf(x)) return std::numeric_limits<double>::quiet_NaN();
        const double magnitude = PowOf<T>(-x, y);
        return odd ? -magnitude : magnitude;
    }
    if (std::isinf(y)) return (x < 1) == (y < 0) ? std::numeric_limits<double>::infinity() : 0;
    if (whole && std::fabs(y) <= 64) {
        // By squaring: exact wherever the result and its partial products are (10^2 is 100).
        double result = 1, base = x;
        for (auto n = static_cast<unsigned>(std::fabs(y)); n; n >>= 1, base *= base)
            if (n & 1) result *= base;
        return y < 0 ? 1 / result : result;
    }
    return Exp2Of<T>(y * Log2Of<T>(x));
}

float ToFloat(double x) { return static_cast<float>(x); }

}  // namespace

double Exp(double x) { return ExpOf<ForDouble>(x); }
double Exp2(double x) { return Exp2Of<ForDouble>(x); }
double Log(double x) { return LogOf<ForDouble>(x); }
double Log2(double x) { return Log2Of<ForDouble>(x); }
double Pow(double x, double y) { return PowOf<ForDouble>(x, y); }

float Exp(float x) { return ToFloat(ExpOf<ForFloat>(x)); }
float Exp2(float x) { return ToFloat(Exp2Of<ForFloat>(x)); }
float Log(float x) { return ToFloat(LogOf<ForFloat>(x)); }
float Log2(float x) { return ToFloat(Log2Of<ForFloat>(x)); }
float Pow(float x, float y) { return ToFloat(PowOf<ForFloat>(x, y)); }

}  // namespace sb
