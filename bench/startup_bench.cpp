// Start-up to the first presented frame of the main menu, beside a bare SDL program of its own
// (qvx_bare_sdl_first_frame, linking SDL alone) that opens the same 800 x 600 window and presents
// once. Both run as fresh processes on the benchmarks' renderer and say on standard error when their
// first frame is presented.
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

void Add(RunTimes& sum, const RunTimes& one) {
  sum.first_frame_ms += one.first_frame_ms;
  sum.whole_ms += one.whole_ms;
}

// Start-up to the first presented frame is what a player waits for; the whole run (with the way
// out) is printed beside it. A run that fails or never reports its frame stops the benchmark.
void BM_StartUpToFirstFrameVsBareSdl(benchmark::State& st) {
  std::string home = "/tmp/qvx-bench-start-XXXXXX";
  if (!mkdtemp(home.data())) {
    st.SkipWithError("no temporary folder");
    return;
  }
  const std::string dir = plat::AppDir() + "/";
  const std::vector<std::string> screen{"SDL_VIDEODRIVER=" + bench::VideoDriver(), "SDL_AUDIODRIVER=dummy",
                                        "ALSOFT_DRIVERS=null"};
  std::vector<std::string> game(screen);
  game.push_back("XDG_DATA_HOME=" + home);
  game.push_back("QVX_EXIT_AFTER_FIRST_FRAME=1");
  const auto run_game = [&](RunTimes& t) { return RunProcess(dir + "qvx", {}, game, t); };
  const auto run_bare = [&](RunTimes& t) { return RunProcess(dir + "qvx_bare_sdl_first_frame", {}, screen, t); };
  RunTimes ours, bare;
  // The first run makes the player's files.
  if (!run_game(ours) || !run_bare(bare)) {
    st.SkipWithError("the game or the baseline did not run, or never reported its first frame");
    std::filesystem::remove_all(home);
    return;
  }
  RunTimes sum_ours, sum_bare;
  for (auto _ : st) {
    if (!run_game(ours)) {
      st.SkipWithError("a run of the game failed or never reported its first frame");
      break;
    }
    if (!run_bare(bare)) {
      st.SkipWithError("a run of the baseline failed or never reported its first frame");
      break;
    }
    Add(sum_ours, ours);
    Add(sum_bare, bare);
  }
  std::filesystem::remove_all(home);
  if (st.error_occurred()) return;
  bench::ReportPair(st, sum_ours.first_frame_ms, sum_bare.first_frame_ms);
  bench::ReportPair(st, sum_ours.whole_ms, sum_bare.whole_ms, "whole_");
  st.SetLabel(bench::VideoDriver());
}
BENCHMARK(BM_StartUpToFirstFrameVsBareSdl)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
