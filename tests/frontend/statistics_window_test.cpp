/*
 * Checks the statistics window by writing profile files, entering the menu, opening the window
 * with a click and reading its table cell by cell. The tests cover the ranking order, what closing
 * the window leaves untouched, a damaged profile file, and scrolling through a table longer than
 * its view. Row 0 of the table is the header, so a profile of rank n stands in row n and the row
 * count is one more than the number of profiles.
 */
#include "frontend/statistics_window.hpp"

#include <fstream>

#include "menu_fixture.hpp"

namespace {

class StatisticsWindowTest : public MenuTest {
 protected:
  // The button holds its window weakly, and the cast checks the type: the result is null when no
  // window opened or it is of another kind, so tests assert it before use.
  std::shared_ptr<T_Ventana_StatisticsList> Open() {
    Click(*Menu()->TBoton_Statistics);
    return std::dynamic_pointer_cast<T_Ventana_StatisticsList>(Menu()->TBoton_Statistics->MyWindow.lock());
  }
  static std::string Cell(const T_Ventana_StatisticsList& w, int row, int column) {
    // The cast is unchecked and so are the indexes: the row and column must exist and the cell
    // must hold a text box.
    return std::static_pointer_cast<T_TextBox>(w.myStatsLista->Lista_Filas[row]->Array_MyVisible_Slots[column]->MyContenido)
        ->MyTexto;
  }
};

TEST_F(StatisticsWindowTest, HighestScoreFirstEqualScoresInFolderOrder) {
  // Bea's 900 leads. Ana and Cloe tie at 500, and file 1 comes before file 3, so Ana is second and
  // Cloe third.
  WriteProfile(1, "Ana", 500);
  WriteProfile(2, "Bea", 900);
  WriteProfile(3, "Cloe", 500);
  WriteSettings("Cloe", "en");
  Enter();
  // Kept from before the window opens, to show later that reading the other profiles neither
  // replaced the active one nor rewrote the settings.
  const auto me = T_profile::Me;
  const std::string settings = SettingsBytes();
  const auto w = Open();
  ASSERT_TRUE(w);
  const auto& rows = w->myStatsLista->Lista_Filas;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]->Array_MyVisible_Slots.size(), 28u);
  EXPECT_EQ(Cell(*w, 0, 0), "Ranking");
  EXPECT_EQ(Cell(*w, 0, 27), GetLocaleText("MaxBonus"));
  const std::pair<const char*, const char*> expected[] = {{"1", "Bea"}, {"2", "Ana"}, {"3", "Cloe"}};
  // Row 0 is the header, so row r is compared with entry r - 1.
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(Cell(*w, r, 0), expected[r - 1].first);
    EXPECT_EQ(Cell(*w, r, 1), expected[r - 1].second);
  }
  EXPECT_EQ(Cell(*w, 1, 2), "900");
  EXPECT_EQ(Cell(*w, 1, 21), "3") << "the people maximum of a new profile";
  EXPECT_EQ(Current_MusicPlayer->File, "HighScores.ogg");
  EXPECT_EQ(w->myStatsLista->StaticFirstRow, 1);
  // Both scroll directions and both knobs take presses; the menu does not.
  for (const T_Objeto* o : {static_cast<T_Objeto*>(w->myStatsLista->butUP.get()),
                            static_cast<T_Objeto*>(w->myStatsLista->botonDown.get()),
                            static_cast<T_Objeto*>(w->myStatsLista->botRight.get()),
                            static_cast<T_Objeto*>(w->myStatsLista->botLeft.get()),
                            static_cast<T_Objeto*>(w->MyButtons[0].get())})
    EXPECT_TRUE(IsPressable(o));
  Shot("statistics");

  Click(*w->MyButtons[0]);
  // The local pointer w keeps the closed window and its table alive, so their addresses can still
  // be looked up in the object list.
  EXPECT_FALSE(Lista_Objetos.Contains(w.get()));
  EXPECT_FALSE(Lista_Objetos.Contains(w->myStatsLista.get()));
  // Compares the pointers: it must be the same object, not an equal profile loaded again.
  EXPECT_EQ(T_profile::Me, me);
  EXPECT_EQ(T_profile::Me->Player_Name, "Cloe");
  EXPECT_EQ(T_profile::Me->MyFile_name, "3");
  EXPECT_EQ(SettingsBytes(), settings);
  EXPECT_EQ(Current_WelcomeText->MyTexto, "Welcome, Cloe");
  EXPECT_EQ(Current_MusicPlayer->File, "HighScores.ogg") << "the track plays on in the menu";
}

