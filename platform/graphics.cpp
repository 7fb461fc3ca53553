/*
 * Draws pictures, shapes and pixels through one SDL window and renderer. Setters store a render
 * state that the draw calls read when they run, so a change affects later drawing only. Graphics
 * must succeed first; without a renderer the draw calls do nothing. Positions travel from the
 * caller's units through origin and projection to real pixels, with handle, scale and rotation
 * applied around the draw position. SetRenderTarget diverts drawing into an image until
 * ResetRenderTarget brings it back to the window, and Flip shows the frame and paces the loop. The
 * state is shared by the whole program and has no lock.
 */
#include "platform/graphics.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/frame_pacer.hpp"
#include "platform/input.hpp"

namespace plat {

namespace {

// The values given here are also the reset values, since ResetRenderState assigns a fresh object.
struct RenderSettings {
  int r = 255, g = 255, b = 255;
  float alpha = 1.0f;
  int blend = MASKBLEND;
  float scale_x = 1.0f, scale_y = 1.0f;
  float rotation = 0.0f;
  float handle_x = 0.0f, handle_y = 0.0f;
  float origin_x = 0.0f, origin_y = 0.0f;
  int vp_x = 0, vp_y = 0, vp_w = 0, vp_h = 0;
  int cls_r = 0, cls_g = 0, cls_b = 0;
  int mask_r = 0, mask_g = 0, mask_b = 0;
  float line_width = 1.0f;
  std::shared_ptr<void> image_font;
};

// What belongs to the window rather than to the drawing style. Window and renderer exist together
// or not at all between calls.
struct Screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  GraphicsDriver driver = GraphicsDriver::Accelerated;
  // Rises whenever a renderer is made or destroyed. SDL frees a renderer's textures along with it,
  // so a holder of textures can compare this number to learn that its own are gone.
  unsigned generation = 1;
  // Zero or less in either one means no projection: one unit is one pixel.
  float proj_w = 0, proj_h = 0;
  FramePacer pacer;
  Image target;  // off-screen drawing, when set
  unsigned presented = 0;
  int read_backs = 0;
};

RenderSettings rs;
Screen screen;

// A mode without a case of its own falls to ordinary alpha blending.
SDL_BlendMode ToSdlBlend(int mode) {
  switch (mode) {
    case SOLIDBLEND: return SDL_BLENDMODE_NONE;
    case LIGHTBLEND: return SDL_BLENDMODE_ADD;
    case SHADEBLEND: return SDL_BLENDMODE_MOD;
    default: return SDL_BLENDMODE_BLEND;
  }
}

// The size of whatever is drawn on now: the off-screen image if one is set, else the window's
// renderer, else 0 by 0.
void OutputSize(int& w, int& h) {
  w = h = 0;
  if (screen.target) {
    w = screen.target->pixmap->width;
    h = screen.target->pixmap->height;
  } else if (screen.renderer) {
    SDL_GetRendererOutputSize(screen.renderer, &w, &h);
  }
}

// Units to pixels for the current projection.
void UnitScale(float& kx, float& ky) {
  kx = ky = 1.0f;
  // A projection applies to the window only; in an off-screen image one unit is one pixel.
  if (screen.target || screen.proj_w <= 0 || screen.proj_h <= 0) return;
  int w, h;
  OutputSize(w, h);
  // An output 1600 pixels wide under a projection 800 units wide gives 2 pixels a unit.
  kx = static_cast<float>(w) / screen.proj_w;
  ky = static_cast<float>(h) / screen.proj_h;
}

// The viewport is in real pixels, as Graphics sets it: a projection never changes what it clips.
void ApplyClip() {
  if (!screen.renderer) return;
  int w, h;
  OutputSize(w, h);
  const SDL_Rect r{rs.vp_x, rs.vp_y, rs.vp_w, rs.vp_h};
  // A viewport that covers the whole surface needs no clipping. An empty one also lifts the clip
  // instead of hiding everything.
  const bool whole = r.x <= 0 && r.y <= 0 && r.x + r.w >= w && r.y + r.h >= h;
  SDL_RenderSetClipRect(screen.renderer, (whole || rs.vp_w <= 0 || rs.vp_h <= 0) ? nullptr : &r);
}

// Transforms a point given relative to the draw position (before handle, scale and rotation).
struct Transform {
  // Sine, cosine and unit scale are worked out once per shape and reused for each of its points.
  // It captures the state when built, so it must not be kept across a setter call.
  float c, s, kx, ky, bx, by;
  Transform(float x, float y) {
    const double rad = static_cast<double>(rs.rotation) * M_PI / 180.0;
    c = static_cast<float>(std::cos(rad));
    s = static_cast<float>(std::sin(rad));
    UnitScale(kx, ky);
    bx = x + rs.origin_x;
    by = y + rs.origin_y;
  }
  // The order matters: handle off, scale, rotate, add the position, then go to pixels. With scale
  // 2, rotation 90 and no handle, the point (10, 0) becomes (20, 0), then (0, 20); drawn at (100,
  // 50) it lands on (100, 70). As y grows downwards, positive angles turn clockwise.
  SDL_FPoint operator()(float lx, float ly, float hx, float hy) const {
    const float ax = (lx - hx) * rs.scale_x, ay = (ly - hy) * rs.scale_y;
    const float rx = ax * c - ay * s, ry = ax * s + ay * c;
    return SDL_FPoint{(bx + rx) * kx, (by + ry) * ky};
  }
};

SDL_Color CurrentColor() {
  // Clamping happens here and not in the setters, so GetColor and GetAlpha return exactly what was
  // set. An alpha of 0.5 gives 127.5, rounded to 128.
  const int a = static_cast<int>(std::lround(std::clamp(rs.alpha, 0.0f, 1.0f) * 255.0f));
  return SDL_Color{static_cast<Uint8>(std::clamp(rs.r, 0, 255)), static_cast<Uint8>(std::clamp(rs.g, 0, 255)),
                   static_cast<Uint8>(std::clamp(rs.b, 0, 255)), static_cast<Uint8>(a)};
}

// A filled quad under the full render state.
void DrawQuad(const SDL_FPoint p[4]) {
  SDL_Vertex v[4];
  const SDL_Color col = CurrentColor();
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{p[i], col, SDL_FPoint{0, 0}};
  // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must come in
  // order around the outline.
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(screen.renderer, ToSdlBlend(rs.blend));
  SDL_RenderGeometry(screen.renderer, nullptr, v, 4, idx, 6);
}

}  // namespace

