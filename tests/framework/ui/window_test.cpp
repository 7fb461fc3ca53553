/*
 * Opens dialog windows on the headless screen and checks their height, layout, frame, background,
 * closing, dragging and the hand-over of the mouse between windows. A dialog comes from its
 * factory and is then given its texts; the checks on size and position read what that second call
 * leaves behind. Windows, their pieces and the pointer share the global draw list Lista_Objetos,
 * whose order decides what is drawn on top. Closing a dialog can also change the recorded key
 * window and the pointer's restriction, so the fixtures clear these globals between tests.
 */
#include "framework/ui/window.hpp"

#include <filesystem>
#include <functional>

#include "framework/media/projection.hpp"
#include "framework/persist/data_folder.hpp"
#include "framework/persist/profile.hpp"
#include "framework/text/text_box.hpp"
#include "framework/ui/dialog_buttons.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/tutorial.hpp"
#include "platform/graphics.hpp"
#include "platform/image.hpp"
#include "platform/strings.hpp"
#include "ui_fixture.hpp"

namespace {

// Left and top edge of what an object shows: its picture's corner, or a text's position.
float Left(const T_Objeto& o) { return o.X - (o.My_Imagen ? o.My_Imagen->handle_x : 0.0f); }
// Measured from the picture's corner, so two readings can be compared even if the object's handle
// has changed in between.
float Top(const T_Objeto& o) { return o.y - (o.My_Imagen ? o.My_Imagen->handle_y : 0.0f); }

class WindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Comes after the base set-up, which starts by resetting the framework. Loading also sets
    // texts_loaded, so the base TearDown resets the locale.
    LoadGameTexts();
    ModuleInit_Ventanas();
  }
  void TearDown() override {
    // These globals own their windows. Left set, they would keep a window alive into the next test
    // and take part in the closing of its dialogs.
    Current_VentanaKeyEarned.reset();
    Current_VentanaChooseObjective.reset();
    UiTest::TearDown();
  }
  static std::shared_ptr<T_Objeto> PictureOfWidth(int w, int h = 10) {
    auto o = std::make_shared<T_Objeto>();
    o->SpriteChange(plat::CreateImage(w, h, 1, -1));
    return o;
  }
  // Every piece a window shows.
  static std::vector<std::shared_ptr<T_Objeto>> PiecesOf(const T_ventanaSimple& w) {
    // Title and text may be absent, but the corners are added unchecked, so call this once the
    // frame is built. A button counts as two pieces, itself and its label.
    std::vector<std::shared_ptr<T_Objeto>> all;
    if (w.MyText_Title) all.push_back(w.MyText_Title);
    if (w.MyText) all.push_back(w.MyText);
    for (const auto& g : w.ContentGraphic) all.push_back(g);
    for (const auto& b : w.MyButtons) {
      all.push_back(b);
      all.push_back(b->MyContentText);
    }
    for (const auto* run : {&w.LeftColumn, &w.RightColumn, &w.TopRow, &w.BottomRow})
      all.insert(all.end(), run->begin(), run->end());
    for (const auto& c : {w.Top_RightCorner, w.Top_LeftCorner, w.Bottom_LeftCorner, w.Bottom_RightCorner})
      all.push_back(c);
    return all;
  }
};

