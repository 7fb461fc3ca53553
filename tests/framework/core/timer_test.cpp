/*
 * Runs timers on a virtual clock and compares ticks and times to the millisecond, then checks the
 * distance, polar and Bezier helpers. An update raises a tick and HasTicked reports and clears it,
 * so a test sets the clock, updates and then asks.
 */
#include <gtest/gtest.h>

#include "framework/core/geometry.hpp"
#include "framework/core/timer.hpp"
#include "platform/clock.hpp"
#include "support/headless.hpp"

namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::ResetFramework();
    plat::SetVirtualTime(0);
  }
};

TEST_F(TimerTest, TicksStrictlyAfterTheIntervalWithoutCatchingUp) {
  auto t = T_Timer::CreateMe(100, 1);
  EXPECT_EQ(Lista_Timers.Count(), 1);
  const struct {
    int now;
    int ticked;
    int last_tick;
  } steps[] = {{100, 0, 0}, {101, 1, 101}, {150, 0, 101}, {350, 1, 350}, {451, 1, 451}};
  // 100 ms is not yet enough, 101 is. At 350, 249 ms have passed since the last tick, but only one
  // tick is due and the next interval counts from 350.
  for (const auto& s : steps) {
    plat::SetVirtualTime(s.now);
    UpdateAllTimers();
    EXPECT_EQ(t->HasTicked(), s.ticked) << "at " << s.now;
    EXPECT_EQ(t->HasTicked(), 0) << "a tick is reported once";
    EXPECT_EQ(t->LastTick, s.last_tick);
  }
}

TEST_F(TimerTest, FrequencyZeroTicksWheneverTheClockMoved) {
  auto t = T_Timer::CreateMe(0, 1);
  t->Update();
  EXPECT_EQ(t->HasTicked(), 0);
  plat::AdvanceVirtualTime(1);
  t->Update();
  EXPECT_EQ(t->HasTicked(), 1);
}

TEST_F(TimerTest, InactiveTimerWaitsForActivate) {
  auto t = T_Timer::CreateMe(1000, 0);
  plat::SetVirtualTime(5000);
  t->Update();
  EXPECT_EQ(t->HasTicked(), 0);
  // The 5000 ms spent inactive do not count: the interval runs from here, and 6001 - 5000 = 1001
  // exceeds 1000.
  t->Activate();
  EXPECT_EQ(t->ActivationTime, 5000);
  plat::SetVirtualTime(6001);
  t->Update();
  t->DeActivate();
  EXPECT_EQ(t->HasTicked(), 1) << "a pending tick survives DeActivate";
  plat::SetVirtualTime(9000);
  t->Update();
  EXPECT_EQ(t->HasTicked(), 0);
  EXPECT_EQ(t->GetTimeSinceLastTick(), 9000 - 6001);
}

TEST_F(TimerTest, IntervalSurvivesTheClockWrap) {
  plat::SetVirtualTime(2147483600);
  auto t = T_Timer::CreateMe(100, 1);
  // The sum passes INT_MAX by 54, yet the difference between the two readings must still come out
  // as 101.
  plat::AdvanceVirtualTime(101);  // wraps past INT_MAX
  t->Update();
  EXPECT_EQ(t->HasTicked(), 1);
}

TEST(Geometry, DistancePolarAndBezier) {
  EXPECT_EQ(Calc_Distance(0, 0, 3, 4), 5);
  // The result is a whole number: the root of 2, about 1.41, gives 1.
  EXPECT_EQ(Calc_Distance(0, 0, 1, 1), 1);
  float px, py;
  Calc_PolarPoint(10, 20, 5, 90, px, py);
  EXPECT_NEAR(px, 10, 1e-5);
  EXPECT_NEAR(py, 25, 1e-5) << "90 degrees points down the screen";
  // The last input is the position along the curve: 0 gives the start (1, 2) and 1 the end (30,
  // 40), whatever the control values are.
  Calc_BezierPoint(1, 2, 30, 40, 100, -50, -70, 90, 0, px, py);
  EXPECT_FLOAT_EQ(px, 1);
  EXPECT_FLOAT_EQ(py, 2);
  Calc_BezierPoint(1, 2, 30, 40, 100, -50, -70, 90, 1, px, py);
  EXPECT_FLOAT_EQ(px, 30);
  EXPECT_FLOAT_EQ(py, 40);
}

}  // namespace
