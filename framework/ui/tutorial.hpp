#pragma once
#include <memory>
#include <string>

#include "framework/core/objeto.hpp"
#include "framework/core/tlist.hpp"

class T_Tutorial_Step;

// The running tutorial: a linear sequence of steps over the live game. Not modal; it knows nothing of
// the steps' content. At most one runs, in T_Tutorial::Me.
class T_Tutorial : public T_Objeto {
 public:
  static inline std::shared_ptr<T_Tutorial> Me;

  TList<T_Tutorial_Step> List_TutorialSteps;
  int Active_Step_Index = 0;

  // A tutorial without steps, in the draw list at (0, 0), becomes Me.
  static std::shared_ptr<T_Tutorial> createMe();
  virtual void ChangeTutorialStep(int forward);
  virtual void StepObjectiveReached();
  virtual void StartStep();
  void Update_Me() override;

  std::shared_ptr<T_Tutorial_Step> ActiveStep() const;
};

// The base of every step of a script. A step creates its objects when activated and deletes them
// when deactivated.
class T_Tutorial_Step : public std::enable_shared_from_this<T_Tutorial_Step> {
 public:
  virtual ~T_Tutorial_Step() = default;

  std::weak_ptr<T_Tutorial> Parent;  // a back-reference: the tutorial owns its steps
  int StepNumber = 0;
  std::string StepTitle;
  TList<T_Objeto> ObjetosCreados;  // every object the step's activations created
  int hasObjetives = 0;
  int Allow_Forward_scroll = 1;

  // Stores the title and appends the step to the tutorial's list (nothing when there is none).
  virtual void Init(const std::string& title, const std::shared_ptr<T_Tutorial>& tutorial);
  virtual void Activate() {}
  virtual void DeActivate();
  virtual void ObjectiveReached();
  virtual void WhenObjectiveReached() {}
};

void ModuleInit_Tutorial();
