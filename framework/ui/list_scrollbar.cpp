/*
 * Builds a list grid from inserted texts and buttons and scrolls it by rows and by columns. Cells
 * are inserted and measured first; Start_Grid then fixes the sizes, lays the cells out, hides what
 * does not fit and adds the controls. Lista_Filas holds the rows in order, Array_Display_Filas
 * those now displayed, and Columna_diplayed_Start and Columna_diplayed_End the columns shown in
 * them. A column step touches only displayed rows, so a row scrolled in later is given the current
 * column range as it appears.
 */
#include "framework/ui/list_scrollbar.hpp"

#include <algorithm>
#include <cmath>

#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/ui/list_buttons.hpp"
#include "framework/ui/list_rows.hpp"
#include "framework/ui/list_scroll_controls.hpp"
#include "framework/ui/slider.hpp"
#include "platform/graphics.hpp"
#include "platform/image.hpp"
#include "platform/strings.hpp"

namespace {
using Row = std::shared_ptr<T_Ventana_ScrBr_Fila>;
using Cell = std::shared_ptr<T_Ventana_ScrBr_Fila_Slot>;

const std::vector<Cell>& CellsOf(const Row& row) { return row->Array_MyVisible_Slots; }
int CountOf(const Row& row) { return static_cast<int>(row->Array_MyVisible_Slots.size()); }

// Shows the cells from..to of a row (those it has).
void ShowCells(const Row& row, int from, int to) {
  for (int j = std::max(from, 0); j <= to && j < CountOf(row); ++j) CellsOf(row)[j]->Make_Visible();
}
void HideCellsFrom(const Row& row, int from) {
  for (int j = std::max(from, 0); j < CountOf(row); ++j) CellsOf(row)[j]->Make_Invisible();
}
// Rows out of view leave the draw list; a row scrolled into view comes back.
void HideRows(const std::vector<Row>& rows) {
  for (const auto& row : rows) row->Make_Invisible();
  ParkRows(rows);
}
void ShowRow(const Row& row, int from, int to) {
  row->ReturnToDrawList();
  ShowCells(row, from, to);
}
}  // namespace

float EvenColumnWidth(float widest) {
  // Fractional widths go to a neighbouring even number, whose half is whole: 41.3 gives 42, and
  // 42.3 also gives 42, as 43 is odd. A whole odd width such as 43 stays as it is.
  const float up = std::ceil(widest);
  return std::fmod(up, 2.0f) == 0.0f ? up : std::floor(widest);
}

void ModuleInit_ListaScrollBar() {
  ModuleInit_Objetos();
  ModuleInit_Slider();
  ModuleInit_ListaButtons();
}

std::shared_ptr<T_Lista_ScrollBar> T_Lista_ScrollBar::createListScroller(float x, float y) {
  ModuleInit_ListaScrollBar();
  auto g = std::make_shared<T_Lista_ScrollBar>();
  g->SetOnCreationProps(x, y);
  return g;
}

void T_Lista_ScrollBar::Calc_VModuleWidth(float w) {
  // A width of 50 gives 25 and one of 90 gives 30; from 100 up VirtualModule_Width keeps the value
  // it had.
  if (w < 60) VirtualModule_Width = plat::FloatToInt(w / 2);
  else if (w < 100) VirtualModule_Width = plat::FloatToInt(w / 3);
}

void T_Lista_ScrollBar::Get_total_ColRows() {
  TotalColumns = Lista_Filas.empty() ? 0 : CountOf(Lista_Filas.front());
  // One less than the rows there are: 11 give 10, and none gives -1. The vertical knob counts by
  // it, so this must run before the knobs are made.
  TotalRows = static_cast<int>(Lista_Filas.size()) - 1;
}

void T_Lista_ScrollBar::GetTextSize(float& w, float& h) {
  const auto box = IsGPT ? T_TextB_GPT_Content::createme(X, y) : T_TextB_ListaScrollerText::createme(X, y);
  plat::SetScale(box->Escala, box->Escala);
  w = box->MyEstilo ? box->MyEstilo->TextWidth("x", -1) : 0.0f;
  h = box->MyEstilo ? box->MyEstilo->TextHeight("A") : 0.0f;
  box->DeleteMe();
}

