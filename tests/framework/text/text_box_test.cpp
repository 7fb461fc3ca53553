/*
 * Tests the text boxes by creating them, drawing them and reading back the screen's pixels. Boxes
 * of many kinds share two global styles, one for words and one for numbers, and the word style
 * also remembers a parent box whose colour ends a highlighted passage. Since drawing depends on
 * these globals and on the global scale, the fixture drops both styles before a test and empties
 * the object list after it. Most tests draw a box over a cleared screen and sort the lit pixels of
 * a band around it by colour, then compare counts and outermost columns.
 */
#include "framework/text/text_box.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "framework/text/text_box_kinds.hpp"
#include "platform/clock.hpp"
#include "platform/graphics.hpp"
#include "support/headless.hpp"
#include "support/pixels.hpp"

namespace {

// What a box of one kind must look like straight after creation; the tests walk the table of these
// instead of repeating the checks.
struct Kind {
  const char* name;
  std::function<std::shared_ptr<T_TextBox>(float, float)> make;
  // Chooses the expected shared style: Current_EstiloFelicidad when true, Current_EstiloText when
  // false.
  bool numbers;
  float scale;
  // -1 starts the text at the box's x, 0 centres it there and 1 ends it there.
  int alignment;
  int r, g, b;
  bool parent;  // becomes the default style's parent
};

const std::vector<Kind>& Kinds() {
  // Static, so the addresses of its entries stay valid; the screenshot test keeps pointers to
  // them.
  static const std::vector<Kind> kinds = {
      {"T_TextB_StepScrollerNumbers", T_TextB_StepScrollerNumbers::createme, false, 0.7f, 0, 255, 255, 255, true},
      {"T_TextB_Pantalla_StartMenu", T_TextB_Pantalla_StartMenu::createme, false, 0.8f, 0, 255, 255, 255, false},
      {"T_TextB_Pantalla_cnfg_Level", T_TextB_Pantalla_cnfg_Level::createme, false, 0.9f, 0, 255, 255, 255, false},
      {"T_TextB_ListaScrollerText", T_TextB_ListaScrollerText::createme, false, 0.6f, 0, 255, 255, 255, true},
      {"T_TextB_GPT_Content", T_TextB_GPT_Content::createme, false, 0.8f, 0, 255, 255, 255, true},
      {"T_TextB_VentanaContenido", T_TextB_VentanaContenido::createme, false, 0.85f, 0, 255, 255, 255, true},
      {"T_TextB_VentanaButon", T_TextB_VentanaButon::createme, false, 0.7f, 0, 255, 255, 255, false},
      {"T_TextBox_EndOfLevelStats", T_TextBox_EndOfLevelStats::createme, false, 0.75f, -1, 255, 255, 255, false},
      {"T_TextBox_EndOfLevel_Continue", T_TextBox_EndOfLevel_Continue::createme, false, 0.9f, 0, 255, 255, 255, false},
      {"T_TextBox_GamePlayUI", T_TextBox_GamePlayUI::createme, false, 0.8f, 0, 255, 255, 255, false},
      {"T_TextBox_PuntosporMatch", T_TextBox_PuntosporMatch::createme, true, 0.68f, 0, 255, 250, 230, false},
      {"T_TextBox_TurnosNivel", T_TextBox_TurnosNivel::createme, true, 1.2f, 0, 255, 250, 230, false},
      {"T_TextBox_PuntajeNivel", T_TextBox_PuntajeNivel::createme, true, 1.0f, 0, 255, 250, 230, false},
      {"T_TextBox_PuntosFelicidadTotales", T_TextBox_PuntosFelicidadTotales::createme, true, 1.0f, 0, 255, 255, 255, false},
      {"T_TextBox_PuntosMatch", T_TextBox_PuntosMatch::createme, true, 1.0f, 0, 255, 255, 255, false},
      {"T_TextBox_NumeroPrecio", T_TextBox_NumeroPrecio::createme, false, 1.0f, 0, 255, 255, 255, false},
  };
  return kinds;
}

class TextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::ResetFramework();
    testenv::OpenScreen();
    // The styles outlive a test. Without this, a parent set by an earlier test would still colour
    // the highlights of the next.
    Current_EstiloText.reset();
    Current_EstiloFelicidad.reset();
  }
  void TearDown() override {
    Lista_Objetos.Clear();
    plat::SetScale(1, 1);
    plat::SetColor(255, 255, 255);
  }

  // Lit pixels of a band of the screen, by colour.
  struct Inks {
    int white = 0, yellow = 0, green = 0, other = 0;
    // The start values lie outside the screen on the far side, so the first pixel found replaces
    // both. A colour that never occurs keeps first = 10000 and last = -1.
    int first_yellow_x = 10000, last_yellow_x = -1, first_white_x = 10000, last_white_x = -1;
    int min_x = 10000, max_x = -1;
  };
  // Counts the lit pixels of the band by colour. Columns are reported in screen coordinates, not
  // relative to x0.
  static Inks Scan(int x0, int y0, int w, int h) {
    const plat::Pixmap pm = plat::ReadPixels(x0, y0, w, h);
    Inks k;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = pm->At(x, y);
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Leaves out the black ground, the dark rims of the glyphs and the faint edge pixels.
        if (std::max({r, g, b}) < 120) continue;
        const int sx = x0 + x;
        k.min_x = std::min(k.min_x, sx);
        k.max_x = std::max(k.max_x, sx);
        // Channels are compared by ratio, so a dimmed pixel keeps its class. (0, 255, 0) is green.
        // (255, 200, 0) is yellow, as 0 < 255 and 2000 > 1530. The numbers' (255, 250, 230) is
        // white, as 2300 and 2500 both exceed 2040.
        if (g > 2 * r && g > 2 * b) {
          ++k.green;
        } else if (b * 2 < r && g * 10 > r * 6) {
          ++k.yellow;
          k.first_yellow_x = std::min(k.first_yellow_x, sx);
          k.last_yellow_x = std::max(k.last_yellow_x, sx);
        } else if (b * 10 > r * 8 && g * 10 > r * 8) {
          ++k.white;
          k.first_white_x = std::min(k.first_white_x, sx);
          k.last_white_x = std::max(k.last_white_x, sx);
        } else {
          ++k.other;
        }
      }
    }
    return k;
  }
};

