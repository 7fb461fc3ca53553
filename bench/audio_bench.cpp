// Memory a music track holds while it plays: streamed (ours) beside the same track decoded whole
// into one buffer (the plain way). And what sound costs the main thread: choosing the output at
// start-up, changing the track, and the polls while a track plays, each beside the plain way of
// doing it on the main thread. Run from the runtime folder, where the tracks are.
#include <AL/alc.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "bench_support.hpp"
#include "platform/audio.hpp"
#include "platform/input.hpp"

namespace {

constexpr const char* kTrack = "Juego.ogg";  // the longest track

// False (and the benchmark skipped) when there is no output to play through.
bool OpenOutput(benchmark::State& state) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  if (plat::CurrentAudioDriver() != "Null" || (plat::EnableOpenALAudio() && plat::SetAudioDriver("OpenAL"))) return true;
  state.SkipWithError("no audio output");
  return false;
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

void BM_StreamedTrack(benchmark::State& state) {
  if (!OpenOutput(state)) return;
  double held = 0, heap = 0;
  for (auto _ : state) {
    const double before = HeapInUse();
    plat::Channel music = plat::CreateMusicStream(kTrack, false, false);
    if (!music) {
      state.SkipWithError("track missing: run from the runtime folder");
      return;
    }
    // Its buffers fill on the decoding thread; what it holds is measured once they are all queued.
    for (int i = 0; i < 400 && plat::StreamBuffersQueued(music) < 4; ++i) {
      SleepMs(5);
      plat::UpdateAudio();
    }
    heap = HeapInUse() - before;
    held = static_cast<double>(plat::StreamHeldBytes(music));
    plat::StopChannel(music);
  }
  state.counters["pcm_bytes_held"] = held;
  state.counters["heap_bytes"] = heap;
}
BENCHMARK(BM_StreamedTrack)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_DecodedTrackBaseline(benchmark::State& state) {
  if (!OpenOutput(state)) return;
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

// The plain way to open the output: device and context on the main thread.
double BareOpenAlMs() {
  const long long t0 = bench::NowNs();
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (context) alcMakeContextCurrent(context);
  const double ms = bench::MsSince(t0);
  alcMakeContextCurrent(nullptr);
  if (context) alcDestroyContext(context);
  if (device) alcCloseDevice(device);
  return ms;
}

// The plain way to start a track: open it and decode its first buffers on the caller. With
// `count_open` false only the decoding is timed (what a refill costs).
double BareTrackStartMs(int pieces, bool count_open) {
  long long t0 = bench::NowNs();
  OggVorbis_File vf;
  if (ov_fopen(kTrack, &vf) != 0) return 0;
  if (!count_open) t0 = bench::NowNs();
  static char pcm[64 * 1024];
  for (int p = 0; p < pieces; ++p) {
    for (std::size_t filled = 0; filled < sizeof pcm;) {
      int bitstream = 0;
      const long got = ov_read(&vf, pcm + filled, static_cast<int>(sizeof pcm - filled), 0, 2, 1, &bitstream);
      if (got <= 0) break;
      filled += static_cast<std::size_t>(got);
    }
  }
  const double ms = bench::MsSince(t0);
  ov_clear(&vf);
  return ms;
}

// Main-thread time of the sound start-up's driver choice when the output was asked for at the top of
// start-up (the rest of start-up, 20 ms here, runs meanwhile).
void BM_AudioOutputAtStartUpVsBareOpenAl(benchmark::State& state) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  double ours = 0, bare = 0;
  for (auto _ : state) {
    plat::ShutdownAudio();
    plat::PrepareAudioOutput();
    SleepMs(20);
    const long long t0 = bench::NowNs();
    const bool ok = plat::EnableOpenALAudio() && plat::SetAudioDriver("openal");
    ours += bench::MsSince(t0);
    plat::ShutdownAudio();
    if (!ok) {
      state.SkipWithError("no audio output");
      return;
    }
    bare += BareOpenAlMs();
  }
  bench::ReportPair(state, ours, bare);
}
BENCHMARK(BM_AudioOutputAtStartUpVsBareOpenAl)->Unit(benchmark::kMillisecond)->Iterations(10);

// A track change as the music player makes it (stop the old one, start the new one) beside opening
// the track and decoding its four first buffers on the caller.
void BM_AudioTrackChangeVsDecodingUpFront(benchmark::State& state) {
  if (!OpenOutput(state)) return;
  plat::Channel music = plat::CreateMusicStream(kTrack, false, false);
  if (!music) {
    state.SkipWithError("track missing: run from the runtime folder");
    return;
  }
  bench::RunPair(
      state,
      [&] {
        plat::StopChannel(music);
        music = plat::CreateMusicStream(kTrack, false, true);
        plat::SetChannelVolume(music, 0.5f);
        plat::ResumeChannel(music);
      },
      [] { BareTrackStartMs(4, true); });
  plat::StopChannel(music);
}
BENCHMARK(BM_AudioTrackChangeVsDecodingUpFront)->Unit(benchmark::kMillisecond)->Iterations(20);

// The dearest input poll while a track plays for 1.5 s, beside decoding one buffer on the caller,
// which is what each refill used to cost inside a poll.
void BM_AudioDearestPollWhileATrackPlays(benchmark::State& state) {
  if (!OpenOutput(state)) return;
  double dearest = 0, piece = 0;
  for (auto _ : state) {
    plat::Channel music = plat::CreateMusicStream(kTrack, false, false);
    for (int i = 0; i < 300; ++i) {
      const long long t0 = bench::NowNs();
      plat::UpdateAudio();
      dearest = std::max(dearest, bench::MsSince(t0));
      SleepMs(5);
    }
    plat::StopChannel(music);
    piece = std::max(piece, BareTrackStartMs(1, false));
  }
  state.counters["dearest_poll_ms"] = dearest;
  state.counters["bare_one_buffer_ms"] = piece;
  state.counters["ratio"] = piece > 0 ? dearest / piece : 0;
}
BENCHMARK(BM_AudioDearestPollWhileATrackPlays)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
