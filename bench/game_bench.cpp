// The screens a player feels: one frame of the busiest board beside bare SDL replaying the same
// copies, the dearest update step of a whole build turn at the highest difficulty, and the dearest
// step of the whole end of a level (the step that ends it and paints the gallery, the roll-up, the
// cup and key windows answered, Continue), each against the 5 ms a step may take.
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "framework/core/fixed_step.hpp"
#include "framework/core/game_state.hpp"
#include "framework/core/setup.hpp"
#include "framework/persist/background_save.hpp"
#include "framework/persist/profile.hpp"
#include "framework/core/timer.hpp"
#include "framework/ui/dialogs.hpp"
#include "gameplay/achievement_background.hpp"
#include "gameplay/end_level.hpp"
#include "gameplay/gameplay_state.hpp"
#include "gameplay/invention.hpp"
#include "gameplay/level.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/market.hpp"
#include "gameplay/objectives.hpp"
#include "gameplay/person.hpp"
#include "gameplay/piece.hpp"
#include "platform/platform.hpp"

namespace {

constexpr double kStepBudgetMs = 5.0;
constexpr int kLongestWaitMs = 60000;  // of game time, for anything the benchmarks wait for

// The highest difficulty: 5 people, 12 kinds of piece, envy among all of them. With `windows`, the
// level's bonuses reach the cup objective and the cups won earn a key, so its end opens both windows.
// Answers whether the configuration screen came up before it, as it does before every level.
bool StartHardestLevel(bool windows) {
  FinishBackgroundSaves();
  T_profile& p = *T_profile::Me;
  p.byte_Tutorial = 0;
  p.Arr_Inventario.fill(5);
  if (windows) {
    p.NextObjective = 0;
    p.Arr_Cups_Won.fill(p.byte_Key_ObjectiveCups);
  }
  Current_PantallaEndLevel.reset();
  // Every level comes after the configuration screen, so its pictures are in memory when the
  // player's Continue builds it again.
  if (const auto previous = Current_StateManager->GetActiveState()) previous->Cleanup();
  Current_StateManager->ChangeState(T_GameState_GamePlayCnfg::createme());
  bench::TimedStep(true);
  const auto configuration = std::dynamic_pointer_cast<T_GameState_GamePlayCnfg>(Current_StateManager->GetActiveState());
  if (!configuration) return false;
  configuration->Cleanup();
  Current_StateManager->ChangeState(T_GameState_GamePlay::CreateMe(12, 5, 4));
  for (int i = 0; i < 200; ++i) bench::TimedStep(i % 3 == 0);  // the board settles in
  return true;
}

constexpr const char* kNoConfiguration = "the configuration screen never came up before the level";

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

// The dearest step seen, in wall and in processor time.
struct Dearest {
  double wall = 0, cpu = 0;
  void Add(const bench::StepCost& c) {
    wall = std::max(wall, c.wall_ms);
    cpu = std::max(cpu, c.cpu_ms);
  }
  void Add(const Dearest& d) { Add(bench::StepCost{d.wall, d.cpu}); }
};

// Steps at 60 frames a second until `done` holds (checked before each step) or the longest wait
// has gone by; answers whether it held, and keeps the dearest step in `dearest`.
bool StepUntil(const std::function<bool()>& done, Dearest& dearest) {
  for (int i = 0; i < kLongestWaitMs / 5; ++i) {
    if (done()) return true;
    dearest.Add(bench::TimedStep(i % 3 == 0));
  }
  return done();
}

// A click as a player makes it, every step of it timed.
void Click(const T_Objeto& o, Dearest& dearest) {
  plat::script::MoveMouse(static_cast<int>(o.X), static_cast<int>(o.y));
  dearest.Add(bench::TimedStep(true));
  plat::script::SetButton(1, true);
  for (int i = 0; i < 2; ++i) dearest.Add(bench::TimedStep(i == 1));
  plat::script::SetButton(1, false);
  dearest.Add(bench::TimedStep(true));
}

template <typename State>
bool Active() {
  return std::dynamic_pointer_cast<State>(Current_StateManager->GetActiveState()) != nullptr;
}

void Report(benchmark::State& st, const std::string& name, const Dearest& d) {
  st.counters[name + "_ms"] = d.wall;
  st.counters[name + "_cpu_ms"] = d.cpu;
}

void ReportAgainstBudget(benchmark::State& st, const Dearest& d) {
  Report(st, "dearest_step", d);
  st.counters["budget_ms"] = kStepBudgetMs;
  st.counters["ratio"] = d.wall / kStepBudgetMs;
  st.counters["cpu_ratio"] = d.cpu / kStepBudgetMs;
}

void BM_BusiestFrameVsBareSdl(benchmark::State& st) {
  if (!bench::BringUpGame(st)) return;
  if (!StartHardestLevel(false)) {
    st.SkipWithError(kNoConfiguration);
    return;
  }
  BuildForEveryNeed(false);
  for (int i = 0; i < 1200 / 5; ++i) bench::TimedStep(i % 3 == 0);  // mid-build: pieces jumping, texts rising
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
  // The frame timed is the frame replayed: as many copies, the board still mid-build.
  std::vector<plat::DrawnCopy> again;
  plat::RecordCopies(&again);
  bench::DrawFlushed();
  plat::RecordCopies(nullptr);
  st.counters["copies"] = static_cast<double>(copies.size());
  if (again.size() != copies.size()) st.SkipWithError("the frame timed drew other copies than the bare replay");
}
BENCHMARK(BM_BusiestFrameVsBareSdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// From Build to the moment the player may build again (or the level's end), every step.
void BM_DearestBuildTurnStep(benchmark::State& st) {
  if (!bench::BringUpGame(st)) return;
  Dearest dearest;
  double turn_ms = 0;
  int matches = 0;
  for (auto _ : st) {
    if (!StartHardestLevel(false)) {
      st.SkipWithError(kNoConfiguration);
      return;
    }
    const int before = Current_Nivel->MatchesEntotal;
    BuildForEveryNeed(false);
    int steps = 0;
    const bool ended = StepUntil(
        [&] {
          ++steps;
          return Current_PantallaEndLevel != nullptr ||
                 (Current_Invento->BuildAble && !Current_Mercado->DelayDemandaTimer->Active);
        },
        dearest);
    if (!ended) {
      st.SkipWithError("the build turn never ended");
      return;
    }
    turn_ms = std::max(turn_ms, 5.0 * steps);
    matches = Current_Nivel->MatchesEntotal - before;
    if (matches <= 0) {
      st.SkipWithError("the build met no need");
      return;
    }
  }
  ReportAgainstBudget(st, dearest);
  st.counters["turn_game_ms"] = turn_ms;
  st.counters["needs_met"] = matches;
}
BENCHMARK(BM_DearestBuildTurnStep)->Unit(benchmark::kMillisecond)->Iterations(3);

// Answers the key window, then the cup window (it waits under the key window), then Continue.
bool AnswerTheEndScreen(benchmark::State& st, Dearest& dearest, Dearest& continue_ms) {
  if (!VentanaIsOpen(Current_VentanaKeyEarned) || Current_VentanaKeyEarned->MyButtons.empty()) {
    st.SkipWithError("the key window never opened");
    return false;
  }
  Click(*Current_VentanaKeyEarned->MyButtons[0], dearest);
  if (!VentanaIsOpen(Current_VentanaChooseObjective) || Current_VentanaChooseObjective->MyButtons.size() < 3) {
    st.SkipWithError("the cup window never opened, or has not its three cups");
    return false;
  }
  Click(*Current_VentanaChooseObjective->MyButtons[1], dearest);
  if (VentanaIsOpen(Current_VentanaChooseObjective) || VentanaIsOpen(Current_VentanaKeyEarned)) {
    st.SkipWithError("a window stayed open after its answer");
    return false;
  }
  // Continue, and the configuration screen it builds.
  Click(*T_Boton_Terminar_Nivel::Me, continue_ms);
  if (!StepUntil([] { return Active<T_GameState_GamePlayCnfg>(); }, continue_ms)) {
    st.SkipWithError("Continue never led to the configuration");
    return false;
  }
  return true;
}

// Each iteration plays a level to its end, so the gallery fills as it does over a player's levels,
// and times every step from the build that wins it to the configuration screen after Continue: the
// dearest of them up to Continue against the budget, the step of Continue (which builds the
// configuration screen) beside it.
// Beside them: what the step that ends the level used to add, decoding the gallery and encoding it
// again.
void BM_EndOfLevelSteps(benchmark::State& st) {
  if (!bench::BringUpGame(st)) return;
  Dearest build_to_end, roll_up, windows, continue_ms;
  double decode_encode = 0;
  for (auto _ : st) {
    if (!StartHardestLevel(true)) {
      st.SkipWithError(kNoConfiguration);
      return;
    }
    BuildForEveryNeed(true);
    if (!StepUntil([] { return Current_PantallaEndLevel != nullptr; }, build_to_end)) {
      st.SkipWithError("the level never ended");
      return;
    }
    // The step after the end, where the gallery is read back, belongs to it too.
    build_to_end.Add(bench::TimedStep(true));
    const auto screen = Current_PantallaEndLevel;
    if (!StepUntil([&] { return screen->SequenceFinished == 1; }, roll_up)) {
      st.SkipWithError("the roll-up never finished");
      return;
    }
    if (!AnswerTheEndScreen(st, windows, continue_ms)) return;
    FinishBackgroundSaves();
    const long long t0 = bench::NowNs();
    std::vector<std::uint8_t> bytes;
    const plat::Pixmap gallery = plat::LoadPixmapPNG(T_profile::Me->Str_AchBack);
    if (gallery) plat::EncodePixmapPNG(*gallery, 2, bytes);
    decode_encode = std::max(decode_encode, bench::MsSince(t0));
  }
  Dearest all = build_to_end;
  all.Add(roll_up);
  all.Add(windows);
  ReportAgainstBudget(st, all);
  Report(st, "build_to_end", build_to_end);
  Report(st, "roll_up", roll_up);
  Report(st, "windows", windows);
  Report(st, "continue", continue_ms);
  st.counters["old_decode_encode_ms"] = decode_encode;
}
BENCHMARK(BM_EndOfLevelSteps)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
