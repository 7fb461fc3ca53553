/*
 * Declares stateless plane geometry whose point results come back through px and py.
 */
#pragma once

int Calc_Distance(float x1, float y1, float x2, float y2);
void Calc_PolarPoint(float x, float y, float distance, float angle, float& px, float& py);
// Both end points come before the two control points.
void Calc_BezierPoint(float x0, float y0, float x1, float y1, float cx1, float cy1, float cx2, float cy2, float t,
                      float& px, float& py);
