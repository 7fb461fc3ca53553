#pragma once
#include <memory>
#include <string>

#include "framework/core/animation.hpp"
#include "framework/core/tlist.hpp"

class T_Objeto;

// The queue of one object's animations: one runs at a time, and the next starts when it ends. The
// owner calls Update once per step from its own update.
class T_AnimationManager {
 public:
  TList<T_SpriteAnimation> AnimationList;
  std::weak_ptr<T_Objeto> ManagedObject;  // the owner
  std::shared_ptr<T_SpriteAnimation> FirstAnimation;
  std::shared_ptr<T_SpriteAnimation> ActualAnimation;
  std::shared_ptr<T_SpriteAnimation> LastAnimationAdded;
  int IsEmpty = 1;

  static std::shared_ptr<T_AnimationManager> createMe(const std::shared_ptr<T_Objeto>& obj);
  // Null, and nothing queued, for an unknown kind.
  std::shared_ptr<T_SpriteAnimation> NewAnimation(const std::string& kind, int x0, int y0, int x1, int y1,
                                                  int duration, const std::string& bias, int p1x, int p1y,
                                                  int p2x, int p2y, int trace, int delay, int continual);
  void NextAnimation();
  void Update();
  std::shared_ptr<T_SpriteAnimation> AnimationAtIndex(int i) const;
  std::shared_ptr<T_SpriteAnimation> LastAnimation(const std::string& ignored = "") const;
  void DelAnim(const std::shared_ptr<T_SpriteAnimation>& a);
  void ClearAnims();
};
