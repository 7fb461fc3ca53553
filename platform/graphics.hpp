#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.hpp"

// Immediate-mode drawing over one global render state. Every setting stays until it is changed, and
// every draw uses what is set at that moment.
namespace plat {

// The two back ends: the accelerated renderer takes the first driver's role, the software renderer
// the second's.
enum class GraphicsDriver { Accelerated, Software };
GraphicsDriver D3D7Driver2D();
GraphicsDriver GLDriver2D();
void SetGraphicsDriver(GraphicsDriver driver, int default_flags = 2);

// Opens the window (depth 0) or the full screen at the desktop size (depth non-zero). A later call
// keeps the same window and renderer, so every image stays valid. False when it cannot be opened;
// the previous mode then stays.
bool Graphics(int width, int height, int depth = 0, int hertz = 60, int flags = 0);
bool GraphicsOpen();
void EndGraphics();
// Every setting below back to what a new window starts with: no projection, no off-screen target,
// the viewport the whole surface.
void ResetRenderState();
int GraphicsWidth();   // real pixels
int GraphicsHeight();
void SetWindowTitle(const std::string& title);
void SetWindowIcon(const Pixmap& icon);
void HideMouse();
// Where the system has the mouse now, in window points; false when the mouse is not over the window
// or there is none.
bool SystemPointerInWindow(int& x, int& y);

// Presents. With sync, the next frame begins no sooner than the display's next refresh: the vertical
// sync holds it where the present blocks, a sleep on the monotonic clock where it does not.
void Flip(int sync = 1);
unsigned FramesPresented();  // Flips so far
// Hands what is drawn so far to the rasteriser without waiting for it.
void FlushDrawing();
void Cls();

// The projection: an orthographic w x h units over the whole surface. 0 x 0 means one unit per pixel.
void SetProjection(float w, float h);

void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(float a);
float GetAlpha();
constexpr int MASKBLEND = 1, SOLIDBLEND = 2, ALPHABLEND = 3, LIGHTBLEND = 4, SHADEBLEND = 5;
void SetBlend(int mode);
int GetBlend();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
void SetRotation(float degrees);
float GetRotation();
void SetHandle(float x, float y);
void GetHandle(float& x, float& y);
void SetOrigin(float x, float y);
void GetOrigin(float& x, float& y);
void SetViewport(int x, int y, int w, int h);  // a clip rectangle in real pixels
void GetViewport(int& x, int& y, int& w, int& h);
void SetClsColor(int r, int g, int b);
void GetClsColor(int& r, int& g, int& b);
void SetMaskColor(int r, int g, int b);
void GetMaskColor(int& r, int& g, int& b);
void SetLineWidth(float w);
float GetLineWidth();
// The default image font is an opaque handle the framework keeps for its text; saved and restored.
void SetImageFont(const std::shared_ptr<void>& font);
std::shared_ptr<void> GetImageFont();

void DrawImage(const Image& img, float x, float y, int frame = 0);
// Draws the source rectangle (sx, sy, sw, sh) of a frame into w x h units at (x, y).
void DrawImageRect(const Image& img, float x, float y, float w, float h, float sx, float sy, float sw,
                   float sh, int frame = 0);
void DrawRect(float x, float y, float w, float h);
void DrawLine(float x1, float y1, float x2, float y2);
void Plot(float x, float y);
void DrawText(const std::string& text, float x, float y);  // a small built-in font

// Reads back a rectangle of the surface in real pixels (tests, screenshots, GrabImage); into, when
// it has the rectangle's size and the rectangle lies on the surface, is read into and returned.
Pixmap ReadPixels(int x, int y, int w, int h, Pixmap into = nullptr);
int PixelReadBacks();  // ReadPixels calls so far: each may wait for the rasteriser
// Maps drawing coordinates (origin included) to real pixels.
void ToPixels(float x, float y, float& px, float& py);
// The other way, for a point in window coordinates (the mouse): the drawing coordinates of what is
// drawn there.
void WindowToUnits(int wx, int wy, float& x, float& y);

// Off-screen drawing: every draw goes to the image until ResetRenderTarget.
bool SetRenderTarget(const Image& img);
// The image keeps what was drawn into it, unless keep_drawing is false (the caller took what it
// needed already, with GrabImage): reading the pixels back costs as much as the grab.
void ResetRenderTarget(bool keep_drawing = true);

unsigned RendererGeneration();  // changes when the renderer is made anew

// For measurements: every image copy handed to SDL while a recorder is set, as SDL got it, so that
// a baseline can replay the same copies with bare SDL calls.
struct DrawnCopy {
  SDL_Texture* texture;
  int src_x, src_y, src_w, src_h;
  float dst_x, dst_y, dst_w, dst_h;
  double angle;
  float centre_x, centre_y;
  int flip;
  std::uint8_t r, g, b, a;
  int blend;  // an SDL_BlendMode
};
void RecordCopies(std::vector<DrawnCopy>* into);  // null stops

}  // namespace plat
