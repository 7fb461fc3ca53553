#pragma once
#include <array>
#include <memory>
#include <string>

#include "framework/ui/dialog_button.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/window_default.hpp"

class T_Lista_ScrollBar;
class T_Profile_File;
class T_TextBox;
class T_VentanaButton_Highcores_PreviousRankings;
class T_Ventana_OnlineHiscores_Entered;

// The online rankings in a table: category buttons above it, period buttons below it (week and month
// in the Professional category only) and a button for the period before. Every choice runs a new
// query; a query that fails closes the window and shows the error window. The window holds the mouse
// while it is open.
class T_Ventana_OnlineHighscores : public T_Ventana_Default {
 public:
  std::shared_ptr<T_Lista_ScrollBar> myHighScoresLista;
  float AnchoVentana = 740.0f;
  float AnchoLista = AnchoVentana - 100.0f;
  float AltoVentana = 460.0f;
  float AltoLista = AltoVentana - 260.0f;
  float EspacioEntreBotones = 160.0f;
  std::array<std::shared_ptr<T_Boton>, 3> BotonesCategorias;       // Novice, Amateur, Professional
  std::array<std::shared_ptr<T_Boton>, 4> BotonesCategoriaTablas;  // three hours, day, week, month
  std::shared_ptr<T_VentanaButton_Highcores_PreviousRankings> BotonPreviousRanks;
  std::shared_ptr<T_TextBox> TextBox_ShowTime;
  std::string ListaCategoria = "Novice";

  // Connects first when there is no client yet. The window may come back already closed (the first
  // query failed); the high-scores track plays either way.
  static std::shared_ptr<T_Ventana_OnlineHighscores> createHighscores(float x, float y);
  virtual void InitButtons();
  virtual void NewListaHighscores();
  // Runs the client's current query and rebuilds the table, or closes the window with the error.
  virtual void initHighScoresLista();
  // 1 when a scored lower than b, else 0.
  static int Compare_Scores(const std::shared_ptr<T_Profile_File>& a, const std::shared_ptr<T_Profile_File>& b);
  // Week and month; a second call while they exist makes no second pair.
  virtual void Create_ProBotones();
  virtual void Delete_ProBotones();
  void SetUp() override;
  void deleteMe_Extra() override;

 private:
  // The congratulation shown for the last load: a reload replaces it rather than piling up another.
  std::weak_ptr<T_Ventana_OnlineHiscores_Entered> entered_;
  void PermitTable(bool permit);
};

// The ranking buttons. None closes the window on release.

class T_VentanaButton_Highcores_Last3hs : public T_VentanaButton_Default {
 public:
  std::weak_ptr<T_Ventana_OnlineHighscores> VentanaHighscoresLista;
  static std::shared_ptr<T_VentanaButton_Highcores_Last3hs> Createme(
      float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window);
  void WhenReleased() override;
};

class T_VentanaButton_Highcores_Day : public T_VentanaButton_Default {
 public:
  std::weak_ptr<T_Ventana_OnlineHighscores> VentanaHighscoresLista;
  static std::shared_ptr<T_VentanaButton_Highcores_Day> Createme(
      float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window);
  void WhenReleased() override;
};

class T_VentanaButton_Highcores_Week : public T_VentanaButton_Default {
 public:
  std::weak_ptr<T_Ventana_OnlineHighscores> VentanaHighscoresLista;
  static std::shared_ptr<T_VentanaButton_Highcores_Week> Createme(
      float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window);
  void WhenReleased() override;
};

class T_VentanaButton_Highcores_Month : public T_VentanaButton_Default {
 public:
  std::weak_ptr<T_Ventana_OnlineHighscores> VentanaHighscoresLista;
  static std::shared_ptr<T_VentanaButton_Highcores_Month> Createme(
      float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window);
  void WhenReleased() override;
};

// The period before the current one, of the same kind.
class T_VentanaButton_Highcores_PreviousRankings : public T_VentanaButton_Default {
 public:
  std::weak_ptr<T_Ventana_OnlineHighscores> VentanaHighscoresLista;
  static std::shared_ptr<T_VentanaButton_Highcores_PreviousRankings> Createme(
      float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window);
  void WhenReleased() override;
};

class T_VentanaButton_Highcores_Category_Novice : public T_VentanaButton_Default {
 public:
  std::weak_ptr<T_Ventana_OnlineHighscores> VentanaHighscoresLista;
  static std::shared_ptr<T_VentanaButton_Highcores_Category_Novice> Createme(
      float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window);
  void WhenReleased() override;
};

class T_VentanaButton_Highcores_Category_Amateur : public T_VentanaButton_Default {
 public:
  std::weak_ptr<T_Ventana_OnlineHighscores> VentanaHighscoresLista;
  static std::shared_ptr<T_VentanaButton_Highcores_Category_Amateur> Createme(
      float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window);
  void WhenReleased() override;
};

class T_VentanaButton_Highcores_Category_Profesional : public T_VentanaButton_Default {
 public:
  std::weak_ptr<T_Ventana_OnlineHighscores> VentanaHighscoresLista;
  static std::shared_ptr<T_VentanaButton_Highcores_Category_Profesional> Createme(
      float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window);
  void WhenReleased() override;
};

// The rankings could not be loaded.
class T_Ventana_OnlineHiscores_Error : public T_Ventana_Close {
 public:
  static std::shared_ptr<T_Ventana_OnlineHiscores_Error> createHiscoreError();
};

// The active profile's entry is in the ranking, at this position.
class T_Ventana_OnlineHiscores_Entered : public T_Ventana_Close {
 public:
  static std::shared_ptr<T_Ventana_OnlineHiscores_Entered> createHiscoreEntered(int position);
  void deleteMe_Extra() override;
};

// Runs the client's and the windows' initialisations.
void ModuleInit_Ventana_OnlineHighscores();
// The rankings window at the screen centre, not movable (the menu's hand-over).
void OpenOnlineHighscores();
