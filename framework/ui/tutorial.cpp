/*
 * Moves the tutorial in T_Tutorial::Me through its steps by index. Steps append themselves to its
 * list in Init, and StartStep activates the current one. A change of step deactivates the old step
 * before it activates the next, then refreshes the browser, while Update_Me polls the current
 * step's objective.
 */
#include "framework/ui/tutorial.hpp"

#include "framework/core/global_objects.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/ui/tutorial_step_scroller.hpp"

namespace {
// The browser shows the current step after every change, whoever made it.
void RefreshBrowser(const T_Tutorial& tutorial) {
  if (T_Tutorial::Me.get() != &tutorial || !T_Global_Objects::Me) return;
  if (const auto& browser = T_Global_Objects::Me->Tut_step_scroller) browser->Update_StepActual();
}
}  // namespace

std::shared_ptr<T_Tutorial> T_Tutorial::createMe() {
  auto t = std::make_shared<T_Tutorial>();
  t->SetOnCreationProps(0, 0);
  Me = t;
  return t;
}

std::shared_ptr<T_Tutorial_Step> T_Tutorial::ActiveStep() const {
  return List_TutorialSteps.ValueAtIndex(Active_Step_Index);
}

void T_Tutorial::StartStep() {
  if (const auto step = ActiveStep()) step->Activate();
}

void T_Tutorial::ChangeTutorialStep(int forward) {
  const int count = List_TutorialSteps.Count();
  if (count == 0) return;
  if (forward) {
    if (const auto step = ActiveStep()) step->DeActivate();
    ++Active_Step_Index;
    // With 5 steps, moving on from index 4 gives 5, which is cut back to 4.
    if (Active_Step_Index >= count) {
      // Past the last step: it stays current, deactivated, and nothing replaces it.
      Active_Step_Index = count - 1;
    } else {
      StartStep();
    }
  } else {
    // On the first step this returns before DeActivate, so the step keeps its objects.
    if (Active_Step_Index <= 0) return;
    if (const auto step = ActiveStep()) step->DeActivate();
    --Active_Step_Index;
    StartStep();
  }
  RefreshBrowser(*this);
}

void T_Tutorial::StepObjectiveReached() {
  const auto step = ActiveStep();
  if (step && step->hasObjetives) step->ObjectiveReached();
}

void T_Tutorial::Update_Me() {
  if (List_TutorialSteps.IsEmpty()) return;
  StepObjectiveReached();
}

void T_Tutorial_Step::Init(const std::string& title, const std::shared_ptr<T_Tutorial>& tutorial) {
  StepTitle = title;
  Parent = tutorial;
  // shared_from_this needs a shared_ptr to hold the step already, so Init cannot run from a step's
  // constructor.
  if (tutorial) tutorial->List_TutorialSteps.AddLast(shared_from_this());
}

void T_Tutorial_Step::DeActivate() {
  // The list is kept: deleting an object twice is harmless.
  ObjetosCreados.ForEach([](const std::shared_ptr<T_Objeto>& obj) {
    if (obj) obj->DeleteMe();
  });
}

// Nothing records that the objective was met: while the step stays current, WhenObjectiveReached
// runs again on each poll that finds it met.
void T_Tutorial_Step::ObjectiveReached() {
  if (Current_MousePointer && Current_MousePointer->CheckObjectiveReached()) WhenObjectiveReached();
}

void ModuleInit_Tutorial() { ModuleInit_Objetos(); }
