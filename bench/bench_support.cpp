/*
 * Starts the game headless and times pieces of it. Durations come from the steady clock, while the
 * game itself runs on a virtual clock that moves only when a step advances it, so waiting and
 * measuring stay apart. The game must already be started before a step is timed or a frame drawn,
 * since both use its global state.
 */
#include "bench_support.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_main.hpp"
#include "framework/core/fixed_step.hpp"
#include "framework/core/setup.hpp"
#include "platform/clock.hpp"
#include "platform/filesys.hpp"
#include "platform/graphics.hpp"
#include "platform/system.hpp"

namespace bench {

namespace {
std::vector<std::string>& Printed() {
  static std::vector<std::string> lines;
  return lines;
}
}  // namespace

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double MsSince(long long start_ns) { return static_cast<double>(NowNs() - start_ns) / 1e6; }

void BringUpGame() {
  static bool up = false;
  if (up) return;
  up = true;
  // The final 0 keeps a driver already chosen in the environment; the data folder below is
  // overwritten instead, so the benchmarks write no profile into the player's own.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::string home = "/tmp/qvx-bench-XXXXXX";
  if (mkdtemp(home.data())) setenv("XDG_DATA_HOME", home.c_str(), 1);
  plat::ChangeDir(plat::AppDir());
  plat::UseVirtualClock(1000);
  plat::CapturePrint(&Printed());  // the game's console lines, dropped at every step
  ModuleInit_Setup();
  GameEnterFirstState();
}

double TimedStep(bool draw) {
  plat::AdvanceVirtualTime(Current_FixedStep->update_time);
  // Timing starts after the clock moves and ends before the printed lines are cleared and the
  // frame drawn, so only the due steps count.
  const long long t0 = NowNs();
  RunDueSteps();
  const double ms = MsSince(t0);
  Printed().clear();
  if (draw) {
    DrawFrame();
    PresentFrame();
  }
  return ms;
}

void RunPair(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& bare) {
  double t_ours = 0, t_bare = 0;
  for (auto _ : state) {
    long long t0 = NowNs();
    ours();
    t_ours += MsSince(t0);
    t0 = NowNs();
    bare();
    t_bare += MsSince(t0);
  }
  ReportPair(state, t_ours, t_bare);
}

void ReportPair(benchmark::State& state, double ours_total, double bare_total, const std::string& prefix) {
  const double n = static_cast<double>(state.iterations());
  state.counters[prefix + "ours_ms"] = ours_total / n;
  state.counters[prefix + "bare_ms"] = bare_total / n;
  // Totals of 30 and 60 ms over 10 iterations give 3, 6 and 0.5; a zero baseline gives ratio 0
  // instead of a division by zero.
  state.counters[prefix + "ratio"] = bare_total > 0 ? ours_total / bare_total : 0;
}

void DrawFlushed() {
  DrawFrame();
  SDL_RenderFlush(plat::CurrentRenderer());
  plat::Cls();
}

}  // namespace bench
