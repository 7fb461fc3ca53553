// Whole windows of these controls, drawn and saved for anyone to look at.
#include <string>

#include "framework/ui/check_box.hpp"
#include "framework/ui/number_scroller.hpp"
#include "framework/ui/slider.hpp"
#include "framework/ui/window.hpp"
#include "list_grid_fixture.hpp"

namespace {

// Adds a window as backdrop and a pixel reader to the grid fixture, so that a test can check the
// drawn picture besides the state of the controls.
class ListScreensTest : public GridTest {
 protected:
  std::shared_ptr<T_ventanaSimple> Window(float w, float h) {
    auto win = T_ventanaSimple::CreateMeVentanaSimple(400, 300, w, h);
    win->LoadImagePaths();
    win->SetupColors(212, 171, 72);
    win->InitBackground();
    win->InitMyAppearance();
    return win;
  }
  // Reads the picture as last drawn, so Draw comes first. The mask drops the top byte and keeps
  // the colour; a failed read gives 0, the same as black.
  static std::uint32_t PixelAt(float x, float y) {
    const plat::Pixmap pm = plat::ReadPixels(static_cast<int>(x), static_cast<int>(y), 1, 1);
    return pm ? plat::ReadPixel(pm, 0, 0) & 0xFFFFFFu : 0;
  }
};

TEST_F(ListScreensTest, AStatisticsLikeTableScrollsBothWays) {
  Window(600, 420);
  auto g = T_Lista_ScrollBar::createListScroller(400 - 260, 300 - 150);
  g->StaticFirstRow = 1;
  const char* heads[] = {"Name", "Levels", "Score", "Money", "Keys", "Bought", "Sold", "Bonus"};
  // The last argument is true for the first cell of a row and opens that row; the other seven
  // cells join it.
  for (int c = 0; c < 8; ++c) g->Instert_Text(heads[c], c == 0);
  const char* names[] = {"Ana", "Bea", "Cloe", "Dario", "Elena", "Fermin", "Gala", "Hugo", "Ines", "Juan"};
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 8; ++c) g->Instert_Text(c == 0 ? names[r] : std::to_string((r + 1) * (c * 37 % 11 + 3)), c == 0);
  g->Start_Grid(300, 240, 1);
  Draw();
  testenv::Screenshot("ui_list_grid_start");
  const auto& first = *g->Lista_Filas[1]->Array_MyVisible_Slots[1];
  // One point lies 310 right of the grid's corner, past its width of 300; the other lies 2 inside
  // the cell's left edge, away from the text in the middle.
  const std::uint32_t window = PixelAt(g->X + 310, g->y + 120), cell = PixelAt(first.X - first.MyWidth / 2 + 2, first.y);
  EXPECT_NE(cell, window) << "the cells' rectangles lighten the window";

  ClickOn(*g->botonDown);
  ClickOn(*g->botonDown);
  ClickOn(*g->botRight);
  // Two steps down make data row 3 the first one below the header. FilaNumero counts the header as
  // row 1, so 1 comes off the last row's number.
  EXPECT_EQ(VLabel(*g), "3-" + std::to_string(g->Array_Display_Filas.back()->FilaNumero - 1) + "/10");
  EXPECT_EQ(g->Columna_diplayed_Start, 1);
  Draw();
  testenv::Screenshot("ui_list_grid_scrolled");
}

TEST_F(ListScreensTest, OptionsLikeControls) {
  LoadGameTexts();
  Window(420, 300);
  T_profile::Me->byte_Tutorial = 1;
  T_profile::Me->byte_Volume_Music = 180;
  T_CheckBox_TutorialAsk::CreateCheckB_Tut(300, 220);
  T_CheckBox_SpeedupAsk::CreateCheckB_Speedup(300, 270);
  T_Slider_Musica::CreateMeSliderMusica(300, 330)->SetLongitude(300, 555);
  T_Slider_Sonido::CreateMeSliderSonido(300, 380)->SetLongitude(300, 555);
  const auto spinner = T_Number_Scroller::Createme(420, 250);
  spinner->Increase_number();
  auto g = T_Lista_ScrollBar::createListScroller(400, 310);
  for (const char* code : {"en", "es"}) g->Inster_Language_Button(code, 1);
  g->Start_Grid(150, 80, 0);
  Draw();
  testenv::Screenshot("ui_controls");
  EXPECT_NE(PixelAt(300, 220), PixelAt(250, 220)) << "the ticked box is drawn";
}

}  // namespace
