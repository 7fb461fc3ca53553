/*
 * Judges a frame by drawing it twice, once with an object and once without, and comparing the two
 * read-backs pixel by pixel. FootprintOf does this by switching the object's HasAppearance, and
 * the two Shows assertions turn the resulting pixel count and rectangle into a test result. The
 * draw_frame callback has to draw the same picture on every call, since whatever differs between
 * two calls is taken for the object.
 */
#include "support/pixels.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

#include "framework/core/button.hpp"
#include "framework/text/text_box.hpp"
#include "platform/graphics.hpp"

namespace testenv {

plat::Pixmap ShotOf(const std::function<void()>& draw_frame) {
  draw_frame();
  return plat::ReadPixels(0, 0, plat::GraphicsWidth(), plat::GraphicsHeight());
}

Rect Around(float x, float y, float rx, float ry) {
  return {static_cast<int>(std::floor(x - rx)), static_cast<int>(std::floor(y - ry)), static_cast<int>(std::ceil(x + rx)),
          static_cast<int>(std::ceil(y + ry))};
}

Footprint FootprintOf(T_Objeto& o, const std::function<void()>& draw_frame) {
  const plat::Pixmap with = ShotOf(draw_frame);
  const int shown = o.HasAppearance;
  o.HasAppearance = 0;
  const plat::Pixmap without = ShotOf(draw_frame);
  o.HasAppearance = shown;
  draw_frame();  // the frame as it was, for the screenshot that follows
  Footprint f;
  // The bounds start inside out, so the first differing pixel sets all four edges: one pixel at
  // (10, 20) gives 10, 20, 11, 21. With no difference they stay inside out and pass most Contains
  // tests, so callers check the pixel count too.
  f.bounds = {with->width, with->height, -1, -1};
  for (int y = 0; y < with->height; ++y)
    for (int x = 0; x < with->width; ++x) {
      // The mask drops the top byte, so a difference there alone does not count.
      if (((with->At(x, y) ^ without->At(x, y)) & 0xFFFFFFu) == 0) continue;
      ++f.pixels;
      f.bounds = {std::min(f.bounds.x0, x), std::min(f.bounds.y0, y), std::max(f.bounds.x1, x + 1),
                  std::max(f.bounds.y1, y + 1)};
    }
  return f;
}

std::ostream& operator<<(std::ostream& out, const Footprint& f) {
  return out << f.pixels << " pixels in x " << f.bounds.x0 << ".." << f.bounds.x1 << ", y " << f.bounds.y0 << ".."
             << f.bounds.y1;
}

::testing::AssertionResult ShowsWithin(T_Objeto& o, const Rect& where, const std::function<void()>& draw_frame,
                                       int pixels) {
  const Footprint f = FootprintOf(o, draw_frame);
  if (f.pixels >= pixels && where.Contains(f.bounds)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "shows " << f << ", not at least " << pixels << " pixels in x " << where.x0
                                       << ".." << where.x1 << ", y " << where.y0 << ".." << where.y1;
}

::testing::AssertionResult ShowsWindow(T_ventanaSimple& w, const std::function<void()>& draw_frame) {
  // X and y are the window's centre. A 400 x 300 window at (400, 300) may show in x 188..612 and y
  // 138..462, twelve pixels past its own edge.
  const Rect frame = Around(w.X, w.y, w.MyWidth / 2 + 12, w.MyHeight / 2 + 12);
  const Footprint back = FootprintOf(w, draw_frame);
  // Pixels hidden under the window's own parts do not count for the background, so a fifth of the
  // area is enough: 24000 of 120000.
  if (!frame.Contains(back.bounds) || back.pixels < w.MyWidth * w.MyHeight * 0.2f)
    return ::testing::AssertionFailure() << "the background shows " << back << " for a window of " << w.MyWidth << " x "
                                         << w.MyHeight << " at " << w.X << ", " << w.y;
  std::vector<std::pair<const char*, T_Objeto*>> parts;
  if (w.MyText_Title) parts.emplace_back("the title", w.MyText_Title.get());
  for (const auto& g : w.ContentGraphic) parts.emplace_back("a picture", g.get());
  if (w.MyText) parts.emplace_back("the text", w.MyText.get());
  for (const auto& b : w.MyButtons) parts.emplace_back("a button", b.get());
  int top = frame.y0;
  for (const auto& [name, part] : parts) {
    const Footprint f = FootprintOf(*part, draw_frame);
    if (f.pixels < 20 || !frame.Contains(f.bounds))
      return ::testing::AssertionFailure() << name << " shows " << f << ", outside the window's " << back;
    if (const auto* button = dynamic_cast<T_Boton*>(part); button && button->MyContentText) {
      const Footprint label = FootprintOf(*button->MyContentText, draw_frame);
      if (label.pixels < 20 || !f.bounds.Contains(label.bounds))
        return ::testing::AssertionFailure() << "a button's label shows " << label << ", outside its button's " << f;
    }
    // Middles are compared, and equal ones pass, so buttons may stand side by side in one row.
    const int middle = (f.bounds.y0 + f.bounds.y1) / 2;
    if (middle < top) return ::testing::AssertionFailure() << name << " at y " << middle << " stands above what comes before it";
    top = std::max(top, middle);
  }
  return ::testing::AssertionSuccess();
}

int CountPixels(const plat::Pixmap& frame, const Rect& r, const std::function<bool(std::uint32_t rgb)>& keep) {
  int n = 0;
  for (int y = std::max(r.y0, 0); y < std::min(r.y1, frame->height); ++y)
    for (int x = std::max(r.x0, 0); x < std::min(r.x1, frame->width); ++x) n += keep(frame->At(x, y) & 0xFFFFFFu) ? 1 : 0;
  return n;
}

}  // namespace testenv
