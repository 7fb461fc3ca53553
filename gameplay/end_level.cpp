/*
 * Runs the end-of-level screen as a chain of timers: a start delay, a fade of the board, then
 * sixteen value boxes that roll random digits before each settles on its real figure. The box now
 * rolling is the only record of progress; its place in ValueBox gives the step, and RunStep writes
 * the figure, books it in the profile and moves on to the next box. Enter and the exit path run
 * that same chain without waiting, so a step counts once however it is reached. Order matters: the
 * bonus steps build the sum that the total and score steps use, and the score is stored last. The
 * streak arrows compare a bonus with the previous level's and are made only when the difficulty
 * has not changed.
 */
#include "gameplay/end_level.hpp"

#include <array>
#include <string>

#include "framework/core/animation.hpp"
#include "framework/core/animation_manager.hpp"
#include "framework/core/global_objects.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/core/timer.hpp"
#include "framework/media/projection.hpp"
#include "framework/media/sound_player.hpp"
#include "framework/persist/debug_log.hpp"
#include "framework/persist/profile.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/tutorial.hpp"
#include "framework/ui/tutorial_step_scroller.hpp"
#include "framework/ui/tutorial_steps.hpp"
#include "gameplay/end_level_bonuses.hpp"
#include "gameplay/gameplay_state.hpp"
#include "gameplay/level.hpp"
#include "gameplay/objectives.hpp"
#include "platform/graphics.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {

// Must equal the number of boxes ValueBox knows: the search for the rolling box and the run of
// remaining steps both stop at this bound.
constexpr int kSteps = 16;
// At 40 ms a tick a box rolls for about 600 ms; with the 300 ms pause after it, sixteen boxes take
// roughly 14 seconds.
constexpr int kRollTicks = 15;

// The global objects' pointer wins over the current one. Both may be empty, so callers test the
// result before using it.
std::shared_ptr<T_mousePointer> Pointer() {
  if (T_Global_Objects::Me && T_Global_Objects::Me->MousePointer) return T_Global_Objects::Me->MousePointer;
  return Current_MousePointer;
}

std::shared_ptr<T_TextBox> StatsBox(float x, float y, const std::string& text) {
  auto box = T_TextBox_EndOfLevelStats::createme(x, y);
  box->MyTexto = text;
  return box;
}

std::shared_ptr<T_TextBox> Label(float x, float y, const char* tag) { return StatsBox(x, y, GetLocaleText(tag, "")); }

// The zeros stand in the box until its turn comes to roll.
std::shared_ptr<T_TextBox> Value(float x, float y, const std::string& text = "0000") {
  auto box = StatsBox(x, y, text);
  box->MyAlignment = 1;
  return box;
}

void Centred(T_TextBox& box, float scale) {
  box.MyAlignment = 0;
  box.Escala = scale;
  box.StoreOldProperties();
}

void Scaled(T_TextBox& box, float scale) {
  box.Escala = scale;
  box.StoreOldProperties();
}

}  // namespace

// --- creation and timing ---

std::shared_ptr<T_PantallaEndLevel> T_PantallaEndLevel::createme(int delay) {
  auto s = std::make_shared<T_PantallaEndLevel>();
  Current_PantallaEndLevel = s;
  s->animaciones = T_AnimationManager::createMe(s);
  // The 5000 is replaced by the caller's delay a few lines below. Of the timers made here only
  // this one is activated; each later one is started by the stage before it.
  s->delaytimer = T_Timer::CreateMe(5000, 0);
  s->Start_Sequences_Timer = T_Timer::CreateMe(s->AnimTime0, 0);
  s->FX_NumberRoll_Timer = T_Timer::CreateMe(40, 0);
  s->FX_NumberRoll_Timer_waitTweenTimer = T_Timer::CreateMe(300, 0);
  s->delaytimer->SetFreq(delay);
  s->delaytimer->Activate();

  if (Current_Nivel) s->SpriteChange(Current_Nivel->Preloaded_BlckScreen);
  s->X = static_cast<float>(Screen_Width / 2);
  s->y = static_cast<float>(Screen_Height / 2);
  // Fully transparent until Init starts the fade, so the screen can exist through the delay
  // without darkening the board.
  s->NewAlpha(0.0f);
  s->NewBlendmode(plat::ALPHABLEND);

  const auto& globals = T_Global_Objects::Me;
  if (globals && globals->Tutorial) {
    if (globals->Tut_step_scroller) globals->Tut_step_scroller->Relocate_inList();
    if (const auto pointer = Pointer()) pointer->Pointer_Above_all();
    // A tutorial standing at its last step ends with the level: the tutorial object is let go
    // first, then the global objects are told.
    if (T_Tutorial::Me && T_Tutorial::Me->Active_Step_Index == TutStep::Last) {
      T_Tutorial::Me.reset();
      globals->Tutorial_End();
    }
  }
  s->SetOnCreationProps(s->X, s->y);
  return s;
}