void T_Lista_ScrollBar::CambiarMargenes(float slotMargin, float heightMargin) {
  // Cells are measured as they are inserted, so new margins reach only later cells, save for
  // buttons that FitButtonLabels measures again.
  Default_Margenes_Slot = slotMargin;
  Default_Margenes_Height = heightMargin;
}

std::shared_ptr<T_Ventana_ScrBr_Fila_Slot> T_Lista_ScrollBar::NewCell(std::uint8_t newRow) {
  const float cx = X - MyWidth / 2, cy = y - MyHeight / 2;
  // A first cell that forgot to open its row opens one: there is no row to put it in otherwise.
  if (newRow == 1 || Lista_Filas.empty()) {
    // The row's X and y are where Initialize_Grid starts laying out its cells. The row joins both
    // lists, since it counts as displayed until Initialize_Grid finds that it does not fit. Its
    // number is taken after the push, so the first row is 1.
    const auto row = T_Ventana_ScrBr_Fila::CreatFila(cx, cy);
    Lista_Filas.push_back(row);
    Array_Display_Filas.push_back(row);
    row->HasAppearance = 0;
    row->FilaNumero = static_cast<int>(Lista_Filas.size());
  }
  const auto cell = T_Ventana_ScrBr_Fila_Slot::CreateFSlot(cx, cy);
  // The cell is in Lista_Slots from here on but reaches Array_MyVisible_Slots only through
  // NewVisibleSlot. Callers must do that too, or the layout, which goes by column index, would
  // miss the cell.
  Lista_Filas.back()->Lista_Slots.AddLast(cell);
  cell->MyParentLista = std::static_pointer_cast<T_Lista_ScrollBar>(shared_from_this());
  return cell;
}

namespace {
// The cell's size from its text, measured under the drawing scale the content's kind has just set.
void MeasureCell(T_Ventana_ScrBr_Fila_Slot& cell, const T_TextBox& box, float slotMargin, float heightMargin) {
  const float w = box.MyEstilo ? box.MyEstilo->TextWidth(box.MyTexto, -1) : 0.0f;
  const float h = box.MyEstilo ? box.MyEstilo->TextHeight(box.MyTexto) : 0.0f;
  // A text of 80 by 16 with margins 5 and 3 makes a cell of 90 by 32: the slot margin counts on
  // all four sides, the height margin above and below as well.
  cell.MyWidth = w + 2 * slotMargin;
  cell.MyHeight = h + 2 * slotMargin + 2 * heightMargin;
}
}  // namespace

void T_Lista_ScrollBar::Instert_Text(const std::string& text, std::uint8_t newRow) {
  const auto cell = NewCell(newRow);
  const auto box = IsGPT ? T_TextB_GPT_Content::createme(X, y) : T_TextB_ListaScrollerText::createme(X, y);
  box->MyTexto = text;
  box->HasAppearance = 0;
  box->MyAlignment = TextAlignement;
  if (LeftAlignText == 1) {
    cell->LeftAlignText = 1;
    box->MyAlignment = -1;
  }
  cell->MyContenido = box;
  MeasureCell(*cell, *box, Default_Margenes_Slot, Default_Margenes_Height);
  Array_Display_Slots.push_back(cell);
  NewVisibleSlot(*Lista_Filas.back(), cell);
}

namespace {
// The shared end of both button insertions. The caller runs NewCell first, so that the cell's row
// is the last one, and gives the label its text, because the cell is sized from it.
template <typename B>
void FillButtonCell(T_Lista_ScrollBar& grid, const std::shared_ptr<T_Ventana_ScrBr_Fila_Slot>& cell,
                    const std::shared_ptr<B>& button) {
  button->MyContentText->MyAlignment = 0;
  button->HasAppearance = 0;
  button->MyContentText->HasAppearance = 0;
  button->ListaParent = std::static_pointer_cast<T_Lista_ScrollBar>(grid.shared_from_this());
  cell->MyContenido = button;
  MeasureCell(*cell, *button->MyContentText, grid.Default_Margenes_Slot, 0.0f);
  grid.Array_Display_Slots.push_back(cell);
  grid.NewVisibleSlot(*grid.Lista_Filas.back(), cell);
}
}  // namespace

