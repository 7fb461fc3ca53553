/*
 * Drives a list grid from its arrows, its range tracks and its two knobs. An arrow steps the grid
 * and then moves the knob with Update_ScrollPos, which does not call the grid; a dragged knob
 * works the other way, through UpdatePropertie to CheckScrollerPos, which steps the grid. The
 * controls hold the grid weakly and leave it alone once it is gone. A track must be shaped before
 * its knob is created, because the knob takes its ends and stops from ScrollerLength.
 */
#include "framework/ui/list_scroll_controls.hpp"

#include <algorithm>

#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/ui/list_rows.hpp"
#include "framework/ui/list_scroll_stops.hpp"
#include "framework/ui/list_scrollbar.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/strings.hpp"

namespace {
template <typename A>
std::shared_ptr<A> MakeArrow(float x, float y, const char* image) {
  auto a = std::make_shared<A>();
  a->SpriteLoad(image);
  a->SetOnCreationProps(x, y);
  return a;
}
}  // namespace

void T_Ventana_ScrBr_Arrow::whenclicked() { ClickSound(); }

void T_Ventana_ScrBr_Arrow::WhenReleased() {
  if (const auto g = MyParent.lock()) StepGrid(*g);
}

std::shared_ptr<T_Ventana_ScrBr_BotonUp> T_Ventana_ScrBr_BotonUp::createBotonUp(float x, float y) {
  return MakeArrow<T_Ventana_ScrBr_BotonUp>(x, y, "buttonArrowUp0.png");
}
void T_Ventana_ScrBr_BotonUp::StepGrid(T_Lista_ScrollBar& g) {
  g.Show_Previous_Fila();
  if (g.Slider_Ver) g.Slider_Ver->Update_ScrollPos(0);
}

std::shared_ptr<T_Ventana_ScrBr_BotonDown> T_Ventana_ScrBr_BotonDown::createBotonDown(float x, float y) {
  return MakeArrow<T_Ventana_ScrBr_BotonDown>(x, y, "buttonArrowDown0.png");
}
void T_Ventana_ScrBr_BotonDown::StepGrid(T_Lista_ScrollBar& g) {
  g.Show_Next_Fila();
  if (g.Slider_Ver) g.Slider_Ver->Update_ScrollPos(1);
}

std::shared_ptr<T_Ventana_ScrBr_BotonRight> T_Ventana_ScrBr_BotonRight::createBotonRight(float x, float y) {
  return MakeArrow<T_Ventana_ScrBr_BotonRight>(x, y, "buttonArrowRight0.png");
}
void T_Ventana_ScrBr_BotonRight::StepGrid(T_Lista_ScrollBar& g) {
  g.Show_Next_Column();
  if (g.Slider_Hor) g.Slider_Hor->Update_ScrollPos(1);
}

std::shared_ptr<T_Ventana_ScrBr_BotonLeft> T_Ventana_ScrBr_BotonLeft::createBotonLeft(float x, float y) {
  return MakeArrow<T_Ventana_ScrBr_BotonLeft>(x, y, "buttonArrowLeft0.png");
}
void T_Ventana_ScrBr_BotonLeft::StepGrid(T_Lista_ScrollBar& g) {
  g.Show_Previous_Column();
  if (g.Slider_Hor) g.Slider_Hor->Update_ScrollPos(0);
}

// Range indicators.

void T_ListaScrollbar_Rango::Place(float x, float yy) {
  MyContentText = T_TextB_VentanaButon::createme(x, yy);  // first, so that it can be drawn over the track
  SetOnCreationProps(x, yy);
}

namespace {
// Copies src into dst at (x, y), clipped.
void Blit(const plat::Pixmap& dst, const plat::Pixmap& src, int x, int y) {
  if (!dst || !src) return;
  for (int j = 0; j < src->height; ++j) {
    if (y + j < 0 || y + j >= dst->height) continue;
    for (int i = 0; i < src->width; ++i) {
      if (x + i < 0 || x + i >= dst->width) continue;
      dst->At(x + i, y + j) = src->At(i, j);
    }
  }
}
}  // namespace

