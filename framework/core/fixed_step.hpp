#pragma once
#include <memory>

// The main loop's timing: fixed steps of 5 ms, and the interpolation fraction of the draw.
class T_FixedStepAndTween {
 public:
  int UPDATE_FREQUENCY = 200;
  int update_time = 5;
  int T = 0;
  int dt = 0;
  int execution_time = 0;
  float tween = 0.0f;

  static std::shared_ptr<T_FixedStepAndTween> CreateMe();
  void CalculateStep();
  void Update_execTime();
  bool FrequencyNotReached() const;  // true while a step is due
  void init();
  void GetTween();
  // Forgets the whole steps still due, keeping the part of a step that the draw interpolates.
  void DropBacklog();
  float GetNewTweenNumber(float current, float old) const;
};

inline std::shared_ptr<T_FixedStepAndTween> Current_FixedStep;
