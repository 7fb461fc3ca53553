// The screens a player feels: one frame of the busiest board beside bare SDL replaying the same
// copies, the dearest update step of a build turn at the highest difficulty, and the step that ends
// a level (the gallery picture), each against the 5 ms a step may take.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "bench_support.hpp"
#include "framework/core/fixed_step.hpp"
#include "framework/core/game_state.hpp"
#include "framework/core/setup.hpp"
#include "framework/persist/background_save.hpp"
#include "framework/persist/profile.hpp"
#include "gameplay/achievement_background.hpp"
#include "gameplay/end_level.hpp"
#include "gameplay/gameplay_state.hpp"
#include "gameplay/invention.hpp"
#include "gameplay/person.hpp"
#include "gameplay/piece.hpp"
#include "platform/platform.hpp"

namespace {

constexpr double kStepBudgetMs = 5.0;

// The highest difficulty: 5 people, 12 kinds of piece, envy among all of them.
void StartHardestLevel() {
  bench::BringUpGame();
  FinishBackgroundSaves();
  T_profile::Me->byte_Tutorial = 0;
  T_profile::Me->Arr_Inventario.fill(5);
  if (T_profile::Me->Str_AchBack.empty() || plat::FileSize(T_profile::Me->Str_AchBack) < 0)
    T_profile::Me->CreateAchievementBackground();
  plat::LoadImage(T_profile::Me->Str_AchBack, -1);  // as the configuration screen shows it before every level
  Current_PantallaEndLevel.reset();
  if (const auto previous = Current_StateManager->GetActiveState()) previous->Cleanup();
  Current_StateManager->ChangeState(T_GameState_GamePlay::CreateMe(12, 5, 4));
  for (int i = 0; i < 200; ++i) bench::TimedStep(i % 3 == 0);  // the board settles in
}

// Puts in the invention a piece for each open need, person by person, and builds.
void BuildForEveryNeed(bool finish_the_level) {
  Lista_Personas.ForEach([&](const std::shared_ptr<T_Persona>& p) {
    // Far enough above the top that no envy penalty brings anyone below it.
    if (finish_the_level) p->Felicidad = 2 * p->FelicidadMax;
    p->Array_Necesidad.ForEach([](const std::shared_ptr<T_Pieza>& need) {
      if (Current_Invento->Size_Actual < Current_Invento->Size_Max) Current_Invento->Agrandar_Conjunto(need->CaracteristicaId);
    });
  });
  Current_Invento->BuildAble = 1;
  Current_Invento->Check_Key();
}

// Steps for ms of game time at 60 frames a second; answers the dearest step.
double DearestStep(int ms, const std::function<bool()>& stop = nullptr) {
  double most = 0;
  for (int i = 0; i < ms / 5; ++i) {
    most = std::max(most, bench::TimedStep(i % 3 == 0));
    if (stop && stop()) break;
  }
  return most;
}

void ReportAgainstBudget(benchmark::State& st, double dearest_ms) {
  st.counters["dearest_step_ms"] = dearest_ms;
  st.counters["budget_ms"] = kStepBudgetMs;
  st.counters["ratio"] = dearest_ms / kStepBudgetMs;
}

void BM_BusiestFrameVsBareSdl(benchmark::State& st) {
  StartHardestLevel();
  BuildForEveryNeed(false);
  DearestStep(1200);  // mid-build: pieces jumping, texts rising, faces moving
  std::vector<plat::DrawnCopy> copies;
  plat::RecordCopies(&copies);
  DrawFrame();
  plat::RecordCopies(nullptr);
  SDL_Renderer* r = plat::CurrentRenderer();
  bench::RunPair(
      st,
      bench::DrawFlushed,
      [&] {
        for (const plat::DrawnCopy& c : copies) {
          SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
          SDL_SetTextureAlphaMod(c.texture, c.a);
          SDL_SetTextureBlendMode(c.texture, static_cast<SDL_BlendMode>(c.blend));
          const SDL_Rect src{c.src_x, c.src_y, c.src_w, c.src_h};
          const SDL_FRect dst{c.dst_x, c.dst_y, c.dst_w, c.dst_h};
          const SDL_FPoint centre{c.centre_x, c.centre_y};
          SDL_RenderCopyExF(r, c.texture, &src, &dst, c.angle, &centre, static_cast<SDL_RendererFlip>(c.flip));
        }
        SDL_RenderFlush(r);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
      });
  st.counters["copies"] = static_cast<double>(copies.size());
}
BENCHMARK(BM_BusiestFrameVsBareSdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DearestBuildTurnStep(benchmark::State& st) {
  double dearest = 0;
  for (auto _ : st) {
    StartHardestLevel();
    BuildForEveryNeed(false);
    dearest = std::max(dearest, DearestStep(6000));
  }
  ReportAgainstBudget(st, dearest);
}
BENCHMARK(BM_DearestBuildTurnStep)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each iteration plays a level to its end, so the gallery fills as it does over a player's levels:
// the step that ends the level (and paints the gallery), then the steps of the end-of-level screen.
// Beside them: what that step used to add, decoding the gallery and encoding it again.
void BM_EndOfLevelSteps(benchmark::State& st) {
  double end_step = 0, screen = 0, decode_encode = 0;
  for (auto _ : st) {
    StartHardestLevel();
    BuildForEveryNeed(true);
    for (int i = 0; i < 4000 && !Current_PantallaEndLevel; ++i) {
      const double ms = bench::TimedStep(i % 3 == 0);
      if (Current_PantallaEndLevel) end_step = std::max(end_step, ms);
    }
    screen = std::max(screen, DearestStep(4000));
    FinishBackgroundSaves();
    const long long t0 = bench::NowNs();
    std::vector<std::uint8_t> bytes;
    const plat::Pixmap gallery = plat::LoadPixmapPNG(T_profile::Me->Str_AchBack);
    if (gallery) plat::EncodePixmapPNG(*gallery, 2, bytes);
    decode_encode = std::max(decode_encode, bench::MsSince(t0));
  }
  ReportAgainstBudget(st, std::max(end_step, screen));
  st.counters["end_step_ms"] = end_step;
  st.counters["screen_dearest_step_ms"] = screen;
  st.counters["old_decode_encode_ms"] = decode_encode;
}
BENCHMARK(BM_EndOfLevelSteps)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