int T_PantallaEndLevel::Init() {
  plat::Print("init pantalla end!!!");
  const int x = plat::FloatToInt(X), yy = plat::FloatToInt(y);
  // The fade and the timer started below share AnimTime0, so the boxes appear when the darkening
  // is due to end. The same point is given twice, as the picture stays in place.
  if (const auto fade = animaciones->NewAnimation("Quiet", x, yy, x, yy, AnimTime0, "", 0, 0, 0, 0, 0, 0, 0))
    fade->SetAlphaBlinkTrails(0.45f, 100.0f, "biasboth");
  Start_Sequences_Timer->Activate();

  const auto& p = T_profile::Me;
  // The new difficulty is not stored here but in step 14. Until then the bonus steps still see the
  // two differ and draw no arrow, so the first level at a new difficulty is not compared with one
  // at the old.
  if (p && Current_Nivel && p->int_Last_Dificulty != Current_Nivel->Dificultad) {
    // A new difficulty starts these streaks over; the time bonus keeps its own.
    p->int_Racha_counter_bonus = p->int_Racha_Counter_Inventorpts = 0;
    p->int_Racha_Counter_Merchantpts = p->int_Racha_Counter_Diplomatpts = 0;
    p->int_BonusTotal_Anterior = p->int_Inventorpts_Anterior = 0;
    p->int_Merchantpts_Anterior = p->int_Diplomatpts_Anterior = 0;
    p->Byte_Racha_Buena_Bonus = p->Byte_Racha_Buena_Inventorpts = 1;
    p->Byte_Racha_Buena_Merchantpts = p->Byte_Racha_Buena_Diplomatpts = 1;
  }
  return 0;
}

void T_PantallaEndLevel::Update_Me() {
  const auto keep = shared_from_this();  // a step may open windows and replace objects
  animaciones->Update();
  if (delaytimer->HasTicked()) {
    Init();
    delaytimer->DeActivate();
  }
  // The boxes are made in the same update that sets SequenceStarted, so the code below this block
  // never finds the roll-up started without them.
  if (Start_Sequences_Timer->HasTicked()) {
    SequenceStarted = 1;
    FX_NumberRoll_Timer->Activate();
    Start_Sequences_Timer->DeActivate();
    Create_Stats_TextBox();
  }
  if (SequenceStarted != 1) return;
  if (FX_NumberRoll_Timer->HasTicked()) {
    ++FX_NumberRoll_counter;
    Do_FX_NumberRoll();
    // The random digits end here and the step writes the real figure. The counter goes back to 0
    // for the next box.
    if (FX_NumberRoll_counter == kRollTicks) {
      FX_NumberRoll_counter = 0;
      FX_NumberRoll_Timer->DeActivate();
      // Started before the step runs, because the last step turns both roll timers off; in the
      // other order the pause would start again after it and wake the roll.
      FX_NumberRoll_Timer_waitTweenTimer->Activate();
      Check_FX_NumberRoll_TextTurn();
    }
  }
  // The pause is over: the roll timer starts again, now on the box the last step picked.
  if (FX_NumberRoll_Timer_waitTweenTimer->HasTicked()) {
    FX_NumberRoll_Timer->Activate();
    FX_NumberRoll_Timer_waitTweenTimer->DeActivate();
  }
  check_Keys();
}

int T_PantallaEndLevel::check_Keys() {
  // Enter does nothing during the delay and the fade, when there are no boxes yet, nor once
  // everything has been counted.
  if (SequenceStarted != 1 || SequenceFinished != 0) return 0;
  if (!plat::KeyDown(plat::KEY_ENTER)) return 0;
  return RunRemainingSteps();
}