// 30 above the title, 15 below it, 10 below the pictures, 20 above the buttons, 30 below them.
TEST_F(WindowTest, HeightFollowsTheContentsWhateverTheGivenSize) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<T_Ventana_Default>()> open;
    bool picture, buttons;
  };
  const std::vector<Case> cases = {
      {"yes/no", [] {
         auto d = T_Ventana_YesNo_Check::createYN_Ch(400, 300);
         // The height of 50 is far too low for these contents; the height worked out from them has
         // to replace it.
         d->SetDimensions(400, 50);
         d->Setup_All_Texts("Title_Tut_Ask", "Cont_Tut_Ask");
         return d;
       }, false, true},
      {"no button", [] {
         auto d = T_Ventana_Nobutton::createNoButt(400, 300);
         d->Setup_All_Texts("Title_Tut_Ask", "Cont_Tut_Ask");
         return d;
       }, false, false},
      {"close with picture", [] {
         auto d = T_Ventana_Close::createMeClose(350, 280);
         d->Add_ContentGraphic_root("key0.png");
         d->Setup_All_Texts("Error", "PlayerExistsError");
         return d;
       }, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = c.open();
    const float titleH = d->Get_MyText_TitleHeight(), textH = d->Get_MyText_Height();
    ASSERT_GT(titleH, 0.0f);
    ASSERT_GT(textH, titleH) << "the text has several lines";
    const float G = c.picture ? static_cast<float>(plat::ImageHeight(d->ContentGraphic[0]->My_Imagen)) : 0.0f;
    const float B = c.buttons ? 40.0f : 0.0f;  // the dialog buttons' picture
    // With a title of 20 and a text of 60, the yes/no window is 30 + 20 + 15 + 60 + 20 + 40 + 30 =
    // 215 high. The two optional parts bring their own gap with them, so a window without a
    // picture or buttons has no empty band.
    const float H = 30 + titleH + 15 + (c.picture ? G + 10 : 0) + textH + (c.buttons ? 20 + B : 0) + 30;
    EXPECT_FLOAT_EQ(d->MyHeight, H);
    // y is the window's centre, so its top edge lies half the height above it.
    const float T = d->y - H / 2;
    EXPECT_FLOAT_EQ(d->MyText_Title->y, T + 30 + titleH / 2);
    // Distance from the window's top edge to the next piece of content; a picture pushes it down
    // by its own height plus 10.
    float c0 = 30 + titleH + 15;
    if (c.picture) {
      EXPECT_FLOAT_EQ(d->ContentGraphic[0]->y, T + c0 + G / 2);
      c0 += G + 10;
    }
    EXPECT_FLOAT_EQ(d->MyText->y, T + c0 + textH / 2);
    for (const auto& b : d->MyButtons) {
      // In the example of 215, c0 is 65 and the button's centre is at 65 + 60 + 20 + 20 = 165. The
      // button ends at 185, which leaves the 30 below it.
      EXPECT_FLOAT_EQ(b->y, T + c0 + textH + 20 + B / 2);
      EXPECT_FLOAT_EQ(b->MyContentText->y, b->y);
      EXPECT_FLOAT_EQ(b->MyContentText->X, b->X);
    }
    // Pictures have whole pixels, so the cast drops a fraction: a height of 215.5 gives a
    // background of 215.
    EXPECT_EQ(plat::ImageHeight(d->MyBackGround), static_cast<int>(H)) << "background rebuilt at the new height";
    d->DeleteMe();
  }
}

TEST_F(WindowTest, RowsAreCentredWithTheirGaps) {
  auto w = T_ventanaSimple::CreateMeVentanaSimple(400, 300, 400, 200);
  auto a = PictureOfWidth(100), b = PictureOfWidth(120), c = PictureOfWidth(100);
  w->CenterObjects({a.get(), b.get(), c.get()}, 8);
  // The centres are 128 apart: half of 100, half of 120 and a gap of 18, although 8 is passed in.
  // The whole row is 320 + 2 * 18 = 356 wide and starts at 400 - 178 = 222, which puts the first
  // centre at 272.
  EXPECT_FLOAT_EQ(a->X, 400 - 128);
  EXPECT_FLOAT_EQ(b->X, 400);
  EXPECT_FLOAT_EQ(c->X, 400 + 128);

  auto odd = PictureOfWidth(101);
  w->CenterObjects({odd.get()}, 8);
  // The left edge is exact at 349.5, but half of 101 counts as 50, so the centre lands on 399.5
  // instead of 400.
  EXPECT_FLOAT_EQ(odd->X, 400 - 50.5f + 50) << "integer halving of the width";

  // Two buttons of a dialog stand 18 apart around its centre.
  auto d = T_Ventana_YesNo_Check::createYN_Ch(300, 300);
  d->Setup_All_Texts("Title_Tut_Ask", "Cont_Tut_Ask");
  // The buttons are 140 wide, so half the gap plus half a button puts the centres at 221 and 379.
  EXPECT_FLOAT_EQ(d->MyButtons[0]->X, 300 - 9 - 70);
  EXPECT_FLOAT_EQ(d->MyButtons[1]->X, 300 + 9 + 70);
}

