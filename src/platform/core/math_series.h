#pragma once

// What the math functions of portable_math.h share: series by Horner's rule and rounding to a
// whole number, from + - * / alone.

#include <cstddef>

namespace sb {

constexpr double Factorial(int n) {
    double f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return f;
}

/// c[0] + x (c[1] + x (c[2] + ...)) over the first Count coefficients.
template <size_t Count, size_t N>
double Horner(const double (&c)[N], double x) {
    static_assert(Count >= 1 && Count <= N);
    double p = c[Count - 1];
    for (size_t i = Count - 1; i-- > 0;) p = c[i] + x * p;
    return p;
}

/// x rounded to the nearest whole number (ties to even), for |x| below 2^51. Adding and taking
/// away 1.5 * 2^52 leaves no bits below the point, on every build.
inline double RoundToWhole(double x) {
    constexpr double kShift = 0x1.8p+52;
    return (x + kShift) - kShift;
}

}  // namespace sb