TEST_F(StatisticsWindowTest, OneProfileAndABrokenFileStillMakeATable) {
  WriteProfile(1, "Ana", 40);
  WriteSettings("Ana", "en");
  Enter();
  // A file cut short after its name.
  {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(folder + "1.prf", bytes));
    // Twelve bytes of a valid profile remain; the rest of its data is missing.
    bytes.resize(12);
    std::ofstream(folder + "2.prf", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 12);
  }
  const auto w = Open();
  ASSERT_TRUE(w);
  // The header, Ana and the broken file: a damaged profile still gets its row.
  EXPECT_EQ(w->myStatsLista->Lista_Filas.size(), 3u);
  const auto& h = w->myStatsLista->Horiz_Rango->MyContentText->MyTexto;
  // The horizontal label starts at column 1 and gives 28 as the total. The vertical one counts the
  // two profiles without the header.
  EXPECT_EQ(h.substr(0, 2), "1-");
  EXPECT_NE(h.find("/28"), std::string::npos);
  EXPECT_NE(w->myStatsLista->Vert_Rango->MyContentText->MyTexto.find("/2"), std::string::npos);
}

TEST_F(StatisticsWindowTest, ALongTableScrollsWithOnlyTheRowsInViewInTheDrawList) {
  // Scores run from 10 to 140, so P14 ranks first and P1, the active profile, last.
  for (int i = 1; i <= 14; ++i) WriteProfile(i, "P" + std::to_string(i), i * 10);
  WriteSettings("P1", "en");
  Enter();
  const auto w = Open();
  ASSERT_TRUE(w);
  const auto& grid = *w->myStatsLista;
  // Compares shared pointers, so it finds this very row and not one with equal content.
  const auto in_view = [&grid](const std::shared_ptr<T_Ventana_ScrBr_Fila>& row) {
    return std::find(grid.Array_Display_Filas.begin(), grid.Array_Display_Filas.end(), row) !=
           grid.Array_Display_Filas.end();
  };
  // If the whole table fitted, the loop below would never meet a hidden row.
  ASSERT_LT(grid.Array_Display_Filas.size(), grid.Lista_Filas.size()) << "the table is longer than its view";
  Click(*grid.botonDown);
  Click(*grid.botonDown);
  // Two clicks move the first profile row from rank 1 to rank 3. FilaNumero counts the header as
  // 1, so rank 3 has number 4, while the header keeps its place at the top.
  EXPECT_EQ(grid.Array_Display_Filas[1]->FilaNumero, 4) << "the header, then rank 3";
  EXPECT_EQ(Cell(*w, 3, 0), "3");
  EXPECT_EQ(grid.Vert_Rango->MyContentText->MyTexto.substr(0, 2), "3-");
  const testenv::Frame f = testenv::RunSteps(1);
  // Checked both ways for each row: the first cell's text must be in the object list and in the
  // drawn frame if the row is in view, and in neither if it is not.
  for (const auto& row : grid.Lista_Filas) {
    const auto& text = row->Array_MyVisible_Slots[0]->MyContenido;
    EXPECT_EQ(Lista_Objetos.Contains(text.get()), in_view(row)) << "row " << row->FilaNumero;
    const bool drawn = std::find(f.drawn.begin(), f.drawn.end(), text) != f.drawn.end();
    EXPECT_EQ(drawn, in_view(row)) << "row " << row->FilaNumero;
  }
  Shot("statistics_scrolled");
}

}  // namespace
