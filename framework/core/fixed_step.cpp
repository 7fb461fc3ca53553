/*
 * Turns clock readings into a store of unspent milliseconds that the main loop uses up in steps of
 * update_time. init takes the first reading, CalculateStep adds the time since the last one, and
 * what is left after the steps becomes the tween fraction.
 */
#include "framework/core/fixed_step.hpp"

#include "platform/clock.hpp"

std::shared_ptr<T_FixedStepAndTween> T_FixedStepAndTween::CreateMe() {
  Current_FixedStep = std::make_shared<T_FixedStepAndTween>();
  return Current_FixedStep;
}

void T_FixedStepAndTween::CalculateStep() {
  dt = plat::MilliSecs() - T;
  // A second, fresh reading: the ms between the two are not counted.
  T = plat::MilliSecs();
  execution_time += dt;
}

void T_FixedStepAndTween::Update_execTime() { execution_time -= update_time; }

bool T_FixedStepAndTween::FrequencyNotReached() const { return execution_time >= update_time; }

void T_FixedStepAndTween::init() { T = plat::MilliSecs(); }

// With 5 ms steps, 17 ms owed becomes 2, which GetTween then turns into 0.4.
void T_FixedStepAndTween::DropBacklog() { execution_time %= update_time; }

void T_FixedStepAndTween::GetTween() {
  tween = static_cast<float>(execution_time) / static_cast<float>(update_time);
}

float T_FixedStepAndTween::GetNewTweenNumber(float current, float old) const {
  return current * tween + old * (1.0f - tween);
}
