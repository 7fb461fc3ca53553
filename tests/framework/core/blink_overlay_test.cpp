/*
 * These tests run an overlay that copies a parent object's picture and position and blinks its
 * alpha over a set time. The fixture steps a virtual clock, updates the timers unless told not to,
 * and then updates the state, recording the alpha range on the way. The blink ends by timer, so
 * the tests check both its end state and what happens when the timers stand still.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/blink_overlay.hpp"
#include "framework/core/timer.hpp"
#include "platform/platform.hpp"
#include "support/headless.hpp"
#include "support/recording_state.hpp"

namespace {

class BlinkOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::ResetFramework();
    state = std::make_shared<RecordingState>("screen");
    parent = std::make_shared<T_Objeto>();
    plat::Pixmap pm = plat::CreatePixmap(8, 8);
    parent->SpriteChange(plat::LoadImage(pm, 0));
    parent->SetOnCreationProps(50, 60);
  }
  // Steps of 5 ms with the timers updated; returns the lowest and highest alpha seen.
  std::pair<float, float> Run(int ms, bool timers = true) {
    // Both start outside the alpha range, so the first sample replaces them. With no overlay set
    // they come back unchanged.
    float lo = 2, hi = -2;
    for (int t = 0; t < ms; t += 5) {
      plat::AdvanceVirtualTime(5);
      if (timers) UpdateAllTimers();
      state->Update_Me();
      if (fx) {
        EXPECT_TRUE(std::isfinite(fx->AlphaTransp));
        lo = std::min(lo, fx->AlphaTransp);
        hi = std::max(hi, fx->AlphaTransp);
      }
    }
    return {lo, hi};
  }
  std::shared_ptr<RecordingState> state;
  std::shared_ptr<T_Objeto> parent;
  std::shared_ptr<T_DummyImageCopy_forFX> fx;
};

TEST_F(BlinkOverlayTest, EndsInvisibleAfterAnOddCountAndVisibleAfterAnEvenOne) {
  struct Case {
    int count, total, deleteOnEnd;
    float end_alpha;
  };
  // The sequence fades out first and then alternates: 5 runs 0, 1, 0, 1, 0 and ends invisible,
  // while 4 ends on 1.
  for (const Case& c : std::vector<Case>{{5, 1000, 0, 0.0f}, {4, 1000, 0, 1.0f}, {3, 600, 1, 0.0f}}) {
    SetUp();
    fx = T_DummyImageCopy_forFX::createme(parent);
    EXPECT_EQ(Lista_Objetos.Last(), fx);
    EXPECT_EQ(fx->My_Imagen, parent->My_Imagen);
    fx->SetAlphaBlinkSequence(c.count, c.total, c.deleteOnEnd);
    // Stops 10 ms short of the end, where the blink must still be on; the 20 ms run below then
    // crosses it.
    const auto [lo, hi] = Run(c.total - 10);
    EXPECT_EQ(fx->FXAlphablinkON, 1) << c.count;
    EXPECT_LT(lo, 0.05f) << "it fades out";
    EXPECT_GT(hi, 0.95f) << "and in again";
    Run(20);
    EXPECT_EQ(fx->FXAlphablinkON, 0) << c.count;
    EXPECT_FLOAT_EQ(fx->AlphaTransp, c.end_alpha) << c.count;
    // The fixture's own handle keeps the overlay alive, so its alpha can be read even after it has
    // left the object list.
    EXPECT_EQ(Lista_Objetos.Contains(fx.get()), c.deleteOnEnd == 0) << c.count;
  }
}

TEST_F(BlinkOverlayTest, FollowsItsParent) {
  fx = T_DummyImageCopy_forFX::createme(parent);
  EXPECT_FLOAT_EQ(fx->X, 50.0f);
  EXPECT_FLOAT_EQ(fx->oldX, 50.0f);
  parent->NewCoords(70, 80);
  parent->My_Frame = 0;
  Run(5);
  EXPECT_FLOAT_EQ(fx->X, 70.0f);
  EXPECT_FLOAT_EQ(fx->y, 80.0f);
  EXPECT_FLOAT_EQ(fx->AlphaTransp, 1.0f) << "no sequence set: no blink";
}

TEST_F(BlinkOverlayTest, WithoutTimerUpdatesItNeverEnds) {
  // As in the main menu, where the timer list is not updated.
  fx = T_DummyImageCopy_forFX::createme(parent);
  fx->SetAlphaBlinkSequence(2, 100, 1);
  // Five times the sequence's length passes, yet without timer updates it neither ends nor deletes
  // itself.
  Run(500, false);
  EXPECT_EQ(fx->FXAlphablinkON, 1);
  EXPECT_TRUE(Lista_Objetos.Contains(fx.get()));
}

TEST_F(BlinkOverlayTest, TotalBelowTheCountStaysFinite) {
  // These cases give less than 1 ms per blink, no blinks at all, and no time at all, where a plain
  // division could yield zero or fail.
  for (const auto& [count, total] : std::vector<std::pair<int, int>>{{10, 5}, {0, 50}, {3, 0}}) {
    SetUp();
    fx = T_DummyImageCopy_forFX::createme(parent);
    fx->SetAlphaBlinkSequence(count, total, 0);
    Run(100);  // Run checks every alpha
    EXPECT_EQ(fx->FXAlphablinkON, 0) << count << "/" << total;
  }
}

}  // namespace
