// Start-up to the first presented frame of the main menu, beside a bare SDL program that opens the
// same 800 x 600 window and presents once. Both run as fresh processes, headless.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "platform/filesys.hpp"

extern char** environ;

namespace {

// Runs the program with the extra variables and waits for it to end; false when it did not run well.
bool RunProcess(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& vars) {
  std::vector<std::string> env(vars);
  for (char** e = environ; *e; ++e) env.emplace_back(*e);  // the first of a name wins
  std::vector<char*> envp, argv{const_cast<char*>(program.c_str())};
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;  // the game's console lines go nowhere
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  if (failed) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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
  // The first run makes the player's files.
  if (!RunProcess(dir + "qvx", {}, game) || !RunProcess(dir + "qvx_bench", {"--bare-sdl-first-frame"}, headless)) {
    st.SkipWithError("the game or the baseline did not run");
    return;
  }
  bench::RunPair(
      st, [&] { RunProcess(dir + "qvx", {}, game); },
      [&] { RunProcess(dir + "qvx_bench", {"--bare-sdl-first-frame"}, headless); });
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
    SDL_DestroyRenderer(r);
  }
  if (w) SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

}  // namespace bench