TEST_F(WindowTest, FrameRunsCoverTheEdgesAndComeLast) {
  auto d = T_Ventana_Close::createMeClose(400, 300);
  d->Setup_All_Texts("Error", "PlayerExistsError");
  const float W = d->MyWidth, H = d->MyHeight;
  // The row tile is 16 wide: 400 / 32 + 1 = 13 pairs per row; the column tile 16 high.
  EXPECT_EQ(d->TopRow.size(), 26u);
  EXPECT_EQ(d->BottomRow.size(), 26u);
  // The cast drops the fraction: a height of 215 gives 6 + 1 = 7 pairs, hence 14 tiles in a
  // column.
  const std::size_t pairs = static_cast<std::size_t>(H / 32) + 1;
  EXPECT_EQ(d->LeftColumn.size(), 2 * pairs);
  EXPECT_EQ(d->RightColumn.size(), 2 * pairs);
  // Tiles are stored in pairs going outwards from the middle. Pair 0 sits on the centre, and the
  // odd index of pair k lies k * 16 to the left in a row or upwards in a column, so index 25 is
  // 192 left and index 3 is 16 up.
  EXPECT_FLOAT_EQ(d->TopRow[0]->X, 400);
  EXPECT_FLOAT_EQ(d->TopRow[0]->y, 300 - H / 2);
  EXPECT_FLOAT_EQ(d->TopRow[25]->X, 400 - 12 * 16);
  EXPECT_FLOAT_EQ(d->LeftColumn[1]->y, 300 - 0.0f);
  EXPECT_FLOAT_EQ(d->LeftColumn[3]->y, 300 - 16);
  EXPECT_FLOAT_EQ(d->LeftColumn[0]->X, 400 - W / 2);
  EXPECT_FLOAT_EQ(d->Bottom_RightCorner->X, 400 + W / 2);
  EXPECT_FLOAT_EQ(d->Bottom_RightCorner->y, 300 + H / 2);

  // A higher index is drawn later. The frame has to come after the last label to cover the
  // window's edges, and the window before its text, or its background would hide it.
  const int lastLabel = Lista_Objetos.IndexOf(d->MyButtons[0]->MyContentText.get());
  EXPECT_GT(Lista_Objetos.IndexOf(d->LeftColumn[0].get()), lastLabel);
  // Without this check, an index of -1 for a window that is not on the list would pass the
  // comparison below.
  EXPECT_GT(Lista_Objetos.IndexOf(d.get()), -1);
  EXPECT_LT(Lista_Objetos.IndexOf(d.get()), Lista_Objetos.IndexOf(d->MyText.get()));
  EXPECT_EQ(Lista_Objetos.Last(), Current_MousePointer) << "the pointer stays on top";
}

TEST_F(WindowTest, StandAloneWindowGetsItsSkinAndPlaceholder) {
  auto w = T_ventanaSimple::CreateMeVentanaSimple(400, 300, 300, 200);
  w->InitSkin(90, 140, 200);
  EXPECT_EQ(w->C_Blue, 200);
  EXPECT_EQ(plat::ImageWidth(w->MyBackGround), 300);
  EXPECT_EQ(plat::ImageHeight(w->MyBackGround), 200);
  EXPECT_EQ(w->Path_CornerImage, "Wind-corner0.png");
  EXPECT_TRUE(w->Bottom_RightCorner);
  ASSERT_TRUE(w->MyText);
  // Wrapping puts line feeds into the text, so they are taken out before comparing and the check
  // does not depend on where the lines break.
  EXPECT_EQ(plat::StringReplace(w->MyText->MyTexto, "\n", ""), "Bienvenido!, welcome!, please press ESC.");
  EXPECT_GE(w->LinesOfText, 1);
}

TEST_F(WindowTest, ATileFileThatDoesNotLoadMakesNoRun) {
  auto d = T_Ventana_Close::createMeClose(400, 300);
  d->Setup_TextTile("Error");
  // The paths are changed before InitMyAppearance builds the frame, which is why the steps are
  // called one by one here.
  d->Path_LeftBorderImage = d->Path_TopBorderImage = "no-such-tile.png";
  d->Height_To_Contents(20, 15, 10, 8, 8);
  d->InitMyAppearance();
  // Both columns are measured by the left file, both rows by the top one.
  EXPECT_TRUE(d->LeftColumn.empty());
  EXPECT_TRUE(d->RightColumn.empty());
  EXPECT_TRUE(d->TopRow.empty());
  EXPECT_TRUE(d->BottomRow.empty());
  // The corners have a picture file of their own, so a missing tile must not cost the window its
  // corners.
  EXPECT_TRUE(d->Top_LeftCorner);
}

