#include "platform/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using plat::FramePacer;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

// A loop over a simulated clock: each frame works, then presents. A present that blocks returns at
// the display's next refresh of `display_hz`; one that does not returns after `present`.
struct Loop {
  int mode_hz = 60;    // what the display mode reports
  int display_hz = 0;  // 0: the present never waits for the display
  milliseconds work{1};
  milliseconds present{0};
  milliseconds slow_work{0};  // the work of every 10th frame, when set

  struct Result {
    int presents = 0;
    Clock::duration slept{};
    Clock::duration longest_sleep{};
  };
  Result OneSecond() const {
    FramePacer pacer;
    pacer.SetRate(mode_hz, display_hz > 0);
    Result r;
    Clock::time_point t{};
    const Clock::time_point end = t + std::chrono::seconds(1);
    while (t < end) {
      t += (slow_work.count() && r.presents % 10 == 9) ? slow_work : work;
      const Clock::time_point called = t;
      t += present;
      if (display_hz > 0) {
        const Clock::duration refresh = std::chrono::nanoseconds(1'000'000'000 / display_hz);
        t = Clock::time_point{} + (t.time_since_epoch() / refresh + 1) * refresh;
      }
      const Clock::duration sleep = pacer.AfterPresent(called, t);
      EXPECT_GE(sleep.count(), 0);
      t += sleep;
      r.slept += sleep;
      r.longest_sleep = std::max(r.longest_sleep, sleep);
      ++r.presents;
    }
    return r;
  }
};

TEST(FramePacer, PresentsThatDoNotWaitAreHeldToTheDisplayRate) {
  struct Case {
    int hz;
    milliseconds present;
    int presents;
  };
  const Case cases[] = {{60, milliseconds(0), 60},  {75, milliseconds(0), 75}, {144, milliseconds(0), 144},
                        {0, milliseconds(0), 60},   {-1, milliseconds(0), 60},
                        {60, milliseconds(10), 60}};  // a big window copied slowly, still not a wait
  for (const Case& c : cases) {
    Loop loop;
    loop.mode_hz = c.hz;
    loop.present = c.present;
    EXPECT_NEAR(loop.OneSecond().presents, c.presents, 1) << c.hz << " Hz, present " << c.present.count();
  }
}

TEST(FramePacer, APresentThatWaitedForTheDisplayLeavesNothingToSleep) {
  // The display holds the loop at its own rate: the mode's or a little off it, for light and heavy
  // frames; or far above it, where the present itself waits long.
  struct Case {
    int display_hz;
    milliseconds work;
  };
  const Case cases[] = {{60, milliseconds(2)}, {59, milliseconds(2)},  {61, milliseconds(2)},
                        {60, milliseconds(12)}, {59, milliseconds(12)}, {61, milliseconds(12)},
                        {75, milliseconds(2)}};
  for (const Case& c : cases) {
    Loop loop;
    loop.display_hz = c.display_hz;
    loop.work = c.work;
    const Loop::Result r = loop.OneSecond();
    EXPECT_NEAR(r.presents, c.display_hz, 1) << c.display_hz << " Hz, work " << c.work.count();
    EXPECT_EQ(r.slept.count(), 0) << c.display_hz << " Hz, work " << c.work.count();
  }
}

TEST(FramePacer, ASlowFrameIsNeverDelayedFurther) {
  Loop loop;
  loop.work = milliseconds(30);  // below the display's rate: no frame may wait
  EXPECT_EQ(loop.OneSecond().slept.count(), 0);

  // A slow frame now and then: it does not sleep, and the frame after it gets a whole period, no
  // more, so the loop neither stalls nor rushes to make up.
  loop.work = milliseconds(2);
  loop.slow_work = milliseconds(40);
  const Loop::Result r = loop.OneSecond();
  EXPECT_LE(r.longest_sleep, FramePacer().Period() - milliseconds(2) + microseconds(1));
  EXPECT_NEAR(r.presents, 53, 1) << "ten frames in 9 periods and 40 ms";
}

}  // namespace
