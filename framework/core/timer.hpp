#pragma once
#include <memory>

#include "framework/core/tlist.hpp"

// Millisecond interval timer. A timer made by CreateMe joins Lista_Timers; it ticks at the first
// update strictly after its interval and never catches up missed intervals.
class T_Timer {
 public:
  int Active = 0;
  int LastTick = 0;
  int Frequency = 0;
  int Tick = 0;
  int ActivationTime = 0;

  static std::shared_ptr<T_Timer> CreateMe(int frequency, int active);
  void Update();
  int HasTicked();
  void Activate();
  void DeActivate();
  void SetFreq(int frequency);
  int GetTimeSinceLastTick() const;
};

inline TList<T_Timer> Lista_Timers;

// Updates every timer of the list once (the configuration and gameplay states do, each step).
void UpdateAllTimers();
