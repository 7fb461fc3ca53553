#pragma once
#include <memory>
#include <string>

#include "framework/core/animation_manager.hpp"
#include "framework/core/objeto.hpp"
#include "framework/core/timer.hpp"
#include "framework/core/tlist.hpp"

class T_TextBox;

// The tutorial's pointing arrow: it slides out along its angle and back, over and over, from a rest
// point that never changes. An optional label stays put beside the rest point.
class T_Help_Arrow : public T_Objeto {
 public:
  std::shared_ptr<T_AnimationManager> animaciones;
  TList<T_Objeto> Events;  // kept for the shape of the object; nothing uses it
  float DistanceMovement = 0.0f;
  float Orig_x = 0.0f, Orig_y = 0.0f;
  int DurationAnimation = 450;
  std::shared_ptr<T_Timer> Anim_Timer;
  std::shared_ptr<T_TextBox> HelpText;

  // key "" makes an arrow without a label.
  static std::shared_ptr<T_Help_Arrow> createme(float x, float y, float angle, float distance, const std::string& key);
  virtual void Place_myText(float dx, float dy);
  virtual void SetAnimation();
  void DeleteMe() override;
  void Update_Me() override;
};

void ModuleInit_HelpArrow();
