#pragma once
// What the benchmarks share: the headless game brought up as the real start-up does, and pairs of
// ours and a bare baseline timed side by side so that their ratio survives a noisy machine.
#include <benchmark/benchmark.h>

#include <functional>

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

double MsSince(long long start_ns);
long long NowNs();

}  // namespace bench
