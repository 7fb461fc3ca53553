#include "framework/ui/list_cell_pictures.hpp"

#include "platform/strings.hpp"

namespace {

// A rectangle of w x h pixels (truncated) in one colour, filled in place rather than drawn and
// grabbed from the back buffer: the same pixels, whatever the window's size or the render state.
plat::Image FilledRectangle(float w, float h, std::uint32_t argb) {
  const plat::Image image = plat::CreateImage(plat::FloatToInt(w), plat::FloatToInt(h), 1);
  if (image) {
    plat::ClearPixels(image->pixmap, argb);
    image->MarkDirty();
  }
  return image;
}

}  // namespace

plat::Image T_CellPictures::For(float w, float h, std::uint32_t argb) {
  plat::Image& picture = pictures_[{w, h, argb}];
  if (!picture) picture = FilledRectangle(w, h, argb);
  return picture;
}