TEST_F(TextBoxTest, EveryKindIsAPlacedVisibleBoxOfItsStyle) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    const auto box = kind.make(300, 200);
    ASSERT_TRUE(box);
    // Both arms are cast to the base type so that the conditional has one type.
    const std::shared_ptr<T_TbmFont> style =
        kind.numbers ? std::shared_ptr<T_TbmFont>(Current_EstiloFelicidad) : std::shared_ptr<T_TbmFont>(Current_EstiloText);
    ASSERT_TRUE(style);
    // Compares pointers: the box uses the shared style itself, not an equal one of its own.
    EXPECT_EQ(box->MyEstilo, style);
    EXPECT_EQ(box->MyTexto, "!TEST!");
    EXPECT_FLOAT_EQ(box->Escala, kind.scale);
    EXPECT_EQ(box->MyAlignment, kind.alignment);
    EXPECT_EQ(box->C_red, kind.r);
    EXPECT_EQ(box->C_Green, kind.g);
    EXPECT_EQ(box->C_Blue, kind.b);
    EXPECT_EQ(box->HasAppearance, 1);
    EXPECT_FLOAT_EQ(box->X, 300);
    EXPECT_FLOAT_EQ(box->y, 200);
    EXPECT_TRUE(Lista_Objetos.Contains(box.get()));
    // y is the middle of the first line at the box's scale
    EXPECT_FLOAT_EQ(box->YcoordOffset, kind.scale * (style->FontSize + style->SpacingVert) / 2.0f);
    if (kind.parent) {
      // The style holds its parent weakly, hence the lock. A kind without the parent flag leaves
      // the earlier parent in place.
      EXPECT_EQ(Current_EstiloText->MyParent.lock(), box);
    }
  }
  EXPECT_EQ(Current_EstiloText->Kerning, 1);
  EXPECT_EQ(Current_EstiloText->CallBackChars, "<>");
  EXPECT_EQ(Current_EstiloFelicidad->CallBackChars, "");
  EXPECT_EQ(Current_EstiloFelicidad->Align, 1);  // as created; boxes overwrite it when they draw

  // The plain base box joins the object list too, but starts without an appearance.
  const auto hidden = T_TextBox::createme(10, 10);
  EXPECT_EQ(hidden->HasAppearance, 0);
  EXPECT_TRUE(Lista_Objetos.Contains(hidden.get()));
}

