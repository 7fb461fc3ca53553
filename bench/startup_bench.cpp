// Start-up to the first presented frame of the main menu, beside a bare SDL program that opens the
// same 800 x 600 window and presents once. Both run as fresh processes, headless, and say on
// standard error when their first frame is presented.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "platform/filesys.hpp"

extern char** environ;

namespace {

constexpr char kFirstFrameMark[] = "first frame presented";

struct RunTimes {
  double first_frame_ms = 0;  // until the program said its first frame was presented
  double whole_ms = 0;        // until it ended
};

// Runs the program with the extra variables, its standard error on a pipe so that the moment it
// reports its first frame is seen; false when it did not run well or never reported it.
bool RunProcess(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& vars,
                RunTimes& times) {
  std::vector<std::string> env(vars);
  for (char** e = environ; *e; ++e) env.emplace_back(*e);  // the first of a name wins
  std::vector<char*> envp, argv{const_cast<char*>(program.c_str())};
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int err[2];
  if (pipe(err) != 0) return false;
  posix_spawn_file_actions_t io;  // the console lines go nowhere; standard error comes here
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&io, err[1], 2);
  posix_spawn_file_actions_addclose(&io, err[0]);
  const long long t0 = bench::NowNs();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &io, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&io);
  close(err[1]);
  bool marked = false;
  std::string seen;
  char buf[4096];
  for (ssize_t n; !failed && (n = read(err[0], buf, sizeof buf)) > 0;) {
    seen.append(buf, static_cast<std::size_t>(n));
    if (!marked && seen.find(kFirstFrameMark) != std::string::npos) {
      times.first_frame_ms = bench::MsSince(t0);
      marked = true;
    }
  }
  close(err[0]);
  if (failed) return false;
  int status = 0;
  const bool ended_well = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  times.whole_ms = bench::MsSince(t0);
  return ended_well && marked;
}

// Start-up to the first presented frame is what a player waits for; the whole run (with the way
// out) is printed beside it.
void BM_StartUpToFirstFrameVsBareSdl(benchmark::State& st) {
  std::string home = "/tmp/qvx-bench-start-XXXXXX";
  if (!mkdtemp(home.data())) {
    st.SkipWithError("no temporary folder");
    return;
  }
  const std::string dir = plat::AppDir() + "/";
  const std::vector<std::string> headless{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null"};
  std::vector<std::string> game(headless);
  game.push_back("XDG_DATA_HOME=" + home);
  game.push_back("QVX_EXIT_AFTER_FIRST_FRAME=1");
  const auto run_game = [&](RunTimes& t) { return RunProcess(dir + "qvx", {}, game, t); };
  const auto run_bare = [&](RunTimes& t) { return RunProcess(dir + "qvx_bench", {"--bare-sdl-first-frame"}, headless, t); };
  RunTimes ours, bare;
  // The first run makes the player's files.
  if (!run_game(ours) || !run_bare(bare)) {
    st.SkipWithError("the game or the baseline did not run, or never reported its first frame");
    return;
  }
  RunTimes sum_ours, sum_bare;
  for (auto _ : st) {
    run_game(ours);
    run_bare(bare);
    sum_ours.first_frame_ms += ours.first_frame_ms;
    sum_ours.whole_ms += ours.whole_ms;
    sum_bare.first_frame_ms += bare.first_frame_ms;
    sum_bare.whole_ms += bare.whole_ms;
  }
  bench::ReportPair(st, sum_ours.first_frame_ms, sum_bare.first_frame_ms);
  bench::ReportPair(st, sum_ours.whole_ms, sum_bare.whole_ms, "whole_");
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_StartUpToFirstFrameVsBareSdl)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

namespace bench {

// The baseline program: a window of 800 x 600, cleared and presented once.
int BareSdlFirstFrame() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (r) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    std::fprintf(stderr, "%s\n", kFirstFrameMark);
    SDL_DestroyRenderer(r);
  }
  if (w) SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

}  // namespace bench
