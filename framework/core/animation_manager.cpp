/*
 * Runs an object's animations one after another. New ones join the end of the list, and each
 * update advances the current one and hands over when it reports being finished. Finished
 * animations stay in the list until the last one ends, when the whole queue is emptied at once.
 * IsEmpty has to agree with the list, because Update and NewAnimation test the flag.
 */
#include "framework/core/animation_manager.hpp"

#include "framework/core/objeto.hpp"
#include "framework/core/timer.hpp"

std::shared_ptr<T_AnimationManager> T_AnimationManager::createMe(const std::shared_ptr<T_Objeto>& obj) {
  auto m = std::make_shared<T_AnimationManager>();
  m->ManagedObject = obj;
  return m;
}

std::shared_ptr<T_SpriteAnimation> T_AnimationManager::NewAnimation(const std::string& kind, int x0, int y0, int x1,
                                                                    int y1, int duration, const std::string& bias,
                                                                    int p1x, int p1y, int p2x, int p2y, int trace,
                                                                    int delay, int continual) {
  auto a = T_SpriteAnimation::CreateMe(ManagedObject.lock(), kind, x0, y0, x1, y1, duration, p1x, p1y, p2x, p2y,
                                       trace, delay, continual);
  if (!a) return nullptr;
  a->BiasType = bias;
  // Read before AddLast, or the new animation would be its own predecessor.
  const auto prev = IsEmpty ? nullptr : AnimationList.Last();
  AnimationList.AddLast(a);
  // The first in the queue becomes the current one at once; later ones wait for NextAnimation.
  if (AnimationList.Count() == 1) {
    FirstAnimation = a;
    ActualAnimation = a;
  }
  if (!IsEmpty) a->IFcontinualCoords(prev);
  IsEmpty = 0;
  LastAnimationAdded = a;
  return a;
}

// Finds the successor by the current animation's place in the list, so that one must still be
// listed here.
void T_AnimationManager::NextAnimation() {
  const int at = AnimationList.IndexOf(ActualAnimation.get());
  const auto next = at >= 0 ? AnimationList.ValueAtIndex(at + 1) : nullptr;
  if (!next) {
    if (ActualAnimation) ActualAnimation->ClearMe();
    AnimationList.Clear();
    ActualAnimation.reset();
    FirstAnimation.reset();
    IsEmpty = 1;
    return;
  }
  ActualAnimation = next;
  // The timer has existed since the animation was queued; restarting it keeps the waiting time
  // from counting as progress.
  if (next->MyTimer) next->MyTimer->Activate();
}

void T_AnimationManager::Update() {
  if (IsEmpty || !ActualAnimation) return;
  // NextAnimation may clear the list and the member, so this copy keeps the object alive until the
  // step is over.
  const auto current = ActualAnimation;  // kept while it runs
  if (!current->DelayTimerHasTicked()) return;
  current->Update_Me();
  if (current->Finished()) NextAnimation();
}

std::shared_ptr<T_SpriteAnimation> T_AnimationManager::AnimationAtIndex(int i) const {
  return AnimationList.ValueAtIndex(i);
}

// The name is ignored: the last one queued is returned, running or not.
std::shared_ptr<T_SpriteAnimation> T_AnimationManager::LastAnimation(const std::string&) const {
  return AnimationList.Last();
}

// An animation that is not in this queue is ignored.
void T_AnimationManager::DelAnim(const std::shared_ptr<T_SpriteAnimation>& a) {
  if (!a) return;
  const int at = AnimationList.IndexOf(a.get());
  if (at < 0) return;
  if (a == ActualAnimation) {
    // Removing the running animation hands over to the one after it, as if it had ended.
    const auto next = AnimationList.ValueAtIndex(at + 1);
    ActualAnimation = next;
    if (next && next->MyTimer) next->MyTimer->Activate();
  }
  AnimationList.Remove(a.get());
  // The head is taken again from the list, so this has to follow the removal.
  if (a == FirstAnimation) FirstAnimation = AnimationList.First();
  if (AnimationList.IsEmpty()) {
    ActualAnimation.reset();
    FirstAnimation.reset();
    IsEmpty = 1;
  }
}

void T_AnimationManager::ClearAnims() {
  // The timers of the removed animations stay in Lista_Timers.
  AnimationList.Clear();
  ActualAnimation.reset();
  FirstAnimation.reset();
  IsEmpty = 1;
}