TEST_F(TextBoxTest, CentringOffsets) {
  const auto box = T_TextB_VentanaContenido::createme(400, 300);
  const float one = box->CenterTextHandle_Y(0);
  box->MyTexto = "A much longer text\nwith two lines";
  EXPECT_FLOAT_EQ(box->CenterTextHandle_Y(0), one);  // any text: one line of the style
  box->MyTexto = "one line";
  const float single = box->CenterTextHandle_Y(1);
  box->MyTexto = "two\nlines";
  // Mode 1 counts the lines of the text, so two lines give twice the offset of one; mode 0 above
  // ignores the text.
  EXPECT_FLOAT_EQ(box->CenterTextHandle_Y(1), 2 * single);
  float sx, sy;
  plat::GetScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 0.85f);  // the box's scale stays set

  box->MyTexto = "Welcome";
  const float half = box->CenterTextHandle_X();
  // TextWidth measures at the global scale, which is still the box's 0.85 here, so both sides use
  // the same one.
  EXPECT_FLOAT_EQ(half, box->MyEstilo->TextWidth("Welcome", -1) / 2.0f);
  box->ChangeHandle(3, 4);
  EXPECT_FLOAT_EQ(box->XcoordOffset, 3);
  EXPECT_FLOAT_EQ(box->YcoordOffset, 4);
  box->Clearme();
  EXPECT_FALSE(Lista_Objetos.Contains(box.get()));
}

TEST_F(TextBoxTest, HighlightedPassageIsDrawnInTheHighlightColour) {
  const auto box = T_TextB_VentanaContenido::createme(400, 100);
  box->MyTexto = "HHHH <HHHH> HHHH";
  plat::Cls();
  box->DrawMe();
  // The band covers rows 60 to 139, around the box's y of 100.
  const Inks k = Scan(0, 60, 800, 80);
  EXPECT_GT(k.yellow, 50);
  EXPECT_GT(k.white, 50);
  EXPECT_LT(k.first_white_x, k.first_yellow_x);  // before the passage: the box colour
  EXPECT_GT(k.last_white_x, k.last_yellow_x);    // after it: the parent's colour (white)

  // No closing marker: everything after "<" is highlighted.
  box->MyTexto = "HHHH <HHHH HHHH";
  plat::Cls();
  box->DrawMe();
  const Inks open = Scan(0, 60, 800, 80);
  EXPECT_GT(open.yellow, 50);
  // With no closing marker the white text ends before the yellow begins and does not come back.
  EXPECT_LT(open.last_white_x, open.first_yellow_x);
}

TEST_F(TextBoxTest, HighlightEndsInTheParentsColour) {
  const auto parent = T_TextB_VentanaContenido::createme(400, 100);
  // Green tells the parent's colour apart from the white of the box that is drawn. The parent
  // itself is never drawn here, so green can come only from the text after the marker.
  parent->SetupColors(0, 255, 0);
  const auto other = T_TextB_VentanaButon::createme(400, 300);  // not a parent kind
  other->MyTexto = "HHHH <HHHH> HHHH";
  plat::Cls();
  other->DrawMe();
  const Inks k = Scan(0, 260, 800, 80);
  EXPECT_GT(k.white, 20);
  EXPECT_GT(k.yellow, 20);
  EXPECT_GT(k.green, 20);  // the text after ">" takes the parent's colour, as it is now
}

