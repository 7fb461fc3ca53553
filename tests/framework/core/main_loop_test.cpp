/*
 * Drives main loop passes on a virtual clock and checks how elapsed time turns into fixed 5 ms
 * steps, one draw and a tween for the remainder. The RecordingState counts events, updates and
 * draws, so a test advances the clock, runs a pass and compares counters. Leftover milliseconds
 * stay in Current_FixedStep, which makes the rows of a case table depend on the rows before them.
 */
#include <gtest/gtest.h>

#include "framework/core/fixed_step.hpp"
#include "framework/core/setup.hpp"
#include "platform/platform.hpp"
#include "support/headless.hpp"
#include "support/recording_state.hpp"

namespace {

class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::StartStates();
    state = std::make_shared<RecordingState>("s");
    Current_StateManager->ChangeState(state);
    Current_FixedStep->init();
  }
  std::shared_ptr<RecordingState> state;
};

struct PassCase {
  int advance_ms;
  int steps;
  float tween;
};

TEST_F(MainLoopTest, StepsAndTweenFollowTheElapsedTime) {
  // Each pass is preceded by the given clock advance; leftovers carry over between passes.
  const PassCase cases[] = {{3, 0, 0.6f}, {7, 2, 0.0f}, {4, 0, 0.8f}, {2, 1, 0.2f}, {1000, 200, 0.2f}};
  // At 5 ms a step: 3 ms give no step and 3/5 = 0.6; 7 more make 10, two steps; 4 give 0.8; 2 more
  // make 6, one step and 0.2; 1000 more make 1001, 200 steps and 0.2 again.
  for (const PassCase& c : cases) {
    const int updates_before = state->updates;
    const int draws_before = state->draws;
    plat::AdvanceVirtualTime(c.advance_ms);
    EXPECT_EQ(RunMainLoopPass(), c.steps) << "after +" << c.advance_ms << " ms";
    EXPECT_EQ(state->updates - updates_before, c.steps);
    EXPECT_EQ(state->draws - draws_before, 1) << "one draw per pass";
    EXPECT_FLOAT_EQ(Current_FixedStep->tween, c.tween);
    EXPECT_LT(Current_FixedStep->tween, 1.0f);
  }
  EXPECT_EQ(state->events, state->updates) << "every step handles events, then updates";
}

TEST_F(MainLoopTest, ALongStopRunsOneSecondOfStepsThenDraws) {
  // 5 s and 3 ms: 200 steps, the rest of the whole steps is dropped, the 3 ms stay for the tween.
  const PassCase cases[] = {{5003, 200, 0.6f}, {0, 0, 0.6f}, {4, 1, 0.4f}};
  // 5003 ms hold 1000 whole steps, of which 800 are dropped. The pass without new time draws again
  // at the same tween, and 4 ms more make 7: one step and 2/5 = 0.4.
  for (const PassCase& c : cases) {
    const int draws_before = state->draws;
    plat::AdvanceVirtualTime(c.advance_ms);
    EXPECT_EQ(RunMainLoopPass(), c.steps) << "after +" << c.advance_ms << " ms";
    EXPECT_EQ(state->draws - draws_before, 1);
    EXPECT_FLOAT_EQ(Current_FixedStep->tween, c.tween);
  }
}

TEST_F(MainLoopTest, StepsSlowerThanTheirTimeSlowTheGameButFramesGoOn) {
  // Every step costs 6 ms of clock: the steps due grow from pass to pass until the cap holds them.
  state->on_events = [] { plat::AdvanceVirtualTime(6); };
  plat::AdvanceVirtualTime(5);
  int steps = 0;
  for (int pass = 0; pass < 60; ++pass) {
    steps = RunMainLoopPass();
    ASSERT_LE(steps, 200) << "pass " << pass;
  }
  EXPECT_EQ(steps, 200);
  EXPECT_EQ(state->draws, 60);
}

TEST_F(MainLoopTest, TimeBetweenTheTwoClockReadsIsLost) {
  // The clock moves 2 ms between the two reads of one measurement.
  struct Mover {
    int reads = 0;
  } mover;
  plat::SetClockReadHook(
      [](void* user) {
        auto* m = static_cast<Mover*>(user);
        if (++m->reads == 2) plat::AdvanceVirtualTime(2);  // before the second read returns
      },
      &mover);
  plat::AdvanceVirtualTime(10);
  Current_FixedStep->CalculateStep();
  // The hook holds the address of the local `mover`, so it must be removed before the test
  // returns.
  plat::SetClockReadHook(nullptr, nullptr);
  EXPECT_EQ(Current_FixedStep->dt, 10);
  EXPECT_EQ(Current_FixedStep->execution_time, 10);
  // T takes the second read, 1000 + 10 + 2, while dt came from the first; the next measurement
  // starts after those 2 ms.
  EXPECT_EQ(Current_FixedStep->T, 1012);
}

TEST_F(MainLoopTest, EscapeOrCloseEndsTheLoop) {
  EXPECT_FALSE(ExitRequested());
  plat::script::SetKey(plat::KEY_ESCAPE, true);
  EXPECT_TRUE(ExitRequested());
  plat::script::SetKey(plat::KEY_ESCAPE, false);
  EXPECT_FALSE(ExitRequested());
  plat::script::RequestClose();
  EXPECT_TRUE(ExitRequested());
  // Escape counts only while held, but the close request is still pending here, so the loop must
  // test for exit before its first pass.
  RunMainLoop();  // returns at once: no pass runs
  EXPECT_EQ(state->draws, 0);
}

TEST(FixedStep, InterpolationMixesCurrentAndOld) {
  T_FixedStepAndTween step;
  step.tween = 0.25f;
  // The tween weighs the first argument: 200 * 0.25 + 100 * 0.75 = 125.
  EXPECT_FLOAT_EQ(step.GetNewTweenNumber(200, 100), 125);
}

}  // namespace

namespace {

TEST_F(MainLoopTest, AFrameShowsTheVisibleObjectsAfterItsSteps) {
  testenv::OpenScreen(800, 600);
  auto shown = std::make_shared<T_Objeto>();
  plat::Pixmap pm = plat::CreatePixmap(10, 10);
  plat::ClearPixels(pm, 0xFFFFFFFFu);
  shown->SpriteChange(plat::LoadImage(pm, 0));
  shown->SetOnCreationProps(50, 50);
  auto hidden = std::make_shared<T_Objeto>();
  hidden->SetOnCreationProps(60, 60);
  const testenv::Frame f = testenv::RunSteps(3);
  EXPECT_EQ(f.steps, 3);
  // `hidden` is in the draw list too, but it never received a picture.
  ASSERT_EQ(f.drawn.size(), 1u);
  EXPECT_EQ(f.drawn[0], shown);
  EXPECT_EQ(f.pixels->At(50, 50), 0xFFFFFFFFu);
  // The 10 x 10 picture is centred on (50, 50), so it ends well short of this point.
  EXPECT_EQ(f.pixels->At(40, 40) & 0xFFFFFF, 0u);
}

}  // namespace