void T_Lista_ScrollBar::Insert_Button(const std::string& playerName, std::uint8_t newRow) {
  const auto cell = NewCell(newRow);
  const auto b = T_ListaButton_Player::createButPlayer(X, y);
  b->MyPlayerName = playerName;
  b->MyContentText->MyTexto = playerName;
  FillButtonCell(*this, cell, b);
}

namespace {
// Strictly narrower, as calc_ColumnsRange leaves out a column that fills the view exactly: in a
// view of 200, a cell of 199.5 rounds to 200 and does not fit.
bool FitsView(const T_Ventana_ScrBr_Fila_Slot& cell, float view) { return EvenColumnWidth(cell.MyWidth) < view; }

// The longest start of the label that, ended with "...", leaves the cell narrower than the view.
void CutLabelToFit(T_Ventana_ScrBr_Fila_Slot& cell, T_TextBox& label, float slotMargin, float view) {
  const std::string whole = label.MyTexto;
  const auto measure = [&](std::size_t n) {
    label.MyTexto = whole.substr(0, n) + "...";
    MeasureCell(cell, label, slotMargin, 0.0f);
    return FitsView(cell, view);
  };
  std::size_t lo = 0, hi = whole.size();  // a start of lo characters fits (or nothing does)
  while (lo < hi) {
    // Rounded up, so that lo moves on when hi is lo + 1; rounded down, mid would be lo again and
    // the loop would never end. For ten characters of which six fit, it tries 5, 8, 6 and 7 and
    // ends on 6.
    const std::size_t mid = lo + (hi - lo + 1) / 2;
    if (measure(mid)) lo = mid;
    else hi = mid - 1;
  }
  // The last try may have been one that did not fit, like that 7, so the label and the cell's size
  // are set again for lo. If nothing fits, the label is "..." alone.
  measure(lo);
}
}  // namespace

// A grid without sideways scrolling cannot show a column as wide as its view, and that column is
// every row's first: a button too wide for it (a long name from a hand-made file) is cut instead.
void T_Lista_ScrollBar::FitButtonLabels() {
  for (const auto& row : Lista_Filas)
    for (const auto& cell : CellsOf(row)) {
      const auto b = std::dynamic_pointer_cast<T_ListaButton_default>(cell->MyContenido);
      if (b && b->MyContentText && !FitsView(*cell, MyWidth))
        CutLabelToFit(*cell, *b->MyContentText, Default_Margenes_Slot, MyWidth);
    }
}

void T_Lista_ScrollBar::Inster_Language_Button(const std::string& isoCode, std::uint8_t newRow) {
  const auto cell = NewCell(newRow);
  const auto b = T_ListaButton_Language::createButLanguage(X, y);
  b->InitMyLanguage(isoCode);
  FillButtonCell(*this, cell, b);
}

void T_Lista_ScrollBar::NewVisibleSlot(T_Ventana_ScrBr_Fila& row, const std::shared_ptr<T_Ventana_ScrBr_Fila_Slot>& cell) {
  row.Array_MyVisible_Slots.push_back(cell);
}

void T_Lista_ScrollBar::Setup_Grid() {
  if (Lista_Filas.empty()) return;
  // The first row decides the number of columns. Shorter rows are passed over where they have no
  // cell, and cells beyond that number in longer rows keep their own width.
  const int columns = CountOf(Lista_Filas.front());
  std::vector<float> widths(static_cast<std::size_t>(columns), 0.0f);
  float narrowest = 800.0f;
  for (int c = 0; c < columns; ++c) {
    float widest = 0.0f;
    for (const auto& row : Lista_Filas) {
      if (c >= CountOf(row)) continue;
      widest = std::max(widest, CellsOf(row)[c]->MyWidth);
      narrowest = std::min(narrowest, CellsOf(row)[c]->MyWidth);
    }
    widths[c] = EvenColumnWidth(widest);
  }
  Calc_VModuleWidth(narrowest);
  for (const auto& row : Lista_Filas) {
    float tallest = 0.0f;
    for (const auto& cell : CellsOf(row)) tallest = std::max(tallest, cell->MyHeight);
    for (int c = 0; c < CountOf(row); ++c) {
      if (c < columns) CellsOf(row)[c]->Update_Width(widths[c]);
      CellsOf(row)[c]->Update_Height(tallest);
    }
    row->Update_Height(tallest);
  }
}

