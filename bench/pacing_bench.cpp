// Presents a second: the game's Flip beside bare SDL presents, measured in wall time, since a paced
// loop sleeps. The software renderer never waits for the display, so Flip paces itself to the
// rate; on the accelerated renderer the present waits for the display as it is asked to.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

#include "bench_support.hpp"
#include "platform/platform.hpp"

namespace {

template <typename Present>
void CountPresents(benchmark::State& st, Present present) {
  setenv("SDL_VIDEODRIVER", bench::VideoDriver().c_str(), 1);
  plat::UseRealClock();
  plat::SetGraphicsDriver(bench::AcceleratedRun() ? plat::D3D7Driver2D() : plat::GLDriver2D(), 2);
  if (!plat::GraphicsOpen() && !plat::Graphics(800, 600, 0, 60, 0)) {
    st.SkipWithError("no screen");
    return;
  }
  st.SetLabel(bench::RendererName());
  for (auto _ : st) present();
  st.counters["presents_per_s"] = benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}

void BM_FlipPresents(benchmark::State& st) {
  CountPresents(st, [] {
    plat::Flip(1);
    plat::Cls();
  });
}
BENCHMARK(BM_FlipPresents)->UseRealTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

void BM_BareSdlPresents(benchmark::State& st) {
  CountPresents(st, [] {
    SDL_Renderer* r = plat::CurrentRenderer();
    SDL_RenderPresent(r);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  });
}
BENCHMARK(BM_BareSdlPresents)->UseRealTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

}  // namespace