void T_ListaScrollbar_Rango::ShapeButton(float w, float h) {
  const int iw = plat::FloatToInt(w), ih = plat::FloatToInt(h);
  ScrollerLength = IsVertical() ? h : w;
  // Two end caps and a stretched middle, composed in memory at real pixels.
  const char* capA = IsVertical() ? "buttonScrollBarVert0-up.png" : "buttonScrollBarHoriz0-Left.png";
  const char* middle = IsVertical() ? "buttonScrollBarVert0.png" : "buttonScrollBarHoriz0.png";
  const char* capB = IsVertical() ? "buttonScrollBarVert0-dwn.png" : "buttonScrollBarHoriz0-Right.png";
  const plat::Image image = plat::CreateImage(iw, ih, 1);
  if (image) {
    const plat::Pixmap a = plat::LoadPixmapPNG(capA), m = plat::LoadPixmapPNG(middle), b = plat::LoadPixmapPNG(capB);
    // The first cap's size along the track serves for both ends. On a vertical track 200 high with
    // caps of 10, the middle is stretched to 180 and starts at 10, and the second cap starts at
    // 190. With no room for a middle only the caps are drawn.
    const int c = a ? (IsVertical() ? a->height : a->width) : 0;
    const int stretch = (IsVertical() ? ih : iw) - 2 * c;
    if (m && stretch > 0)
      Blit(image->pixmap, plat::ResizePixmap(m, IsVertical() ? iw : stretch, IsVertical() ? stretch : ih),
           IsVertical() ? 0 : c, IsVertical() ? c : 0);
    Blit(image->pixmap, a, 0, 0);
    if (b) Blit(image->pixmap, b, IsVertical() ? 0 : iw - c, IsVertical() ? ih - c : 0);
    image->MarkDirty();
  }
  SpriteChange(image);
  // Before its label in the list, so that the label is drawn over it.
  if (MyContentText) {
    // self keeps the track alive while it is out of the list, whose reference may be the only one.
    // The track must already be held by a shared_ptr when this runs.
    const auto self = shared_from_this();
    Lista_Objetos.Remove(this);
    Lista_Objetos.InsertBefore(self, MyContentText.get());
  }
}

void T_ListaScrollbar_Rango::WhenHovering() { MouseWheelInput(); }

void T_ListaScrollbar_Rango::MouseWheelInput() {
  // Only the wheel's events are taken: a close request, a key or a click stays queued for others.
  const auto grid = MyParent.lock();
  // An event gives at most one step, whatever its size, and nothing is carried over: with
  // WheelClicks 2, an event of -3 steps forward once and one of -1 is dropped. Without a grid the
  // wheel events are still taken from the queue.
  while (plat::PollEventOfKind(plat::EVENT_MOUSEWHEEL)) {
    const int d = plat::EventData();
    if (!grid) continue;
    if (d <= -WheelClicks) StepForward(*grid);
    else if (d >= WheelClicks) StepBack(*grid);
  }
}

void T_ListaScrollbar_Rango::DeleteMe() {
  if (MyContentText) MyContentText->DeleteMe();
  Lista_Objetos.Remove(this);
}

std::shared_ptr<T_ListaScrollbar_Rango_Vertical> T_ListaScrollbar_Rango_Vertical::Create_ScrBar_Rango(float x, float y) {
  auto r = std::make_shared<T_ListaScrollbar_Rango_Vertical>();
  r->Place(x, y);
  return r;
}
void T_ListaScrollbar_Rango_Vertical::ChangeRange(int first, int last) {
  const auto grid = MyParent.lock();
  // Rows 2 to 6 of a grid with a fixed header and 20 data rows read "1-5" over "/20". A grid that
  // is gone counts as having no header.
  if (MyContentText) MyContentText->MyTexto = VerticalRangeText(first, last, Totales, grid && grid->StaticFirstRow == 1);
}
void T_ListaScrollbar_Rango_Vertical::StepForward(T_Lista_ScrollBar& grid) { grid.Show_Next_Fila(); }
void T_ListaScrollbar_Rango_Vertical::StepBack(T_Lista_ScrollBar& grid) { grid.Show_Previous_Fila(); }