void T_Lista_ScrollBar::Initialize_Grid() {
  int k = 1;
  for (const auto& row : Lista_Filas) {
    LastFilaBright = 1 - LastFilaBright;
    // With rows 30 high the third starts 60 below the first. The offset is added to the y the row
    // already has, so running this twice would push the rows down again.
    if (k > 1) row->y += static_cast<float>(k - 1) * row->MyHeight;
    // Placed, not moved: a frame drawn before the first step must not pull it back.
    row->StoreOldProperties();
    const T_Ventana_ScrBr_Fila_Slot* previous = nullptr;
    for (const auto& cell : CellsOf(row)) {
      // InitBackground subtracts from this alpha and makes a picture of the cell's size, so it has
      // to follow both NewAlpha and Setup_Grid.
      cell->NewAlpha(AlphaDeFondo);
      cell->Alpha_Original = cell->AlphaTransp;
      if (std::dynamic_pointer_cast<T_Boton>(cell->MyContenido)) cell->MyContenido->NewAlpha(AlphaDeFondo);
      if (TextWithoutBackground == 0) cell->InitBackground();
      else cell->Active = 0;
      // Cells are placed by their centres, each starting where the one before ends: from a row at
      // 100, widths 60 and 40 give 130 and 180.
      const float left = previous ? previous->X + previous->MyWidth / 2 : row->X;
      cell->X = left + cell->MyWidth / 2;
      cell->y = row->y + cell->MyHeight / 2;
      cell->StoreOldProperties();
      cell->MoveSlotContent(cell->X, cell->y);
      previous = cell.get();
    }
    ++k;
  }
  for (const auto& cell : Array_Display_Slots) cell->Make_Visible();
  // The rows that fit the viewport stay shown.
  float total = 0.0f;
  // Rows 30 high in a viewport of 100 reach 90 with the third and 120 with the fourth, so three
  // stay and the rest are parked. A row that ends exactly at the edge stays. If even the first is
  // too tall, none is displayed and the row steps return at once.
  for (std::size_t i = 0; i < Array_Display_Filas.size(); ++i) {
    total += Array_Display_Filas[i]->MyHeight;
    if (total <= MyHeight) continue;
    const auto from = Array_Display_Filas.begin() + static_cast<std::ptrdiff_t>(i);
    HideRows(std::vector<Row>(from, Array_Display_Filas.end()));
    Array_Display_Filas.resize(i);
    break;
  }
  calc_ColumnsRange();
}

void T_Lista_ScrollBar::calc_ColumnsRange() {
  const Row first = !Array_Display_Filas.empty() ? Array_Display_Filas.front()
                                                 : (Lista_Filas.empty() ? nullptr : Lista_Filas.front());
  int n = 0;
  if (first) {
    float total = 0.0f;
    for (const auto& cell : CellsOf(first)) {
      total += cell->MyWidth;
      // Three columns of 80 in a view of 200 add up to 80, 160 and 240, so two fit and the range
      // is 0 to 1. When the first alone is too wide, the end is -1 and the displayed rows show no
      // cells.
      if (total >= MyWidth) break;
      ++n;
    }
  }
  Columna_diplayed_Start = 0;
  for (const auto& row : Array_Display_Filas) HideCellsFrom(row, n);
  Columna_diplayed_End = n - 1;
}

