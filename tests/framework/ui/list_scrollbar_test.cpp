/*
 * Checks how a grid measures, places, shades, scrolls and deletes its rows and cells, mostly by
 * calling its methods directly instead of using the mouse. A test fills the grid, may overwrite
 * the measured sizes, and then calls Start_Grid, which settles column widths, row heights and the
 * first view; sizes therefore have to be set before that call. The Show_Next and Show_Previous
 * methods then shift the view, and with it the cells' places, their visibility and the range
 * labels. DeleteMe takes the grid's controls, cells and contents out of the draw list.
 */
#include "framework/ui/list_scrollbar.hpp"

#include <set>

#include "framework/text/text_box.hpp"
#include "list_grid_fixture.hpp"
#include "platform/graphics.hpp"

namespace {

TEST(ListGridColumns, WidthsRoundToTheEvenNeighbourUnlessWhole) {
  // A width with a fraction goes to the nearest even number: 37.4 lies between 36 and 38 and
  // becomes 38, and 0.5 becomes 0. A whole width is kept even when odd, as 37 shows.
  const struct {
    float widest, width;
  } cases[] = {{37.4f, 38}, {36.4f, 36}, {37.0f, 37}, {38.0f, 38}, {37.6f, 38}, {0.5f, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(EvenColumnWidth(c.widest), c.width) << c.widest;
}

using ListGridTest = GridTest;

TEST_F(ListGridTest, ColumnsTakeTheirWidestCellAndRowsTheirTallest) {
  auto g = TextGrid(100, 100, 2, 2);
  Size(*g, {30, 20}, 20);
  // One wide cell and one tall cell, both in the second row: the width has to spread to the first
  // row's cell in that column, the height just to the other cell of its own row.
  g->Lista_Filas[1]->Array_MyVisible_Slots[0]->MyWidth = 37.4f;
  g->Lista_Filas[1]->Array_MyVisible_Slots[1]->MyHeight = 26.5f;
  g->Start_Grid(300, 200, 0);
  for (const auto& row : g->Lista_Filas) {
    EXPECT_FLOAT_EQ(row->Array_MyVisible_Slots[0]->MyWidth, 38);
    EXPECT_FLOAT_EQ(row->Array_MyVisible_Slots[1]->MyWidth, 20);
  }
  EXPECT_FLOAT_EQ(g->Lista_Filas[0]->MyHeight, 20);
  EXPECT_FLOAT_EQ(g->Lista_Filas[1]->MyHeight, 26.5f);
  EXPECT_FLOAT_EQ(g->Lista_Filas[1]->Array_MyVisible_Slots[0]->MyHeight, 26.5f);
  // Cells abut from the grid's corner; the second row starts below the first.
  const auto& c = g->Lista_Filas[1]->Array_MyVisible_Slots;
  // A cell's X and y are its centre. The first column is 38 wide, so its centre is 100 + 19; the
  // second is 20 wide and begins at 138, so its centre is 148.
  EXPECT_FLOAT_EQ(c[0]->X, 100 + 19);
  EXPECT_FLOAT_EQ(c[1]->X, 100 + 38 + 10);
  EXPECT_FLOAT_EQ(c[1]->MyContenido->X, c[1]->X);
  // A row's y is its top edge, unlike a cell's, which lies half a height further down. The 26.5
  // here is the height of the second row, not the 20 of the first.
  EXPECT_FLOAT_EQ(g->Lista_Filas[1]->y, 100 + 26.5f);
  EXPECT_FLOAT_EQ(c[0]->y, 100 + 26.5f + 13.25f);
  EXPECT_EQ(g->TotalColumns, 2);
  // With two rows in the grid TotalRows is 1, while TotalColumns is the plain count.
  EXPECT_EQ(g->TotalRows, 1);
}

TEST_F(ListGridTest, RowsPassThroughFixedPlaces) {
  auto g = TextGrid(50, 60, 6, 1);
  Size(*g, {80}, 20);
  // Five rows of 20 fill the height of 100 exactly and still count as fitting, which leaves the
  // sixth out.
  g->Start_Grid(200, 100, 0);
  EXPECT_EQ(ShownRows(*g), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(RowHidden(*g->Lista_Filas[5]));
  EXPECT_EQ(VLabel(*g), "1-5/6");

  g->Show_Next_Fila();
  EXPECT_EQ(ShownRows(*g), (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_TRUE(RowHidden(*g->Lista_Filas[0]));
  EXPECT_EQ(ShownColumns(*g->Lista_Filas[5]), std::vector<int>{0});
  for (int k = 0; k < 5; ++k) {
    const auto& row = *g->Array_Display_Filas[k];
    const auto& cell = *row.Array_MyVisible_Slots[0];
    // The places stay and the rows move through them: after one step row 2 stands at 60, where row
    // 1 was, and row 6 at 140. The cell and its content have to move with the row.
    EXPECT_FLOAT_EQ(row.y, 60 + 20.0f * k);
    EXPECT_FLOAT_EQ(cell.y, row.y + 10);
    EXPECT_FLOAT_EQ(cell.MyContenido->y, cell.y);
    EXPECT_FLOAT_EQ(cell.OldY, cell.y) << "snapped, not sliding";
  }
  EXPECT_EQ(VLabel(*g), "2-6/6");

  g->Show_Next_Fila();  // nothing follows the last row
  EXPECT_EQ(ShownRows(*g), (std::vector<int>{2, 3, 4, 5, 6}));
  g->Show_Previous_Fila();
  g->Show_Previous_Fila();  // nothing before the first
  EXPECT_EQ(ShownRows(*g), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FLOAT_EQ(g->Lista_Filas[0]->y, 60);
  EXPECT_EQ(VLabel(*g), "1-5/6");
}

TEST_F(ListGridTest, RowsOutOfViewWaitOutsideTheDrawListAndComeBackInPlace) {
  // Profile buttons: a cell, its button and the button's label per row.
  auto g = T_Lista_ScrollBar::createListScroller(50, 60);
  for (int r = 1; r <= 7; ++r) g->Insert_Button("P" + std::to_string(r), 1);
  Size(*g, {80}, 20);
  const std::vector<std::shared_ptr<T_Objeto>> built = Lista_Objetos.Snapshot();
  // Listed in the order in which they follow their row object in the draw list, which the index
  // check further down relies on.
  const auto parts = [](const T_Ventana_ScrBr_Fila& row) {
    const auto& cell = row.Array_MyVisible_Slots[0];
    return std::vector<T_Objeto*>{cell.get(), cell->MyContenido.get(),
                                  std::static_pointer_cast<T_Boton>(cell->MyContenido)->MyContentText.get()};
  };
  const auto listed = [](const std::vector<T_Objeto*>& objects) {
    int n = 0;
    for (const T_Objeto* o : objects) n += Lista_Objetos.Contains(o) ? 1 : 0;
    return n;
  };
  g->Start_Grid(200, 100, 0);
  // The first five rows fit the view of 100 and keep their three parts listed; rows 6 and 7 have
  // theirs taken out.
  for (int r = 0; r < 7; ++r) EXPECT_EQ(listed(parts(*g->Lista_Filas[r])), r < 5 ? 3 : 0) << "row " << r + 1;

  // Scrolled in, a row's parts follow its row object again, in their order; scrolled out, they leave.
  g->Show_Next_Fila();
  EXPECT_EQ(listed(parts(*g->Lista_Filas[0])), 0);
  const int at = Lista_Objetos.IndexOf(g->Lista_Filas[5].get());
  const std::vector<T_Objeto*> sixth = parts(*g->Lista_Filas[5]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Lista_Objetos.ValueAtIndex(at + 1 + i).get(), sixth[i]);
  EXPECT_EQ(ShownColumns(*g->Lista_Filas[5]), std::vector<int>{0});

  // Back at the top, the draw list is what the grid built, less the rows out of view.
  g->Show_Previous_Fila();
  std::vector<T_Objeto*> out = parts(*g->Lista_Filas[5]);
  for (T_Objeto* o : parts(*g->Lista_Filas[6])) out.push_back(o);
  const auto among = [](const std::vector<T_Objeto*>& v, const T_Objeto* o) {
    return std::find(v.begin(), v.end(), o) != v.end();
  };
  std::vector<T_Objeto*> expected, now;
  // Just the parts of rows 6 and 7 are left out; their row objects stay in the draw list and so
  // stay in the expected order.
  for (const auto& o : built)
    if (!among(out, o.get())) expected.push_back(o.get());
  // Start_Grid adds objects of its own, such as the arrows, so the list is cut down to what
  // existed before it. Comparing whole vectors then checks the order as well as the membership.
  for (const auto& o : Lista_Objetos.Snapshot())
    if (std::find(built.begin(), built.end(), o) != built.end()) now.push_back(o.get());
  EXPECT_EQ(now, expected);

  g->DeleteMe();
  for (const auto& row : g->Lista_Filas) EXPECT_EQ(listed(parts(*row)), 0);
  // Row 7 was out of view when the grid was deleted, so this is a row whose parts had been set
  // aside.
  EXPECT_TRUE(g->Lista_Filas[6]->Parked.empty()) << "nothing comes back after the grid is gone";
}

TEST_F(ListGridTest, AHeaderStaysInPlaceAndDataRowsCountFromOne) {
  auto g = TextGrid(50, 60, 7, 1, true);
  Size(*g, {80}, 20);
  g->Start_Grid(200, 100, 0);
  EXPECT_EQ(ShownRows(*g), (std::vector<int>{1, 2, 3, 4, 5}));
  // The header takes one of the five places, which leaves four for data, and it is not counted in
  // the total: 1-4 of 6.
  EXPECT_EQ(VLabel(*g), "1-4/6");
  g->Show_Previous_Fila();
  EXPECT_EQ(ShownRows(*g), (std::vector<int>{1, 2, 3, 4, 5})) << "the row before the first data row is the header";

  g->Show_Next_Fila();
  g->Show_Next_Fila();
  g->Show_Next_Fila();  // beyond the end
  // Six data rows in four places allow two steps, so the third changes nothing. Row 4 is data row
  // 3, hence the label 3-6/6, and its place is 60 + 20, just below the header.
  EXPECT_EQ(ShownRows(*g), (std::vector<int>{1, 4, 5, 6, 7}));
  EXPECT_FLOAT_EQ(g->Lista_Filas[0]->y, 60);
  EXPECT_EQ(ShownColumns(*g->Lista_Filas[0]), std::vector<int>{0});
  EXPECT_FLOAT_EQ(g->Lista_Filas[3]->y, 80) << "row 4 took the first data place";
  EXPECT_EQ(VLabel(*g), "3-6/6");
}

TEST_F(ListGridTest, ColumnsArePackedFromTheLeftEdgeAfterEachStep) {
  auto g = TextGrid(50, 60, 2, 3);
  Size(*g, {50, 50, 50}, 20);
  g->Start_Grid(100, 100, 1);
  // At the start strictly less than the width is required, in a step the width itself is enough.
  EXPECT_EQ(ShownColumns(*g->Lista_Filas[1]), std::vector<int>{0});
  EXPECT_EQ(HLabel(*g), "1-1 /3");

  g->Show_Next_Column();
  for (const auto& row : g->Lista_Filas) EXPECT_EQ(ShownColumns(*row), (std::vector<int>{1, 2}));
  const auto& cells = g->Lista_Filas[1]->Array_MyVisible_Slots;
  // Column 1 now begins at the grid's left edge, 50, so its centre is 75 and that of column 2 is
  // 125. Together they are exactly 100 wide, which a step accepts.
  EXPECT_FLOAT_EQ(cells[1]->X, 75);
  EXPECT_FLOAT_EQ(cells[2]->X, 125);
  EXPECT_FLOAT_EQ(cells[2]->MyContenido->X, 125);
  EXPECT_EQ(HLabel(*g), "2-3 /3");
  g->Show_Next_Column();  // already at the last column
  EXPECT_EQ(g->Columna_diplayed_Start, 1);

  // Going back never takes in the last column.
  g->Show_Previous_Column();
  EXPECT_EQ(ShownColumns(*g->Lista_Filas[0]), (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(cells[0]->X, 75);
  EXPECT_EQ(HLabel(*g), "1-2 /3");
  g->Show_Previous_Column();
  EXPECT_EQ(g->Columna_diplayed_Start, 0);
}

TEST_F(ListGridTest, ColumnsWiderThanTheViewAreShownAloneAndTheRestStaysReachable) {
  // A first column too wide: nothing shown at the start.
  auto g = TextGrid(50, 60, 2, 3);
  Size(*g, {120, 40, 40}, 20);
  g->Start_Grid(100, 100, 1);
  // An end of -1 with a start of 0 stands for an empty view; the label adds 1 to both and reads
  // 1-0.
  EXPECT_EQ(g->Columna_diplayed_End, -1);
  EXPECT_TRUE(ShownColumns(*g->Lista_Filas[0]).empty());
  EXPECT_EQ(HLabel(*g), "1-0 /3");
  g->Show_Next_Column();
  EXPECT_EQ(ShownColumns(*g->Lista_Filas[0]), (std::vector<int>{1, 2}));
  g->Show_Previous_Column();
  // The column that could not be shown at the start does appear after stepping back to it,
  // although its 120 exceeds the view of 100.
  EXPECT_EQ(ShownColumns(*g->Lista_Filas[0]), std::vector<int>{0});
  EXPECT_EQ(HLabel(*g), "1-1 /3");
  g->DeleteMe();

  // A wide column in the middle.
  auto h = TextGrid(50, 60, 2, 3);
  Size(*h, {40, 150, 40}, 20);
  h->Start_Grid(100, 100, 1);
  EXPECT_EQ(h->Slider_Hor->totalDisplays, 4);
  std::vector<std::vector<int>> seen;
  for (int i = 0; i < 3; ++i) {
    h->Show_Next_Column();
    seen.push_back(ShownColumns(*h->Lista_Filas[1]));
  }
  h->Show_Previous_Column();
  seen.push_back(ShownColumns(*h->Lista_Filas[1]));
  h->Show_Previous_Column();
  seen.push_back(ShownColumns(*h->Lista_Filas[1]));
  // Columns 1 and 2 come into view by themselves, the third step has nowhere to go and leaves
  // column 2, and two steps back show column 1 and then column 0.
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1}, {2}, {2}, {1}, {0}}));
}

TEST_F(ListGridTest, ALongMeasuredNameStartsTheGridWithItsControls) {
  // A name from a file or from the rankings server, far wider than the table.
  auto g = T_Lista_ScrollBar::createListScroller(100, 100);
  g->StaticFirstRow = 1;
  for (const char* t : {"Name", "Score"}) g->Instert_Text(t, t[0] == 'N');
  g->Instert_Text(std::string(120, 'W'), 1);
  g->Instert_Text("10", 0);
  g->Start_Grid(120, 100, 1);
  // The sizes here are the measured ones, not set by Size, so the checks hold for a name too wide
  // rather than for exact numbers. The slider must exist before its displays are read.
  ASSERT_TRUE(g->Slider_Hor);
  EXPECT_GE(g->Slider_Hor->totalDisplays, 2);
  EXPECT_EQ(g->Columna_diplayed_End, -1);
  g->Show_Next_Column();
  EXPECT_EQ(ShownColumns(*g->Lista_Filas[1]), std::vector<int>{1});
}

TEST_F(ListGridTest, EverySecondRowIsShadedWithOrWithoutHeader) {
  for (const bool header : {false, true}) {
    SCOPED_TRACE(header);
    auto g = TextGrid(50, 60, 4, 2, header);
    g->Start_Grid(300, 300, 0);
    // The shade goes by the row's place in the grid, with the header counted as the first row, so
    // one table serves both rounds.
    const float expected[] = {0.28f, 0.1f, 0.28f, 0.1f};
    for (int r = 0; r < 4; ++r)
      for (const auto& cell : g->Lista_Filas[r]->Array_MyVisible_Slots) {
        EXPECT_NEAR(cell->AlphaTransp, expected[r], 1e-6f) << r;
        EXPECT_NEAR(cell->Alpha_Original, expected[r], 1e-6f) << r;
        ASSERT_TRUE(cell->My_Imagen);
        EXPECT_EQ(plat::ImageWidth(cell->My_Imagen), static_cast<int>(cell->MyWidth));
        // The picture itself is opaque white; the light and dark rows come from the alpha used
        // when it is drawn. Its handle lies at half the width, so that drawing at the cell's X
        // centres it.
        EXPECT_EQ(plat::ReadPixel(cell->My_Imagen->pixmap, 1, 1), 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(cell->My_Imagen->handle_x, cell->MyWidth / 2);
      }
    g->DeleteMe();
  }
}

TEST_F(ListGridTest, CellsOfOneSizeShareOnePictureAndEachKeepsItsOwnAlpha) {
  auto g = TextGrid(50, 60, 1001, 2, true);
  Size(*g, {40, 60}, 20);
  for (const auto& cell : g->Lista_Filas[0]->Array_MyVisible_Slots) cell->MyHeight = 26;  // a taller header
  g->Start_Grid(300, 200, 1);
  // The widths are 40 and 60 and the heights 26 for the header and 20 for the other 1,000 rows, so
  // 2 x 2 pictures serve 2,002 cells.
  EXPECT_EQ(g->CellPictures.Count(), 4u) << "two column widths, two row heights";
  for (int c = 0; c < 2; ++c) {
    std::set<const plat::TImage*> pictures;
    for (std::size_t r = 1; r < g->Lista_Filas.size(); ++r)
      pictures.insert(g->Lista_Filas[r]->Array_MyVisible_Slots[c]->My_Imagen.get());
    EXPECT_EQ(pictures.size(), 1u) << "the 1,000 cells of column " << c;
    EXPECT_NE(*pictures.begin(), g->Lista_Filas[0]->Array_MyVisible_Slots[c]->My_Imagen.get());
  }
  // Rows 1 and 3 are both bright; raising one cell's alpha lightens that cell alone.
  const auto& lifted = *g->Lista_Filas[1]->Array_MyVisible_Slots[0];
  const auto& same = *g->Lista_Filas[3]->Array_MyVisible_Slots[0];
  const auto& shaded = *g->Lista_Filas[2]->Array_MyVisible_Slots[0];
  // Samples 2 inside the cell's left edge at mid height, where the shade shows and the centred
  // text does not cover it.
  const auto edge = [](const T_Ventana_ScrBr_Fila_Slot& c) {
    const plat::Pixmap pm = plat::ReadPixels(static_cast<int>(c.X - c.MyWidth / 2) + 2, static_cast<int>(c.y), 1, 1);
    return pm ? plat::ReadPixel(pm, 0, 0) & 0xFFFFFFu : 0u;
  };
  Draw();
  const std::uint32_t bright = edge(same);
  EXPECT_EQ(edge(lifted), bright);
  EXPECT_NE(edge(shaded), bright);
  // The picture is shared with row 3, so the alpha has to be kept in the cell; if it were stored
  // in the picture, the cell in row 3 would change too.
  g->Lista_Filas[1]->Array_MyVisible_Slots[0]->NewAlpha(0.85f);
  Draw();
  EXPECT_EQ(edge(same), bright);
  EXPECT_GT(edge(lifted) & 0xFF, bright & 0xFF) << "more of the white over the cream";
}

TEST_F(ListGridTest, OnlyTextCellsTakeTheHeightMargin) {
  auto g = T_Lista_ScrollBar::createListScroller(50, 60);
  g->CambiarMargenes(5, 4);
  g->Instert_Text("Ana", 1);
  g->Insert_Button("Ana", 1);
  const auto& text = *g->Lista_Filas[0]->Array_MyVisible_Slots[0];
  const auto& button = *g->Lista_Filas[1]->Array_MyVisible_Slots[0];
  const auto style = DefaultTextStyle();
  // The style measures at the scale in force, so it is set to that of the text before the expected
  // size is worked out, and set again for the button's label.
  plat::SetScale(0.6f, 0.6f);  // the list text's scale
  // The margins of 5 and 4 count on both sides: 10 is added to the width and 8 to the height,
  // besides a fixed 10. The button's height gets the fixed 10 without the 8.
  EXPECT_FLOAT_EQ(text.MyHeight, style->TextHeight("Ana") + 10 + 8);
  EXPECT_FLOAT_EQ(text.MyWidth, style->TextWidth("Ana", -1) + 10);
  plat::SetScale(0.7f, 0.7f);  // the label's
  EXPECT_FLOAT_EQ(button.MyHeight, style->TextHeight("Ana") + 10);
}

TEST_F(ListGridTest, TestPageTextIsLeftAlignedWithoutBackground) {
  auto g = T_Lista_ScrollBar::createListScroller(50, 60);
  // The flags are set before the text size is asked for and before the lines go in, so both are
  // measured and built under them.
  g->IsGPT = 1;
  g->LeftAlignText = 1;
  g->TextWithoutBackground = 1;
  float w = 0, h = 0;
  g->GetTextSize(w, h);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  const int before = Lista_Objetos.Count();
  g->CambiarMargenes(1.0f, h / 4.5f);
  for (const char* line : {"First line of the page", "second"}) g->Instert_Text(line, 1);
  EXPECT_EQ(Lista_Objetos.Count(), before + 6) << "the measuring box is gone; a row, a cell and a text each";
  g->Start_Grid(300, 200, 0);
  const auto& cell = *g->Lista_Filas[1]->Array_MyVisible_Slots[0];
  const auto box = std::dynamic_pointer_cast<T_TextBox>(cell.MyContenido);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->MyAlignment, -1);
  // Left-aligned text starts at its X, so the box sits on the cell's left edge instead of its
  // centre.
  EXPECT_FLOAT_EQ(box->X, cell.X - cell.MyWidth / 2);
  EXPECT_EQ(cell.Active, 0) << "no background drawn";
  // Ordinary list text is drawn at 0.6, so this grid's text takes another scale.
  EXPECT_FLOAT_EQ(box->Escala, 0.8f);
}

TEST_F(ListGridTest, DeletingTheGridTakesItsCellsContentsAndControls) {
  auto g = TextGrid(50, 60, 3, 2);
  g->Insert_Button("Ana", 1);
  g->Insert_Button("Bea", 0);
  g->Start_Grid(100, 60, 1);
  // These shared pointers keep the objects alive after DeleteMe, so the later look-up by address
  // cannot meet a reused one.
  std::vector<std::shared_ptr<T_Objeto>> gone = {g, g->butUP, g->botonDown, g->botLeft, g->botRight,
                                                 g->Vert_Rango, g->Vert_Rango->MyContentText,
                                                 g->Horiz_Rango, g->Slider_Hor, g->Slider_Ver};
  std::vector<std::weak_ptr<T_Objeto>> cells;
  for (const auto& row : g->Lista_Filas)
    for (const auto& cell : row->Array_MyVisible_Slots) {
      gone.push_back(cell);
      gone.push_back(cell->MyContenido);
      cells.push_back(cell);
      // A button's label is an object of its own in the draw list, so it has to be collected and
      // checked separately.
      if (auto b = std::dynamic_pointer_cast<T_Boton>(cell->MyContenido)) gone.push_back(b->MyContentText);
    }
  ASSERT_LT(g->Array_Display_Filas.size(), g->Lista_Filas.size()) << "rows shown and rows out of view";
  const std::weak_ptr<T_Objeto> row = g->Lista_Filas.back();
  g->DeleteMe();
  for (const auto& o : gone) EXPECT_FALSE(Lista_Objetos.Contains(o.get()));
  g->DeleteMe();  // twice is harmless
  // The rows stay in the draw list until the screen ends; the cells are not kept alive with them.
  gone.clear();
  // The list of shared pointers and the grid's own pointer both go before the weak pointers are
  // checked, as either would keep the cells alive. A cell that has not expired by then is still
  // held elsewhere, for example by its row.
  g.reset();
  EXPECT_FALSE(row.expired());
  for (const auto& cell : cells) EXPECT_TRUE(cell.expired());
}

}  // namespace
