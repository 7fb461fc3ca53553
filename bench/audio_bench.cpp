// Memory a music track holds while it plays: streamed (ours) beside the same track decoded whole
// into one buffer (the plain way). Run from the runtime folder, where the tracks are.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>

#include "platform/audio.hpp"

namespace {

constexpr const char* kTrack = "Juego.ogg";  // the longest track

bool OpenOutput() {
  setenv("ALSOFT_DRIVERS", "null", 0);
  return plat::CurrentAudioDriver() != "Null" || (plat::EnableOpenALAudio() && plat::SetAudioDriver("OpenAL"));
}

double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

void BM_StreamedTrack(benchmark::State& state) {
  if (!OpenOutput()) {
    state.SkipWithError("no audio output");
    return;
  }
  double held = 0, heap = 0;
  for (auto _ : state) {
    const double before = HeapInUse();
    plat::Channel music = plat::CreateMusicStream(kTrack, false, false);
    if (!music) {
      state.SkipWithError("track missing: run from the runtime folder");
      return;
    }
    heap = HeapInUse() - before;
    held = static_cast<double>(plat::StreamHeldBytes(music));
    plat::StopChannel(music);
  }
  state.counters["pcm_bytes_held"] = held;
  state.counters["heap_bytes"] = heap;
}
BENCHMARK(BM_StreamedTrack)->Unit(benchmark::kMillisecond);

void BM_DecodedTrackBaseline(benchmark::State& state) {
  if (!OpenOutput()) {
    state.SkipWithError("no audio output");
    return;
  }
  double heap = 0, pcm = 0;
  for (auto _ : state) {
    const double before = HeapInUse();
    plat::Sound whole = plat::LoadSound(kTrack, 0);
    if (!whole) {
      state.SkipWithError("track missing: run from the runtime folder");
      return;
    }
    heap = HeapInUse() - before;
    benchmark::DoNotOptimize(whole);
  }
  plat::DecodedAudio decoded;
  if (plat::DecodeOggFile(kTrack, &decoded)) pcm = static_cast<double>(decoded.samples.size() * 2);
  state.counters["pcm_bytes_held"] = pcm;
  state.counters["heap_bytes"] = heap;
}
BENCHMARK(BM_DecodedTrackBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