TEST_F(WindowTest, BackgroundIsTheWindowColourTintedTwice) {
  auto d = T_Ventana_Nobutton::createNoButt(400, 300);
  d->Setup_All_Texts("Error", "PlayerExistsError");
  Draw();
  // A point 20 in from the left edge and 15 up from the bottom, in the middle of the 30 margin
  // under the text, where only the background shows.
  const int x = static_cast<int>(400 - d->MyWidth / 2 + 20), y = static_cast<int>(300 + d->MyHeight / 2 - 15);
  const std::uint32_t px = plat::ReadPixel(plat::ReadPixels(x, y, 1, 1), 0, 0);
  // The picture already holds the colour and is drawn with the same colour as tint, so each
  // channel is multiplied by itself: 212 * 212 / 255 = 176, 171 gives 114 and 72 gives 20. The 2
  // allows for rounding.
  EXPECT_NEAR(static_cast<int>((px >> 16) & 255), 212 * 212 / 255, 2);
  EXPECT_NEAR(static_cast<int>((px >> 8) & 255), 171 * 171 / 255, 2);
  EXPECT_NEAR(static_cast<int>(px & 255), 72 * 72 / 255, 2);

  // A window taller than the surface still gets its whole background.
  auto tall = T_ventanaSimple::CreateMeVentanaSimple(400, 300, 300, 900);
  tall->SetupColors(10, 200, 30);
  tall->InitBackground();
  const plat::Pixmap& pm = tall->MyBackGround->pixmap;
  // The picture itself holds the colour untinted: 10, 200, 30 is 0A, C8, 1E in hex.
  EXPECT_EQ(plat::ReadPixel(pm, 150, 880) & 0xFFFFFFu, 0x0AC81Eu);
}

// The background holds what drawing the colour opaque and grabbing it back gives (the mask colour
// keyed out, channels clamped), and building it neither reads the screen back nor touches it: a
// window opened in a step must not wait for the rasteriser.
TEST_F(WindowTest, BackgroundIsTheGrabOfItsColourWithoutReadingTheScreen) {
  struct Case {
    int r, g, b;
  };
  // Black is the mask colour case; 300, -5, 128 has to end up as 255, 0, 128.
  for (const Case c : {Case{212, 171, 72}, Case{0, 0, 0}, Case{300, -5, 128}}) {
    SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
    // The colour drawn and grabbed back, as a window's background used to be made.
    const plat::Image grabbed = plat::CreateImage(120, 80, 1, -1);
    // Scaling is off while the reference is made, so the rectangle covers exactly the 120 by 80
    // pixels that are grabbed.
    ProjectionMatrix::DeActivate_scale();
    plat::SetColor(c.r, c.g, c.b);
    plat::SetAlpha(1.0f);
    plat::SetBlend(plat::SOLIDBLEND);
    plat::DrawRect(0, 0, 120, 80);
    plat::GrabImage(grabbed, 0, 0);
    ProjectionMatrix::ReActivate_Scale();

    plat::SetClsColor(10, 20, 30);
    plat::Cls();
    // The clear colour differs from what is now on the screen, so a background built by clearing
    // the screen would show up as black in the last check.
    plat::SetClsColor(0, 0, 0);
    const int read_backs = plat::PixelReadBacks();
    auto w = T_ventanaSimple::CreateMeVentanaSimple(400, 300, 120, 80);
    w->SetupColors(c.r, c.g, c.b);
    w->InitBackground();
    // Compared before the ReadPixels below, which reads the screen itself.
    EXPECT_EQ(plat::PixelReadBacks(), read_backs);
    EXPECT_EQ(w->MyBackGround->pixmap->pixels, grabbed->pixmap->pixels);
    EXPECT_EQ(plat::ReadPixel(plat::ReadPixels(5, 5, 1, 1), 0, 0) & 0xFFFFFFu, 0x0A141Eu) << "the screen untouched";
    w->DeleteMe();
  }
}

