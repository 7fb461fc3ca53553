#include "frontend/good_person_test.hpp"

#include "framework/core/mouse_pointer.hpp"
#include "framework/media/projection.hpp"
#include "framework/persist/profile.hpp"
#include "frontend/good_person_test_pages.hpp"
#include "frontend/good_person_test_windows.hpp"
#include "platform/system.hpp"

std::shared_ptr<T_GPT> T_GPT::createMe() {
  auto gpt = std::make_shared<T_GPT>();
  gpt->SetOnCreationProps(0, 0);
  Current_GPT = gpt;
  return gpt;
}

std::shared_ptr<T_GPT_Step> T_GPT::ActiveStep() const { return List_GPTSteps.ValueAtIndex(Active_Step_Index); }

void T_GPT::StartStep() {
  ended_ = false;
  if (const auto step = ActiveStep()) step->Activate();
}

void T_GPT::ChangeGPTStep(int forward) {
  const int count = List_GPTSteps.Count();
  if (count == 0) return;
  if (forward) {
    if (const auto step = ActiveStep()) step->Deactivate();
    ++Active_Step_Index;
    // Past the last page the test is over: its window is gone and nothing replaces it.
    if (Active_Step_Index >= count) {
      Active_Step_Index = count - 1;
      ended_ = true;
    } else {
      StartStep();
    }
    return;
  }
  if (Active_Step_Index <= 0) return;
  if (const auto step = ActiveStep()) step->Deactivate();
  --Active_Step_Index;
  StartStep();
}

void T_GPT::RestartFromFirst() {
  if (const auto step = ActiveStep()) step->Deactivate();
  Active_Step_Index = 0;
  StartStep();
}

void T_GPT::KeepPointerHandBack() {
  handBackRestricted_ = 0;
  handBackPermitted_.clear();
  const auto& pointer = Current_MousePointer;
  if (!pointer) return;
  handBackRestricted_ = pointer->RestricedUse;
  for (const auto& o : pointer->List_PermitedObject.Snapshot()) handBackPermitted_.push_back(o);
}

void T_GPT::GivePointerBack() const {
  const auto& pointer = Current_MousePointer;
  if (!pointer || !handBackRestricted_) return;
  // Only what is still on the screen; a restriction with nothing left to press would lock it.
  for (const auto& w : handBackPermitted_) {
    const auto o = w.lock();
    if (o && Lista_Objetos.Contains(o.get()) && !pointer->List_PermitedObject.Contains(o.get()))
      pointer->List_PermitedObject.AddLast(o);
  }
  pointer->RestricedUse = pointer->List_PermitedObject.IsEmpty() ? 0 : 1;
}

void T_GPT_Step::Init(const std::string& title, const std::shared_ptr<T_GPT>& gpt) {
  StepTitle = title;
  Parent = gpt;
  if (gpt) gpt->List_GPTSteps.AddLast(shared_from_this());
}

void T_GPT_Step::Deactivate() {
  ObjetosCreados.ForEach([](const std::shared_ptr<T_Objeto>& obj) {
    if (obj) obj->DeleteMe();
  });
  // A closed window is never shown again; keeping it would keep its picture for the whole visit.
  ObjetosCreados.Clear();
}

std::shared_ptr<T_GPT_Loader_Base> T_GPT_Loader_Base::CreateMe() {
  auto loader = std::make_shared<T_GPT_Loader_Base>();
  T_GPT::createMe();
  plat::Print("tut base creado");
  return loader;
}

void T_GPT_Loader_Base::Load_Steps() { plat::Print("T_Tutorial_Loader_Base: start step del parent cargado"); }

std::shared_ptr<T_GPTcreation_interface> T_GPTcreation_interface::CreateMe(
    const std::shared_ptr<T_GPT_Loader_Base>& loader) {
  auto holder = std::make_shared<T_GPTcreation_interface>();
  Current_GPTCreationInterface = holder;
  holder->TutToCreate = loader;
  plat::Print("interface tut creado");
  return holder;
}

void CreateGoodPersonTest() {
  ModuleInit_GPTLoader();
  T_GPTcreation_interface::CreateMe(T_GPT_Loader::CreateMe());
}

void StartGoodPersonTest() {
  ModuleInit_GPTSteps();
  if (!Current_GPTCreationInterface) CreateGoodPersonTest();  // a screen reached without the menu
  const auto& holder = Current_GPTCreationInterface;
  // The pages of one visit are loaded once: loading them again would double the test.
  if (holder && holder->TutToCreate && (!Current_GPT || Current_GPT->List_GPTSteps.IsEmpty()))
    holder->TutToCreate->Load_Steps();
  const auto gpt = Current_GPT;
  if (!gpt || gpt->List_GPTSteps.IsEmpty()) return;
  // A page already open closes first, handing the pointer back, so that only one is ever shown.
  if (const auto step = gpt->ActiveStep()) step->Deactivate();
  gpt->KeepPointerHandBack();
  if (gpt->Ended()) gpt->Active_Step_Index = 0;  // the pages are loaded once, so a new round starts here
  gpt->StartStep();
}

std::shared_ptr<T_Ventana_GTP_YesNo_Check> OfferGoodPersonTest() {
  if (!T_profile::Me || T_profile::Me->byte_GoodPersonQuestions == 0) return nullptr;
  ModuleInit_GPTSteps();
  auto window = T_Ventana_GTP_YesNo_Check::createYN_GTP(static_cast<float>(Screen_Width / 2),
                                                        static_cast<float>(Screen_Height / 2));
  window->Setup_All_Texts("activateGoodPersonTest", "GoodPersonTestAsk");
  return window;
}

void ModuleInit_GPT() { ModuleInit_Objetos(); }
void ModuleInit_GPTLoaderBase() { ModuleInit_GPT(); }
void ModuleInit_GPTCreationInterface() { ModuleInit_GPTLoaderBase(); }
