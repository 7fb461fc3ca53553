/*
 * Thin inline wrappers over the standard maths functions; Sin and Cos first turn degrees into
 * radians.
 */
#pragma once
#include <cmath>

// The framework's maths in degrees.
namespace plat {

inline constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
inline double Sin(double degrees) { return std::sin(degrees * kDegToRad); }
inline double Cos(double degrees) { return std::cos(degrees * kDegToRad); }
// The square root, not the square: Sqr(9) gives 3, a negative value NaN.
inline double Sqr(double v) { return std::sqrt(v); }
inline double FloatPow(double base, double exponent) { return std::pow(base, exponent); }
inline double Floor(double v) { return std::floor(v); }
inline double Ceil(double v) { return std::ceil(v); }

}  // namespace plat