int T_PantallaEndLevel::RunRemainingSteps() {
  if (SequenceStarted != 1 || SequenceFinished != 0) return 0;
  // Each remaining step once, from the box now rolling: every step moves the affected box on.
  for (int guard = 0; guard < kSteps && FX_NumberRoll_TextoBoxAffected; ++guard) Check_FX_NumberRoll_TextTurn();
  // The last step sets this too. Setting it here as well closes the screen to a second run even
  // when the loop found no box to work on.
  SequenceFinished = 1;
  return 1;
}

// Catches up the stages in their own order, whichever one the screen is in, then runs the steps
// without waiting for any timer.
int T_PantallaEndLevel::CountWhole() {
  if (SequenceFinished != 0) return 0;
  // Init cannot be skipped even though nobody will see the fade: it also resets the streaks when
  // the difficulty has changed, and the steps build on that.
  if (delaytimer->Active) {
    Init();
    delaytimer->DeActivate();
  }
  if (SequenceStarted != 1) {
    SequenceStarted = 1;
    // Init may just have started this timer. Left running, it would make the boxes a second time
    // and put the rolling box back to the first, counting the level again.
    Start_Sequences_Timer->DeActivate();
    Create_Stats_TextBox();
  }
  RunRemainingSteps();
  // A cup won at this level: its objective stays of the same kind, as if the player kept it.
  if (VentanaIsOpen(Current_VentanaChooseObjective)) Current_VentanaChooseObjective->DeleteMe();
  return 1;
}

void CountEndLevelBeforeExit() {
  const auto& s = Current_PantallaEndLevel;
  // A screen whose level was left (its state cleared the board) counts nothing any more.
  if (s && Lista_Objetos.Contains(s.get())) s->CountWhole();
}

// --- the boxes ---

