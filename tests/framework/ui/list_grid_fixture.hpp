#pragma once
#include <memory>
#include <string>
#include <vector>

#include "audio_ui_fixture.hpp"
#include "framework/ui/list_buttons.hpp"
#include "framework/ui/list_rows.hpp"
#include "framework/ui/list_scroll_controls.hpp"
#include "framework/ui/list_scrollbar.hpp"

// List grids of text cells, with the measured sizes replaced where a test needs exact ones.
class GridTest : public AudioUiTest {
 protected:
  void TearDown() override {
    if (Lista_SelectedPlayers) Lista_SelectedPlayers->Clear();
    if (Lista_SelectedLanguages) Lista_SelectedLanguages->Clear();
    AudioUiTest::TearDown();
  }

  // rows x columns text cells "r.c", the first row a header when asked.
  static std::shared_ptr<T_Lista_ScrollBar> TextGrid(float x, float y, int rows, int columns, bool header = false) {
    auto g = T_Lista_ScrollBar::createListScroller(x, y);
    g->StaticFirstRow = header ? 1 : 0;
    for (int r = 1; r <= rows; ++r)
      for (int c = 0; c < columns; ++c) g->Instert_Text(std::to_string(r) + "." + std::to_string(c), c == 0 ? 1 : 0);
    return g;
  }
  // Every cell of column c gets widths[c]; every cell the height h.
  static void Size(T_Lista_ScrollBar& g, const std::vector<float>& widths, float h) {
    for (const auto& row : g.Lista_Filas)
      for (std::size_t c = 0; c < row->Array_MyVisible_Slots.size(); ++c) {
        row->Array_MyVisible_Slots[c]->MyWidth = widths[c];
        row->Array_MyVisible_Slots[c]->MyHeight = h;
      }
  }
  // Numbers of the rows in view, top down.
  static std::vector<int> ShownRows(const T_Lista_ScrollBar& g) {
    std::vector<int> out;
    for (const auto& r : g.Array_Display_Filas) out.push_back(r->FilaNumero);
    return out;
  }
  // Columns of a row whose cell and content are visible.
  static std::vector<int> ShownColumns(const T_Ventana_ScrBr_Fila& row) {
    std::vector<int> out;
    for (std::size_t c = 0; c < row.Array_MyVisible_Slots.size(); ++c) {
      const auto& cell = row.Array_MyVisible_Slots[c];
      if (cell->HasAppearance && cell->MyContenido->HasAppearance) out.push_back(static_cast<int>(c));
    }
    return out;
  }
  static bool RowHidden(const T_Ventana_ScrBr_Fila& row) { return ShownColumns(row).empty(); }
  static std::string VLabel(const T_Lista_ScrollBar& g) { return g.Vert_Rango->MyContentText->MyTexto; }
  static std::string HLabel(const T_Lista_ScrollBar& g) { return g.Horiz_Rango->MyContentText->MyTexto; }
};
