/*
 * Checks how a fixed 800x600 design area is fitted into surfaces of other sizes, and that drawing
 * state survives the helpers that change it. The fit yields a projection size in virtual units and
 * a centring origin; drawing, the black margins and the mouse position then depend on both. Much
 * of this state is global, so the drawing tests start with ResetFramework and then OpenScreen.
 * Results are judged by reading back real pixels or by asking the platform layer for its current
 * settings.
 */
#include <gtest/gtest.h>

#include "framework/media/display.hpp"
#include "framework/media/projection.hpp"
#include "platform/platform.hpp"
#include "support/headless.hpp"

namespace {

// One surface size in real pixels, followed by the fit expected for it. The projection is the
// whole surface measured in virtual units, margins included, and the origin is half of what it has
// beyond 800x600, rounded down: (1067 - 800) / 2 gives 133.
struct LetterboxCase {
  int gw, gh;
  int proj_w, proj_h;
  int origin_x, origin_y;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

// Bars are black, the centred area shows what was drawn, at the real pixels the projection gives.
TEST_P(LetterboxTest, FitsCentresAndCoversTheMargins) {
  const LetterboxCase c = GetParam();
  testenv::ResetFramework();
  testenv::OpenScreen(c.gw, c.gh);
  ProjectionMatrix::SetLetterbox(800, 600);
  EXPECT_EQ(ProjectionMatrix::Projection_Width, c.proj_w);
  EXPECT_EQ(ProjectionMatrix::Projection_Height, c.proj_h);
  int ox, oy;
  ProjectionMatrix::CentringOrigin(ox, oy);
  EXPECT_EQ(ox, c.origin_x);
  EXPECT_EQ(oy, c.origin_y);
  plat::SetOrigin(static_cast<float>(ox), static_cast<float>(oy));

  // Paint the whole projection white, then the bars over it, with settings a last object might leave.
  plat::SetColor(255, 255, 255);
  // The origin already points at the design area, so the rectangle has to start at minus the
  // origin to reach the surface's corner. White under the margins proves that DrawLetterbox
  // painted them black, since an untouched margin would show.
  plat::DrawRect(static_cast<float>(-ox), static_cast<float>(-oy), static_cast<float>(c.proj_w), static_cast<float>(c.proj_h));
  plat::SetScale(0.8f, 0.8f);
  plat::SetRotation(30);
  plat::SetAlpha(0.3f);
  ProjectionMatrix::DrawLetterbox();
  float sx, sy;
  plat::GetScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 0.8f) << "the render state comes back";

