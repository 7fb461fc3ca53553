#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/button.hpp"
#include "framework/core/tlist.hpp"

class T_Lista_ScrollBar;

// A pressable cell content: a transparent rectangle the size of its cell (the cell hands it its
// background picture) with a centred label. Selection shows as a higher alpha.
class T_ListaButton_default : public T_Boton {
 public:
  std::uint8_t R_Selected = 255, G_Selected = 255, B_Selected = 255;
  std::uint8_t R_Original = 0, G_Original = 0, B_Original = 0;
  float Alpha_Selected = 0.85f;
  float Alpha_Original = 1.0f;

  static std::shared_ptr<T_ListaButton_default> createmeLB(float x, float y);
  void whenclicked() override {}
  void WhenReleased() override {}
  void WhenPressed() override {}
  void DeleteMe() override;  // the label goes too
  void Update_Me() override;
  int CheckHoverMethod_Variable() override;
  void AskMousePointer() override;

  // Placed, then its label over it.
  void SetupListButton(float x, float y);
};

// Makes its profile the active one.
class T_ListaButton_Player : public T_ListaButton_default {
 public:
  std::weak_ptr<T_Lista_ScrollBar> ListaParent;
  std::string MyPlayerName;  // the whole name: the label may show it cut to fit its row

  static std::shared_ptr<T_ListaButton_Player> createButPlayer(float x, float y);
  virtual void UncheckAllbuttons();
  virtual void SetOriginalColor();
  virtual void SetSelectedColors();
  void whenclicked() override;
  void WhenReleased() override;
};

// Makes its language the current one.
class T_ListaButton_Language : public T_ListaButton_default {
 public:
  std::weak_ptr<T_Lista_ScrollBar> ListaParent;
  std::string MyLanguage;  // ISO code

  static std::shared_ptr<T_ListaButton_Language> createButLanguage(float x, float y);
  virtual void InitMyLanguage(const std::string& code);
  virtual void UncheckAllbuttons();
  virtual void SetOriginalColor();
  virtual void SetSelectedColors();
  void whenclicked() override;
  void WhenReleased() override;
};

// The selected button of each kind (at most one after a release). They may outlive their window
// until the next release, so they hold their buttons.
inline std::shared_ptr<TList<T_ListaButton_Player>> Lista_SelectedPlayers;
inline std::shared_ptr<TList<T_ListaButton_Language>> Lista_SelectedLanguages;

void ModuleInit_ListaButtons();
