/*
 * Shows the saved profiles as a ranked table with one row per profile under a row of translated
 * headers. createStatsList builds the window through SetUp, whose last step, initStatsLista, reads
 * the profile names, sorts them by score and loads each profile into a temporary object to fill
 * its row. The headers and RowOf must keep the same column order, as nothing but position ties
 * them together. Closing the window deletes the table and lifts the mouse pointer's restriction.
 */
#include "frontend/statistics_window.hpp"

#include <algorithm>
#include <string>

#include "framework/core/mouse_pointer.hpp"
#include "framework/media/music_player.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/profiles_list.hpp"
#include "framework/text/locale.hpp"
#include "framework/ui/dialog_buttons.hpp"
#include "framework/ui/list_scroll_controls.hpp"
#include "framework/ui/list_scrollbar.hpp"
#include "platform/strings.hpp"

namespace {

// Locale keys, not the shown texts. A new column needs an entry here, a value at the same place in
// RowOf, and the count 28 changed both here and in the header loop.
const char* const kHeaders[28] = {"Ranking",       "Name",        "Score",        "Money",         "Keys",
                                  "BronzeCups",    "SilverCups",  "GoldCups",     "Level",         "PartsBought",
                                  "PartsSold",     "MoneySpent",  "MoneyEarned",  "Needs",         "Matches",
                                  "ExtraMatches",  "PartsUsed",   "PenaltyPoints", "Inventor",     "Diplomat",
                                  "Merchant",      "People",      "Pieces2",      "Envy",          "MaxInventor",
                                  "MaxDiplomat",   "MaxMerchant", "MaxBonus"};

// The row of one profile, in the order of the headers.
std::vector<std::string> RowOf(int rank, const T_profile& p) {
  // Taking an int means that the narrower fields are widened and printed as numbers too.
  const auto n = [](int v) { return plat::StringFromInt(v); };
  return {n(rank),
          p.Player_Name,
          n(p.Player_Score),
          n(p.Player_Money),
          n(p.PLayer_Keys),
          n(p.Arr_Cups_Won[0]),
          n(p.Arr_Cups_Won[1]),
          n(p.Arr_Cups_Won[2]),
          n(p.NivelesJugados),
          n(p.int_PiezasCompradas),
          n(p.int_PiezasVendidas),
          n(p.int_DineroGastado),
          n(p.int_DineroGanado),
          n(p.int_NecesidadesenTotal),
          n(p.int_MatchesEntotal),
          n(p.int_MatchesqueSuperaronelMaximo),
          n(p.int_PiezasUsadasenTotal),
          n(p.int_PuntosPenalizadosenTotal),
          n(p.int_EficienciaSatisfaccion),
          n(p.int_DiplomacyBonus),
          n(p.int_MerchantBonus),
          n(p.byte_Max_Personas),
          n(p.byte_Max_Piezas),
          n(p.byte_Max_Envidia),
          n(p.MostPoints_Inventor),
          n(p.MostPoints_Diplomacy),
          n(p.MostPoints_Merchant),
          n(p.MostPoints_Bonus)};
}

void Permit(const std::shared_ptr<T_Objeto>& o) {
  if (Current_MousePointer && o) Current_MousePointer->List_PermitedObject.AddLast(o);
}

}  // namespace

std::shared_ptr<T_Ventana_StatisticsList> T_Ventana_StatisticsList::createStatsList(float x, float y) {
  auto win = std::make_shared<T_Ventana_StatisticsList>();
  win->SetOnCreationProps(x, y);
  win->SetDimensions(win->AnchoVentana, win->AltoVentana);
  win->initDefaults();
  win->SetUp();
  // The song changes once the window is complete; without a music player this step is skipped.
  if (Current_MusicPlayer) Current_MusicPlayer->ChangeSong(1);
  return win;
}

void T_Ventana_StatisticsList::InitButtons() {
  const auto self = std::static_pointer_cast<T_ventanaSimple>(shared_from_this());
  SetupInitializedButton(T_VentanaButton_Close::createmeClose(X, y, self));
}

void T_Ventana_StatisticsList::SetUp() {
  InitButtons();
  InitBackground();
  Setup_TextTile("Statistics");
  Height_To_Contents(Y_ButtonAndText + 50, AltoVentana - 70, Y_TextAndGrafics, X_Grafics, X_Buttons + 10);
  InitMyAppearance();
  // Comes last because the table is placed from the window's final X and y.
  initStatsLista();
}

int T_Ventana_StatisticsList::Compare_Scores(const std::shared_ptr<T_Profile_File>& a,
                                             const std::shared_ptr<T_Profile_File>& b) {
  // With a = 100 and b = 300 the result is 1, with the two swapped it is 0, and equal scores give
  // 0 both ways.
  if (a->Profile_Score == b->Profile_Score) return 0;
  return a->Profile_Score < b->Profile_Score ? 1 : 0;
}

void T_Ventana_StatisticsList::initStatsLista() {
  myStatsLista = T_Lista_ScrollBar::createListScroller(X - AnchoLista / 2, y - AltoLista / 2);
  if (!Current_ProfilesList) T_Profiles_List::createme();
  Current_ProfilesList->Read_ProfileNames();
  // This is a copy, so sorting leaves the order of the shared list alone. The sort passes its
  // arguments swapped: 300 goes before 100 because Compare_Scores(100, 300) is 1.
  auto files = Current_ProfilesList->List_Profile_Name;
  // Equal scores keep the folder's order.
  std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return Compare_Scores(b, a) == 1; });

  // The flag 1 on column 0 starts a new row. The headers go in first because StaticFirstRow below
  // fixes the first row.
  for (int c = 0; c < 28; ++c) myStatsLista->Instert_Text(GetLocaleText(kHeaders[c], ""), c == 0 ? 1 : 0);
  int rank = 0;
  for (const auto& file : files) {
    // A profile of its own: the active player stays who it is.
    T_profile p;
    // LoadMe takes no argument, so the profile must be told its file number and name beforehand.
    p.Set_Profile(plat::StringFromInt(file->Profile_FileName), file->Profile_Name);
    p.LoadMe();
    // Ranks start at 1 and follow the sorted order, so two profiles with equal scores still get
    // different ranks, such as 2 and 3.
    const auto cells = RowOf(++rank, p);
    for (std::size_t c = 0; c < cells.size(); ++c) myStatsLista->Instert_Text(cells[c], c == 0 ? 1 : 0);
  }
  myStatsLista->StaticFirstRow = 1;
  myStatsLista->Start_Grid(AnchoLista, AltoLista, 1);

  // Just the arrows and knobs are permitted, for both directions; the cells are plain text and
  // take no presses.
  Permit(myStatsLista->butUP);
  Permit(myStatsLista->botonDown);
  Permit(myStatsLista->botRight);
  Permit(myStatsLista->botLeft);
  Permit(myStatsLista->Slider_Hor);
  Permit(myStatsLista->Slider_Ver);
}

void T_Ventana_StatisticsList::deleteMe_Extra() {
  // The table is deleted even when there is no mouse pointer; the early return skips just the
  // pointer's cleanup.
  if (myStatsLista) myStatsLista->DeleteMe();
  if (!Current_MousePointer) return;
  Current_MousePointer->RestricedUse = 0;
  Current_MousePointer->List_PermitedObject.Clear();
}
