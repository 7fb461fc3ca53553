#pragma once
#include <cstdint>
#include <memory>

#include "framework/core/objeto.hpp"

class T_AnimationManager;
class T_TextBox;
class T_Timer;

// The end-of-level screen: it darkens the board, rolls up the level's statistics and bonuses one
// box after another, adds them to the player's lifetime totals and score, and places Continue.
// It and all it makes live in the gameplay state's draw list and die with it.
class T_PantallaEndLevel : public T_Objeto {
 public:
  std::shared_ptr<T_Timer> delaytimer;
  std::shared_ptr<T_AnimationManager> animaciones;
  int AnimTime0 = 1300;
  std::shared_ptr<T_Timer> Start_Sequences_Timer;
  std::uint8_t SequenceStarted = 0;
  std::uint8_t SequenceFinished = 0;
  std::shared_ptr<T_Timer> FX_NumberRoll_Timer;
  int FX_NumberRoll_counter = 0;
  std::shared_ptr<T_TextBox> FX_NumberRoll_TextoBoxAffected;
  std::shared_ptr<T_Timer> FX_NumberRoll_Timer_waitTweenTimer;
  float Text_coords_FromScreenLeft = 70.0f;
  float Text_Coords_TexToText = 30.0f;
  float Text_coords_FromTop = 100.0f;
  float Text_coords_StartRightColumn = Text_coords_FromScreenLeft + 330.0f;
  float RightColumnScaleofText = 1.0f;
  float Text_Coords_TexToText_col2 = 50.0f;

  std::shared_ptr<T_TextBox> Textbox_StatsTitle, Textbox_BonusesTitle;
  std::shared_ptr<T_TextBox> Textbox_Turnos, Textbox_PiezasCompradas, Textbox_PiezasVendidas, Textbox_DineroGastado,
      Textbox_DineroGanado, Textbox_NecesidadesenTotal, Textbox_MatchesEntotal, Textbox_MatchesqueSuperaronelMaximo,
      Textbox_PiezasUsadasenTotal, Textbox_PuntosPenalizadosenTotal;
  std::shared_ptr<T_TextBox> Textbox_EficienciaSatisfaccion, TextBox_DiplomacyBonus, TextBox_MerchantBonus,
      TextBox_TimeBonus, TextBox_BonusTotal;
  std::shared_ptr<T_TextBox> Textbox_Turnos_numb, Textbox_PiezasCompradas_numb, Textbox_PiezasVendidas_numb,
      Textbox_DineroGastado_numb, Textbox_DineroGanado_numb, Textbox_NecesidadesenTotal_numb,
      Textbox_MatchesEntotal_numb, Textbox_MatchesqueSuperaronelMaximo_numb, Textbox_PiezasUsadasenTotal_numb,
      Textbox_PuntosPenalizadosenTotal_numb;
  std::shared_ptr<T_TextBox> Textbox_EficienciaSatisfaccion_numb, TextBox_DiplomacyBonus_numb,
      TextBox_MerchantBonus_numb, TextBox_TimeBonus_numb, TextBox_BonusTotal_numb;
  std::shared_ptr<T_TextBox> TextBox_ScoreplusBonus, TextBox_ScoreplusBonus_numb;
  std::shared_ptr<T_TextBox> TexTBox_ActualCategory, TexTBox_ForNextCategory;
  int sumadebonustotal = 0;

  // Replaces the previous screen in Current_PantallaEndLevel; the roll-up begins after `delay` ms.
  static std::shared_ptr<T_PantallaEndLevel> createme(int delay);
  virtual int Init();
  virtual int check_Keys();
  // Runs at once every step the roll-up has not reached yet, each once (Enter, or Continue before
  // the last box has rolled). 0 when there is nothing left to run.
  int RunRemainingSteps();
  // The whole level, from wherever the screen stands (even before its roll-up began), and the next
  // objective of a cup won but not yet chosen for: what the exit steps save. 0 when it was done.
  int CountWhole();
  virtual int Create_Stats_TextBox();
  virtual int Do_FX_NumberRoll();
  virtual int Check_FX_NumberRoll_TextTurn();
  virtual int ShowCategoriesInfo();
  virtual int StartEndLevelTutorial();
  virtual int CreateEndLevelButon();
  virtual int KeyEarnedCheck();
  void Update_Me() override;

  // The sixteen value boxes in roll-up order (0 to 15), and the place of the one rolling now (-1
  // when none).
  std::shared_ptr<T_TextBox> ValueBox(int step) const;
  int StepOfAffectedBox() const;

 private:
  void RunStep(int step);
  // Totals, record, streak arrow and previous value of one of the four bonuses.
  void BonusEffects(int step, int v);
  void ObjectiveCheck();
};

inline std::shared_ptr<T_PantallaEndLevel> Current_PantallaEndLevel;

// The exit steps' part: the screen of the level being played, if it still stands, counts it whole.
void CountEndLevelBeforeExit();

// The streak arrow beside a bonus: up for a better value than the last level at this difficulty,
// turned for a worse one, with the streak's length and the difference.
class T_RachaIndicator : public T_Objeto {
 public:
  std::shared_ptr<T_TextBox> RachaCounter;
  std::shared_ptr<T_TextBox> PointsDiference;

  static std::shared_ptr<T_RachaIndicator> createme(float x, float y);
  virtual void Init();
  // A difference of 0 takes the arrow and its texts away.
  virtual void SetRachaInfo(int difference, int counter);
};
