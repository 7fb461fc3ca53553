/*
 * Raises a tick flag on active timers whose interval has passed, for HasTicked to collect.
 * HasTicked does not look at the clock, so ticks appear only if Update or UpdateAllTimers is
 * called regularly.
 */
#include "framework/core/timer.hpp"

#include "platform/clock.hpp"

std::shared_ptr<T_Timer> T_Timer::CreateMe(int frequency, int active) {
  auto timer = std::make_shared<T_Timer>();
  Lista_Timers.AddLast(timer);
  timer->SetFreq(frequency);
  if (active) timer->Activate();
  else timer->DeActivate();
  return timer;
}

void T_Timer::Update() {
  // Compared as a difference, so that the clock's wrap around 2^31 changes nothing.
  if (Active == 1 && plat::MilliSecs() - LastTick > Frequency) {
    Tick = 1;
    LastTick = plat::MilliSecs();
  }
}

// Reading clears the flag, so one caller gets the tick; several unread ticks count as one.
int T_Timer::HasTicked() {
  if (Tick == 1) {
    Tick = 0;
    return 1;
  }
  return 0;
}

void T_Timer::Activate() {
  Active = 1;
  LastTick = plat::MilliSecs();
  Tick = 0;
  ActivationTime = LastTick;
}

// A tick already raised can still be read afterwards.
void T_Timer::DeActivate() { Active = 0; }

void T_Timer::SetFreq(int frequency) { Frequency = frequency; }

int T_Timer::GetTimeSinceLastTick() const { return plat::MilliSecs() - LastTick; }

void UpdateAllTimers() {
  Lista_Timers.ForEach([](const std::shared_ptr<T_Timer>& t) { t->Update(); });
}
