/*
 * Fills the holder of the pointer, player profile and tutorial, and moves objects between a given
 * list and the background list. The tutorial's browser is created, relocated and deleted through
 * StepScroller_Hooks, and each hook is tested before its call.
 */
#include "framework/core/global_objects.hpp"

#include "framework/core/mouse_pointer.hpp"
#include "framework/core/objeto.hpp"
#include "framework/media/projection.hpp"

// Another call puts an empty holder in Me; the former one lives on only while someone else refers
// to it.
std::shared_ptr<T_Global_Objects> T_Global_Objects::CreateMe() {
  Me = std::make_shared<T_Global_Objects>();
  return Me;
}

void T_Global_Objects::Store_MousePointer(const std::shared_ptr<T_mousePointer>& p) { MousePointer = p; }

void T_Global_Objects::Store_ActivePlayer(const std::shared_ptr<T_profile>& p) { ActivePlayer = p; }

void T_Global_Objects::Store_Tutorial(const std::shared_ptr<T_Tutorial>& t) {
  Tutorial = t;
  if (StepScroller_Hooks.createme)
    Tut_step_scroller = StepScroller_Hooks.createme(static_cast<float>(Screen_Width - 100),
                                                    static_cast<float>(Screen_Height - 50));
}

void T_Global_Objects::Tutorial_End() {
  Tutorial.reset();
  // Guarded: a caller that ends a tutorial twice finds no browser the second time.
  if (Tut_step_scroller && StepScroller_Hooks.DeleteMe) StepScroller_Hooks.DeleteMe(*Tut_step_scroller);
  Tut_step_scroller.reset();
}

void T_Global_Objects::When_StateStart() {
  if (Tut_step_scroller && StepScroller_Hooks.Relocate_inList) StepScroller_Hooks.Relocate_inList(*Tut_step_scroller);
  // Done after the browser has been relocated, so that the pointer ends up last in the draw list
  // and is drawn on top.
  if (Current_MousePointer) Current_MousePointer->Pointer_Above_all();
}

void T_Global_Objects::Put_in_Background(const std::shared_ptr<T_Objeto>& obj, TList<T_Objeto>& list) {
  // Added before the removal, because obj is a reference and may be the very element that the
  // removal destroys.
  Background_Objects.AddLast(obj);
  list.Remove(obj.get());
}

void T_Global_Objects::Put_in_Foreground(const std::shared_ptr<T_Objeto>& obj, TList<T_Objeto>& list) {
  list.AddLast(obj);
  Background_Objects.Remove(obj.get());
}