void T_Lista_ScrollBar::MoveRowsToPlaces(const std::vector<float>& places) {
  const std::size_t F = StaticFirstRow == 1 ? 1 : 0;
  for (std::size_t i = F; i < Array_Display_Filas.size(); ++i) {
    const Row& row = Array_Display_Filas[i];
    // Rows take over the tops recorded before the change, in order: with 100, 130 and 160, the
    // first row after the header goes to 100. places must hold one entry for each such row.
    row->y = places[i - F];
    row->StoreOldProperties();
    for (const auto& cell : CellsOf(row)) {
      cell->y = row->y + cell->MyHeight / 2;
      cell->MoveSlotContent(cell->X, cell->y);
      cell->StoreOldProperties();
    }
    // Columns may have been scrolled while an incoming row was parked, so its cells are lined up
    // again. Position_FilaSlots centres each content on its cell, which would undo the left-edge
    // place of left-aligned text.
    if (LeftAlignText == 0) Position_FilaSlots(*row);
  }
  if (Vert_Rango && Array_Display_Filas.size() > F)
    Vert_Rango->ChangeRange(Array_Display_Filas[F]->FilaNumero, Array_Display_Filas.back()->FilaNumero);
}

void T_Lista_ScrollBar::Show_Next_Fila() {
  const std::size_t F = StaticFirstRow == 1 ? 1 : 0;
  if (Array_Display_Filas.size() <= F) return;
  const int next = Array_Display_Filas.back()->FilaNumero;  // 0-based index of the following row
  if (next >= static_cast<int>(Lista_Filas.size())) return;
  std::vector<float> places;
  for (std::size_t i = F; i < Array_Display_Filas.size(); ++i) places.push_back(Array_Display_Filas[i]->y);
  HideRows({Array_Display_Filas[F]});
  Array_Display_Filas.erase(Array_Display_Filas.begin() + static_cast<std::ptrdiff_t>(F));
  const Row& incoming = Lista_Filas[static_cast<std::size_t>(next)];
  Array_Display_Filas.push_back(incoming);
  ShowRow(incoming, Columna_diplayed_Start, Columna_diplayed_End);
  MoveRowsToPlaces(places);
}

void T_Lista_ScrollBar::Show_Previous_Fila() {
  const std::size_t F = StaticFirstRow == 1 ? 1 : 0;
  if (Array_Display_Filas.size() <= F) return;
  const int before = Array_Display_Filas[F]->FilaNumero - 1;  // its number, 0 when none
  // With a fixed header, row 1 is already displayed and must not come in a second time. With rows
  // 1, 4, 5 and 6 displayed, before is 3: row 6 leaves and row 3 goes in at index 1.
  if (before < 1 || (StaticFirstRow == 1 && before == 1)) return;
  std::vector<float> places;
  for (std::size_t i = F; i < Array_Display_Filas.size(); ++i) places.push_back(Array_Display_Filas[i]->y);
  HideRows({Array_Display_Filas.back()});
  Array_Display_Filas.pop_back();
  const Row& incoming = Lista_Filas[static_cast<std::size_t>(before - 1)];
  Array_Display_Filas.insert(Array_Display_Filas.begin() + static_cast<std::ptrdiff_t>(F), incoming);
  ShowRow(incoming, Columna_diplayed_Start, Columna_diplayed_End);
  MoveRowsToPlaces(places);
}

void T_Lista_ScrollBar::PlaceCells(T_Ventana_ScrBr_Fila& row, int from, int to) {
  // The first cell placed goes to the grid's X, whichever column it is; that is what moves the
  // columns sideways.
  float x = X;
  for (int j = std::max(from, 0); j <= to && j < static_cast<int>(row.Array_MyVisible_Slots.size()); ++j) {
    const auto& cell = row.Array_MyVisible_Slots[j];
    cell->X = x + cell->MyWidth / 2;
    cell->MoveSlotContent(cell->X, cell->y);
    cell->StoreOldProperties();
    x = cell->X + cell->MyWidth / 2;
  }
}

