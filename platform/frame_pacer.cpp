#include "platform/frame_pacer.hpp"

namespace plat {

void FramePacer::SetRate(int hertz, bool present_may_wait) {
  period_ = std::chrono::nanoseconds(1'000'000'000 / (hertz > 0 ? hertz : 60));
  may_wait_ = present_may_wait;
  started_ = false;
}

bool FramePacer::Waited(Clock::time_point called, Clock::time_point returned) const {
  // Back at about the deadline: the display's own refresh, a little off the rate its mode reports,
  // already set the pace. Sleeping the rest would only miss the next refresh.
  if (returned >= deadline_ - period_ / 8) return true;
  // Held for half a refresh or more by a display that runs faster than its mode says.
  return may_wait_ && returned - called >= period_ / 2;
}

FramePacer::Clock::duration FramePacer::AfterPresent(Clock::time_point called, Clock::time_point returned) {
  if (!started_ || Waited(called, returned)) {
    started_ = true;
    deadline_ = returned + period_;
    return Clock::duration::zero();
  }
  const Clock::duration left = deadline_ - returned;
  deadline_ += period_;
  return left;
}

}  // namespace plat
