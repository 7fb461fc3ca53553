/*
 * Checks that the state manager passes events, updates and draws to the top of its stack, and how
 * draws and updates treat the current and old values of objects. States that share the fixture's
 * log show who was called and in what order. The interpolation test sets X and the tween by hand
 * instead of running the main loop, and its Spy notes the X at which it is drawn.
 */
#include <gtest/gtest.h>

#include "framework/core/fixed_step.hpp"
#include "framework/core/objeto.hpp"
#include "support/headless.hpp"
#include "support/recording_state.hpp"

namespace {

class StateStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::StartStates();
  }
  std::vector<std::string> log;
};

TEST_F(StateStackTest, ChangeStateReplacesOnlyTheTop) {
  auto& mgr = *Current_StateManager;
  auto menu = std::make_shared<RecordingState>("menu", &log);
  mgr.ChangeState(menu);  // empty stack: only appends
  ASSERT_EQ(mgr.Stack.size(), 1u);
  // The same state now fills both slots, so ChangeState has to replace by position and leave the
  // lower entry alone.
  mgr.Stack.push_back(menu);  // start-up leaves the menu twice
  auto config = std::make_shared<RecordingState>("config", &log);
  mgr.ChangeState(config);
  ASSERT_EQ(mgr.Stack.size(), 2u);
  EXPECT_EQ(mgr.Stack[0], menu);
  EXPECT_EQ(mgr.GetActiveState(), config);
  mgr.HandleEvents();
  mgr.Update_Me();
  mgr.DrawMe();
  EXPECT_EQ(log, (std::vector<std::string>{"config:events", "config:update", "config:draw"}))
      << "the replaced state receives nothing";
}

TEST_F(StateStackTest, SuccessorRunsInTheSameStep) {
  auto first = std::make_shared<RecordingState>("first", &log);
  auto second = std::make_shared<RecordingState>("second", &log);
  // Captured by reference: a copy of `first` inside its own handler would be a reference cycle and
  // never be freed.
  first->on_events = [&] { first->ChangeState(second); };
  Current_StateManager->ChangeState(first);
  Current_StateManager->HandleEvents();
  Current_StateManager->Update_Me();
  // There is no "second:events", because this step's events had already gone to `first`.
  EXPECT_EQ(log, (std::vector<std::string>{"first:events", "second:update"}));
}

// Draws are recorded by position at the moment of DrawMe.
class Spy : public T_Objeto {
 public:
  std::vector<float>* drawn_x;
  explicit Spy(std::vector<float>* d) : drawn_x(d) {}
  void DrawMe() override { drawn_x->push_back(X); }
};

TEST_F(StateStackTest, InterpolatedValuesAreWrittenBackInEitherOrder) {
  struct Case {
    bool draw_first;
    float drawn;
  };
  // With a tween of 0.4, X becomes 110 * 0.4 + 100 * 0.6 = 104. Drawing first still shows 110, but
  // both orders leave 104 behind.
  for (const Case c : {Case{false, 104.0f}, Case{true, 110.0f}}) {
    // The list outlives each round; a Spy left over from the first would be drawn again and write
    // to a vector that no longer exists.
    Lista_Objetos.Clear();
    std::vector<float> drawn;
    auto obj = std::make_shared<Spy>(&drawn);
    obj->SetOnCreationProps(100, 50);
    obj->X = 110;  // moved during the last step
    obj->AlphaTransp = 0.2f;
    auto state = std::make_shared<RecordingState>("s");
    state->draw_first = c.draw_first;
    Current_StateManager->ChangeState(state);
    Current_FixedStep->tween = 0.4f;
    Current_StateManager->DrawMe();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0], c.drawn);
    EXPECT_FLOAT_EQ(obj->X, 104.0f) << "the interpolated value replaces X";
    EXPECT_FLOAT_EQ(obj->oldX, 100.0f);
    EXPECT_FLOAT_EQ(obj->AlphaTransp, 0.2f) << "alpha is never interpolated";
  }
}

TEST_F(StateStackTest, UpdateSnapshotsBeforeEachObjectUpdates) {
  auto obj = std::make_shared<T_Objeto>();
  obj->SetOnCreationProps(10, 10);
  obj->NewCoords(20, 30);
  auto state = std::make_shared<RecordingState>("s");
  Current_StateManager->ChangeState(state);
  Current_StateManager->Update_Me();
  // NewCoords left the old values at (10, 10); the update brings them level with the current ones,
  // so the next draw has nothing to interpolate.
  EXPECT_FLOAT_EQ(obj->oldX, 20.0f);
  EXPECT_FLOAT_EQ(obj->OldY, 30.0f);
}

}  // namespace