std::shared_ptr<T_ListaScrollbar_Rango_Horizontal> T_ListaScrollbar_Rango_Horizontal::Create_ScrBar_Rango(float x,
                                                                                                           float y) {
  auto r = std::make_shared<T_ListaScrollbar_Rango_Horizontal>();
  r->Place(x, y);
  return r;
}
void T_ListaScrollbar_Rango_Horizontal::ChangeRange(int first, int last) {
  if (MyContentText) MyContentText->MyTexto = HorizontalRangeText(first, last, Totales);
}
void T_ListaScrollbar_Rango_Horizontal::StepForward(T_Lista_ScrollBar& grid) { grid.Show_Next_Column(); }
void T_ListaScrollbar_Rango_Horizontal::StepBack(T_Lista_ScrollBar& grid) { grid.Show_Previous_Column(); }

// Knobs.

std::shared_ptr<T_Slider_Scroller_Hor> T_Slider_Scroller_Hor::CreateSliderScroller(const std::shared_ptr<T_Lista_ScrollBar>& grid) {
  auto k = std::make_shared<T_Slider_Scroller_Hor>();
  k->InitMe();
  // Parent must be set before InitScrollSlider, which returns at once without a grid and would
  // leave the knob unplaced and its stops at their defaults.
  k->Parent = grid;
  k->InitScrollSlider();
  return k;
}

void T_Slider_Scroller_Hor::InitMe() { SpriteLoad("sliderVH-1.png"); }

void T_Slider_Scroller_Hor::InitScrollSlider() {
  const auto g = Parent.lock();
  if (!g || !g->Horiz_Rango) return;
  const auto& r = *g->Horiz_Rango;
  SetOnCreationProps(r.X, r.y);
  SetStriggers();
  const float L = r.ScrollerLength;
  SetLongitude(r.X - L / 2, r.X + L / 2);
  StoreOldProperties();
}

void T_Slider_Scroller_Hor::SetStriggers() {
  const auto g = Parent.lock();
  if (!g || !g->Horiz_Rango) return;
  // The grid's totals and final cell widths must be ready by now. The first row stands for the
  // others, since Setup_Grid gives a column the same width in each row.
  TotalTriggers = g->TotalColumns;
  sectionSize = plat::FloatToInt(g->MyWidth);
  std::vector<int> widths;
  if (!g->Lista_Filas.empty()) {
    const auto& cells = g->Lista_Filas.front()->Array_MyVisible_Slots;
    for (int i = 0; i < TotalTriggers && i < static_cast<int>(cells.size()); ++i)
      widths.push_back(plat::FloatToInt(cells[i]->MyWidth));
  }
  const T_HorizontalStops s = Calc_HorizontalStops(widths, sectionSize, g->Horiz_Rango->ScrollerLength, g->Horiz_Rango->X);
  totalDisplays = s.totalDisplays;
  Triggers = s.Triggers;
  SectionsWidths = s.SectionsWidths;
}

void T_Slider_Scroller_Hor::CheckScrollerPos() {
  const auto g = Parent.lock();
  const int n = totalDisplays;
  if (!g || n <= 1 || ActualTriger < 0 || ActualTriger >= static_cast<int>(Triggers.size())) return;
  // A step needs the knob to come within a pixel of the next stop, or to fall back to the one
  // before. With stops 100 apart and the current one at 300, X 399 steps forward, X 200 steps back
  // and nothing happens in between, so small movements around a stop do not step the grid to and
  // fro. With two displays D is infinite and neither test can pass.
  const float T = Triggers[ActualTriger], D = SectionsWidths[ActualTriger];
  if (T + D <= X + 1.0f && ActualTriger + 1 < n) {
    ++ActualTriger;
    g->Show_Next_Column();
  } else if (X <= T - D && ActualTriger > 0) {
    --ActualTriger;
    g->Show_Previous_Column();
  }
}

// Forward steps end at totalDisplays - 2 because the track is divided by that number, which puts
// that stop at its far end: four displays on a track of 200 give stops at 0, 100 and 200 from its
// start, and the fourth lies outside. X is set even when the index stays, which pulls a knob left
// between stops back onto one.
void T_Slider_Scroller_Hor::Update_ScrollPos(std::uint8_t forward) {
  if (forward == 0) {
    if (0 < ActualTriger && ActualTriger <= TotalTriggers) --ActualTriger;
  } else if (0 <= ActualTriger && ActualTriger < totalDisplays - 2) {
    ++ActualTriger;
  }
  if (ActualTriger >= 0 && ActualTriger < static_cast<int>(Triggers.size())) X = Triggers[ActualTriger];
}

