#pragma once
#include <chrono>

namespace plat {

// Holds the frames of a present that does not wait for the display (the software renderer, a driver
// that ignores vertical sync) to the display's refresh rate. A present that already waited leaves
// nothing to sleep, and a late frame starts a new period from its own end instead of being held back.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Refreshes a second, 60 when unknown (0 or less); whether the present may wait for the display
  // itself (an accelerated renderer asked for vertical sync).
  void SetRate(int hertz, bool present_may_wait);
  Clock::duration Period() const { return period_; }
  // One present, from its call to its return: how long to sleep before the next frame begins.
  Clock::duration AfterPresent(Clock::time_point called, Clock::time_point returned);
  // A present that was not paced: the next paced one starts a new period instead of owing the
  // sleeps this one skipped.
  void Restart() { started_ = false; }

 private:
  bool Waited(Clock::time_point called, Clock::time_point returned) const;

  Clock::duration period_ = std::chrono::nanoseconds(1'000'000'000 / 60);
  bool may_wait_ = true;
  Clock::time_point deadline_{};  // the earliest return of the next present
  bool started_ = false;
};

}  // namespace plat
