#pragma once

// The math library functions the engine and the game use, our own so that they give the same bits
// on every build: the C libraries differ in the last bit of sin, cos, atan2, pow, exp and the rest
// (glibc natively, musl in the browser), and a run that must replay the same everywhere cannot
// afford that. Only + - * /, sqrt and exact operations (rounding, frexp, ldexp) are used, which
// IEEE 754 defines to the bit. The float versions work in double, with series just long enough,
// and round once: within one float ulp of the true value, nearly always the nearest float. The
// double ones are within a few double ulps (Pow to about 1e-13 of the result, exact for small
// whole powers). Trigonometry is accurate for |x| below about 1e7 radians.
// sqrt, fabs, floor, fmod and the like are exact everywhere: keep using std:: for those.

namespace sb {

double Sin(double x);
double Cos(double x);
double Tan(double x);
/// NaN outside [-1, 1].
double Asin(double x);
double Acos(double x);
double Atan(double x);
/// The angle of (x, y), in (-pi, pi], with the C library's answers for zeros and infinities.
double Atan2(double y, double x);
double Exp(double x);
/// 2 to the x; exact for whole x.
double Exp2(double x);
/// The natural logarithm; NaN below 0, -infinity at 0.
double Log(double x);
/// Exact for powers of two.
double Log2(double x);
/// x to the y, with the C library's answers for zeros, infinities, negative x and NaN.
double Pow(double x, double y);

float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan(float x);
float Atan2(float y, float x);
float Exp(float x);
float Exp2(float x);
float Log(float x);
float Log2(float x);
float Pow(float x, float y);

}  // namespace sb
