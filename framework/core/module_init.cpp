#include "framework/core/module_init.hpp"

#include <mutex>
#include <vector>

namespace {
// Start-up runs some inits on a thread of its own (the texts load while the window opens).
struct Guards {
  std::mutex mutex;
  std::vector<bool*> ran;
};
Guards& AllGuards() {
  static Guards guards;
  return guards;
}
}  // namespace

bool ModuleInit_FirstRun(bool& done) {
  if (done) return false;
  done = true;
  Guards& g = AllGuards();
  const std::lock_guard<std::mutex> lock(g.mutex);
  g.ran.push_back(&done);
  return true;
}

void ForgetModuleInits() {
  Guards& g = AllGuards();
  const std::lock_guard<std::mutex> lock(g.mutex);
  for (bool* done : g.ran) *done = false;
  g.ran.clear();
}
