#pragma once

// Display queries over SDL's video subsystem. Each answers -1 when SDL cannot tell.
namespace plat {

bool InitVideo();  // SDL video, once; false when no video driver works
int DisplayCount();
bool DisplayBounds(int index, int& x, int& y, int& w, int& h);  // index -1: every display together
int DesktopDepth();
int DesktopHertz();

}  // namespace plat
