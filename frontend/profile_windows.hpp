#pragma once
#include <memory>

#include "framework/ui/dialog_button.hpp"
#include "framework/ui/window_default.hpp"

class T_Lista_ScrollBar;
class T_Ventana_Del_ProfileConfirmation;

// Asks for the name of a new profile; the typed entry and the OK and Cancel buttons do the rest.
class T_Ventana_NewPlayer_Input : public T_Ventana_Default {
 public:
  static std::shared_ptr<T_Ventana_NewPlayer_Input> createNPlay_Inp(float x, float y);
  virtual void InitButtons();
  void SetUp() override;
  void deleteMe_Extra() override;
};

// Every profile of the data folder as a list of buttons; pressing one makes it the active profile.
class T_Ventana_ChangePlayerList : public T_Ventana_Default {
 public:
  std::shared_ptr<T_Ventana_Del_ProfileConfirmation> MyChildWindow1;  // the open confirmation
  std::shared_ptr<T_Lista_ScrollBar> myPlayerLista;
  float AnchoVentana = 480.0f;
  float AnchoLista = 300.0f;
  float AltoVentana = 300.0f;  // room for the list under the title
  float AltoLista = AltoVentana - 70.0f;

  static std::shared_ptr<T_Ventana_ChangePlayerList> createPlayerChngList(float x, float y);
  virtual void InitButtons();
  virtual void initPlayerLista();
  void SetUp() override;
  void deleteMe_Extra() override;

  // The objects this window lets the pointer press: Close, Delete Profile, the list's controls and
  // every profile button.
  void PermitMine();
};

// "Delete <name>?" for the active profile.
class T_Ventana_Del_ProfileConfirmation : public T_Ventana_Default {
 public:
  std::weak_ptr<T_Ventana_ChangePlayerList> MyParentVentana;

  static std::shared_ptr<T_Ventana_Del_ProfileConfirmation> createDelPrfConf(float x, float y);
  virtual void InitButtons();
  void SetUp() override;
  void deleteMe_Extra() override;
};

// Opens the confirmation; it keeps its window open.
class T_VentanaButton_Del_Profile : public T_VentanaButton_Default {
 public:
  std::weak_ptr<T_Ventana_ChangePlayerList> MyParentChngPlayer;
  std::weak_ptr<T_Ventana_Del_ProfileConfirmation> CreatedWindow;

  static std::shared_ptr<T_VentanaButton_Del_Profile> CreateDelPrf(float x, float y,
                                                                   const std::shared_ptr<T_ventanaSimple>& window);
  void WhenReleased() override;
};

// Yes: deletes the active profile and falls back to "New Player".
class T_VentanaButton_Confirm_Del_Profile : public T_VentanaButton_Default {
 public:
  std::weak_ptr<T_Ventana_ChangePlayerList> VentanaPlayerLista;

  static std::shared_ptr<T_VentanaButton_Confirm_Del_Profile> CreateConfDelPrf(
      float x, float y, const std::shared_ptr<T_ventanaSimple>& window);
  void WhenReleased() override;
};
