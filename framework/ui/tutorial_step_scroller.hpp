#pragma once
#include <array>
#include <memory>
#include <string>

#include "framework/core/button.hpp"
#include "framework/core/objeto.hpp"
#include "framework/ui/tutorial_steps.hpp"

class T_TextBox;
class T_Tutorial_Step_Scroller;

// The browser's arrows act on release through their browser.
class T_Boton_NextStep : public T_Boton {
 public:
  std::weak_ptr<T_Tutorial_Step_Scroller> Parent;
  void Set_Parent(const std::shared_ptr<T_Tutorial_Step_Scroller>& scroller) { Parent = scroller; }
  void whenclicked() override;
  void WhenReleased() override;
};

class T_Boton_PrevStep : public T_Boton {
 public:
  std::weak_ptr<T_Tutorial_Step_Scroller> Parent;
  void Set_Parent(const std::shared_ptr<T_Tutorial_Step_Scroller>& scroller) { Parent = scroller; }
  void whenclicked() override;
  void WhenReleased() override;
};

// Indexes on which the back arrow is refused: the step before each of them waits for something the
// game does (a build, the level's end, a new screen) and has already happened, and its forward
// arrow is refused, so going back there would leave the tutorial stuck.
inline constexpr std::array<int, 4> PrevStep_Refused_Indexes = {TutStep::WaitsForLevelEnd, TutStep::FirstOnEndLevel,
                                                               TutStep::FirstOnConfig, TutStep::FirstOfNextLevel};

// The small browser in the lower right corner while a tutorial runs: the current step index, "/" and
// the number of steps, and an arrow on each side.
class T_Tutorial_Step_Scroller : public T_Objeto {
 public:
  std::string Image_Path_Arrows;
  std::string Image_Path_Background;
  std::shared_ptr<T_TextBox> Number_Actual;
  std::shared_ptr<T_TextBox> Number_Total;
  std::shared_ptr<T_Boton_PrevStep> Arrow_Left;
  std::shared_ptr<T_Boton_NextStep> Arrow_Right;
  float Dist_Buttons = 20.0f;

  // Reads the steps of T_Tutorial::Me, so the tutorial must have them already.
  static std::shared_ptr<T_Tutorial_Step_Scroller> createme(float x, float y);
  virtual void Set_ImagePaths(const std::string& arrows, const std::string& background);
  virtual void Load_Appearance();
  virtual void Next_step();
  virtual void Previous_Step();
  virtual void Update_StepActual();
  // Back into the draw list just below the pointer, with its four companions, after a screen change.
  virtual void Relocate_inList();
  void DeleteMe() override;
};

// Also hands the browser's creation to the global objects.
void ModuleInit_TutorialStepScroller();
