// The long play: one seeded player plays many levels through the real screens (1,000 unless told
// otherwise) and reports how fast it went and whether memory grew.
//   qvx_long_play SEED [LEVELS]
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SEED [LEVELS]\n", argv[0]);
    return 2;
  }
  const unsigned seed = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
  const int levels = argc > 2 ? std::atoi(argv[2]) : 1000;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  plat::ChangeDir(plat::AppDir());  // the pictures and sounds lie beside the program
  plat::UseVirtualClock(1000);
  plat::script::Enable();

  long rss10 = -1;
  const auto start = std::chrono::steady_clock::now();
  testenv::GameWorld world;
  testenv::SeededPlayer player(world, seed);
  const auto& r = player.Play(levels, [&](const testenv::PlayReport& now) {
    if (now.levels == 10) rss10 = ResidentKiB();
    if (now.levels % 100 == 0) {
      std::printf("  %d levels, %d builds, %ld KiB\n", now.levels, now.builds, ResidentKiB());
      std::fflush(stdout);
    }
  });
  const long rss_end = ResidentKiB();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("seed %u: %d levels, %d builds, %d trades, %d left with Back, %d restarts, %d cups, %d keys used\n",
              seed, r.levels, r.builds, r.trades, r.backs, r.restarts, r.cups, r.keys_used);
  std::printf("%.1f s, %.2f levels per second\n", seconds, r.levels / seconds);
  std::printf("resident memory: %ld KiB after level 10, %ld KiB after level %d, ratio %.3f\n", rss10, rss_end,
              r.levels, rss10 > 0 ? static_cast<double>(rss_end) / static_cast<double>(rss10) : 0.0);
  for (const auto& f : r.faults) std::printf("fault: %s\n", f.c_str());
  return r.faults.empty() && r.levels == levels ? 0 : 1;
}
