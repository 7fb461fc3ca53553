#pragma once
#include <memory>

#include "framework/ui/window_default.hpp"

// The small standard dialogs. None restricts the mouse itself: whoever shows one decides that.

// A tutorial window with a Continue button.
class T_Ventana_TutorialStep_continue : public T_Ventana_Default {
 public:
  static std::shared_ptr<T_Ventana_TutorialStep_continue> createMeCont(float x, float y);
  virtual void InitButtons();
  void SetUp() override;
};

// A window with a Close button. Closing any of them while the end-of-level screen's key-earned
// window is open hands the mouse back to the choose-objective window, or frees it.
class T_Ventana_Close : public T_Ventana_Default {
 public:
  static std::shared_ptr<T_Ventana_Close> createMeClose(float x, float y);
  virtual void InitButtons();
  void SetUp() override;
  void deleteMe_Extra() override;
};

// Text only; its owner closes it.
class T_Ventana_Nobutton : public T_Ventana_Default {
 public:
  static std::shared_ptr<T_Ventana_Nobutton> createNoButt(float x, float y);
  void SetUp() override;
};

// The tutorial offer: Yes and No.
class T_Ventana_YesNo_Check : public T_Ventana_Default {
 public:
  static std::shared_ptr<T_Ventana_YesNo_Check> createYN_Ch(float x, float y);
  virtual void InitButtons();
  void SetUp() override;
};

// A new profile's name is taken. Its button may be pressed while the new-profile window holds the
// mouse, and gives that permission back when it closes.
class T_Ventana_PlayerExists_Error : public T_Ventana_Default {
 public:
  static std::shared_ptr<T_Ventana_PlayerExists_Error> createPlayerExistsError();
  virtual void InitButtons();
  void SetUp() override;
  void deleteMe_Extra() override;
};

// The end-of-level screen's open key-earned and choose-objective windows (null when none is open).
inline std::shared_ptr<T_Ventana_Default> Current_VentanaKeyEarned;
inline std::shared_ptr<T_Ventana_Default> Current_VentanaChooseObjective;

void ModuleInit_PlayerExistsError();
void ModuleInit_Ventanas();
