#include "platform/display.hpp"

#include <SDL.h>

#include <algorithm>
#include <signal.h>
#include <string>

namespace plat {

namespace {
// SDL falls back to drivers that show nothing when no display answers; the game would then run
// unseen for ever. Those are taken only when asked for by name, as the tests do.
bool ShowsAWindow(const char* driver) {
  const std::string name = driver ? driver : "";
  if (name != "offscreen" && name != "dummy") return !name.empty();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && name == asked;
}
std::string no_display;  // why video was refused; asked once, since every display query asks again

// A closed terminal ends the game as a polite kill does: SDL turns SIGTERM into a close request, so
// the main loop ends and its exit steps save the player.
void HangUpAsTerminate(int) { raise(SIGTERM); }
void TreatHangUpAsTerminate() {
  struct sigaction action {};
  action.sa_handler = HangUpAsTerminate;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
}
}  // namespace

bool InitVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (!no_display.empty()) return false;
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  TreatHangUpAsTerminate();  // SDL has just taken SIGTERM
  if (ShowsAWindow(SDL_GetCurrentVideoDriver())) return true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  no_display = "no display to show a window on (only SDL's \"" + driver + "\" video driver started)";
  return false;
}

std::string VideoError() { return no_display.empty() ? SDL_GetError() : no_display; }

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