TEST_F(WindowTest, ClosingTakesEveryPieceAndIsHarmlessTwice) {
  const int before = Lista_Objetos.Count();
  auto d = T_Ventana_YesNo_Check::createYN_Ch(400, 300);
  d->Add_ContentGraphic_root("key0.png");
  d->Setup_All_Texts("Title_Tut_Ask", "Cont_Tut_Ask");
  // Makes sure the window really filled the list; otherwise an unchanged count after closing would
  // prove nothing.
  ASSERT_GT(Lista_Objetos.Count(), before + 60);
  d->DeleteMe();
  EXPECT_EQ(Lista_Objetos.Count(), before);
  for (const auto& p : PiecesOf(*d)) EXPECT_FALSE(Lista_Objetos.Contains(p.get()));
  d->DeleteMe();
  EXPECT_EQ(Lista_Objetos.Count(), before);
}

TEST_F(WindowTest, CloseHookRunsOnceAndNotAfterAScreenChange) {
  auto keyWindow = T_Ventana_Nobutton::createNoButt(100, 100);
  keyWindow->Setup_All_Texts("Error", "Error");
  // Sets up what the close hook clears, a recorded key window and a restricted mouse. It is called
  // again after the first close, so a hook that ran twice would be noticed.
  auto hand_over_pending = [&] {
    Current_VentanaKeyEarned = keyWindow;
    Current_MousePointer->RestricedUse = 1;
  };
  auto d = T_Ventana_Close::createMeClose(400, 300);
  d->Setup_All_Texts("Error", "PlayerExistsError");
  hand_over_pending();
  d->DeleteMe();
  EXPECT_FALSE(Current_VentanaKeyEarned);
  EXPECT_EQ(Current_MousePointer->RestricedUse, 0);
  hand_over_pending();
  d->DeleteMe();  // a second close
  EXPECT_TRUE(Current_VentanaKeyEarned);
  EXPECT_EQ(Current_MousePointer->RestricedUse, 1);

  // The next screen: the list was emptied, a late close (a tutorial step's) must not touch it.
  auto e = T_Ventana_Close::createMeClose(400, 300);
  e->Setup_All_Texts("Error", "PlayerExistsError");
  // The pending hand-over is still set from above. Clearing the list removes the pointer too, so
  // it is put back as the only object, and the late close must leave all of this alone.
  Lista_Objetos.Clear();
  Lista_Objetos.AddLast(Current_MousePointer);
  e->DeleteMe();
  EXPECT_TRUE(Current_VentanaKeyEarned);
  EXPECT_EQ(Current_MousePointer->RestricedUse, 1);
  EXPECT_EQ(Lista_Objetos.Count(), 1);
}

TEST_F(WindowTest, DraggingMovesEveryPieceAndButtonsStayClickable) {
  auto d = T_Ventana_Close::createMeClose(400, 300);
  d->Add_ContentGraphic_root("key0.png");
  d->Setup_All_Texts("Error", "PlayerExistsError");
  // Lies at the window's centre without belonging to it: overlapping the window must not be enough
  // to be dragged along.
  auto elsewhere = PictureOfWidth(20);
  elsewhere->SetOnCreationProps(400, 300);
  const auto pieces = PiecesOf(*d);
  std::vector<std::pair<float, float>> before;
  for (const auto& p : pieces) before.emplace_back(Left(*p), Top(*p));
  const float winLeft = Left(*d), winTop = Top(*d);

  // Grab the top margin, hold a step there (the grab offsets are taken), drag by (-60, +45)
  // over a few steps, release.
  const float gx = 400 - 100, gy = winTop + 12;
  MoveTo(gx, gy);
  plat::script::SetButton(1, true);
  Step(3);
  for (int i = 1; i <= 3; ++i) {
    MoveTo(gx - 20 * i, gy + 15 * i);
    Step();
  }
  plat::script::SetButton(1, false);
  Step();
  EXPECT_EQ(d->MoveSetHandles, 1);
  EXPECT_FLOAT_EQ(Left(*d), winLeft - 60);
  EXPECT_FLOAT_EQ(Top(*d), winTop + 45);
  // Texts are laid out from the exact height and follow the picture, whose height is whole
  // pixels: they may settle by a fraction of a pixel.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_NEAR(Left(*pieces[i]), before[i].first - 60, 0.5f) << "piece " << i;
    EXPECT_NEAR(Top(*pieces[i]), before[i].second + 45, 0.5f) << "piece " << i;
  }
  EXPECT_FLOAT_EQ(elsewhere->X, 400) << "objects the window does not hold stay behind";
  Draw();
  testenv::Screenshot("ui_dialog_dragged");

  // The Close button answers exactly over its picture, strict at the edges.
  auto close = d->MyButtons[0];
  const float bl = Left(*close), bt = Top(*close);
  // The button is 140 by 40. Offsets 1 to 139 across hit it, while 0 and 140 lie on its edges and
  // miss.
  MoveTo(bl, bt + 20);
  EXPECT_EQ(close->CheckHoverMethod_Variable(), 0);
  MoveTo(bl + 1, bt + 1);
  EXPECT_EQ(close->CheckHoverMethod_Variable(), 1);
  MoveTo(bl + 139, bt + 39);
  EXPECT_EQ(close->CheckHoverMethod_Variable(), 1);
  MoveTo(bl + 140, bt + 20);
  EXPECT_EQ(close->CheckHoverMethod_Variable(), 0);
  ClickAt(bl + 70, bt + 20);
  EXPECT_TRUE(d->Closed());
}