int T_PantallaEndLevel::Create_Stats_TextBox() {
  // With the default spacing the left labels stand at x 70 and their values at 320; the right
  // column has labels at 400 and values at 700.
  const float left = Text_coords_FromScreenLeft, right = Text_coords_StartRightColumn, top = Text_coords_FromTop;
  const float leftValue = left + 250.0f, rightValue = right + 300.0f;

  Textbox_StatsTitle = Label(left + 250.0f / 2.0f, top - 50.0f, "Statistics");
  Centred(*Textbox_StatsTitle, 1.2f);
  Textbox_BonusesTitle = Label(right + 300.0f / 2.0f, top - 50.0f, "Bonuses");
  Centred(*Textbox_BonusesTitle, 1.2f);

  // A row points at the members themselves, so the loops below fill the screen's own box pointers.
  // RunStep later finds the boxes through those members.
  struct Row {
    std::shared_ptr<T_TextBox>* label;
    std::shared_ptr<T_TextBox>* value;
    const char* tag;
  };
  const std::array<Row, 10> leftRows = {{
      {&Textbox_Turnos, &Textbox_Turnos_numb, "Turns"},
      {&Textbox_PiezasCompradas, &Textbox_PiezasCompradas_numb, "PartsBought"},
      {&Textbox_PiezasVendidas, &Textbox_PiezasVendidas_numb, "PartsSold"},
      {&Textbox_DineroGastado, &Textbox_DineroGastado_numb, "MoneySpent"},
      {&Textbox_DineroGanado, &Textbox_DineroGanado_numb, "MoneyEarned"},
      {&Textbox_NecesidadesenTotal, &Textbox_NecesidadesenTotal_numb, "Needs"},
      {&Textbox_MatchesEntotal, &Textbox_MatchesEntotal_numb, "Matches"},
      {&Textbox_MatchesqueSuperaronelMaximo, &Textbox_MatchesqueSuperaronelMaximo_numb, "ExtraMatches"},
      {&Textbox_PiezasUsadasenTotal, &Textbox_PiezasUsadasenTotal_numb, "PartsUsed"},
      {&Textbox_PuntosPenalizadosenTotal, &Textbox_PuntosPenalizadosenTotal_numb, "PenaltyPoints"},
  }};
  for (std::size_t n = 0; n < leftRows.size(); ++n) {
    // Rows are 30 apart from y 100, so the tenth, the penalty points, stands at 370.
    const float rowY = top + Text_Coords_TexToText * static_cast<float>(n);
    *leftRows[n].label = Label(left, rowY, leftRows[n].tag);
    *leftRows[n].value = Value(leftValue, rowY);
  }

  const std::array<Row, 4> bonusRows = {{
      {&Textbox_EficienciaSatisfaccion, &Textbox_EficienciaSatisfaccion_numb, "Inventor"},
      {&TextBox_DiplomacyBonus, &TextBox_DiplomacyBonus_numb, "Diplomat"},
      {&TextBox_MerchantBonus, &TextBox_MerchantBonus_numb, "Merchant"},
      {&TextBox_TimeBonus, &TextBox_TimeBonus_numb, "TimeBonus"},
  }};
  for (std::size_t m = 0; m < bonusRows.size(); ++m) {
    // The wider spacing of 50 puts the four bonuses at y 100, 150, 200 and 250.
    const float rowY = top + Text_Coords_TexToText_col2 * static_cast<float>(m);
    *bonusRows[m].label = Label(right, rowY, bonusRows[m].tag);
    *bonusRows[m].value = Value(rightValue, rowY);
    Scaled(**bonusRows[m].label, RightColumnScaleofText);
    Scaled(**bonusRows[m].value, RightColumnScaleofText);
  }

  // Counted in bonus rows: 4.2 x 50 below the top is y 310, a little lower than a fifth row would
  // stand. The score line at 5.2 rows comes to 360.
  const float totalY = top + Text_Coords_TexToText_col2 * 4.2f;
  TextBox_BonusTotal = StatsBox(right, totalY, plat::StringToUpper(GetLocaleText("Total", "")));
  Scaled(*TextBox_BonusTotal, 1.5f);
  TextBox_BonusTotal_numb = Value(rightValue, totalY);
  Scaled(*TextBox_BonusTotal_numb, 1.5f);
  TextBox_BonusTotal_numb->CenterTextHandle_Y(1);
  TextBox_BonusTotal_numb->NewCoords(rightValue, totalY + 10.0f);
  TextBox_BonusTotal_numb->StoreOldProperties();

  const float scoreY = top + Text_Coords_TexToText_col2 * 5.2f;
  TextBox_ScoreplusBonus = Label(right, scoreY, "YourScore");
  Scaled(*TextBox_ScoreplusBonus, RightColumnScaleofText);
  // Shows the score as it was before this level's bonuses, until its own turn to roll. Without a
  // profile it shows 0.
  TextBox_ScoreplusBonus_numb =
      Value(rightValue, scoreY, plat::StringFromInt(T_profile::Me ? T_profile::Me->Player_Score : 0));
  Scaled(*TextBox_ScoreplusBonus_numb, RightColumnScaleofText);

  const float centreX = static_cast<float>(Screen_Width / 2);
  TexTBox_ForNextCategory = StatsBox(centreX, static_cast<float>(Screen_Height - 200), "");
  Centred(*TexTBox_ForNextCategory, 1.4f);
  TexTBox_ForNextCategory->HasAppearance = 0;
  TexTBox_ActualCategory =
      StatsBox(centreX, static_cast<float>(Screen_Height - 150), GetLocaleText("ActualCategory", "") + ": ");
  Centred(*TexTBox_ActualCategory, 1.4f);

  // The roll-up starts from the turns box. This has to come after the rows are made, since the
  // pointer is empty before that.
  FX_NumberRoll_TextoBoxAffected = Textbox_Turnos_numb;
  return 0;
}

// For show only: the digits are joined as text, so 0, 4, 1 and 7 appear as 0417. RunStep
// overwrites them before any figure is read back from a box.
int T_PantallaEndLevel::Do_FX_NumberRoll() {
  if (!FX_NumberRoll_TextoBoxAffected) return 0;
  std::string digits;
  for (int i = 0; i < 4; ++i) digits += plat::StringFromInt(plat::Rand(0, 9));
  FX_NumberRoll_TextoBoxAffected->MyTexto = digits;
  if (Current_SoundPlayer) Current_SoundPlayer->PlaySfx("Contador");
  return 0;
}

