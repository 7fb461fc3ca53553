/*
 * Runs this same program again as a child, passing a part's name and argument in two environment
 * variables. The child finds the name in its own registry, filled as its constants initialise, and
 * the part's result goes back to the caller.
 */
#include "support/child_part.hpp"

#include <fcntl.h>
#include <spawn.h>

#include <cstdlib>
#include <map>
#include <vector>

extern char** environ;

namespace testenv {

namespace {
constexpr const char* kPartVar = "QVX_TEST_CHILD_PART";
constexpr const char* kArgVar = "QVX_TEST_CHILD_ARG";

// Built on first use, so parts can register from other source files whatever order their constants
// initialise in.
std::map<std::string, ChildPart>& Parts() {
  static std::map<std::string, ChildPart> parts;
  return parts;
}
}  // namespace

bool RegisterChildPart(const std::string& name, ChildPart part) { return Parts().emplace(name, part).second; }

int RunChildPartIfAsked() {
  const char* name = std::getenv(kPartVar);
  if (!name) return -1;
  const auto it = Parts().find(name);
  if (it == Parts().end()) return 3;
  const char* arg = std::getenv(kArgVar);
  return it->second(arg ? arg : "");
}

pid_t StartChildPart(const std::string& name, const std::string& arg) {
  std::vector<std::string> vars = {std::string(kPartVar) + "=" + name, std::string(kArgVar) + "=" + arg};
  for (char** e = environ; *e; ++e) vars.emplace_back(*e);
  std::vector<char*> env;
  // These pointers lead into the strings of vars, so vars must not change until the spawn has
  // returned.
  for (auto& v : vars) env.push_back(v.data());
  env.push_back(nullptr);
  char program[] = "qvx_tests";
  char* argv[] = {program, nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, "/proc/self/exe", &quiet, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&quiet);
  return failed ? -1 : pid;
}

}  // namespace testenv
