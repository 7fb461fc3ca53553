/*
 * Starts the game once per process on a headless or accelerated renderer, then times its steps and
 * frames against bare baselines. BringUpGame has to succeed before TimedStep or DrawFlushed is
 * called, since both work on the game state and renderer that start-up creates. Wall times come
 * from one steady clock, read through NowNs and MsSince, while the game itself runs on virtual
 * time that TimedStep advances.
 */
#include "bench_support.hpp"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_main.hpp"
#include "framework/core/fixed_step.hpp"
#include "framework/core/setup.hpp"
#include "platform/clock.hpp"
#include "platform/filesys.hpp"
#include "platform/graphics.hpp"
#include "platform/input.hpp"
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

// Nanoseconds become fractional milliseconds: 2,500,000 ns elapsed gives 2.5.
double MsSince(long long start_ns) { return static_cast<double>(NowNs() - start_ns) / 1e6; }

bool AcceleratedRun() {
  const char* asked = std::getenv("QVX_BENCH_RENDERER");
  return asked && std::string(asked) == "accelerated";
}

std::string VideoDriver() { return AcceleratedRun() ? "x11" : "dummy"; }

namespace {

std::string home;

void RemoveHome() { std::filesystem::remove_all(home); }

// What came up: empty when it is what was asked for.
std::string StartGame() {
  // The video driver replaces whatever the environment held, while the two sound settings below
  // give way to a value already set. SDL reads its driver variable when video starts, so this
  // comes before ModuleInit_Setup.
  setenv("SDL_VIDEODRIVER", VideoDriver().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  if (AcceleratedRun() && !std::getenv("DISPLAY")) return "no display for the accelerated renderer: set DISPLAY";
  home = "/tmp/qvx-bench-XXXXXX";
  // mkdtemp replaces the X's inside home itself, so from here on home names the real folder, for
  // the variable and for RemoveHome alike.
  if (!mkdtemp(home.data())) return "no temporary folder";
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  std::atexit(RemoveHome);
  plat::ChangeDir(plat::AppDir());
  plat::UseVirtualClock(1000);
  plat::script::Enable();  // the benchmarks click as the seeded player does
  plat::CapturePrint(&Printed());  // the game's console lines, dropped at every step
  if (!ModuleInit_Setup()) return "the game did not start: run from the runtime folder";
  GameEnterFirstState();
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(plat::CurrentRenderer(), &info) != 0) return "no renderer";
  const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Equality means a mismatch: software came up when accelerated was asked for, or the reverse.
  if (software == AcceleratedRun())
    return AcceleratedRun() ? "the accelerated renderer did not open" : "the software renderer did not open";
  return "";
}

}  // namespace

std::string RendererName() {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(plat::CurrentRenderer(), &info) == 0 ? info.name : "none";
}

bool BringUpGame(benchmark::State& state) {
  // The static runs StartGame on the first call alone; later calls in the process get the same
  // result, a failure included.
  static const std::string failure = StartGame();
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return false;
  }
  state.SetLabel(RendererName());
  return true;
}

namespace {
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

StepCost TimedStep(bool draw) {
  plat::AdvanceVirtualTime(Current_FixedStep->update_time);
  const double cpu0 = ThreadCpuMs();
  const long long t0 = NowNs();
  RunDueSteps();
  // Both clocks are read before any drawing, so the cost covers the update alone, even when draw
  // is true.
  const StepCost cost{MsSince(t0), ThreadCpuMs() - cpu0};
  Printed().clear();
  if (draw) {
    DrawFrame();
    PresentFrame();
  }
  return cost;
}

void RunPair(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& bare) {
  double t_ours = 0, t_bare = 0;
  for (auto _ : state) {
    long long t0 = NowNs();
    ours();
    t_ours += MsSince(t0);
    // Restarted so that the baseline's time leaves out ours.
    t0 = NowNs();
    bare();
    t_bare += MsSince(t0);
  }
  ReportPair(state, t_ours, t_bare);
}

void ReportPair(benchmark::State& state, double ours_total, double bare_total, const std::string& prefix) {
  // Totals of 30 ms and 10 ms over 10 iterations report 3, 1 and a ratio of 3; a baseline total of
  // zero reports a ratio of 0.
  const double n = static_cast<double>(state.iterations());
  state.counters[prefix + "ours_ms"] = ours_total / n;
  state.counters[prefix + "bare_ms"] = bare_total / n;
  state.counters[prefix + "ratio"] = bare_total > 0 ? ours_total / bare_total : 0;
}

void DrawFlushed() {
  DrawFrame();
  SDL_RenderFlush(plat::CurrentRenderer());
  plat::Cls();
}

}  // namespace bench
