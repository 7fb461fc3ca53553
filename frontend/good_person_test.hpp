#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/objeto.hpp"
#include "framework/core/tlist.hpp"

class T_GPT_Step;
class T_Ventana_GTP_YesNo_Check;

// The good-person test: a linear sequence of text pages, one modal page window at a time. Nothing
// of the answers is kept. At most one runs, in Current_GPT; the main menu makes a new one on
// every entry.
class T_GPT : public T_Objeto {
 public:
  TList<T_GPT_Step> List_GPTSteps;
  int Active_Step_Index = 0;

  // A sequencer without pages, in the draw list at (0, 0), becomes Current_GPT.
  static std::shared_ptr<T_GPT> createMe();
  virtual void ChangeGPTStep(int forward);
  virtual void RestartFromFirst();
  virtual void StartStep();
  virtual void InsertSteps() {}
  void Update_Me() override {}

  std::shared_ptr<T_GPT_Step> ActiveStep() const;
  // True once the last page was passed, until a page is shown again.
  bool Ended() const { return ended_; }

  // What the mouse pointer allowed when the test was started, so that leaving the test gives the
  // screen below its own modality back.
  void KeepPointerHandBack();
  void GivePointerBack() const;

 private:
  bool ended_ = false;
  int handBackRestricted_ = 0;
  std::vector<std::weak_ptr<T_Objeto>> handBackPermitted_;
};

inline std::shared_ptr<T_GPT> Current_GPT;

// One page of the test. A page creates its window when activated and deletes it when deactivated.
class T_GPT_Step : public std::enable_shared_from_this<T_GPT_Step> {
 public:
  virtual ~T_GPT_Step() = default;

  std::weak_ptr<T_GPT> Parent;  // a back-reference: the sequencer owns its pages
  int StepNumber = 0;
  std::string StepTitle;
  TList<T_Objeto> ObjetosCreados;

  // Stores the title and appends the page to the sequencer (nothing when there is none).
  virtual void Init(const std::string& title, const std::shared_ptr<T_GPT>& gpt);
  virtual void Activate() {}
  virtual void Deactivate();
};

// Loads the pages of a test. The game's pages come from T_GPT_Loader.
class T_GPT_Loader_Base {
 public:
  virtual ~T_GPT_Loader_Base() = default;
  // Makes a new, empty Current_GPT.
  static std::shared_ptr<T_GPT_Loader_Base> CreateMe();
  virtual void Load_Steps();
};

// Keeps the loader that a start of the test uses.
class T_GPTcreation_interface {
 public:
  std::shared_ptr<T_GPT_Loader_Base> TutToCreate;
  static std::shared_ptr<T_GPTcreation_interface> CreateMe(const std::shared_ptr<T_GPT_Loader_Base>& loader);
};

inline std::shared_ptr<T_GPTcreation_interface> Current_GPTCreationInterface;

// Entry points for the other screens.
// The main menu, on every entry: a new test without pages, with the game's pages to load.
void CreateGoodPersonTest();
// The offer's Yes and the options window's test button: shows the current page of the test, or
// the first one when the test was finished. The pages are loaded on the first start only; a start
// while a page is open shows that page anew.
// Whatever the pointer allows at this moment is given back when the test closes.
void StartGoodPersonTest();
// The level-configuration screen, once it is built: the question window at the screen centre
// when the profile has not answered it yet; null otherwise.
std::shared_ptr<T_Ventana_GTP_YesNo_Check> OfferGoodPersonTest();

void ModuleInit_GPT();
void ModuleInit_GPTLoaderBase();
void ModuleInit_GPTCreationInterface();
