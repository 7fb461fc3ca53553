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

// Dummy video with the software renderer, OpenAL's null output, a private data folder, the virtual
// clock, and every module and the main menu as GameMain makes them. Once per process.
void BringUpGame();

// One fixed step of the game, then (when draw) a frame drawn and presented: the clock moves by 5 ms.
// Answers the step's cost in ms.
double TimedStep(bool draw);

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
