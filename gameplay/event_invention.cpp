/*
 * Supplies the events that close a build or a level: giving the build control back, waiting,
 * showing match scores and opening the end-of-level screen. The CreateMe functions store the
 * timings, and ActivateEvent does the work when an event's turn comes. Durations are divided by
 * the level's speed-up, so a faster level gets through them sooner.
 */
#include "gameplay/event_invention.hpp"

#include <string>

#include "framework/media/music_player.hpp"
#include "framework/ui/tutorial.hpp"
#include "framework/ui/tutorial_steps.hpp"
#include "gameplay/achievement_background.hpp"
#include "gameplay/end_level.hpp"
#include "gameplay/gameplay_state.hpp"
#include "gameplay/invention.hpp"
#include "gameplay/level.hpp"
#include "gameplay/market.hpp"
#include "gameplay/match_effects.hpp"
#include "gameplay/piece.hpp"
#include "platform/system.hpp"

std::shared_ptr<T_InventoConjutno_Evento_SetBuildableON> T_InventoConjutno_Evento_SetBuildableON::CreateMe(int time) {
  auto e = std::make_shared<T_InventoConjutno_Evento_SetBuildableON>();
  e->animtime = time / Nivel_Speedup();
  return e;
}

void T_InventoConjutno_Evento_SetBuildableON::ActivateEvent() {
  // Building stays off once the level has ended; otherwise this event could undo the 0 that the
  // end-of-level event sets.
  if (Current_Invento && !LevelEnds) Current_Invento->BuildAble = 1;
  plat::Print(
      "Antes de activar el next step del tutorial cuando se termino de contruir el invento y se acabo el turno");
  const auto& tutorial = T_Tutorial::Me;
  if (!tutorial) return;
  plat::Print("T_Tutorial.Me.Active_Step_Index " + std::to_string(tutorial->Active_Step_Index));
  // Only the step that waits for the first build moves on here, so later builds leave the tutorial
  // where it is.
  if (tutorial->Active_Step_Index != TutStep::WaitsForFirstBuild) return;
  if (const auto step = tutorial->ActiveStep()) step->DeActivate();
  tutorial->ChangeTutorialStep(1);
}

std::shared_ptr<T_InventoConjunto_Evento_Delay> T_InventoConjunto_Evento_Delay::CreateMe(int time) {
  auto e = std::make_shared<T_InventoConjunto_Evento_Delay>();
  e->animtime = time / Nivel_Speedup();
  return e;
}

T_InventoConjunto_Evento_ScoreUpMatch::T_InventoConjunto_Evento_ScoreUpMatch() : animtime(750 / Nivel_Speedup()) {}

// Matches 0, 1 and 2 start their texts after 0, 150 and 300, while at a speed-up of 2 the 750 of
// animtime becomes 375.
std::shared_ptr<T_InventoConjunto_Evento_ScoreUpMatch> T_InventoConjunto_Evento_ScoreUpMatch::CreateMe(
    int index, int score, const std::shared_ptr<T_Pieza>& piece) {
  auto e = std::make_shared<T_InventoConjunto_Evento_ScoreUpMatch>();
  e->newscore = score;
  e->PiezaControlada = piece;
  // The texts of one person keep their spacing whatever the speed-up.
  e->DelayTime = 150 * index;
  e->MatchesNumb = index;
  return e;
}

void T_InventoConjunto_Evento_ScoreUpMatch::ActivateEvent() {
  if (!PiezaControlada) return;
  T_TextScoreMatch::createme(PiezaControlada->X, PiezaControlada->y, animtime, DelayTime, newscore);
}

std::shared_ptr<T_InventoConjunto_Evento_EndOfLevel> T_InventoConjunto_Evento_EndOfLevel::CreateMe() {
  return std::make_shared<T_InventoConjunto_Evento_EndOfLevel>();
}

void T_InventoConjunto_Evento_EndOfLevel::ActivateEvent() {
  if (Current_AchievementBackground) Current_AchievementBackground->Update_AchievementBackground();
  // The bonus clock stops before the screen is made, as the screen later reads the time bonus from
  // the level.
  if (Current_Nivel) Current_Nivel->StopBonusTimer();
  T_PantallaEndLevel::createme(DelayTime0);
  // From here the board takes no more play: building, the market buttons and the back button are
  // switched off.
  if (Current_Invento) Current_Invento->BuildAble = 0;
  if (Current_Mercado) Current_Mercado->SwitchButtonsUnusable();
  if (Current_BotonStateAnterior) Current_BotonStateAnterior->Usable = 0;
  if (Current_MusicPlayer) Current_MusicPlayer->ChangeSong(3);
}
