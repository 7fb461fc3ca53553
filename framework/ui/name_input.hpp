#pragma once
#include <memory>
#include <string>

#include "framework/core/objeto.hpp"

class T_TextBox;

// The typed field of the new-profile window: a field picture with the name typed so far over it.
// One typed character per step; letters, space and backspace only.
class T_Name_Input : public T_Objeto {
 public:
  std::string NewName;
  std::shared_ptr<T_TextBox> TextBox_NewName;
  int Maxchars = 18;

  static std::shared_ptr<T_Name_Input> Createme(float x, float y);
  virtual void Init();
  virtual void UpdateName();
  virtual void AddCharToName(const std::string& s);
  virtual void DeleteCharInName();
  void Update_Me() override;
  void DeleteMe() override;
};

inline std::shared_ptr<T_Name_Input> Current_NameInput;

void ModuleInit_NameInput();