// A release off the picture (the mouse outran the window) ends the drag without the release hook:
// the next grab, elsewhere on the window, must take its own offsets.
TEST_F(WindowTest, AGrabAfterAReleaseOffTheWindowDoesNotLeap) {
  auto d = T_Ventana_Close::createMeClose(400, 300);
  d->Setup_All_Texts("Error", "PlayerExistsError");
  const float gx = 400 - 100, gy = Top(*d) + 12;
  MoveTo(gx, gy);
  plat::script::SetButton(1, true);
  Step(3);
  MoveTo(gx - 20, gy + 15);
  Step();
  // The jump and the release fall into the same step, so the window sees the button up with the
  // mouse already elsewhere.
  MoveTo(790, 590);
  plat::script::SetButton(1, false);
  Step();
  const float left = Left(*d), top = Top(*d);

  // With the window moved by (-20, +15), this point is 12 + 25 - 15 = 22 below its top edge, still
  // above the title. Offsets kept from the first grab would make the window leap by (150, 10).
  MoveTo(gx + 130, gy + 25);
  plat::script::SetButton(1, true);
  Step(4);
  plat::script::SetButton(1, false);
  Step();
  EXPECT_FLOAT_EQ(Left(*d), left);
  EXPECT_FLOAT_EQ(Top(*d), top);
}

TEST_F(WindowTest, ReleasingAwayFromADialogButtonDoesNothing) {
  auto d = T_Ventana_Close::createMeClose(400, 300);
  d->Setup_All_Texts("Error", "PlayerExistsError");
  auto close = d->MyButtons[0];
  MoveTo(close->X, close->y);
  plat::script::SetButton(1, true);
  Step(3);
  EXPECT_EQ(close->clicked, 1) << "the press was granted (and the click sound played)";
  MoveTo(20, 20);
  Step();
  plat::script::SetButton(1, false);
  Step();
  EXPECT_FALSE(d->Closed());
  // The press has to be forgotten as well, not just left without effect.
  EXPECT_EQ(close->clicked, 0);
}

// The window underneath: a row of the three cup buttons, as the end-of-level screen shows it.
class CupsWindow : public T_Ventana_Default {
 public:
  void SetUp() override {
    // shared_from_this needs an object already owned by a shared_ptr, hence the make_shared in
    // OpenCups.
    const auto self = std::static_pointer_cast<T_ventanaSimple>(shared_from_this());
    // The order fixes the indices the tests use: 0 is bronze, 1 plata and 2 Oro.
    SetupInitializedButton(T_VentanaButton_NextObj_Bronze::CreateNObj_Bronze(X, y, self));
    SetupInitializedButton(T_VentanaButton_NextObj_plata::CreateNObj_plata(X, y, self));
    SetupInitializedButton(T_VentanaButton_NextObj_Oro::CreateNObj_Oro(X, y, self));
    FitAndFrame();
  }
};

class DialogWithProfileTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Comes before the profile is saved, so the file goes into a private folder that TearDown can
    // remove whole.
    testenv::MakeTempDataFolder();
    auto p = T_profile::createme();
    p->Set_Profile("1", "Ana");
    ASSERT_TRUE(p->SaveMe());
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(Data_Folder, ec);
    T_profile::Me.reset();
    WindowTest::TearDown();
  }
  std::shared_ptr<CupsWindow> OpenCups() {
    auto w = std::make_shared<CupsWindow>();
    w->SetOnCreationProps(400, 140);
    w->SetDimensions(560, 200);
    w->initDefaults();
    w->Setup_All_Texts("Error", "Error");
    return w;
  }
};