// The fixture dropped the styles and this kind does not make itself the parent, so the new style
// has none. The passage then stays in the box's white.
TEST_F(TextBoxTest, MarkersChangeNoColourBeforeAParentIsSet) {
  const auto box = T_TextB_VentanaButon::createme(400, 100);
  box->MyTexto = "HHHH <HHHH> HHHH";
  plat::Cls();
  box->DrawMe();
  const Inks k = Scan(0, 60, 800, 80);
  EXPECT_EQ(k.yellow, 0);
  EXPECT_GT(k.white, 100);
}

TEST_F(TextBoxTest, GoneParentLeavesTheTextInItsOwnColour) {
  auto parent = T_TextB_VentanaContenido::createme(400, 100);
  parent->DeleteMe();
  // The style's reference is weak, but this local pointer would keep the box alive after DeleteMe,
  // so it has to go as well.
  parent.reset();
  const auto box = T_TextB_VentanaButon::createme(400, 300);
  box->SetupColors(0, 255, 0);
  box->MyTexto = "HHHH <HHHH> HHHH";
  plat::Cls();
  box->DrawMe();
  const Inks k = Scan(0, 260, 800, 80);
  // A parent that is gone differs from one never set: the passage is still highlighted, and only
  // the colour after it changes to the box's own.
  EXPECT_GT(k.yellow, 20);
  EXPECT_GT(k.green, 40);
  EXPECT_EQ(k.white, 0);
}

TEST_F(TextBoxTest, NumbersStyleDrawsMarkersAsGlyphs) {
  const auto box = T_TextBox_PuntajeNivel::createme(400, 100);
  box->MyTexto = "<";
  // TextWidth follows the global scale, so it is fixed before measuring.
  plat::SetScale(1, 1);
  EXPECT_GT(box->MyEstilo->TextWidth("<", -1), 5);
  // The word style lists both markers in CallBackChars and gives them no width. The number style
  // lists none, so there they are ordinary glyphs.
  EXPECT_FLOAT_EQ(DefaultTextStyle()->TextWidth("<>", -1), 0);
  plat::Cls();
  box->DrawMe();
  EXPECT_GT(Scan(0, 60, 800, 80).white, 20);
}

// Both boxes share one style, whose Align a box overwrites as it draws. Drawing them one after the
// other shows that neither takes over the other's side.
TEST_F(TextBoxTest, EachBoxDrawsWithItsOwnAlignment) {
  const auto left = T_TextB_VentanaButon::createme(400, 100);
  left->MyAlignment = -1;
  left->MyTexto = "HHHHHH";
  const auto right = T_TextB_VentanaButon::createme(400, 200);
  right->MyAlignment = 1;
  right->MyTexto = "HHHHHH";
  plat::Cls();
  left->DrawMe();
  right->DrawMe();
  // Rows 70 to 129 and 170 to 229 do not overlap, so a band holds the pixels of one box.
  const Inks l = Scan(0, 70, 800, 60), r = Scan(0, 170, 800, 60);
  // Two pixels of tolerance around x = 400.
  EXPECT_GE(l.min_x, 398);
  EXPECT_GT(l.max_x, 440);
  EXPECT_LE(r.max_x, 402);
  EXPECT_LT(r.min_x, 360);
}

