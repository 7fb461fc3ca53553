// Each benchmark runs in a process of its own, so that each starts from a game as a fresh start-up
// leaves it, whatever the ones before it played. The parent lists the benchmarks that the filter
// picks, then runs this program once per benchmark with a filter that picks that one alone (its
// arguments, as /10 and /1000, run in the same process).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr char kChildVariable[] = "QVX_BENCH_IN_CHILD";
constexpr char kFilterFlag[] = "--benchmark_filter=";

std::string ThisProgram() {
  std::vector<char> path(4096);
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  return n > 0 ? std::string(path.data(), static_cast<std::size_t>(n)) : std::string();
}

int Spawn(const std::string& program, std::vector<std::string> args, int stdout_fd) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&io, stdout_fd, 1);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &io, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&io);
  if (failed) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// The names the filter picks, each once with its arguments cut off ("BM_StatisticsStep/10" and
// "BM_StatisticsStep/1000" are one benchmark).
std::vector<std::string> BenchmarkNames(const std::string& program, const std::string& filter) {
  std::FILE* listing = std::tmpfile();
  if (!listing) return {};
  std::vector<std::string> args{"--benchmark_list_tests=true"};
  if (!filter.empty()) args.push_back(kFilterFlag + filter);
  std::vector<std::string> names;
  if (Spawn(program, args, fileno(listing)) == 0) {
    std::rewind(listing);
    char line[1024];
    while (std::fgets(line, sizeof line, listing)) {
      std::string name(line);
      name = name.substr(0, name.find_first_of("/\n"));
      if (!name.empty() && (names.empty() || names.back() != name)) names.push_back(name);
    }
  }
  std::fclose(listing);
  return names;
}

int RunEachInItsOwnProcess(int argc, char** argv) {
  const std::string program = ThisProgram();
  std::string filter;
  std::vector<std::string> passed;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kFilterFlag, std::strlen(kFilterFlag)) == 0) filter = argv[i] + std::strlen(kFilterFlag);
    else passed.emplace_back(argv[i]);
  }
  setenv(kChildVariable, "1", 1);
  const std::vector<std::string> names = BenchmarkNames(program, filter);
  if (names.empty()) {
    std::fprintf(stderr, "no benchmark to run\n");
    return 1;
  }
  int failures = 0;
  for (const std::string& name : names) {
    std::vector<std::string> args(passed);
    args.push_back(kFilterFlag + ("^" + name + "(/|$)"));
    std::fflush(stdout);
    if (Spawn(program, args, -1) != 0) {
      std::fprintf(stderr, "%s: its process failed\n", name.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv(kChildVariable)) return RunEachInItsOwnProcess(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