std::shared_ptr<T_Slider_Scroller_Vert> T_Slider_Scroller_Vert::CreateSliderScroller(const std::shared_ptr<T_Lista_ScrollBar>& grid) {
  auto k = std::make_shared<T_Slider_Scroller_Vert>();
  k->InitMe();
  k->Parent = grid;
  k->InitScrollSlider();
  return k;
}

void T_Slider_Scroller_Vert::InitMe() { SpriteLoad("sliderVH-1.png"); }

void T_Slider_Scroller_Vert::InitScrollSlider() {
  const auto g = Parent.lock();
  if (!g || !g->Vert_Rango) return;
  const auto& r = *g->Vert_Rango;
  SetOnCreationProps(r.X, r.y);
  SetStriggers();
  const float L = r.ScrollerLength;
  SetLongitude(r.y - L / 2, r.y + L / 2);
  StoreOldProperties();
}

void T_Slider_Scroller_Vert::SetStriggers() {
  const auto g = Parent.lock();
  if (!g || !g->Vert_Rango) return;
  // TotalRows is one less than the number of rows, so the last row's height is not passed on. Nine
  // heights of 20 on a track of 100 reach its length at the fifth; the fifth to ninth each add a
  // stop to the first, giving six stops 20 apart.
  TotalTriggers = g->TotalRows;
  std::vector<int> heights;
  for (int i = 0; i < TotalTriggers && i < static_cast<int>(g->Lista_Filas.size()); ++i)
    heights.push_back(plat::FloatToInt(g->Lista_Filas[i]->MyHeight));
  const T_VerticalStops s = Calc_VerticalStops(heights, g->Vert_Rango->ScrollerLength, g->Vert_Rango->y);
  totalDisplays = s.totalDisplays;
  sectionSize = s.sectionSize;
  Triggers = s.Triggers;
}

void T_Slider_Scroller_Vert::CheckScrollerPos() {
  const auto g = Parent.lock();
  const int n = totalDisplays;
  if (!g || n <= 1 || ActualTriger < 0 || ActualTriger >= static_cast<int>(Triggers.size())) return;
  const float T = static_cast<float>(Triggers[ActualTriger]), D = sectionSize;
  if (T + D <= y && ActualTriger + 1 < n) {
    ++ActualTriger;
    g->Show_Next_Fila();
  } else if (y <= T - D && ActualTriger > 0) {
    --ActualTriger;
    g->Show_Previous_Fila();
  }
}

// Here the track is divided into totalDisplays - 1 sections, so the index may go as far as the
// last stop.
void T_Slider_Scroller_Vert::Update_ScrollPos(std::uint8_t forward) {
  if (forward == 0) {
    if (0 < ActualTriger && ActualTriger <= TotalTriggers) --ActualTriger;
  } else if (0 <= ActualTriger && ActualTriger < totalDisplays - 1) {
    ++ActualTriger;
  }
  if (ActualTriger >= 0 && ActualTriger < static_cast<int>(Triggers.size())) y = static_cast<float>(Triggers[ActualTriger]);
}

void T_Slider_Scroller_Vert::SetLongitude(float yStart, float yEnd) {
  Y_Start = yStart;
  Y_End = yEnd;
  InitSliderPosition();
}

void T_Slider_Scroller_Vert::InitSliderPosition() { y = SliderKnobPosition(Y_Start, Y_End, InputPropertie); }

std::uint8_t T_Slider_Scroller_Vert::GetSliderPosition() {
  PropertieValue = SliderValueAt(y, Y_Start, Y_End);
  // This may step the grid, as CheckScrollerPos compares the current y with the stops; the knob
  // must be moved before the call.
  UpdatePropertie();
  return PropertieValue;
}

// The knob follows the mouse along y only, held between Y_Start and Y_End. CheckScrollerPos
// advances one stop a call, so after a quick drag over three stops the grid needs three calls to
// catch up.
void T_Slider_Scroller_Vert::ControlSliding() {
  const float m = static_cast<float>(plat::MouseY());
  if (Y_Start <= m && m <= Y_End) NewCoords(X, m);
  else if (m < Y_Start) NewCoords(X, Y_Start);
  else NewCoords(X, Y_End);
  GetSliderPosition();
}
