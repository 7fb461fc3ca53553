/*
 * Computes distances, polar offsets and points on a cubic Bezier curve from plain coordinates. No
 * state is kept between calls.
 */
#include "framework/core/geometry.hpp"

#include "platform/mathx.hpp"
#include "platform/strings.hpp"

int Calc_Distance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1;
  return plat::FloatToInt(plat::Sqr(static_cast<double>(dx * dx + dy * dy)));
}

void Calc_PolarPoint(float x, float y, float distance, float angle, float& px, float& py) {
  px = static_cast<float>(x + plat::Cos(angle) * distance);
  py = static_cast<float>(y + distance * plat::Sin(angle));
}

void Calc_BezierPoint(float x0, float y0, float x1, float y1, float cx1, float cy1, float cx2, float cy2, float t,
                      float& px, float& py) {
  // The four weights add up to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125; at t = 0 only
  // the start point counts, at t = 1 only the end point.
  const double u = 1.0 - t;
  const double a = plat::FloatPow(u, 3), b = 3.0 * t * plat::FloatPow(u, 2), c = 3.0 * plat::FloatPow(t, 2) * u,
               d = plat::FloatPow(t, 3);
  px = static_cast<float>(a * x0 + b * cx1 + c * cx2 + d * x1);
  py = static_cast<float>(a * y0 + b * cy1 + c * cy2 + d * y1);
}
