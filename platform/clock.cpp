/*
 * Serves a millisecond count from either the monotonic system clock or a counter moved by hand.
 */
#include "platform/clock.hpp"

#include <ctime>

namespace plat {
namespace {
bool virtual_clock = false;
int virtual_now = 0;
ClockReadHook read_hook = nullptr;
void* read_hook_user = nullptr;
}  // namespace

int MilliSecs() {
  if (virtual_clock) {
    // The hook runs before the return, so time it moves shows in this reading.
    if (read_hook) read_hook(read_hook_user);
    return virtual_now;
  }
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const std::int64_t ms = std::int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  // Only the low 32 bits are kept: after 2147483647 the count goes negative.
  return static_cast<int>(static_cast<std::uint32_t>(ms));
}

void UseVirtualClock(int start_ms) {
  virtual_clock = true;
  virtual_now = start_ms;
  read_hook = nullptr;
}
void UseRealClock() {
  virtual_clock = false;
  read_hook = nullptr;
}
bool IsVirtualClock() { return virtual_clock; }
void SetVirtualTime(int ms) { virtual_now = ms; }
void AdvanceVirtualTime(int ms) { virtual_now += ms; }
void SetClockReadHook(ClockReadHook hook, void* user) {
  read_hook = hook;
  read_hook_user = user;
}

}  // namespace plat
