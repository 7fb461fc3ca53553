// One update step and one frame of the menu with the statistics window open, for a table of 10
// profiles beside one of 1,000: a long table should cost about what a short one does, since only a
// viewport's worth of it is ever seen. Each starts from the menu of a fresh start-up.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_main.hpp"
#include "bench_support.hpp"
#include "framework/core/game_state.hpp"
#include "framework/core/setup.hpp"
#include "framework/persist/data_folder.hpp"
#include "framework/persist/profile.hpp"
#include "frontend/game_states.hpp"
#include "framework/ui/list_scrollbar.hpp"
#include "framework/ui/window.hpp"
#include "frontend/statistics_window.hpp"
#include "frontend/main_menu.hpp"
#include "platform/platform.hpp"

namespace {

// The folder's profiles, made anew: file i holds a profile of score i.
void WriteProfiles(int n) {
  for (const auto& e : std::filesystem::directory_iterator(Data_Folder))
    if (e.path().extension() == ".prf") std::filesystem::remove(e.path());
  for (int i = 1; i <= n; ++i) {
    T_profile p;
    p.InitInventario();
    p.Set_Profile(std::to_string(i), "Player" + std::to_string(i));
    p.Player_Score = i * 10;
    p.SaveMe();
  }
}

// The statistics window over n profiles, opened by the menu's own button; the previous one closes.
void OpenStatistics(int n) {
  static int shown = -1;
  if (shown == n) return;
  const auto menu = std::dynamic_pointer_cast<T_GameState_Menu>(Current_StateManager->GetActiveState());
  if (const auto old = menu->TBoton_Statistics->MyWindow.lock()) old->DeleteMe();
  WriteProfiles(n);
  menu->TBoton_Statistics->WhenReleased();
  shown = n;
}

// The window shows a row per profile under its row of headers.
bool HasItsRows(int n) {
  const auto menu = std::dynamic_pointer_cast<T_GameState_Menu>(Current_StateManager->GetActiveState());
  const auto window = std::dynamic_pointer_cast<T_Ventana_StatisticsList>(menu->TBoton_Statistics->MyWindow.lock());
  return window && window->myStatsLista && static_cast<int>(window->myStatsLista->Lista_Filas.size()) == n + 1 &&
         !window->myStatsLista->Array_Display_Filas.empty();
}

bool Prepare(benchmark::State& st) {
  if (!bench::BringUpGame(st)) return false;
  const int n = static_cast<int>(st.range(0));
  OpenStatistics(n);
  if (HasItsRows(n)) return true;
  st.SkipWithError("the statistics window has not a row per profile");
  return false;
}

void BM_StatisticsStep(benchmark::State& st) {
  if (!Prepare(st)) return;
  for (auto _ : st) {
    Current_StateManager->HandleEvents();
    Current_StateManager->Update_Me();
  }
}
BENCHMARK(BM_StatisticsStep)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StatisticsFrame(benchmark::State& st) {
  if (!Prepare(st)) return;
  for (auto _ : st) bench::DrawFlushed();
}
BENCHMARK(BM_StatisticsFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
