// The long play: one seeded player plays many levels through the real screens (1,000 unless told
// otherwise) and reports how fast it went and whether memory grew. Every level has one size (3
// people, 3 kinds, envy 2: what a new player may choose), so that a level holds the same at the
// end as at the start, and one process plays them all. --any-size lets the player choose the sizes
// as it likes; --restarts lets it hold Escape now and then and start again from the saved files.
//   qvx_long_play SEED [LEVELS] [--any-size] [--restarts]
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/clock.hpp"
#include "platform/filesys.hpp"
#include "platform/input.hpp"
#include "support/game_world.hpp"
#include "support/seeded_player.hpp"

namespace {

// Resident memory of this process in KiB.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// What the program has taken from malloc and not given back, in KiB.
long HeapKiB() { return static_cast<long>(mallinfo2().uordblks / 1024); }

double Ratio(long end, long start) { return start > 0 ? static_cast<double>(end) / static_cast<double>(start) : 0.0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SEED [LEVELS] [--any-size] [--restarts]\n", argv[0]);
    return 2;
  }
  const unsigned seed = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
  int levels = 1000;
  bool any_size = false, restarts = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--any-size") any_size = true;
    else if (arg == "--restarts") restarts = true;
    else levels = std::atoi(argv[i]);
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  plat::ChangeDir(plat::AppDir());  // the pictures and sounds lie beside the program
  plat::UseVirtualClock(1000);
  plat::script::Enable();

  long rss10 = -1, heap10 = -1;
  const auto start = std::chrono::steady_clock::now();
  testenv::GameWorld world;
  testenv::SeededPlayer player(world, seed);
  if (!any_size) player.KeepLevelSize(3, 3, 2);
  if (!restarts) player.NoRestarts();
  const auto& r = player.Play(levels, [&](const testenv::PlayReport& now) {
    if (now.levels == 10) {
      rss10 = ResidentKiB();
      heap10 = HeapKiB();
    }
    if (now.levels % 100 == 0) {
      std::printf("  %d levels, %d builds, resident %ld KiB, heap in use %ld KiB\n", now.levels, now.builds,
                  ResidentKiB(), HeapKiB());
      std::fflush(stdout);
    }
  });
  const long rss_end = ResidentKiB(), heap_end = HeapKiB();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("seed %u: %d levels, %d builds, %d trades, %d left with Back, %d restarts, %d cups, %d keys used\n",
              seed, r.levels, r.builds, r.trades, r.backs, r.restarts, r.cups, r.keys_used);
  std::printf("%.1f s, %.2f levels per second\n", seconds, r.levels / seconds);
  std::printf("levels of %s, %s\n", any_size ? "any size" : "3 people, 3 kinds, envy 2",
              restarts ? "with restarts from the saved files" : "all in one process");
  std::printf("resident memory: %ld KiB after level 10, %ld KiB after level %d, ratio %.3f\n", rss10, rss_end,
              r.levels, Ratio(rss_end, rss10));
  std::printf("heap in use: %ld KiB after level 10, %ld KiB after level %d, ratio %.3f\n", heap10, heap_end,
              r.levels, Ratio(heap_end, heap10));
  for (const auto& f : r.faults) std::printf("fault: %s\n", f.c_str());
  return r.faults.empty() && r.levels == levels ? 0 : 1;
}
