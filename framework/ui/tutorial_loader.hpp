#pragma once
#include <memory>

// The loader of a tutorial script. Framework code loads a script's steps through this base without
// knowing the script's classes; the script's loader overrides Load_Steps.
class T_Tutorial_Loader_Base {
 public:
  virtual ~T_Tutorial_Loader_Base() = default;
  // Makes a new, empty T_Tutorial::Me.
  static std::shared_ptr<T_Tutorial_Loader_Base> CreateMe();
  virtual void Load_Steps();
};

// Keeps the loader to use when the player accepts the tutorial.
class T_TutCreation_interface {
 public:
  std::shared_ptr<T_Tutorial_Loader_Base> TutToCreate;
  static std::shared_ptr<T_TutCreation_interface> CreateMe(const std::shared_ptr<T_Tutorial_Loader_Base>& loader);
};

inline std::shared_ptr<T_TutCreation_interface> Current_TutCreation;

void ModuleInit_TutorialLoaderBase();
void ModuleInit_TutCreationInterface();
