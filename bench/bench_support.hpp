#pragma once
// What the benchmarks share: the headless game brought up as the real start-up does, and pairs of
// ours and a bare baseline timed side by side so that their ratio survives a noisy machine.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

struct SDL_Renderer;

namespace plat {
SDL_Renderer* CurrentRenderer();
}

namespace bench {

// The renderer the benchmarks run on. By default SDL's dummy video driver with the software
// renderer; with QVX_BENCH_RENDERER=accelerated, a window on the X display named by DISPLAY (Xvfb's
// GL, say) with the accelerated renderer.
bool AcceleratedRun();
std::string VideoDriver();  // what SDL_VIDEODRIVER is set to: "dummy" or "x11"
std::string RendererName();  // the game's renderer as SDL names it

// The video driver above, OpenAL's null output, a private data folder, the virtual clock, and every
// module and the main menu as GameMain makes them. Once per process: each benchmark has a process of
// its own (bench_main.cpp), so each starts from this fresh game. False (and the benchmark skipped)
// when the game did not start, or not on the renderer asked for.
bool BringUpGame(benchmark::State& state);

// What one update step cost: wall time, and the main thread's own processor time, which a busy
// machine does not inflate (a step that waits for the rasteriser shows in the wall time alone).
struct StepCost {
  double wall_ms = 0, cpu_ms = 0;
};

// One fixed step of the game, then (when draw) a frame drawn and presented: the clock moves by 5 ms.
// Answers the step's cost.
StepCost TimedStep(bool draw);

// Runs ours and the baseline alternately, once each per iteration, and reports both in ms and
// their ratio.
void RunPair(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& bare);

// The totals of ours and the baseline over the run, as "<prefix>ours_ms", "<prefix>bare_ms" (each per
// iteration) and "<prefix>ratio".
void ReportPair(benchmark::State& state, double ours_total, double bare_total, const std::string& prefix = "");

// One frame drawn and rasterised, then cleared: unflushed, the renderer would only queue the
// commands, and the whole pile would be drawn at the first texture freed after the run.
void DrawFlushed();

double MsSince(long long start_ns);
long long NowNs();

}  // namespace bench
