/*
 * Lists the monitors once at start-up and answers questions about size, depth and refresh rate.
 * Monitor_Info does the lookup, and the short functions below it each pass on one of its results,
 * or -1 when it fails.
 */
#include "framework/media/display.hpp"

#include "framework/core/module_init.hpp"
#include "platform/display.hpp"

void ModuleInit_Display() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  Display_List.clear();
  const int n = plat::DisplayCount();
  for (int i = 0; i < n; ++i) {
    TRect r;
    int x, y, w, h;
    if (!plat::DisplayBounds(i, x, y, w, h)) continue;
    r.rLeft = x, r.rTop = y, r.rRight = x + w, r.rBottom = y + h;
    TDisplay d;
    // Ids number the monitors kept, from 1: if handle 1 gives no bounds, handle 2 gets id 2 and
    // answers to index 1.
    d.id = static_cast<int>(Display_List.size()) + 1;
    d.handle = i;
    d.x = r.rLeft, d.y = r.rTop, d.width = r.rRight - r.rLeft, d.height = r.rBottom - r.rTop;
    Display_List.push_back(d);
  }
}

int Monitor_Info(int index, int& depth, int& hertz, int& width, int& height) {
  depth = plat::DesktopDepth();
  hertz = plat::DesktopHertz();
  width = height = 0;
  if (depth < 0) return -1;
  if (index == -1) {
    int x, y;
    plat::DisplayBounds(-1, x, y, width, height);
    return 0;
  }
  // An index that matches no monitor leaves both sizes 0, and the result is still 0.
  for (const TDisplay& d : Display_List) {
    if (d.id == index + 1) {
      width = d.width;
      height = d.height;
    }
  }
  return 0;
}

int Monitor_Width(int index) {
  int d, hz, w, h;
  return Monitor_Info(index, d, hz, w, h) < 0 ? -1 : w;
}

int Monitor_Height(int index) {
  int d, hz, w, h;
  return Monitor_Info(index, d, hz, w, h) < 0 ? -1 : h;
}

int Monitor_Hertz(int index) {
  int d, hz, w, h;
  return Monitor_Info(index, d, hz, w, h) < 0 ? -1 : hz;
}