void T_Lista_ScrollBar::Show_Next_Column() {
  if (Lista_Filas.empty() || Array_Display_Filas.empty()) return;
  if (Columna_diplayed_End >= CountOf(Lista_Filas.front()) - 1) return;
  const int s = Columna_diplayed_Start + 1;
  if (s >= CountOf(Lista_Filas.front())) return;  // a lone column too wide to show has no successor
  int e = s - 1;
  for (const auto& row : Array_Display_Filas) {
    if (Columna_diplayed_Start >= 0 && Columna_diplayed_Start < CountOf(row))
      CellsOf(row)[Columna_diplayed_Start]->Make_Invisible();
    float total = 0.0f;
    int last = s - 1;
    for (int j = s; j < CountOf(row); ++j) {
      // With a view of 200 and columns of 80, 80, 100 and 60, a step from columns 0 and 1 starts
      // at column 1: 80 + 100 is 180 and 60 more is too much, so columns 1 and 2 show.
      total += CellsOf(row)[j]->MyWidth;
      if (total > MyWidth) break;
      CellsOf(row)[j]->Make_Visible();
      last = j;
    }
    // A column wider than the view is shown alone, so that the columns after it stay reachable.
    if (last < s && s < CountOf(row)) {
      CellsOf(row)[s]->Make_Visible();
      last = s;
    }
    PlaceCells(*row, s, last);
    HideCellsFrom(row, last + 1);
    e = last;
  }
  Columna_diplayed_Start = s;
  Columna_diplayed_End = e;
  if (Horiz_Rango) Horiz_Rango->ChangeRange(Columna_diplayed_Start, Columna_diplayed_End);
}

void T_Lista_ScrollBar::Show_Previous_Column() {
  if (Columna_diplayed_Start <= 0 || Array_Display_Filas.empty()) return;
  const int s = Columna_diplayed_Start - 1;
  int e = s;
  for (const auto& row : Array_Display_Filas) {
    if (s >= CountOf(row)) continue;
    CellsOf(row)[s]->Make_Visible();
    float total = 0.0f;
    int last = s - 1;
    // Looks one cell ahead: the walk never takes in the row's last column.
    for (int j = s; j + 1 < CountOf(row); ++j) {
      total += CellsOf(row)[j]->MyWidth;
      if (total > MyWidth) break;
      CellsOf(row)[j]->Make_Visible();
      last = j;
    }
    if (last < s) last = s;  // a column wider than the view, alone
    PlaceCells(*row, s, last);
    HideCellsFrom(row, last + 1);
    e = last;
  }
  Columna_diplayed_Start = s;
  Columna_diplayed_End = e;
  if (Horiz_Rango) Horiz_Rango->ChangeRange(Columna_diplayed_Start, Columna_diplayed_End);
}

void T_Lista_ScrollBar::Position_FilaSlots(T_Ventana_ScrBr_Fila& row) {
  float x = X;
  for (int c = std::max(Columna_diplayed_Start, 0);
       c <= Columna_diplayed_End && c < static_cast<int>(row.Array_MyVisible_Slots.size()); ++c) {
    const auto& cell = row.Array_MyVisible_Slots[c];
    cell->X = x + cell->MyWidth / 2;
    cell->StoreOldProperties();
    if (cell->MyContenido) {
      cell->MyContenido->X = cell->X;
      cell->MyContenido->StoreOldProperties();
    }
    x = cell->X + cell->MyWidth / 2;
  }
}