// Fixes the order of the roll-up. The same numbers select the figure, the lifetime total and the
// bonus in RunStep and BonusEffects, so a change of order here has to be made there too.
std::shared_ptr<T_TextBox> T_PantallaEndLevel::ValueBox(int step) const {
  switch (step) {
    case 0: return Textbox_Turnos_numb;
    case 1: return Textbox_PiezasCompradas_numb;
    case 2: return Textbox_PiezasVendidas_numb;
    case 3: return Textbox_DineroGastado_numb;
    case 4: return Textbox_DineroGanado_numb;
    case 5: return Textbox_NecesidadesenTotal_numb;
    case 6: return Textbox_MatchesEntotal_numb;
    case 7: return Textbox_MatchesqueSuperaronelMaximo_numb;
    case 8: return Textbox_PiezasUsadasenTotal_numb;
    case 9: return Textbox_PuntosPenalizadosenTotal_numb;
    case 10: return Textbox_EficienciaSatisfaccion_numb;
    case 11: return TextBox_DiplomacyBonus_numb;
    case 12: return TextBox_MerchantBonus_numb;
    case 13: return TextBox_TimeBonus_numb;
    case 14: return TextBox_BonusTotal_numb;
    case 15: return TextBox_ScoreplusBonus_numb;
    // Asking for the box after the last one gives null, which is how the chain of steps ends.
    default: return nullptr;
  }
}

int T_PantallaEndLevel::StepOfAffectedBox() const {
  // Tested first because an unmade box is null as well: without this, an empty rolling box would
  // match one and pass for a real step.
  if (!FX_NumberRoll_TextoBoxAffected) return -1;
  for (int i = 0; i < kSteps; ++i)
    if (ValueBox(i) == FX_NumberRoll_TextoBoxAffected) return i;
  return -1;
}

int T_PantallaEndLevel::Check_FX_NumberRoll_TextTurn() {
  const int step = StepOfAffectedBox();
  // No box is rolling, either before the boxes exist or after the last step, so there is nothing
  // to count.
  if (step < 0) return 0;
  RunStep(step);
  return 0;
}

// --- the steps ---

