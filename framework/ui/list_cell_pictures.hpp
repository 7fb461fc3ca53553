#pragma once
#include <cstdint>
#include <map>
#include <tuple>

#include "platform/image.hpp"

// The plain rectangles under a grid's cells. Cells of one size and colour share one picture (one
// pixmap, one texture): a table of 1,000 profiles holds a picture per column, not 28,000. Each cell
// keeps its own place and alpha, and nothing draws into these pictures once they are made.
class T_CellPictures {
 public:
  plat::Image For(float w, float h, std::uint32_t argb);
  std::size_t Count() const { return pictures_.size(); }

 private:
  // Keyed by the unrounded size: the handle, at the centre, is the same for every cell that shares.
  std::map<std::tuple<float, float, std::uint32_t>, plat::Image> pictures_;
};