void T_Lista_ScrollBar::Start_Grid(float w, float h, std::uint8_t horizontal) {
  MyWidth = w;
  MyHeight = h;
  // MyWidth must be set by now and the column widths not yet fixed: labels are cut to the view,
  // and Setup_Grid then takes the widths from the cut cells.
  if (horizontal != 1) FitButtonLabels();
  Setup_Grid();
  Initialize_Grid();
  Get_total_ColRows();
  const auto self = std::static_pointer_cast<T_Lista_ScrollBar>(shared_from_this());
  const int header = StaticFirstRow == 1 ? 1 : 0;

  butUP = T_Ventana_ScrBr_BotonUp::createBotonUp(X + MyWidth, y);
  const int upW = plat::ImageWidth(butUP->My_Imagen), upH = plat::ImageHeight(butUP->My_Imagen);
  butUP->X += static_cast<float>(upW / 2);
  butUP->StoreOldProperties();
  botonDown = T_Ventana_ScrBr_BotonDown::createBotonDown(butUP->X, y + MyHeight - static_cast<float>(upH / 2));
  Vert_Rango = T_ListaScrollbar_Rango_Vertical::Create_ScrBar_Rango(butUP->X, y + MyHeight / 2 - static_cast<float>(upH / 4));
  Vert_Rango->MyParent = self;
  // ShapeButton sets ScrollerLength, which the knob reads when it is created below. For a height
  // of 300 and an arrow 32 high, the track is 300 - 32 - 21.3, about 246.7 long.
  Vert_Rango->ShapeButton(static_cast<float>(upW), (MyHeight - static_cast<float>(upH)) - static_cast<float>(upH) / 1.5f);
  Vert_Rango->Totales = static_cast<int>(Lista_Filas.size()) - header;
  const int lastShown = Array_Display_Filas.empty() ? header : Array_Display_Filas.back()->FilaNumero;
  // These are row numbers with the header counted; the label takes it off again. ChangeRange asks
  // the grid about the header and prints Totales, so MyParent and Totales are set first.
  Vert_Rango->ChangeRange(1 + header, lastShown);
  Vert_Rango->MyContentText->CenterTextHandle_Y(1);
  butUP->MyParent = self;
  botonDown->MyParent = self;
  Slider_Ver = T_Slider_Scroller_Vert::CreateSliderScroller(self);

  if (horizontal != 1) return;
  const float yy = y + MyHeight + static_cast<float>(upH / 2);
  const int downW = plat::ImageWidth(botonDown->My_Imagen);
  botRight = T_Ventana_ScrBr_BotonRight::createBotonRight(X - static_cast<float>(downW) + MyWidth, yy);
  botLeft = T_Ventana_ScrBr_BotonLeft::createBotonLeft(X, yy);
  const int leftW = plat::ImageWidth(botLeft->My_Imagen), leftH = plat::ImageHeight(botLeft->My_Imagen);
  Horiz_Rango = T_ListaScrollbar_Rango_Horizontal::Create_ScrBar_Rango(X + MyWidth / 2 - static_cast<float>(leftW / 2), yy);
  Horiz_Rango->MyParent = self;
  Horiz_Rango->Totales = TotalColumns;
  Horiz_Rango->ShapeButton(MyWidth - static_cast<float>(leftW) * 2.1f, static_cast<float>(leftH));
  Horiz_Rango->ChangeRange(Columna_diplayed_Start, Columna_diplayed_End);
  Horiz_Rango->MyContentText->CenterTextHandle_Y(1);
  botRight->MyParent = self;
  botLeft->MyParent = self;
  Slider_Hor = T_Slider_Scroller_Hor::CreateSliderScroller(self);
}

void T_Lista_ScrollBar::DeleteMe() {
  for (const auto& row : Lista_Filas) {
    // ParkRows takes a row's cells out together, so this one test decides for the whole row how
    // its cells are let go.
    if (!row->Parked.empty()) {
      row->Parked.clear();  // already out of the draw list
    } else {
      for (const auto& cell : CellsOf(row)) {
        if (cell->MyContenido) cell->MyContenido->DeleteMe();
        cell->DeleteMe();
      }
    }
    // The row waits in the draw list until the screen ends; its cells need not wait with it.
    row->Lista_Slots.Clear();
    row->Array_MyVisible_Slots.clear();
  }
  const std::shared_ptr<T_Objeto> controls[] = {butUP, botonDown, botRight, botLeft, Vertical_ScrollBar,
                                                Horizontal_ScrollBar, Vert_Rango, Horiz_Rango, Slider_Hor,
                                                Slider_Ver};
  for (const auto& c : controls)
    if (c) c->DeleteMe();
  // This comes last, since the list may hold the final reference to the grid; no member may be
  // used after it.
  Lista_Objetos.Remove(this);
}
