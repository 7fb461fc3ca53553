#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <iosfwd>

#include "framework/core/objeto.hpp"
#include "framework/ui/window.hpp"
#include "platform/image.hpp"

// Claims on what a frame shows, for the tests that take screenshots.
namespace testenv {

struct Rect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 past the edge
  bool Contains(const Rect& r) const { return r.x0 >= x0 && r.y0 >= y0 && r.x1 <= x1 && r.y1 <= y1; }
};
// The rectangle of half-size (rx, ry) around a point.
Rect Around(float x, float y, float rx, float ry);

// The frame draw_frame draws, read back.
plat::Pixmap ShotOf(const std::function<void()>& draw_frame);

// Where an object's own drawing shows: the pixels that change when the frame is drawn again without
// it, and the rectangle that holds them. Nothing changes when it is not drawn or drawn over.
struct Footprint {
  int pixels = 0;
  Rect bounds;
};
Footprint FootprintOf(T_Objeto& o, const std::function<void()>& draw_frame);
std::ostream& operator<<(std::ostream& out, const Footprint& f);
// The object shows at least `pixels` pixels of its own, all inside `where`.
::testing::AssertionResult ShowsWithin(T_Objeto& o, const Rect& where, const std::function<void()>& draw_frame,
                                       int pixels = 20);
// A window shows: its background fills a good part of its rectangle (a window of the same colour may
// stand behind), and its title, pictures, text and buttons each show inside it, in that order from
// the top, each button with its label on it.
::testing::AssertionResult ShowsWindow(T_ventanaSimple& w, const std::function<void()>& draw_frame);

// Pixels of a frame in a rectangle whose colour (0xRRGGBB) passes a test.
int CountPixels(const plat::Pixmap& frame, const Rect& r, const std::function<bool(std::uint32_t rgb)>& keep);

}  // namespace testenv
