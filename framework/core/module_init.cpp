#include "framework/core/module_init.hpp"

#include <vector>

namespace {
std::vector<bool*>& Guards() {
  static std::vector<bool*> guards;
  return guards;
}
}  // namespace

bool ModuleInit_FirstRun(bool& done) {
  if (done) return false;
  done = true;
  Guards().push_back(&done);
  return true;
}

void ForgetModuleInits() {
  for (bool* done : Guards()) *done = false;
  Guards().clear();
}
