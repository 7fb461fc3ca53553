#pragma once
#include <memory>

#include "framework/core/objeto.hpp"
#include "framework/core/tlist.hpp"

// The game's own pointer. It also settles which object gets a press: of the objects that ask in one
// step, the last one in the draw list (the topmost) wins and is granted the press in the next step.
class T_mousePointer : public T_Objeto {
 public:
  TList<T_Objeto> List_PermitedObject;  // the only clickable objects while RestricedUse is 1
  TList<T_Objeto> List_ObjectsClicked;  // askers of the current step
  std::shared_ptr<T_Objeto> MyClickedObject;
  int AddNoMore = 0;  // 1 while a button holds the press
  int RestricedUse = 0;
  TList<T_Objeto> List_Objectives;  // objects whose press the tutorial waits for

  // The button that set AddNoMore by its click. If it drops out of the press cycle while holding
  // (made unusable, taken off the list), the pointer lets go, or no button could be pressed again.
  std::weak_ptr<T_Objeto> PressHolder;

  static std::shared_ptr<T_mousePointer> CreateMousePointer();
  virtual void Init();
  virtual void Reset();
  virtual int checkPermision();
  virtual int CheckObjectiveReached();
  virtual int getObjetClicked(const std::shared_ptr<T_Objeto>& obj);
  virtual void CheckObjectClicked();
  virtual void Pointer_Above_all();
  void Update_Me() override;  // Update_me

  // Gives up the hold of a button that can no longer release it.
  void ReleaseLostHold();

  // The left button as the buttons count it in this step: held, or a quick tap still being played
  // out. A tap whose press and release both came between two polls is held for the two steps a
  // click needs (asked, then granted) and released in the step after.
  bool LeftHeld() const;
  int TapSteps = 0;
};

inline std::shared_ptr<T_mousePointer> Current_MousePointer;