void T_PantallaEndLevel::RunStep(int step) {
  // Runs one step to its end: works out the figure, shows it, picks the next box and then books
  // the figure. Booking adds to the running totals, so a step must not run twice for one level.
  const auto& p = T_profile::Me;
  const auto& n = Current_Nivel;
  if (!p || !n) {
    // Nothing to count: move on, so that the roll-up still ends.
    FX_NumberRoll_TextoBoxAffected = step + 1 < kSteps ? ValueBox(step + 1) : nullptr;
    if (step + 1 >= kSteps) SequenceFinished = 1;
    return;
  }
  const int D = n->Dificultad;
  int v = 0;
  switch (step) {
    case 0: v = n->TurnosUsados; break;
    case 1: v = n->PiezasCompradas; break;
    case 2: v = n->PiezasVendidas; break;
    case 3: v = n->DineroGastado; break;
    case 4: v = n->DineroGanado; break;
    case 5: v = n->NecesidadesenTotal; break;
    case 6: v = n->MatchesEntotal; break;
    case 7: v = n->MatchesqueSuperaronelMaximo; break;
    case 8: v = n->PiezasUsadasenTotal; break;
    case 9: v = n->PuntosPenalizadosenTotal; break;
    case 10: v = Bonus_Inventor(D, n->PuntosParaFelMax, n->PiezasUsadasenTotal, n->MatchesEntotal); break;
    // Takes the inventor bonus from the text of its box, so step 10 must have written its figure
    // there first; until then the box holds zeros or random digits.
    case 11:
      v = Bonus_Diplomat(Textbox_EficienciaSatisfaccion_numb->MyTexto, n->PuntosPenalizadosenTotal, D,
                         n->RankingPorPersona);
      break;
    case 12: v = Bonus_Merchant(n->DineroGanado, n->DineroGastado, D); break;
    case 13: v = n->Puntos_TimeBonus; break;
    // Steps 10 to 13 have added their bonuses to this sum by now. With bonuses of 30, 5, 40 and 10
    // it stands at 85.
    case 14: v = sumadebonustotal; break;
    case 15: v = p->Player_Score + sumadebonustotal; break;
    default: return;
  }
  ValueBox(step)->MyTexto = plat::StringFromInt(v);
  // Picked before the booking below, so the step is already behind the roll-up while its effects
  // run. After step 15 this is null.
  FX_NumberRoll_TextoBoxAffected = ValueBox(step + 1);

  // Indexed by step, in the order of ValueBox. The turns have no lifetime total here, hence the
  // null at the front.
  std::array<int*, 10> totals = {nullptr,
                                 &p->int_PiezasCompradas,
                                 &p->int_PiezasVendidas,
                                 &p->int_DineroGastado,
                                 &p->int_DineroGanado,
                                 &p->int_NecesidadesenTotal,
                                 &p->int_MatchesEntotal,
                                 &p->int_MatchesqueSuperaronelMaximo,
                                 &p->int_PiezasUsadasenTotal,
                                 &p->int_PuntosPenalizadosenTotal};
  if (step < 10) {
    // Seven parts bought in this level add 7 to int_PiezasCompradas; step 0 finds the null and
    // adds nothing.
    if (totals[static_cast<std::size_t>(step)]) *totals[static_cast<std::size_t>(step)] += v;
    return;
  }
  if (step < 14) {
    BonusEffects(step, v);
    return;
  }
  if (step == 14) {
    p->Calc_HighestBonus(sumadebonustotal);
    // Still the difficulty of the level counted before this one. The streak counter and flag are
    // read after the Calc call, and a flag of 0 turns the arrow upside down.
    if (p->int_Last_Dificulty == D) {
      const int d = p->Calc_Racha_BnsAnterior(sumadebonustotal);
      auto arrow = T_RachaIndicator::createme(TextBox_BonusTotal_numb->X + 40.0f, TextBox_BonusTotal_numb->y);
      arrow->SetRachaInfo(d, p->int_Racha_counter_bonus);
      if (p->Byte_Racha_Buena_Bonus == 0) {
        arrow->NewAngulo(180.0f);
        arrow->StoreOldProperties();
      }
    }
    // Written only after the four bonuses and the total have made their comparisons. From here on
    // the profile describes this level, ready for the next one.
    p->int_Last_Dificulty = D;
    p->int_BonusTotal_Anterior = sumadebonustotal;
    // The button appears while the score box has still to roll, so the player can leave before the
    // last step has run; RunRemainingSteps is there for that case.
    CreateEndLevelButon();
    ObjectiveCheck();
    KeyEarnedCheck();
    return;
  }

  // The last step: the score with the bonuses, then the category and the tutorial.
  p->Player_Score = plat::StringToInt(TextBox_ScoreplusBonus_numb->MyTexto);
  FX_NumberRoll_TextoBoxAffected.reset();
  // Both timers are stopped, since either one left active would set the roll going again. The
  // score is already stored when the category and the tutorial are dealt with.
  FX_NumberRoll_Timer_waitTweenTimer->DeActivate();
  FX_NumberRoll_Timer->DeActivate();
  SequenceFinished = 1;
  ShowCategoriesInfo();
  StartEndLevelTutorial();
  const std::string usable =
      "T_Boton_Terminar_Nivel.Me.Usable: " +
      plat::StringFromInt(T_Boton_Terminar_Nivel::Me ? T_Boton_Terminar_Nivel::Me->Usable : 0);
  const auto pointer = Pointer();
  const std::string restricted =
      "T_Global_Objects.Me.MousePointer.RestricedUse: " + plat::StringFromInt(pointer ? pointer->RestricedUse : 0);
  plat::Print("Termino de crear objetos del end level");
  plat::Print(usable);
  plat::Print(restricted);
  T_DebugLog::NewPrint("-----------------------------------------");
  T_DebugLog::NewPrint("Termino de crear objetos del end level");
  T_DebugLog::NewPrint(usable);
  T_DebugLog::NewPrint(restricted);
}