TEST_F(TextBoxTest, BoxWithoutAppearanceDrawsNothingButStillAnimates) {
  const auto box = T_TextB_VentanaButon::createme(400, 100);
  box->MyTexto = "HHHH";
  box->HasAppearance = 0;
  ASSERT_TRUE(box->animaciones->NewAnimation("AtoB", 400, 100, 600, 100, 100, "", 0, 0, 0, 0, 0, 0, 0));
  box->Update_Me();
  plat::AdvanceVirtualTime(50);
  box->Update_Me();
  // Halfway through the 100 ms: 400 + (600 - 400) * 50 / 100 = 500.
  EXPECT_FLOAT_EQ(box->X, 500);
  plat::AdvanceVirtualTime(60);
  box->Update_Me();
  // 110 ms have passed by now, and the move stops at its end point instead of running on to 620.
  EXPECT_FLOAT_EQ(box->X, 600);
  plat::Cls();
  box->DrawMe();
  const Inks k = Scan(0, 0, 800, 600);
  EXPECT_EQ(k.white + k.yellow + k.other, 0);
}

// One screen with a box of every kind, each showing its name and a sample of what it carries: each
// on its own row, where its alignment puts it, words with their highlight and numbers without.
TEST_F(TextBoxTest, ScreenshotOfEveryKind) {
  // Redraws the whole object list, so the boxes of all rows are on the screen together.
  const auto draw = [] {
    plat::SetClsColor(62, 84, 120);
    plat::Cls();
    Lista_Objetos.ForEach([](const std::shared_ptr<T_Objeto>& o) { o->DrawMe(); });
  };
  struct Row {
    const Kind* kind;
    std::shared_ptr<T_TextBox> label, box;
    float y;
  };
  std::vector<Row> rows;
  // Sixteen rows, 36 apart: the last is centred at 18 + 15 * 36 = 558 and ends at 576, inside the
  // 600 of the screen.
  float y = 18;
  for (const Kind& kind : Kinds()) {
    const auto label = T_TextBox_EndOfLevelStats::createme(12, y);
    label->MyTexto = kind.name;
    label->Escala = 0.55f;
    // The offset was worked out at creation for scale 0.75 and has to be renewed after the change
    // to 0.55.
    label->CenterTextHandle_Y(0);
    // A left-aligned box starts at 390 and a centred one has its middle at 560, which leaves the
    // label its own space on the left.
    const auto box = kind.make(kind.alignment == -1 ? 390 : 560, y);
    box->MyTexto = kind.numbers ? "1234567890 +50 <>" : "Welcome \xA1" "Espa\xF1" "ol! <Market> \xBFS\xED?";
    rows.push_back({&kind, label, box, y});
    y += 36;
  }
  const auto isYellow = [](std::uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r > 200 && g > 130 && b < 90;
  };
  // A second loop, so that checking starts when all rows exist.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind->name);
    EXPECT_TRUE(testenv::ShowsWithin(*row.label, {10, static_cast<int>(row.y) - 18, 300, static_cast<int>(row.y) + 18}, draw));
    const testenv::Footprint f = testenv::FootprintOf(*row.box, draw);
    EXPECT_GT(f.pixels, 100) << f;
    // Half the row spacing above and below, so a text that ran into a neighbouring row would fail.
    EXPECT_TRUE((testenv::Rect{330, static_cast<int>(row.y) - 18, 800, static_cast<int>(row.y) + 18}.Contains(f.bounds))) << f;
    if (row.kind->alignment == -1) EXPECT_NEAR(f.bounds.x0, 390, 3) << f;
    else EXPECT_NEAR((f.bounds.x0 + f.bounds.x1) / 2.0, 560, 6) << f;
    const int yellow = testenv::CountPixels(plat::ReadPixels(0, 0, 800, 600), f.bounds, isYellow);
    if (row.kind->numbers) EXPECT_EQ(yellow, 0) << "\"<>\" are glyphs of the numbers";
    else EXPECT_GT(yellow, 20) << "\"Market\" is highlighted";
  }
  testenv::Screenshot("text_box_kinds");
  // TearDown does not restore the clear colour, and later tests count on a black ground.
  plat::SetClsColor(0, 0, 0);
}

}  // namespace
