#pragma once
#include <memory>

#include "framework/ui/dialog_button.hpp"

// The buttons of the standard dialogs, the new-profile window and the choose-objective window.
// Each closes its window on release after its own action.

class T_VentanaButton_Close : public T_VentanaButton_Default {
 public:
  static std::shared_ptr<T_VentanaButton_Close> createmeClose(float x, float y,
                                                              const std::shared_ptr<T_ventanaSimple>& parent);
};

// The tutorial moves one step on and the browser shows it.
class T_VentanaButton_Continue_Tutorial : public T_VentanaButton_Default {
 public:
  static std::shared_ptr<T_VentanaButton_Continue_Tutorial> createVentBut(float x, float y,
                                                                          const std::shared_ptr<T_ventanaSimple>& parent);
  void WhenReleased() override;
};

// The tutorial offer's answers.
class T_VentanaButton_Yes_Tutorial : public T_VentanaButton_Default {
 public:
  static std::shared_ptr<T_VentanaButton_Yes_Tutorial> CreateYes(float x, float y,
                                                                 const std::shared_ptr<T_ventanaSimple>& parent);
  void WhenReleased() override;
};

class T_VentanaButton_No_Tutorial : public T_VentanaButton_Default {
 public:
  static std::shared_ptr<T_VentanaButton_No_Tutorial> CreateNo(float x, float y,
                                                               const std::shared_ptr<T_ventanaSimple>& parent);
  void WhenReleased() override;
};

// Creates the profile named in the name entry, unless the name is empty or taken.
class T_VentanaButton_Ok_NewProfile : public T_VentanaButton_Default {
 public:
  static std::shared_ptr<T_VentanaButton_Ok_NewProfile> CreateOK_NP(float x, float y,
                                                                    const std::shared_ptr<T_ventanaSimple>& parent);
  void WhenReleased() override;
};

class T_VentanaButton_Cancel_NewProfile : public T_VentanaButton_Default {
 public:
  static std::shared_ptr<T_VentanaButton_Cancel_NewProfile> CreateCanc_NP(float x, float y,
                                                                          const std::shared_ptr<T_ventanaSimple>& parent);
  void WhenReleased() override;
};

// The next objective's cup: bronze 0, silver 1, gold 2.
class T_VentanaButton_NextObj_Bronze : public T_VentanaButton_Default {
 public:
  static std::shared_ptr<T_VentanaButton_NextObj_Bronze> CreateNObj_Bronze(float x, float y,
                                                                           const std::shared_ptr<T_ventanaSimple>& parent);
  void WhenReleased() override;
};

class T_VentanaButton_NextObj_plata : public T_VentanaButton_Default {
 public:
  static std::shared_ptr<T_VentanaButton_NextObj_plata> CreateNObj_plata(float x, float y,
                                                                         const std::shared_ptr<T_ventanaSimple>& parent);
  void WhenReleased() override;
};

class T_VentanaButton_NextObj_Oro : public T_VentanaButton_Default {
 public:
  static std::shared_ptr<T_VentanaButton_NextObj_Oro> CreateNObj_Oro(float x, float y,
                                                                     const std::shared_ptr<T_ventanaSimple>& parent);
  void WhenReleased() override;
};

void ModuleInit_VentanaButtons();
