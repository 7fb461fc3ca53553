#include "platform/display.hpp"

#include <SDL.h>

#include <algorithm>

namespace plat {

bool InitVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

int DisplayCount() {
  if (!InitVideo()) return -1;
  return SDL_GetNumVideoDisplays();
}

bool DisplayBounds(int index, int& x, int& y, int& w, int& h) {
  x = y = w = h = 0;
  if (!InitVideo()) return false;
  const int n = SDL_GetNumVideoDisplays();
  if (index >= 0) {
    SDL_Rect r{};
    if (index >= n || SDL_GetDisplayBounds(index, &r) != 0) return false;
    x = r.x, y = r.y, w = r.w, h = r.h;
    return true;
  }
  // Every display together.
  int left = 0, top = 0, right = 0, bottom = 0;
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(i, &r) != 0) continue;
    if (i == 0) left = r.x, top = r.y, right = r.x + r.w, bottom = r.y + r.h;
    left = std::min(left, r.x), top = std::min(top, r.y);
    right = std::max(right, r.x + r.w), bottom = std::max(bottom, r.y + r.h);
  }
  x = left, y = top, w = right - left, h = bottom - top;
  return n > 0;
}

int DesktopDepth() {
  SDL_DisplayMode mode{};
  if (!InitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return -1;
  return static_cast<int>(SDL_BITSPERPIXEL(mode.format));
}

int DesktopHertz() {
  SDL_DisplayMode mode{};
  if (!InitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return -1;
  return mode.refresh_rate;
}

}  // namespace plat
