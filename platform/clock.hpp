#pragma once
#include <cstdint>

// The millisecond clock. The real clock reads CLOCK_MONOTONIC; tests switch to a virtual clock that
// only moves when told to.
namespace plat {

int MilliSecs();            // ms, wrapped to a 32-bit int

void UseVirtualClock(int start_ms = 0);
void UseRealClock();
bool IsVirtualClock();
void SetVirtualTime(int ms);
void AdvanceVirtualTime(int ms);

// Called on every clock read while the virtual clock runs: lets a test move time between the two
// reads of one measurement.
using ClockReadHook = void (*)(void* user);
void SetClockReadHook(ClockReadHook hook, void* user);

}  // namespace plat
