/*
 * Prepares the start of a scripted tutorial: making a loader also replaces T_Tutorial::Me, while
 * the holder just stores the loader it is given and calls nothing on it.
 */
#include "framework/ui/tutorial_loader.hpp"

#include "framework/ui/tutorial.hpp"
#include "platform/system.hpp"

std::shared_ptr<T_Tutorial_Loader_Base> T_Tutorial_Loader_Base::CreateMe() {
  auto loader = std::make_shared<T_Tutorial_Loader_Base>();
  T_Tutorial::createMe();
  plat::Print("tut base creado");
  return loader;
}

void T_Tutorial_Loader_Base::Load_Steps() { plat::Print("T_Tutorial_Loader_Base: start step del parent cargado"); }

std::shared_ptr<T_TutCreation_interface> T_TutCreation_interface::CreateMe(
    const std::shared_ptr<T_Tutorial_Loader_Base>& loader) {
  auto holder = std::make_shared<T_TutCreation_interface>();
  // A later call replaces this holder, so the global leads to the newest one.
  Current_TutCreation = holder;
  holder->TutToCreate = loader;
  plat::Print("interface tut creado");
  return holder;
}

void ModuleInit_TutorialLoaderBase() { ModuleInit_Tutorial(); }
void ModuleInit_TutCreationInterface() { ModuleInit_TutorialLoaderBase(); }