  const plat::Pixmap px = plat::ReadPixels(0, 0, c.gw, c.gh);
  // Real pixels per virtual unit, computed from the rounded projection size. At 1920x1080 the
  // horizontal factor is 1920 / 1066, about 1.801, while the vertical one is exactly 1.8.
  const float kx = static_cast<float>(c.gw) / c.proj_w, ky = static_cast<float>(c.gh) / c.proj_h;
  int wrong = 0;
  for (int yy = 0; yy < c.gh; yy += 3) {
    for (int xx = 0; xx < c.gw; xx += 3) {
      const float ux = xx / kx - ox, uy = yy / ky - oy;  // virtual coordinates of the pixel
      // A band of about half a unit on either side of each edge belongs to neither group, because
      // rounding may put an edge pixel on either side. Pixels in that band are not judged.
      const bool inside = ux >= 0.5f && ux < 799.5f && uy >= 0.5f && uy < 599.5f;
      const bool outside = ux < -0.5f || ux >= 800.5f || uy < -0.5f || uy >= 600.5f;
      const std::uint32_t rgb = px->At(xx, yy) & 0xFFFFFF;
      if ((inside && rgb != 0xFFFFFF) || (outside && rgb != 0)) {
        // Only the first bad pixel is described; the rest are just counted, so a wholly wrong
        // picture does not flood the output.
        if (wrong++ == 0) ADD_FAILURE() << "pixel " << xx << "," << yy << " u=" << ux << " rgb=" << rgb;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  testenv::Screenshot("letterbox-" + std::to_string(c.gw) + "x" + std::to_string(c.gh));
}

// The tighter axis sets the scale and the other one gets the margins. For 1280x800 the ratios are
// 1.6 and 1.333, so the height decides: 1280 / 1.333 is 960 units wide, leaving 80 on each side.
// For 1280x1024 the width decides with 1.6, giving 640 units of height and 20 above and below.
// Fractions are dropped: 1920 / 1.8 is 1066.67 and becomes 1066.
INSTANTIATE_TEST_SUITE_P(Surfaces, LetterboxTest,
                         ::testing::Values(LetterboxCase{800, 600, 800, 600, 0, 0},
                                           LetterboxCase{1280, 800, 960, 600, 80, 0},
                                           LetterboxCase{1280, 1024, 800, 640, 0, 20},
                                           LetterboxCase{1920, 1080, 1066, 600, 133, 0},
                                           LetterboxCase{1024, 768, 800, 600, 0, 0},
                                           LetterboxCase{1366, 768, 1067, 600, 133, 0},
                                           // Below the projection a unit is smaller than a pixel.
                                           LetterboxCase{1024, 576, 1066, 600, 133, 0},
                                           LetterboxCase{800, 480, 1000, 600, 100, 0},
                                           LetterboxCase{640, 480, 800, 600, 0, 0}),
                         [](const ::testing::TestParamInfo<LetterboxCase>& info) {
                           return std::to_string(info.param.gw) + "x" + std::to_string(info.param.gh);
                         });

// With no fit made since the reset there are no margins to know about, so the four corners and the
// centre must stay white.
TEST(LetterboxBeforeAnyFit, PaintsNothing) {
  testenv::ResetFramework();
  testenv::OpenScreen(800, 600);
  plat::SetColor(255, 255, 255);
  plat::DrawRect(0, 0, 800, 600);
  ProjectionMatrix::DrawLetterbox();
  const plat::Pixmap px = plat::ReadPixels(0, 0, 800, 600);
  for (const auto& [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}})
    EXPECT_EQ(px->At(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
}

// Each setting gets a value of its own, so a Pop that restores one setting from another's slot is
// noticed. Between Push and Pop the settings are overwritten with different values, otherwise a
// Pop that did nothing would pass.
TEST(RenderStateTest, PushAndPopRestoreEverySetting) {
  testenv::ResetFramework();
  testenv::OpenScreen(800, 600);
  auto font = std::make_shared<int>(7);
  plat::SetAlpha(0.5f);
  plat::SetBlend(plat::LIGHTBLEND);
  plat::SetClsColor(1, 2, 3);
  plat::SetColor(4, 5, 6);
  plat::SetHandle(7, 8);
  plat::SetImageFont(font);
  plat::SetLineWidth(3);
  plat::SetMaskColor(9, 10, 11);
  plat::SetOrigin(12, 13);
  plat::SetRotation(14);
  plat::SetScale(15, 16);
  plat::SetViewport(17, 18, 19, 20);
  RenderState::Push();
  // Push does more than save: it also moves the origin to 0,0. The test does not set the origin
  // again itself, so the 12,13 found after Pop must come from the saved state.
  float ox, oy;
  plat::GetOrigin(ox, oy);
  EXPECT_EQ(ox, 0);
  EXPECT_EQ(oy, 0);
  plat::SetAlpha(1);
  plat::SetBlend(plat::ALPHABLEND);
  plat::SetClsColor(0, 0, 0);
  plat::SetColor(0, 0, 0);
  plat::SetHandle(0, 0);
  plat::SetImageFont(nullptr);
  plat::SetLineWidth(1);
  plat::SetMaskColor(0, 0, 0);
  plat::SetRotation(0);
  plat::SetScale(1, 1);
  plat::SetViewport(0, 0, 800, 600);
  RenderState::Pop();
  EXPECT_TRUE(RenderState_Stack.empty());
  int r, g, b, vx, vy, vw, vh;
  float f1, f2;
  EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.5f);
  EXPECT_EQ(plat::GetBlend(), plat::LIGHTBLEND);
  plat::GetClsColor(r, g, b);
  EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(1, 2, 3));
  plat::GetColor(r, g, b);
  EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(4, 5, 6));
  plat::GetHandle(f1, f2);
  EXPECT_EQ(std::make_pair(f1, f2), std::make_pair(7.0f, 8.0f));
  EXPECT_EQ(plat::GetImageFont(), font);
  EXPECT_FLOAT_EQ(plat::GetLineWidth(), 3);
  plat::GetMaskColor(r, g, b);
  EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(9, 10, 11));
  plat::GetOrigin(f1, f2);
  EXPECT_EQ(std::make_pair(f1, f2), std::make_pair(12.0f, 13.0f));
  EXPECT_FLOAT_EQ(plat::GetRotation(), 14);
  plat::GetScale(f1, f2);
  EXPECT_EQ(std::make_pair(f1, f2), std::make_pair(15.0f, 16.0f));
  plat::GetViewport(vx, vy, vw, vh);
  EXPECT_EQ(std::make_tuple(vx, vy, vw, vh), std::make_tuple(17, 18, 19, 20));
}

TEST(RealPixelDetour, DrawsInRealPixelsAndComesBack) {
  testenv::ResetFramework();
  testenv::OpenScreen(1280, 800);
  ProjectionMatrix::Design_Width = 800;
  ProjectionMatrix::Design_Height = 600;
  ProjectionMatrix::SetLetterbox(800, 600);
  plat::SetOrigin(80, 0);
  plat::SetColor(255, 255, 255);
  ProjectionMatrix::DeActivate_scale();
  // With scaling off, 100 units are 100 pixels, so the square covers pixels 0 to 99 and pixel 100
  // is still black. Under the fit it would have started near x = 107 and been a third larger.
  plat::DrawRect(0, 0, 100, 100);
  plat::Pixmap px = plat::ReadPixels(0, 0, 200, 200);
  EXPECT_EQ(px->At(99, 99) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(px->At(100, 50) & 0xFFFFFF, 0u);
  EXPECT_EQ(px->At(50, 100) & 0xFFFFFF, 0u);
  ProjectionMatrix::ReActivate_Scale();
  float ox, oy;
  plat::GetOrigin(ox, oy);
  EXPECT_EQ(ox, 80);
  EXPECT_EQ(ProjectionMatrix::Projection_Width, 960);
  plat::Cls();
  // The left edge is at 80 * 1.333 = 106.67, so pixel 105 is still background and pixel 108 is
  // safely inside.
  plat::DrawRect(0, 0, 10, 10);  // lands at real x = 80 * 1.333
  px = plat::ReadPixels(0, 0, 200, 50);
  EXPECT_EQ(px->At(105, 5) & 0xFFFFFF, 0u);
  EXPECT_EQ(px->At(108, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(ScreenMode, WindowAndFullScreenAndAFailedSwitch) {
  testenv::ResetFramework();
  testenv::OpenScreen(800, 600);
  ModuleInit_Display();
  ChangeScreenMode(0);  // already the window: nothing happens
  EXPECT_EQ(plat::GraphicsWidth(), 800);
  ChangeScreenMode(1);
  EXPECT_EQ(plat::GraphicsWidth(), Monitor_Width(0));
  EXPECT_EQ(ProjectionMatrix::Virtual_Width, 800);
  ChangeScreenMode(0);
  EXPECT_EQ(plat::GraphicsWidth(), 800);
  EXPECT_EQ(plat::GraphicsHeight(), 600);

  // A full screen that cannot be opened keeps the window as it was.
  const auto displays = Display_List;
  // An empty display list makes the full-screen switch fail. The copy is put back straight after
  // the call because the list is global and later code reads it.
  Display_List.clear();
  ProjectionMatrix::SetScale(800, 600);
  ChangeScreenMode(1);
  Display_List = displays;
  EXPECT_EQ(plat::GraphicsWidth(), 800);
  EXPECT_TRUE(plat::GraphicsOpen());
}

// The window's real size changes after a switch (a window manager granting the full screen): the next
// frame fits the design screen to it, and the mouse finds the units drawn under it.
TEST(ScreenMode, TheProjectionAndTheMouseFollowTheSurfacesRealSize) {
  testenv::ResetFramework();
  testenv::OpenScreen(800, 600);
  ProjectionMatrix::FollowSurface();  // the first frame only looks
  EXPECT_EQ(ProjectionMatrix::Projection_Width, 0) << "no projection before the first switch";
  ProjectionMatrix::Design_Width = 800;
  ProjectionMatrix::Design_Height = 600;
  ProjectionMatrix::FollowSurface();
  EXPECT_EQ(ProjectionMatrix::Projection_Width, 0) << "the same size changes nothing";

  // Opening the surface directly bypasses ChangeScreenMode, so only FollowSurface can notice the
  // new size and refit.
  ASSERT_TRUE(plat::Graphics(1280, 800, 0, 60, 0));
  ProjectionMatrix::FollowSurface();
  EXPECT_EQ(ProjectionMatrix::Projection_Width, 960);
  EXPECT_EQ(ProjectionMatrix::Virtual_Width, 800);
  float ox, oy;
  plat::GetOrigin(ox, oy);
  EXPECT_EQ(std::make_pair(ox, oy), std::make_pair(80.0f, 0.0f));

  // The unit is the one under the pixel's centre, rounded down. Pixel 1173 gives 1173.5 / 1.333 -
  // 80 = 800.1, so unit 800, one past the design area; pixel 106 gives -0.1 and so -1, where plain
  // truncation would give 0.
  struct Case { int px, py, ux, uy; };
  for (const Case c : {Case{640, 400, 400, 300}, Case{107, 0, 0, 0}, Case{106, 0, -1, 0},
                       Case{1172, 799, 799, 599}, Case{1173, 799, 800, 599}}) {
    plat::script::MoveMouse(c.px, c.py);
    EXPECT_EQ(plat::MouseX(), c.ux) << c.px;
    EXPECT_EQ(plat::MouseY(), c.uy) << c.py;
  }
  // Drawn and found agree: the unit the mouse finds at a pixel is drawn on that pixel.
  for (int x = 0; x < 800; x += 37) {
    float px, py;
    // Half a unit is added to aim at the middle of the unit, away from its edges. For x = 0 this
    // gives 80.5 * 1.333 = 107.3, and pixel 107 leads back to unit 0.
    plat::ToPixels(static_cast<float>(x) + 0.5f, 10.5f, px, py);
    plat::script::MoveMouse(static_cast<int>(px), static_cast<int>(py));
    EXPECT_EQ(plat::MouseX(), x);
  }
  plat::script::Reset();
}

// Indices count from 0 while the ids start at 1. An index one past the end answers 0, whereas -1
// is accepted and answers at least the first monitor's width.
TEST(Displays, MonitorQueries) {
  ModuleInit_Display();
  ASSERT_FALSE(Display_List.empty());
  EXPECT_EQ(Display_List[0].id, 1);
  EXPECT_GT(Monitor_Width(0), 0);
  EXPECT_GT(Monitor_Height(0), 0);
  EXPECT_EQ(Monitor_Width(Display_List.size()), 0) << "no such monitor";
  EXPECT_GE(Monitor_Width(-1), Monitor_Width(0));
}

}  // namespace