namespace {
// Borrowed, not owned: the vector must outlive the recording, which a null pointer ends.
std::vector<DrawnCopy>* recorder = nullptr;
}

void RecordCopies(std::vector<DrawnCopy>* into) { recorder = into; }

SDL_Renderer* CurrentRenderer() { return screen.renderer; }
unsigned RendererGeneration() { return screen.generation; }

GraphicsDriver D3D7Driver2D() { return GraphicsDriver::Accelerated; }
GraphicsDriver GLDriver2D() { return GraphicsDriver::Software; }
// Read when a window is opened. A window already open keeps its renderer, because ChangeMode does
// not look at the driver.
void SetGraphicsDriver(GraphicsDriver driver, int) { screen.driver = driver; }

namespace {
bool OpenWindow(int width, int height, bool full) {
  if (!InitVideo()) return false;
  Uint32 wflags = SDL_WINDOW_SHOWN | (full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Asked for up front, as SDL's OpenGL renderer may otherwise have to recreate the window.
  if (screen.driver == GraphicsDriver::Accelerated) wflags |= SDL_WINDOW_OPENGL;
  screen.window = SDL_CreateWindow("QVX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, wflags);
  if (!screen.window) return false;
  const Uint32 rflags = screen.driver == GraphicsDriver::Accelerated
                            ? (SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                            : SDL_RENDERER_SOFTWARE;
  screen.renderer = SDL_CreateRenderer(screen.window, -1, rflags);
  // A window without a renderer is taken down again, so a later call to Graphics starts from
  // nothing, perhaps with another driver.
  if (!screen.renderer) {
    SDL_DestroyWindow(screen.window);
    screen.window = nullptr;
    return false;
  }
  // Textures made for an earlier renderer cannot be used with this one.
  ++screen.generation;
  SDL_StartTextInput();
  return true;
}

void CoverDesktop(int width, int height) {
  SDL_Rect desk{};
  SDL_GetDisplayBounds(0, &desk);
  SDL_SetWindowPosition(screen.window, desk.x, desk.y);
  SDL_SetWindowSize(screen.window, width, height);
}

// Changes the open window and keeps its renderer, so textures stay valid and the generation does
// not move. When SDL refuses, the former size or full-screen state is asked for again and the
// result is false.
bool ChangeMode(int width, int height, bool full) {
  // The desktop flag includes SDL's plain full-screen bit, so this is non-zero for either kind of
  // full screen.
  const Uint32 was_full = SDL_GetWindowFlags(screen.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  int old_w, old_h;
  SDL_GetWindowSize(screen.window, &old_w, &old_h);
  if (full) {
    // With no window manager nobody grants a full-screen request, while SDL already reports the
    // desktop's size: the window first covers the desktop itself, so that size is the real one.
    if (!was_full) CoverDesktop(width, height);
    if (SDL_SetWindowFullscreen(screen.window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return true;
    SDL_SetWindowSize(screen.window, old_w, old_h);
    SDL_SetWindowPosition(screen.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return false;
  }
  if (SDL_SetWindowFullscreen(screen.window, 0) != 0) return false;
  SDL_SetWindowSize(screen.window, width, height);
  // A size request can be refused or cut without an error, by a window manager for instance, so
  // the size is read back and compared.
  int w, h;
  SDL_GetWindowSize(screen.window, &w, &h);
  if (w != width || h != height) {
    if (was_full) SDL_SetWindowFullscreen(screen.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    else SDL_SetWindowSize(screen.window, old_w, old_h);
    return false;
  }
  SDL_SetWindowPosition(screen.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  return true;
}

// The refresh rate of the display the window stands on; the rate asked for when SDL cannot tell.
int DisplayHertz(int asked) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(screen.window);
  // SDL reports a rate of 0 when it does not know it, which counts as no answer here.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return asked;
}

// SDL's software renderer never waits for the display, whatever it reports.
bool PresentMayWait() {
  SDL_RendererInfo info{};
  // If the query fails the answer is false, and the pacer then goes by its deadline alone.
  return SDL_GetRendererInfo(screen.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}
}  // namespace

// The depth serves only as a switch: 0 opens a window, anything else full screen. Called again
// while a window is open, it changes the mode of that window.
bool Graphics(int width, int height, int depth, int hertz, int) {
  if (width <= 0 || height <= 0) return false;
  const bool ok = screen.renderer ? ChangeMode(width, height, depth != 0) : OpenWindow(width, height, depth != 0);
  if (!ok) return false;
  // Comes after the mode change, since the rate is that of the display the window now stands on.
  screen.pacer.SetRate(DisplayHertz(hertz), PresentMayWait());
  int w, h;
  // In full screen the output has the desktop's size, not the one asked for, so the viewport takes
  // the measured size.
  OutputSize(w, h);
  rs.vp_x = rs.vp_y = 0;
  rs.vp_w = w;
  rs.vp_h = h;
  ApplyClip();
  ReadPointerFromSystem();
  return true;
}

bool GraphicsOpen() { return screen.renderer != nullptr; }

void ResetRenderState() {
  // Goes first, so that OutputSize below measures the window and not the image. Passing false
  // skips the read-back: what was drawn into the image is not copied to its pixmap.
  ResetRenderTarget(false);
  rs = RenderSettings{};
  screen.proj_w = screen.proj_h = 0;
  OutputSize(rs.vp_w, rs.vp_h);
  ApplyClip();
}

// The target goes first, because reading its pixels back needs the living renderer; then the
// renderer, then its window. Colours, scale and the other settings stay as they are for the next
// window.
void EndGraphics() {
  ResetRenderTarget();
  if (screen.renderer) SDL_DestroyRenderer(screen.renderer);
  if (screen.window) SDL_DestroyWindow(screen.window);
  screen.renderer = nullptr;
  screen.window = nullptr;
  screen.proj_w = screen.proj_h = 0;
  ++screen.generation;
}

int GraphicsWidth() {
  int w, h;
  OutputSize(w, h);
  return w;
}

int GraphicsHeight() {
  int w, h;
  OutputSize(w, h);
  return h;
}

void SetWindowTitle(const std::string& title) {
  if (screen.window) SDL_SetWindowTitle(screen.window, title.c_str());
}

void SetWindowIcon(const Pixmap& icon) {
  if (!screen.window || !icon || icon->width == 0) return;
  // The surface borrows the icon's pixels, 4 bytes each, without copying them. SDL keeps its own
  // copy of the icon, so the surface can be freed straight away.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 32,
                                                      icon->width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  SDL_SetWindowIcon(screen.window, s);
  SDL_FreeSurface(s);
}

// Asks the system for the pointer instead of relying on the last mouse event. The result is in
// window points from the window's top left corner, and x and y are left alone when it is false.
bool SystemPointerInWindow(int& x, int& y) {
  if (!screen.window || !(SDL_GetWindowFlags(screen.window) & SDL_WINDOW_MOUSE_FOCUS)) return false;
  int gx, gy, wx, wy;
  SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(screen.window, &wx, &wy);
  x = gx - wx;
  y = gy - wy;
  return true;
}

void HideMouse() { SDL_ShowCursor(SDL_DISABLE); }

void Flip(int sync) {
  if (!screen.renderer) return;
  // Taken before the present, so the pacer can tell how long the present itself blocked.
  const FramePacer::Clock::time_point called = FramePacer::Clock::now();
  SDL_RenderPresent(screen.renderer);
  ++screen.presented;
  // The tests' virtual clock stands still while they run, so nothing of theirs may sleep.
  if (!sync || IsVirtualClock()) {
    // Without this the next paced frame would be measured against a deadline from before the
    // unpaced ones.
    screen.pacer.Restart();
    return;
  }
  // At 60 Hz a period lasts about 16.7 ms: a quick present that returns 5 ms into it sleeps for
  // the other 11.7.
  std::this_thread::sleep_for(screen.pacer.AfterPresent(called, FramePacer::Clock::now()));
}

unsigned FramesPresented() { return screen.presented; }

void FlushDrawing() {
  if (!screen.renderer) return;
  SDL_RenderFlush(screen.renderer);
  // SDL has given the commands to GL, which may keep them until something waits for them.
  SDL_RendererInfo info{};
  // Six characters are compared so that "opengles" and "opengles2" match as well as "opengl".
  if (SDL_GetRendererInfo(screen.renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return;
  using GlFlush = void (*)();
  // Looked up at run time, so no GL library has to be linked; a null result skips the call.
  if (const auto gl_flush = reinterpret_cast<GlFlush>(SDL_GL_GetProcAddress("glFlush"))) gl_flush();
}

void Cls() {
  if (!screen.renderer) return;
  SDL_SetRenderDrawColor(screen.renderer, rs.cls_r, rs.cls_g, rs.cls_b, 255);
  // SDL clears the whole surface and ignores the clip rectangle, so the viewport does not limit
  // it.
  SDL_RenderClear(screen.renderer);
}

void SetProjection(float w, float h) {
  screen.proj_w = w;
  screen.proj_h = h;
  ApplyClip();
}

void SetColor(int r, int g, int b) { rs.r = r, rs.g = g, rs.b = b; }
void GetColor(int& r, int& g, int& b) { r = rs.r, g = rs.g, b = rs.b; }
void SetAlpha(float a) { rs.alpha = a; }
float GetAlpha() { return rs.alpha; }
void SetBlend(int mode) { rs.blend = mode; }
int GetBlend() { return rs.blend; }
void SetScale(float sx, float sy) { rs.scale_x = sx, rs.scale_y = sy; }
void GetScale(float& sx, float& sy) { sx = rs.scale_x, sy = rs.scale_y; }
void SetRotation(float degrees) { rs.rotation = degrees; }
float GetRotation() { return rs.rotation; }
void SetHandle(float x, float y) { rs.handle_x = x, rs.handle_y = y; }
void GetHandle(float& x, float& y) { x = rs.handle_x, y = rs.handle_y; }
void SetOrigin(float x, float y) { rs.origin_x = x, rs.origin_y = y; }
void GetOrigin(float& x, float& y) { x = rs.origin_x, y = rs.origin_y; }
void SetViewport(int x, int y, int w, int h) {
  rs.vp_x = x, rs.vp_y = y, rs.vp_w = w, rs.vp_h = h;
  ApplyClip();
}
void GetViewport(int& x, int& y, int& w, int& h) { x = rs.vp_x, y = rs.vp_y, w = rs.vp_w, h = rs.vp_h; }
void SetClsColor(int r, int g, int b) { rs.cls_r = r, rs.cls_g = g, rs.cls_b = b; }
void GetClsColor(int& r, int& g, int& b) { r = rs.cls_r, g = rs.cls_g, b = rs.cls_b; }
void SetMaskColor(int r, int g, int b) { rs.mask_r = r, rs.mask_g = g, rs.mask_b = b; }
void GetMaskColor(int& r, int& g, int& b) { r = rs.mask_r, g = rs.mask_g, b = rs.mask_b; }
void SetLineWidth(float w) { rs.line_width = w; }
float GetLineWidth() { return rs.line_width; }
// Held without its type, so whoever reads it back must know what to cast it to. The reference
// keeps the font alive until it is replaced or the state is reset.
void SetImageFont(const std::shared_ptr<void>& font) { rs.image_font = font; }
std::shared_ptr<void> GetImageFont() { return rs.image_font; }

void DrawImage(const Image& img, float x, float y, int frame) {
  if (!img) return;
  DrawImageRect(img, x, y, static_cast<float>(img->width), static_cast<float>(img->height), 0, 0,
                static_cast<float>(img->width), static_cast<float>(img->height), frame);
}

// Draws the part sx, sy, sw, sh of one frame at w by h units, with the image's handle placed on x,
// y. The handle comes from the image here, not from SetHandle, which only lines, points and
// rectangles use.
void DrawImageRect(const Image& img, float x, float y, float w, float h, float sx, float sy, float sw, float sh,
                   int frame) {
  if (!img || !screen.renderer || frame < 0 || frame >= img->frames || sw <= 0 || sh <= 0) return;
  SDL_Texture* tex = img->Texture();
  if (!tex) return;
  float kx, ky;
  UnitScale(kx, ky);
  // Scale and mirror about the handle, rotate about it: SDL's copy with a rotation centre and flips
  // expresses exactly that, and is the renderers' fastest path.
  const float ax = std::fabs(rs.scale_x) * kx, ay = std::fabs(rs.scale_y) * ky;
  // The handle is in source pixels and stretches with the picture: a handle of 16 with 32 pixels
  // drawn 64 wide lies at 32.
  const float hx = img->handle_x * (w / sw), hy = img->handle_y * (h / sh);
  // Mirroring moves the handle to the other side of the box. With w 64 and hx 16 it lies 48 from
  // the left edge, so the picture turns over about the handle and not about its middle.
  const float cx = (rs.scale_x < 0 ? w - hx : hx) * ax;
  const float cy = (rs.scale_y < 0 ? h - hy : hy) * ay;
  const SDL_FRect dst{(x + rs.origin_x) * kx - cx, (y + rs.origin_y) * ky - cy, w * ax, h * ay};
  const SDL_FPoint centre{cx, cy};
  // Where the frame begins in the texture; the source rectangle is counted from there.
  const auto [cellx, celly] = img->cells[frame];
  const SDL_Rect src{cellx + static_cast<int>(std::lround(sx)), celly + static_cast<int>(std::lround(sy)),
                     static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh))};
  const int flip = (rs.scale_x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (rs.scale_y < 0 ? SDL_FLIP_VERTICAL : 0);
  const SDL_Color c = CurrentColor();
  // Colour, alpha and blend mode stay with the texture in SDL, so they are set for each copy and
  // nothing leaks in from an earlier one.
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  SDL_SetTextureBlendMode(tex, ToSdlBlend(rs.blend));
  SDL_RenderCopyExF(screen.renderer, tex, &src, &dst, rs.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
  // Records the final values handed to SDL, after projection, mirroring and clamping.
  if (recorder)
    recorder->push_back(DrawnCopy{tex, src.x, src.y, src.w, src.h, dst.x, dst.y, dst.w, dst.h, rs.rotation, cx, cy, flip,
                                  c.r, c.g, c.b, c.a, static_cast<int>(ToSdlBlend(rs.blend))});
}

void DrawRect(float x, float y, float w, float h) {
  if (!screen.renderer) return;
  const Transform t(x, y);
  // Corners run around the outline, as DrawQuad needs.
  const SDL_FPoint p[4] = {t(0, 0, rs.handle_x, rs.handle_y), t(w, 0, rs.handle_x, rs.handle_y),
                           t(w, h, rs.handle_x, rs.handle_y), t(0, h, rs.handle_x, rs.handle_y)};
  DrawQuad(p);
}

void DrawLine(float x1, float y1, float x2, float y2) {
  if (!screen.renderer) return;
  const Transform t(x1, y1);
  const SDL_FPoint a = t(0, 0, rs.handle_x, rs.handle_y);
  // The second end is given relative to the first, so scale and rotation act about the first. With
  // rotation 90, scale 1 and no handle, a line from (10, 10) to (30, 10) ends at (10, 30).
  const SDL_FPoint b = t(x2 - x1, y2 - y1, rs.handle_x, rs.handle_y);
  const SDL_Color c = CurrentColor();
  SDL_SetRenderDrawBlendMode(screen.renderer, ToSdlBlend(rs.blend));
  SDL_SetRenderDrawColor(screen.renderer, c.r, c.g, c.b, c.a);
  SDL_RenderDrawLineF(screen.renderer, a.x, a.y, b.x, b.y);
}

void Plot(float x, float y) {
  if (!screen.renderer) return;
  const Transform t(x, y);
  const SDL_FPoint a = t(0, 0, rs.handle_x, rs.handle_y);
  const SDL_Color c = CurrentColor();
  SDL_SetRenderDrawBlendMode(screen.renderer, ToSdlBlend(rs.blend));
  SDL_SetRenderDrawColor(screen.renderer, c.r, c.g, c.b, c.a);
  // One pixel whatever the scale or projection; those only move where it lands.
  SDL_RenderDrawPointF(screen.renderer, a.x, a.y);
}

int PixelReadBacks() { return screen.read_backs; }

// Copies a rectangle, in real pixels, from the surface drawn on now. Null means no renderer, an
// empty size or a failed read. A pixmap passed in is overwritten and returned only when its size
// matches and the rectangle lies fully on the surface; otherwise a new one is made.
Pixmap ReadPixels(int x, int y, int w, int h, Pixmap into) {
  if (!screen.renderer || w <= 0 || h <= 0) return nullptr;
  // Counted before the overlap is known, so a request wholly off the surface counts too.
  ++screen.read_backs;
  int ow, oh;
  OutputSize(ow, oh);
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, ow), y1 = std::min(y + h, oh);
  const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  if (x >= 0 && y >= 0 && x + w <= ow && y + h <= oh) {  // all on the surface
    Pixmap pm = into && into->width == w && into->height == h ? std::move(into) : CreatePixmap(w, h);
    return SDL_RenderReadPixels(screen.renderer, &r, SDL_PIXELFORMAT_ARGB8888, pm->pixels.data(), w * 4) == 0 ? pm
                                                                                                          : nullptr;
  }
  Pixmap pm = CreatePixmap(w, h);
  // No overlap with the surface: the new pixmap goes back as CreatePixmap made it.
  if (x1 <= x0 || y1 <= y0) return pm;
  std::vector<std::uint32_t> buf(static_cast<std::size_t>(r.w) * r.h);
  if (SDL_RenderReadPixels(screen.renderer, &r, SDL_PIXELFORMAT_ARGB8888, buf.data(), r.w * 4) != 0) return nullptr;
  // Puts the visible part where it belongs. For x -10 and w 50 the surface gives columns 0 to 39,
  // which go to columns 10 to 49 of the result.
  for (int yy = 0; yy < r.h; ++yy)
    for (int xx = 0; xx < r.w; ++xx) pm->At(x0 - x + xx, y0 - y + yy) = buf[static_cast<std::size_t>(yy) * r.w + xx];
  return pm;
}

// Applies origin and projection only; handle, scale and rotation play no part.
void ToPixels(float x, float y, float& px, float& py) {
  float kx, ky;
  UnitScale(kx, ky);
  px = (x + rs.origin_x) * kx;
  py = (y + rs.origin_y) * ky;
}

void WindowToUnits(int wx, int wy, float& x, float& y) {
  float kx, ky;
  UnitScale(kx, ky);
  // Window points to the renderer's pixels; the same on a window without high-DPI scaling.
  float px = static_cast<float>(wx), py = static_cast<float>(wy);
  int ww = 0, wh = 0, ow = 0, oh = 0;
  // With an off-screen target the sizes stay 0, so the window's ratio is not applied.
  if (screen.window && !screen.target) {
    SDL_GetWindowSize(screen.window, &ww, &wh);
    OutputSize(ow, oh);
  }
  // Also keeps a zero window size out of the divisions.
  if (ww > 0 && wh > 0 && ow > 0 && oh > 0) {
    px *= static_cast<float>(ow) / static_cast<float>(ww);
    py *= static_cast<float>(oh) / static_cast<float>(wh);
  }
  // The unit under the pixel's centre, which is the point the renderer samples there.
  x = (px + 0.5f) / kx - rs.origin_x;
  // Undoes ToPixels for a pixel centre. With 2 pixels a unit and no origin, pixel 100 gives 100.5
  // / 2 = 50.25.
  y = (py + 0.5f) / ky - rs.origin_y;
}

bool SetRenderTarget(const Image& img) {
  // Comes before the pixmap is looked at, so the test below sees the state after the wait.
  if (img) img->WaitForPixels();
  if (!screen.renderer || !img || !img->pixmap) return false;
  // An earlier target gets its pixels read back before it is replaced. If the new texture then
  // fails, drawing goes to the window.
  ResetRenderTarget();
  SDL_Texture* const texture = img->TargetTexture();
  if (!texture) return false;
  SDL_SetRenderTarget(screen.renderer, texture);
  // From here on OutputSize reports the image's size and the projection is ignored.
  screen.target = img;
  return true;
}

void ResetRenderTarget(bool keep_drawing) {
  if (!screen.target) return;
  // Must run while the image is still the target, as ReadPixels reads and measures the current
  // one.
  Pixmap pm = keep_drawing ? ReadPixels(0, 0, screen.target->pixmap->width, screen.target->pixmap->height) : nullptr;
  // After a failed read the image keeps the pixmap it had.
  if (pm) {
    // The pixmap read back is a new one, so the alpha flag is carried over from the old.
    pm->has_alpha = screen.target->pixmap->has_alpha;
    screen.target->TakePixels(std::move(pm));
  }
  SDL_SetRenderTarget(screen.renderer, nullptr);
  screen.target.reset();
}

// The platform's own text is only a fallback for objects without a picture: a box per character.
void DrawText(const std::string& text, float x, float y) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    // Each character takes 8 units, spaces included: the third one's box starts at x + 17. The
    // boxes follow colour, scale and rotation like any rectangle.
    DrawRect(x + static_cast<float>(i) * 8 + 1, y + 3, 6, 9);
  }
}

}  // namespace plat
