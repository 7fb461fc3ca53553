/*
 * Fits the game's virtual screen onto whatever surface is open, and saves and restores the drawing
 * state around code that needs other settings. FitDesign is the main path: SetLetterbox picks a
 * projection with the surface's proportions, then CentringOrigin shifts the origin by the margin.
 * FollowSurface and ChangeScreenMode run that fit again once the surface has changed. The saved
 * states form a stack, so a Push needs its matching Pop.
 */
#include "framework/media/projection.hpp"

#include "framework/media/display.hpp"
#include "platform/graphics.hpp"
#include "platform/strings.hpp"

void ProjectionMatrix::SetScale(int w, int h) {
  Projection_Width = Virtual_Width = w;
  Projection_Height = Virtual_Height = h;
  plat::SetProjection(static_cast<float>(w), static_cast<float>(h));
}

void ProjectionMatrix::SetLetterbox(int w, int h) {
  const float gw = static_cast<float>(plat::GraphicsWidth());
  const float gh = static_cast<float>(plat::GraphicsHeight());
  // The height in virtual units when w units span the surface. For 800 by 600 on 1280 by 1024, d
  // is 640, enough for the height, so the projection is 800 by 640 with margins above and below.
  // On 1920 by 1200, d is 500, too low, so the height rules and the projection is 960 by 600 with
  // margins at the sides.
  const float d = gh / (gw / static_cast<float>(w));
  if (d >= static_cast<float>(h)) SetScale(w, plat::FloatToInt(d));
  else SetScale(plat::FloatToInt(gw / (gh / static_cast<float>(h))), h);
  // Comes after SetScale, which has just set the virtual size equal to the projection.
  Virtual_Width = w;
  Virtual_Height = h;
}

void ProjectionMatrix::CentringOrigin(int& x, int& y) {
  // With a projection of 960 by 600 around 800 by 600 this gives 480 - 400 = 80 and 300 - 300 = 0.
  x = plat::FloatToInt(CenterX() - Width() / 2.0f);
  y = plat::FloatToInt(CenterY() - Height() / 2.0f);
}

void ProjectionMatrix::FitDesign(int w, int h) {
  SetLetterbox(w, h);
  // Remembered so that FollowSurface and ReActivate_Scale can repeat the fit.
  Design_Width = w;
  Design_Height = h;
  int ox, oy;
  CentringOrigin(ox, oy);
  plat::SetOrigin(static_cast<float>(ox), static_cast<float>(oy));
}

void ProjectionMatrix::FollowSurface() {
  const int gw = plat::GraphicsWidth(), gh = plat::GraphicsHeight();
  if (gw == Surface_Width && gh == Surface_Height) return;
  // The first size seen is just recorded, as nothing has changed yet.
  const bool seen = Surface_Width > 0;
  Surface_Width = gw;
  Surface_Height = gh;
  if (!seen || Design_Width <= 0 || gw <= 0 || gh <= 0) return;
  plat::SetViewport(0, 0, gw, gh);  // the whole new surface, as opening it would
  FitDesign(Design_Width, Design_Height);
}

void ProjectionMatrix::DrawLetterbox() {
  // No fit yet, no bars: the padding below would otherwise reach into the surface.
  if (Projection_Width <= 0 || Projection_Height <= 0) return;
  // Push also moves the origin to (0, 0), so the bars are placed in projection units, margins
  // included.
  RenderState::Push();
  // Opaque and unscaled, whatever the last object left set.
  plat::SetColor(0, 0, 0);
  plat::SetAlpha(1.0f);
  plat::SetBlend(plat::SOLIDBLEND);
  plat::SetScale(1.0f, 1.0f);
  plat::SetRotation(0.0f);
  plat::SetHandle(0.0f, 0.0f);
  const float pw = static_cast<float>(Projection_Width), ph = static_cast<float>(Projection_Height);
  if (Virtual_Height < Projection_Height) {
    // For a projection 640 high and a virtual screen of 600, bar is 20 and the lower bar starts at
    // 620.
    const int bar = (Projection_Height - Virtual_Height) / 2;
    // A unit past each edge of the surface, so rounding at its border leaves no line; the far bar
    // starts where the virtual screen ends, so an odd margin leaves no gap.
    plat::DrawRect(-1, -1, pw + 2, static_cast<float>(bar + 1));
    const float far = static_cast<float>(bar + Virtual_Height);
    plat::DrawRect(-1, far, pw + 2, ph - far + 1);
  } else {
    // When both sizes match, bar is 0 and both strips fall just outside the surface.
    const int bar = (Projection_Width - Virtual_Width) / 2;
    plat::DrawRect(-1, -1, static_cast<float>(bar + 1), ph + 2);
    const float far = static_cast<float>(bar + Virtual_Width);
    plat::DrawRect(far, -1, pw - far + 1, ph + 2);
  }
  RenderState::Pop();
}