TEST_F(DialogWithProfileTest, ModalKeyWindowHandsTheMouseToTheCupsWhenClosed) {
  auto cups = OpenCups();
  Current_VentanaChooseObjective = cups;
  auto key = T_Ventana_Close::createMeClose(400, 430);
  key->Setup_All_Texts("Error", "PlayerExistsError");
  Current_VentanaKeyEarned = key;
  Current_MousePointer->RestricedUse = 1;
  // With the restriction on, only objects in this list receive a press, so the key window's button
  // is the one thing that can be clicked.
  Current_MousePointer->List_PermitedObject.AddLast(key->MyButtons[0]);

  ClickOn(*cups->MyButtons[2]);  // gold, while the key window holds the mouse
  EXPECT_FALSE(cups->Closed());
  EXPECT_EQ(T_profile::Me->Cup_Objetive, 0);

  ClickOn(*key->MyButtons[0]);
  EXPECT_TRUE(key->Closed());
  EXPECT_FALSE(Current_VentanaKeyEarned);
  EXPECT_EQ(Current_MousePointer->RestricedUse, 0);
  EXPECT_FALSE(Current_MousePointer->List_PermitedObject.Contains(key->MyButtons[0].get()));
  // The three cup buttons have replaced the key window's button.
  EXPECT_EQ(Current_MousePointer->List_PermitedObject.Count(), 3);

  ClickOn(*cups->MyButtons[2]);
  EXPECT_TRUE(cups->Closed());
  EXPECT_EQ(T_profile::Me->Cup_Objetive, 2);
  // Reads the file into a fresh object, since T_profile::Me would show the new cup even if nothing
  // had been written.
  auto reread = std::make_shared<T_profile>();
  reread->MyFile_name = "1";
  ASSERT_TRUE(reread->LoadMe());
  EXPECT_EQ(reread->Cup_Objetive, 2) << "saved";
}

TEST_F(DialogWithProfileTest, CloseHandOverCases) {
  enum Key { None, This, Gone };  // the recorded key-earned window
  struct Case {
    const char* name;
    Key key;
    bool cups, tutorial;
    int restricted;
    int permitted;  // after the close; the close button was the one permitted object before
  };
  // Closing always clears the record, but the mouse is handed over only if the recorded window was
  // still on the screen. The cups then get it, or everything does when there are no cups; a
  // running tutorial keeps both the restriction and the list as they were.
  const Case cases[] = {
      {"no key window", None, false, false, 1, 1},
      {"key and cups", This, true, false, 0, 3},
      {"key, no tutorial", This, false, false, 0, 0},
      {"key, tutorial", This, false, true, 1, 1},
      {"key gone with its screen", Gone, true, false, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened in every case but recorded only where the case asks for it, so an open cups window
    // alone must not receive the mouse.
    auto cups = OpenCups();
    Current_VentanaChooseObjective = c.cups ? cups : nullptr;
    auto d = T_Ventana_Close::createMeClose(400, 430);
    d->Setup_All_Texts("Error", "PlayerExistsError");
    // For Gone, a window that was never put on the draw list stands for one whose screen has been
    // emptied.
    Current_VentanaKeyEarned = c.key == This ? d : c.key == Gone ? std::make_shared<T_Ventana_Default>() : nullptr;
    if (c.tutorial) T_Global_Objects::Me->Tutorial = std::make_shared<T_Tutorial>();
    auto& pointer = *Current_MousePointer;
    pointer.RestricedUse = 1;
    pointer.List_PermitedObject.Clear();
    pointer.List_PermitedObject.AddLast(d->MyButtons[0]);
    ClickOn(*d->MyButtons[0]);
    EXPECT_TRUE(d->Closed());
    EXPECT_FALSE(Current_VentanaKeyEarned);
    EXPECT_EQ(pointer.RestricedUse, c.restricted);
    EXPECT_EQ(pointer.List_PermitedObject.Count(), c.permitted);
    // The globals outlive the loop's turn; a tutorial left here would change the outcome of the
    // next case.
    T_Global_Objects::Me->Tutorial.reset();
    cups->DeleteMe();
  }
}

}  // namespace