// One routine serves all four bonuses through a table of pointers into the profile. RunStep calls
// it only with a profile and a level at hand, as both are used here without a test.
void T_PantallaEndLevel::BonusEffects(int step, int v) {
  T_profile& p = *T_profile::Me;
  const int D = Current_Nivel->Dificultad;
  // A null total or highest means the bonus keeps no such figure, as with the time bonus. The
  // other four entries are used without a test and must be set.
  struct Bonus {
    int* total;
    int (T_profile::*highest)(int);
    int (T_profile::*racha)(int);
    int* counter;
    std::uint8_t* flag;
    int* previous;
  };
  const std::array<Bonus, 4> bonuses = {{
      {&p.int_EficienciaSatisfaccion, &T_profile::Calc_HighestInventor, &T_profile::Calc_Racha_InventorPTS,
       &p.int_Racha_Counter_Inventorpts, &p.Byte_Racha_Buena_Inventorpts, &p.int_Inventorpts_Anterior},
      {&p.int_DiplomacyBonus, &T_profile::Calc_HighestDiplomacy, &T_profile::Calc_Racha_DiplomatPTS,
       &p.int_Racha_Counter_Diplomatpts, &p.Byte_Racha_Buena_Diplomatpts, &p.int_Diplomatpts_Anterior},
      {&p.int_MerchantBonus, &T_profile::Calc_HighestMerchant, &T_profile::Calc_Racha_MerchantPTS,
       &p.int_Racha_Counter_Merchantpts, &p.Byte_Racha_Buena_Merchantpts, &p.int_Merchantpts_Anterior},
      {nullptr, nullptr, &T_profile::Calc_Racha_TimeBonusAnt, &p.int_Racha_Counter_TimeBonus,
       &p.Byte_Racha_Buena_TimeBonus, &p.int_TimeBonus_Anterior},
  }};
  // Step 10 is the first entry and step 13 the last; a step outside that range would read past the
  // table.
  const Bonus& b = bonuses[static_cast<std::size_t>(step - 10)];
  sumadebonustotal += v;
  if (b.total) *b.total += v;
  if (b.highest) (p.*b.highest)(v);
  if (p.int_Last_Dificulty == D) {
    // Called while the previous value is still the last level's, which is replaced only at the
    // end. The counter and the flag are read after this call, not before.
    const int d = (p.*b.racha)(v);
    const auto box = ValueBox(step);
    auto arrow = T_RachaIndicator::createme(box->X + 40.0f, box->y);
    arrow->SetRachaInfo(d, *b.counter);
    if (*b.flag == 0) {
      arrow->NewAngulo(180.0f);
      arrow->StoreOldProperties();
    }
  }
  *b.previous = v;
}

int T_PantallaEndLevel::CreateEndLevelButon() {
  const auto button = T_Boton_Terminar_Nivel::createmeEndLevel(static_cast<float>(Screen_Width / 2),
                                                               static_cast<float>(Screen_Height - 60));
  if (Current_StateInterface) button->SetActualState(Current_StateInterface->myState.lock());
  // The pointer is raised again because the button has just been made and must not cover it.
  if (const auto pointer = Pointer()) pointer->Pointer_Above_all();
  return 0;
}

// --- the streak arrow ---

std::shared_ptr<T_RachaIndicator> T_RachaIndicator::createme(float x, float y) {
  auto a = std::make_shared<T_RachaIndicator>();
  // The picture and the position come before Init, which measures the one and starts from the
  // other to place the two texts.
  a->SpriteLoad("racharrow0.png");
  a->Escala = 0.8f;
  a->SetOnCreationProps(x, y);
  a->Init();
  return a;
}

void T_RachaIndicator::Init() {
  const float w = static_cast<float>(plat::ImageWidth(My_Imagen) / 2);
  const float h = static_cast<float>(plat::ImageHeight(My_Imagen) / 2);
  // For a picture 40 wide and 60 high, the streak length goes 25 to the right of the arrow's
  // centre and the difference 23 below it.
  RachaCounter = T_TextBox_EndOfLevelStats::createme(X + w + 5.0f, y);
  PointsDiference = T_TextBox_EndOfLevelStats::createme(X, y + h - 7.0f);
}

void T_RachaIndicator::SetRachaInfo(int difference, int counter) {
  // An equal result shows nothing. The caller still holds the arrow through its own pointer, so
  // turning it after this return touches a live object.
  if (difference == 0) {
    RachaCounter->DeleteMe();
    PointsDiference->DeleteMe();
    DeleteMe();
    return;
  }
  RachaCounter->MyTexto = plat::StringFromInt(counter);
  RachaCounter->MyAlignment = 1;
  RachaCounter->NewCoords(RachaCounter->X + 3.0f, RachaCounter->y);
  RachaCounter->StoreOldProperties();
  PointsDiference->MyTexto = plat::StringFromInt(difference);
  PointsDiference->MyAlignment = 0;
  plat::SetScale(PointsDiference->Escala, PointsDiference->Escala);
  // The box is moved down by half the height of its text, so a height of 20 lowers it by 10.
  // Without a style the height counts as 0 and the box keeps its place.
  const float h = PointsDiference->MyEstilo ? PointsDiference->MyEstilo->TextHeight(PointsDiference->MyTexto) : 0.0f;
  PointsDiference->NewCoords(PointsDiference->X, PointsDiference->y + h / 2.0f);
  PointsDiference->StoreOldProperties();
  plat::Print("counter0: " + plat::StringFromInt(counter));
}
