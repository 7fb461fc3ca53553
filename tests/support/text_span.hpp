#pragma once
#include "framework/text/text_box.hpp"
#include "platform/graphics.hpp"

// Where a one-line text box's text lies across the virtual screen, measured in the box's own font
// at the box's own scale, as its draw places it.
struct TextSpan {
  float left = 0.0f, right = 0.0f;
};

inline TextSpan SpanOf(const T_TextBox& box) {
  float sx = 1.0f, sy = 1.0f;
  plat::GetScale(sx, sy);
  plat::SetScale(box.Escala, box.Escala);
  const float w = box.MyEstilo->TextWidth(box.MyTexto, -1);
  plat::SetScale(sx, sy);
  const float x = box.X - box.XcoordOffset;
  const float left = box.MyAlignment < 0 ? x : box.MyAlignment == 0 ? x - w / 2.0f : x - w;
  return {left, left + w};
}

// The clear distance from the end of the first text to the start of the second (negative: they overlap).
inline float GapBetween(const T_TextBox& first, const T_TextBox& second) {
  return SpanOf(second).left - SpanOf(first).right;
}
