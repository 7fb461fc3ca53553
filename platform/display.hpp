#pragma once
#include <string>

// Display queries over SDL's video subsystem. Each answers -1 when SDL cannot tell.
namespace plat {

// SDL video, once; false when no driver that shows a window works (a driver that shows nothing
// only when SDL_VIDEODRIVER names it). VideoError tells why.
bool InitVideo();
std::string VideoError();
int DisplayCount();
bool DisplayBounds(int index, int& x, int& y, int& w, int& h);  // index -1: every display together
int DesktopDepth();
int DesktopHertz();

}  // namespace plat
