#pragma once
#include <memory>

#include "framework/core/tlist.hpp"

class T_Objeto;
class T_mousePointer;
class T_profile;
class T_Tutorial;
class T_Tutorial_Step_Scroller;

// The tutorial's step browser belongs to the interface toolkit, above this layer. Its unit start-up
// fills these in; until it has, the global objects keep the tutorial without a browser.
struct T_StepScrollerHooks {
  std::shared_ptr<T_Tutorial_Step_Scroller> (*createme)(float x, float y) = nullptr;
  void (*DeleteMe)(T_Tutorial_Step_Scroller& scroller) = nullptr;
  void (*Relocate_inList)(T_Tutorial_Step_Scroller& scroller) = nullptr;
};
inline T_StepScrollerHooks StepScroller_Hooks;

// Holder of the single instances that outlive a screen.
class T_Global_Objects {
 public:
  static inline std::shared_ptr<T_Global_Objects> Me;

  std::shared_ptr<T_mousePointer> MousePointer;
  std::shared_ptr<T_profile> ActivePlayer;
  std::shared_ptr<T_Tutorial> Tutorial;
  std::shared_ptr<T_Tutorial_Step_Scroller> Tut_step_scroller;
  TList<T_Objeto> Background_Objects;

  static std::shared_ptr<T_Global_Objects> CreateMe();
  void Store_MousePointer(const std::shared_ptr<T_mousePointer>& p);
  void Store_ActivePlayer(const std::shared_ptr<T_profile>& p);
  void Store_Tutorial(const std::shared_ptr<T_Tutorial>& t);
  void Tutorial_End();
  void When_StateEnd() {}
  void When_StateStart();
  void Put_in_Background(const std::shared_ptr<T_Objeto>& obj, TList<T_Objeto>& list);
  void Put_in_Foreground(const std::shared_ptr<T_Objeto>& obj, TList<T_Objeto>& list);
};