void ProjectionMatrix::DeActivate_scale() {
  RenderState::Push();
  // Asking for the surface's own size makes the projection equal to it. The design size is left
  // alone for ReActivate_Scale.
  SetLetterbox(plat::GraphicsWidth(), plat::GraphicsHeight());
}

void ProjectionMatrix::ReActivate_Scale() {
  // The projection is not part of the saved state, so it has to be rebuilt after the Pop.
  RenderState::Pop();
  SetLetterbox(Design_Width, Design_Height);
}

void ProjectionMatrix::Reset() {
  Projection_Width = Projection_Height = Virtual_Width = Virtual_Height = 0;
  Design_Width = Design_Height = 0;
  Surface_Width = Surface_Height = 0;
  plat::SetProjection(0, 0);
}

void RenderState::Push() {
  RenderState s;
  s.Alpha = plat::GetAlpha();
  s.Blend = plat::GetBlend();
  plat::GetClsColor(s.ClsColor_R, s.ClsColor_G, s.ClsColor_B);
  plat::GetColor(s.Color_R, s.Color_G, s.Color_B);
  plat::GetHandle(s.Handle_X, s.Handle_Y);
  s.ImageFont = plat::GetImageFont();
  s.LineWidth = plat::GetLineWidth();
  plat::GetMaskColor(s.MaskColor_R, s.MaskColor_G, s.MaskColor_B);
  plat::GetOrigin(s.Origin_X, s.Origin_Y);
  // The origin is the one setting Push changes; the rest stay in force until the caller sets them.
  plat::SetOrigin(0, 0);
  s.Rotation = plat::GetRotation();
  plat::GetScale(s.Scale_X, s.Scale_Y);
  plat::GetViewport(s.Viewport_X, s.Viewport_Y, s.Viewport_Width, s.Viewport_Height);
  RenderState_Stack.push_back(std::move(s));
}

void RenderState::Pop() {
  if (RenderState_Stack.empty()) return;
  const RenderState s = RenderState_Stack.back();
  RenderState_Stack.pop_back();
  plat::SetAlpha(s.Alpha);
  plat::SetBlend(s.Blend);
  plat::SetClsColor(s.ClsColor_R, s.ClsColor_G, s.ClsColor_B);
  plat::SetColor(s.Color_R, s.Color_G, s.Color_B);
  plat::SetHandle(s.Handle_X, s.Handle_Y);
  plat::SetImageFont(s.ImageFont);
  plat::SetLineWidth(s.LineWidth);
  plat::SetMaskColor(s.MaskColor_R, s.MaskColor_G, s.MaskColor_B);
  plat::SetOrigin(s.Origin_X, s.Origin_Y);
  plat::SetRotation(s.Rotation);
  plat::SetScale(s.Scale_X, s.Scale_Y);
  plat::SetViewport(s.Viewport_X, s.Viewport_Y, s.Viewport_Width, s.Viewport_Height);
}

void ChangeScreenMode(int fullScreen) {
  // No flag holds the current mode: it is read from the surface's width.
  const bool windowed = plat::GraphicsWidth() == Screen_Width;
  bool reopened = false;
  if (!fullScreen) {
    if (windowed) return;
    reopened = plat::Graphics(Screen_Width, Screen_Height, Screen_Depth, Screen_Hertz, 0);
  } else {
    if (!windowed) return;
    reopened = plat::Graphics(Monitor_Width(0), Monitor_Height(0), 32, Screen_Hertz, 0);
  }
  if (!reopened) return;
  ProjectionMatrix::FitDesign(Screen_Width, Screen_Height);
}

void ModuleInit_Projection() { RenderState_Stack.clear(); }
