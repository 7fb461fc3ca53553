/*
 * Plays the game through a scripted mouse and keyboard with choices drawn from a seed, and checks
 * the game against its own reckoning as it goes. Play looks at the active state and hands over to
 * the menu, configuration or level routine, which click on objects and move the virtual clock
 * through Pass. Alongside the live profile runs expect_, a copy that the player amends for what it
 * does; CheckProfile compares the two on arrival at the configuration screen and at an exit, then
 * takes the live one as the new baseline. Faults gather in report_, and the first one ends the
 * run.
 */
#include "support/seeded_player.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <utility>

#include "framework/core/fixed_step.hpp"
#include "framework/core/game_state.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/core/setup.hpp"
#include "framework/core/timer.hpp"
#include "framework/persist/data_folder.hpp"
#include "framework/text/text_box.hpp"
#include "framework/ui/check_box.hpp"
#include "framework/ui/dialog_buttons.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/number_scroller.hpp"
#include "frontend/good_person_test_windows.hpp"
#include "frontend/main_menu.hpp"
#include "frontend/options_window.hpp"
#include "gameplay/end_level.hpp"
#include "gameplay/gameplay_state.hpp"
#include "gameplay/invention.hpp"
#include "gameplay/level.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/market.hpp"
#include "gameplay/objectives.hpp"
#include "gameplay/person.hpp"
#include "gameplay/piece.hpp"
#include "platform/platform.hpp"
#include "support/game_world.hpp"
#include "support/headless.hpp"

namespace testenv {

namespace {

// The passes of a 66 Hz display; while the player only waits, most frames go undrawn, since
// drawing the software screen costs more than all the steps between two frames.
constexpr int kPassSteps = 3;
// Counted in passes of three 5 ms steps, so a long wait draws one frame for each 1500 ms of
// virtual time.
constexpr int kDrawEvery = 100;
// Longer than any build turn or roll-up: past this the game hangs.
constexpr int kHangMs = 120000;
// More builds than this player ever needs to win its next level, counting the levels it leaves
// with Back or Escape on the way, even at twelve kinds and five people: past this the game can no
// longer be won.
constexpr int kMaxBuildsPerLevel = 100;

template <typename T>
std::shared_ptr<T> Active() {
  // Gives null both when there is no state manager and when the active state is of another type,
  // so callers can use it as a plain test.
  return Current_StateManager ? std::dynamic_pointer_cast<T>(Current_StateManager->GetActiveState()) : nullptr;
}

bool OnScreen(const std::shared_ptr<T_Objeto>& o) { return o && Lista_Objetos.Contains(o.get()); }

// What a press reaches now: a usable, visible button the pointer does not forbid.
bool Pressable(const std::shared_ptr<T_Boton>& b) {
  if (!b || !b->Usable || !b->HasAppearance || !OnScreen(b)) return false;
  const auto& p = Current_MousePointer;
  // While the pointer is restricted, as under an open window, a visible and usable button still
  // counts as out of reach unless it is on the permitted list.
  return !(p && p->RestricedUse && !p->List_PermitedObject.Contains(b.get()));
}

std::size_t K(int kind) { return static_cast<std::size_t>(kind); }

// The profile as its file holds it.
std::vector<std::uint8_t> FileBytes(const T_profile& p) {
  // Saving writes into the global Data_Folder, so the copy is saved in a subfolder of its own and
  // the old path is put back afterwards. The player's real file is left alone.
  const std::string keep = Data_Folder;
  Data_Folder = keep + "player-check/";
  std::filesystem::create_directories(Data_Folder);
  T_profile copy = p;
  copy.MyFile_name = "1";
  std::vector<std::uint8_t> bytes;
  if (copy.SaveMe()) plat::ReadFileBytes(Data_Folder + "1.prf", bytes);
  std::filesystem::remove_all(Data_Folder);
  Data_Folder = keep;
  return bytes;
}

struct IntField {
  const char* name;
  int T_profile::*field;
};
// The figures CheckProfile compares one by one, with the name to print in a fault. A field added
// here also needs its changes predicted in expect_, or the next arrival reports it.
const IntField kCheckedInts[] = {
    {"Player_Score", &T_profile::Player_Score},
    {"Player_Money", &T_profile::Player_Money},
    {"PLayer_Keys", &T_profile::PLayer_Keys},
    {"NextObjective", &T_profile::NextObjective},
    {"NivelesJugados", &T_profile::NivelesJugados},
    {"int_PiezasCompradas", &T_profile::int_PiezasCompradas},
    {"int_PiezasVendidas", &T_profile::int_PiezasVendidas},
    {"int_DineroGastado", &T_profile::int_DineroGastado},
    {"int_DineroGanado", &T_profile::int_DineroGanado},
    {"int_NecesidadesenTotal", &T_profile::int_NecesidadesenTotal},
    {"int_MatchesEntotal", &T_profile::int_MatchesEntotal},
    {"int_MatchesqueSuperaronelMaximo", &T_profile::int_MatchesqueSuperaronelMaximo},
    {"int_PiezasUsadasenTotal", &T_profile::int_PiezasUsadasenTotal},
    {"int_PuntosPenalizadosenTotal", &T_profile::int_PuntosPenalizadosenTotal},
    {"int_EficienciaSatisfaccion", &T_profile::int_EficienciaSatisfaccion},
    {"int_DiplomacyBonus", &T_profile::int_DiplomacyBonus},
    {"int_MerchantBonus", &T_profile::int_MerchantBonus},
    {"int_Last_Personas", &T_profile::int_Last_Personas},
    {"int_Last_Piezas", &T_profile::int_Last_Piezas},
    {"int_Last_Envidia", &T_profile::int_Last_Envidia},
};

// A level's figures as the end-of-level screen adds them to the lifetime totals.
const std::pair<int T_Nivel::*, int T_profile::*> kLevelToLifetime[] = {
    {&T_Nivel::PiezasCompradas, &T_profile::int_PiezasCompradas},
    {&T_Nivel::PiezasVendidas, &T_profile::int_PiezasVendidas},
    {&T_Nivel::DineroGastado, &T_profile::int_DineroGastado},
    {&T_Nivel::DineroGanado, &T_profile::int_DineroGanado},
    {&T_Nivel::NecesidadesenTotal, &T_profile::int_NecesidadesenTotal},
    {&T_Nivel::MatchesEntotal, &T_profile::int_MatchesEntotal},
    {&T_Nivel::MatchesqueSuperaronelMaximo, &T_profile::int_MatchesqueSuperaronelMaximo},
    {&T_Nivel::PiezasUsadasenTotal, &T_profile::int_PiezasUsadasenTotal},
    {&T_Nivel::PuntosPenalizadosenTotal, &T_profile::int_PuntosPenalizadosenTotal}};

// Points for the first cup of a kind; ExpectLevelResult multiplies them by the number of that cup.
int ObjectiveBase(int cup) { return cup == 0 ? 700 : cup == 1 ? 1000 : cup == 2 ? 1600 : 0; }

int Truncated(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

// The bonuses of a won level as the rules state them, worked out here from the level's own counts
// and never taken from the end-of-level screen: single-precision steps where the rules say so,
// truncation toward zero.
LevelBonuses ReckonBonuses(const T_Nivel& n) {
  const int d = n.Dificultad;
  LevelBonuses b;
  // Without this test a level that used no pieces would divide by zero; its inventor bonus stays
  // 0.
  if (n.MatchesEntotal >= 1 && n.PiezasUsadasenTotal >= 1) {
    // With 40 points over 16 pieces a part is worth 2.5. At difficulty 40 the weight is 40 / 1.8 =
    // 22.2, cut to 22, and the bonus is 55. Cutting the weight before the product matters: uncut
    // it would give 55.6 here, and more at other sizes.
    const float per_part = static_cast<float>(n.PuntosParaFelMax) / static_cast<float>(n.PiezasUsadasenTotal);
    const float weight = std::trunc(static_cast<float>(d) / 1.8f);
    const float inventor = per_part * weight;
    b.inventor = Truncated(inventor);
  }
  if (n.RankingPorPersona > 0 && d > 0) {
    const double dd = d;
    // The last factor comes to 2.1f, which is slightly less than 2.1. An inventor bonus of 10
    // without penalties therefore gives 20.99..., cut to 20 and not 21.
    const int diplomat = Truncated((b.inventor / (n.PuntosPenalizadosenTotal + 1.0)) * (dd / (dd / double{2.1f})));
    b.diplomat = diplomat < 1 ? 0 : diplomat;
  }
  // The factor goes up by one for each 45 points of difficulty begun: a profit of 30 gives 30 at
  // difficulty 45 and 60 at 46. A loss gives 0.
  b.merchant = std::max(0, Truncated((n.DineroGanado - n.DineroGastado) * std::ceil(d / 45.0)));
  b.time = n.Puntos_TimeBonus;
  b.total = b.inventor + b.diplomat + b.merchant + b.time;
  return b;
}

namespace {

}  // namespace

// The seed also starts the generator, so a fault can be replayed from its seed. Adding, removing
// or reordering a Chance or Pick call changes every choice that follows it.
SeededPlayer::SeededPlayer(GameWorld& world, unsigned seed) : world_(world), seed_(seed), rng_(seed) {}

const PlayReport& SeededPlayer::Play(int levels, const std::function<void(const PlayReport&)>& after_level) {
  world_.Boot(seed_);
  int idle = 0;
  while (report_.levels < levels && report_.faults.empty()) {
    // Noted before the screen is played, to tell afterwards whether this round finished a level or
    // made a build.
    const int won = report_.levels, builds = report_.builds;
    if (Active<T_GameState_Menu>()) PlayMenu();
    else if (Active<T_GameState_GamePlayCnfg>()) PlayConfiguration();
    else if (Active<T_GameState_GamePlay>()) PlayLevel();
    else Fault("no screen the player knows is active");
    if (report_.levels > won && after_level && report_.faults.empty()) after_level(report_);
    // Rounds without progress are counted in a row and any build or level sets the count back to
    // 0, so a player walking in circles between screens ends with a fault at the 51st.
    idle = (report_.levels == won && report_.builds == builds) ? idle + 1 : 0;
    if (idle > 50) Fault("fifty screens went by without a build or a level");
  }
  return report_;
}

// --- driving ---

void SeededPlayer::Pass(int steps, bool draw) {
  // The clock has to move first: RunDueSteps runs the steps that have fallen due by then.
  plat::AdvanceVirtualTime(steps * Current_FixedStep->update_time);
  RunDueSteps();
  if (!draw) return;
  DrawFrame();
  PresentFrame();
}

bool SeededPlayer::WaitFor(const std::function<bool()>& done, int maxMs) {
  // The condition is asked before each pass and once more at the end, so one that already holds
  // costs no time. The limit is rounded up to whole passes of 15 ms: 50 ms allows four passes.
  for (int t = 0, pass = 0; t < maxMs; t += kPassSteps * 5, ++pass) {
    if (done()) return true;
    Pass(kPassSteps, pass % kDrawEvery == 0);
  }
  return done();
}

void SeededPlayer::Wait(int ms) {
  int left = ms;
  // The condition counts the time down itself and relies on being asked once per pass. Wait(50)
  // sees 35, 20, 5 and -10, which makes three passes or 45 ms; Wait(0) runs none.
  WaitFor([&] { return (left -= kPassSteps * 5) < 0; }, ms + 5);
}

void SeededPlayer::Click(const T_Objeto& o) {
  // An object's X and y are its centre, where the pointer is put. The move, the press and the
  // release each get steps of their own, so the game meets them one after another, and callers
  // read the outcome right after Click returns.
  plat::script::MoveMouse(static_cast<int>(o.X), static_cast<int>(o.y));
  Pass(1, false);
  plat::script::SetButton(1, true);
  Pass(2, false);
  plat::script::SetButton(1, false);
  Pass(1);
}

bool SeededPlayer::Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
// Both ends are included, and lo must not be above hi, so callers picking from a list make sure
// first that it is not empty.
int SeededPlayer::Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

// Records the fault and returns; it stops nothing by itself. Callers therefore leave with "return
// Fault(...)", and loops look at report_.faults before going on. The level named is the one being
// played, one more than those finished.
void SeededPlayer::Fault(const std::string& what) {
  std::ostringstream s;
  s << "seed " << seed_ << ", level " << report_.levels + 1 << ", build " << report_.builds << ": " << what;
  report_.faults.push_back(s.str());
}

void SeededPlayer::Shot(const std::string& name) {
  // Without a screenshot prefix nothing happens, not even the extra step.
  if (shots_.empty()) return;
  Pass(1, false);
  DrawFrame();
  // Taken between drawing and presenting, because Screenshot reads the back buffer when it is
  // given no frame.
  Screenshot(shots_ + name);
  PresentFrame();
}

// --- the screens ---

void SeededPlayer::PlayMenu() {
  // The pointer held here keeps the menu state alive while the click on Start puts another state
  // in its place.
  const auto menu = Active<T_GameState_Menu>();
  if (T_profile::Me && T_profile::Me->byte_SpeedupAble == 0) {
    // The speed-up is an option of the profile, set where a player sets it.
    Click(*menu->TBoton_Options);
    const auto w = Current_VentanaMenu;
    if (!w || !w->SpeedUpCheckBox || !OnScreen(w)) return Fault("the options window did not open");
    Click(*w->SpeedUpCheckBox);
    // The profile is looked at after the window's first button is pressed, not right after the
    // tick.
    Click(*w->MyButtons[0]);
    if (T_profile::Me->byte_SpeedupAble != 1) return Fault("the speed-up box did not take");
  }
  Click(*menu->TBoton_Start);
  if (!Active<T_GameState_GamePlayCnfg>()) Fault("Start on the menu did not lead to the configuration");
}

void SeededPlayer::PlayConfiguration() {
  const auto cfg = Active<T_GameState_GamePlayCnfg>();
  Pass(1);
  // Windows come before the check: the cup picked and the key window seen here are what
  // CheckArrival needs to predict the level's result. The check in turn has to come before any key
  // or spinner, which change the profile again.
  AnswerWindows();
  CheckArrival();
  if (!report_.faults.empty()) return;

  // Spend a key now and then where one is offered.
  std::vector<std::shared_ptr<T_Boton_UseKey>> keys;
  for (const auto& k : Arr_KeyButtons)
    if (Pressable(k)) keys.push_back(k);
  if (!keys.empty() && Chance(0.6)) {
    const auto k = keys[static_cast<std::size_t>(Pick(0, static_cast<int>(keys.size()) - 1))];
    // Read before the click, which raises it. The button names the maximum as a pointer to a
    // profile member, so the same pointer serves the live profile here and expect_ below.
    const int max_before = T_profile::Me.get()->*(k->thingToIncrease);
    Click(*k);
    ++report_.keys_used;
    expect_.PLayer_Keys -= 1;
    (expect_.*(k->thingToIncrease)) = static_cast<std::uint8_t>(max_before + 1);
    // The spinner jumps to its new maximum, as far as its own rule lets it: envy stays below the
    // people, the piece kinds at twelve.
    if (const auto s = k->ControledScroller.lock()) {
      int shown = s->MaxNumber;
      if (k->MyButtonId == 0) shown = std::min(shown, 12);
      // With four people and an envy maximum just raised to 5, the spinner is expected to show 3.
      if (k->MyButtonId == 2) shown = std::min(shown, cfg->Personas_NumberScroller->MyNumber - 1);
      if (s->MyNumber != shown)
        Fault("a key set its spinner to " + std::to_string(s->MyNumber) + ", not " + std::to_string(shown));
    }
  }

  // Turn the spinners: mostly up towards bigger levels, sometimes down.
  T_Number_Scroller* spinners[] = {cfg->Personas_NumberScroller.get(), cfg->Piezas_NumberScroller.get(),
                                   cfg->Relaciones_Ranking_Numberscroller.get()};
  for (std::size_t i = 0; i < std::size(spinners); ++i) {
    T_Number_Scroller* s = spinners[i];
    // A fixed size replaces the random turns for all three spinners. People are set first, since
    // envy has to stay below them. After 30 clicks the loop gives up on a spinner that cannot get
    // there.
    if (fixed_size_[0] > 0) {
      for (int guard = 0; guard < 30 && s->MyNumber != fixed_size_[i]; ++guard)
        if (s->MyNumber < fixed_size_[i]) Click(*s->Button_Increase);
        else Click(*s->Button_Decrease);
      continue;
    }
    // The clicks may run into either end of the spinner; the bounds are checked below, once all
    // three have been turned.
    for (int n = Pick(0, 3); n > 0; --n) {
      if (Chance(0.7)) Click(*s->Button_Increase);
      else Click(*s->Button_Decrease);
    }
  }
  const int people = cfg->Personas_NumberScroller->MyNumber, kinds = cfg->Piezas_NumberScroller->MyNumber,
            envy = cfg->Relaciones_Ranking_Numberscroller->MyNumber;
  const auto& p = *T_profile::Me;
  // The maxima come from the live profile, after a key may have raised them. Envy has two limits,
  // its own maximum and the number of people.
  if (people < 3 || people > p.byte_Max_Personas || kinds < 3 || kinds > std::min<int>(p.byte_Max_Piezas, 12) ||
      envy < 0 || envy > p.byte_Max_Envidia || envy >= people)
    return Fault("a spinner left its bounds: people " + std::to_string(people) + ", kinds " +
                 std::to_string(kinds) + ", envy " + std::to_string(envy));
  // Half of (envy + 1) * (12 * people + 12 * kinds + 1), rounded up by the added 1. Three people,
  // three kinds and no envy give 73 / 2 = 36.5, shown as 37.
  const int difficulty = ((envy + 1) * (12 * people + 12 * kinds + 1) + 1) / 2;
  if (cfg->TextBox_Dificultad_numb->MyTexto != std::to_string(difficulty))
    return Fault("the difficulty shows " + cfg->TextBox_Dificultad_numb->MyTexto + ", not " +
                 std::to_string(difficulty));

  // The profile is expected to count the level from Start on, even if the level is then left
  // without a win, so these changes do not wait for its result.
  expect_.NivelesJugados += 1;
  expect_.int_Last_Personas = people;
  expect_.int_Last_Piezas = kinds;
  expect_.int_Last_Envidia = envy;
  // Tells the next arrival or exit that a level's result is still to be reckoned. The notes below
  // are cleared with it, so that a cup or key window of the level before is not taken for one of
  // this level; -1 means no cup window was seen.
  level_pending_ = true;
  level_won_ = false;
  objective_choice_ = -1;
  key_window_seen_ = false;
  Click(*cfg->Boton_EmpezarNivel);
  if (!Active<T_GameState_GamePlay>()) return Fault("Start did not lead to the level");
  if (!Current_Nivel || Current_Nivel->speedup != (p.byte_SpeedupAble ? 3 : 1))
    return Fault("the level does not run at the profile's speed-up");
}

void SeededPlayer::PlayLevel() {
  Pass(1);
  AnswerWindows();
  while (report_.faults.empty() && Active<T_GameState_GamePlay>()) {
    // Looked at first in each round, because the build just played may have won the level and no
    // further turn can then be made.
    if (OnScreen(Current_PantallaEndLevel)) return FinishLevel();
    if (Current_Invento && Current_Invento->BuildAble) PlayTurn();
    else Wait(50);
    // The chance is drawn before restarts_ is looked at, so a run with restarts turned off makes
    // the same choices up to the first restart.
    if (Chance(0.003) && restarts_) return Restart();
  }
}

void SeededPlayer::PlayTurn() {
  auto& invention = *Current_Invento;
  // A few trades a player makes on the side.
  for (int n = Chance(0.4) ? Pick(1, 2) : 0; n > 0; --n) {
    const int offered = Current_Mercado->MisPiezas.Count();
    Trade(Pick(0, offered - 1), Chance(0.6));
  }
  // A trade inside PutPiece can fail too, so the loop stops at the first fault and does not click
  // on from a wrong state.
  for (int n = Pick(1, invention.Size_Max); n > 0 && report_.faults.empty(); --n) PutPiece(WantedKind());
  // The size is tested first because TakeBackPiece picks from the parts and needs at least one.
  if (invention.Size_Actual > 0 && Chance(0.15)) TakeBackPiece();
  if (!report_.faults.empty()) return;
  if (report_.builds == 0) Shot("board");
  Build();
}

void SeededPlayer::Build() {
  // Happiness and the number of parts are noted before the click, since the build changes them;
  // CheckBoard sets its bounds from both.
  std::vector<int> before;
  for (const auto& p : Lista_Personas.Snapshot()) before.push_back(p->Felicidad);
  const int parts = Current_Invento->Size_Actual;
  Click(*Current_Invento->BuildButton);
  ++report_.builds;
  // The level's build count is raised inside this call, and the limit below relies on it.
  // FinishLevel sets it back to 0, while Back and Escape leave it running.
  report_.most_builds_in_a_level = std::max(report_.most_builds_in_a_level, ++builds_in_level_);
  if (builds_in_level_ > kMaxBuildsPerLevel)
    return Fault("the level is not won after " + std::to_string(kMaxBuildsPerLevel) + " builds");
  if (Current_Invento->BuildAble) return Fault("Build did not start a build");
  if (Chance(0.03)) {
    Wait(Pick(0, 2000));
    // When Back cannot be pressed, the turn simply goes on to the wait below.
    if (Pressable(Current_BotonStateAnterior)) {
      Click(*Current_BotonStateAnterior);
      if (Active<T_GameState_GamePlayCnfg>()) {
        ++report_.backs;
        // The level has been left, so there is no board to check; its result is settled on arrival
        // at the configuration screen.
        return;
      }
      // The build may have won the level under the pointer: its end locks Back, as it should.
      if (Current_BotonStateAnterior->Usable) return Fault("Back in the middle of a build did not leave the level");
      if (!OnScreen(Current_PantallaEndLevel)) return Fault("Back was locked with the level still on");
    }
  }
  if (Chance(0.01)) {
    Wait(Pick(0, 2000));
    // The wait may have carried the build to a win, and then the level is left to FinishLevel.
    // Otherwise Escape is pressed in the middle of the build.
    if (!OnScreen(Current_PantallaEndLevel) && restarts_) return Restart();
  }
  // The demand timer must have stopped as well as Build being free again, because CheckBoard
  // compares prices with the open needs and the market catches up later than the build.
  const bool settled = WaitFor(
      [] {
        return OnScreen(Current_PantallaEndLevel) ||
               (Current_Invento->BuildAble && !Current_Mercado->DelayDemandaTimer->Active);
      },
      kHangMs);
  if (!settled) return Fault("a build turn never ended");
  CheckBoard(before, parts);
}

void SeededPlayer::FinishLevel() {
  // Held for the whole method: the texts are still read after Continue has led away from the
  // level.
  const auto screen = Current_PantallaEndLevel;
  const bool shown = WaitFor([] { return OnScreen(T_Boton_Terminar_Nivel::Me); }, kHangMs);
  if (!shown) return Fault("the end-of-level screen never offered Continue");
  const int policy = Pick(0, 2);  // Continue at once, after the roll-up, or Enter to skip it
  continue_policy_ = policy;
  // Enter is held for one step so that the game sees it, then released so that it does not act on
  // later screens.
  if (policy == 2) {
    plat::script::SetKey(plat::KEY_ENTER, true);
    Pass(1);
    plat::script::SetKey(plat::KEY_ENTER, false);
  } else if (policy == 1 && !WaitFor([&] { return screen->SequenceFinished == 1; }, kHangMs)) {
    return Fault("the roll-up never finished");
  }
  if (report_.levels == 0 && policy == 1) Shot("end-of-level");
  for (int tries = 0; tries < 20 && Active<T_GameState_GamePlay>(); ++tries) {
    // Windows are answered before each try, since an open one can keep the pointer from Continue.
    // Twenty tries with 200 ms between them leave time for windows that are placed late.
    AnswerWindows();
    if (!report_.faults.empty()) return;
    // The roll-up may still place its windows after Continue shows; a locked Continue waits for them.
    if (Pressable(T_Boton_Terminar_Nivel::Me)) {
      level_won_ = true;
      Click(*T_Boton_Terminar_Nivel::Me);
    } else {
      Wait(200);
    }
  }
  if (Active<T_GameState_GamePlay>()) return Fault("Continue never led back to the configuration");
  // The level has been left by now, but its counts are read here and again in ExpectLevelResult,
  // so Current_Nivel has to last until the next arrival has been checked.
  level_bonus_ = ReckonBonuses(*Current_Nivel);
  // After an early Continue the texts may not have reached their final values, so they are
  // compared when the sequence has finished. The score is checked in either case.
  if (screen->SequenceFinished == 1) CheckBonusesShown(*screen);
  ++report_.levels;
  builds_in_level_ = 0;
}

// A roll-up run to its end shows the bonuses the rules give.
void SeededPlayer::CheckBonusesShown(const T_PantallaEndLevel& screen) {
  // The boxes are compared as text, so a bonus of 0 has to show "0" and an empty box is a fault.
  const std::pair<const std::shared_ptr<T_TextBox>&, int> shown[] = {
      {screen.Textbox_EficienciaSatisfaccion_numb, level_bonus_.inventor},
      {screen.TextBox_DiplomacyBonus_numb, level_bonus_.diplomat},
      {screen.TextBox_MerchantBonus_numb, level_bonus_.merchant},
      {screen.TextBox_TimeBonus_numb, level_bonus_.time},
      {screen.TextBox_BonusTotal_numb, level_bonus_.total}};
  for (const auto& [box, value] : shown)
    if (!box || box->MyTexto != std::to_string(value))
      return Fault("the end-of-level screen shows a bonus of " + (box ? box->MyTexto : std::string("nothing")) +
                   " where the rules give " + std::to_string(value) + " (difficulty " +
                   std::to_string(Current_Nivel->Dificultad) + ")");
}

// Escape on the end-of-level screen: the exit counts the level whole, as Continue does, answering
// its cup window with the kind already aimed at. Done here as the exit steps do it first (they then
// find it done), so that the level's result can be checked while the level is still there.
void SeededPlayer::CountedByTheExit() {
  const auto screen = Current_PantallaEndLevel;
  // Has to come first: the level's counts, the cups and the key window are read below as this call
  // leaves them.
  CountEndLevelBeforeExit();
  level_won_ = true;
  level_bonus_ = ReckonBonuses(*Current_Nivel);
  if (screen->SequenceFinished == 1) CheckBonusesShown(*screen);
  // No button is pressed on this path, so AnswerWindow cannot note the windows. A cup count that
  // differs from expect_, which does not hold this level's result yet, means that the objective
  // was reached, and the aimed cup stands for the choice.
  if (T_profile::Me->Arr_Cups_Won != expect_.Arr_Cups_Won) objective_choice_ = T_profile::Me->Cup_Objetive;
  if (VentanaIsOpen(Current_VentanaKeyEarned)) key_window_seen_ = true;
}

void SeededPlayer::AnswerWindows() {
  // One window is answered per round and the list is then taken afresh, since a click can close
  // windows or open new ones. Windows the player does not know do not count as answered. Eight
  // answers in a row are taken as windows that never stop.
  for (int guard = 0; guard < 8; ++guard) {
    bool answered = false;
    for (const auto& w : OnScreen<T_ventanaSimple>())
      if (AnswerWindow(*w)) {
        answered = true;
        break;
      }
    if (!answered) return;
  }
  Fault("the windows keep coming back");
}

// Says no to the offers, closes the key window and picks a cup for the next objective.
bool SeededPlayer::AnswerWindow(const T_ventanaSimple& w) {
  // Finds the first button that fits, or null; a null answer fails the Pressable test below and is
  // reported there.
  const auto button = [&](auto pred) -> std::shared_ptr<T_Boton> {
    for (const auto& b : w.MyButtons)
      if (pred(b)) return b;
    return nullptr;
  };
  std::shared_ptr<T_Boton> answer;
  if (dynamic_cast<const T_Ventana_YesNo_Check*>(&w)) {
    answer = button([](const auto& b) { return std::dynamic_pointer_cast<T_VentanaButton_No_Tutorial>(b) != nullptr; });
  } else if (dynamic_cast<const T_Ventana_GTP_YesNo_Check*>(&w)) {
    answer = button([](const auto& b) { return std::dynamic_pointer_cast<T_VentanaButton_No_GTP>(b) != nullptr; });
  } else if (&w == Current_VentanaKeyEarned.get()) {
    // Remembered for ExpectLevelResult, which compares it with whether a key was really due.
    key_window_seen_ = true;
    answer = w.MyButtons.empty() ? nullptr : w.MyButtons[0];
  } else if (dynamic_cast<const T_Ventana_Choose_Objective*>(&w)) {
    // Under an open key window the cup buttons wait their turn.
    if (VentanaIsOpen(Current_VentanaKeyEarned)) return false;
    // The number picked is both the index of the button and the kind of cup it stands for, which
    // ExpectLevelResult uses as the new aim.
    objective_choice_ = Pick(0, 2);
    if (w.MyButtons.size() < 3) {
      Fault("the objective window has no three cups");
      return false;
    }
    answer = w.MyButtons[K(objective_choice_)];
    ++report_.cups;
  } else {
    return false;
  }
  if (!Pressable(answer)) {
    Fault("a window's answer cannot be pressed");
    return false;
  }
  Click(*answer);
  return true;
}

void SeededPlayer::Restart() {
  plat::script::SetKey(plat::KEY_ESCAPE, true);
  // Asked while the key is still down; it is released before the world starts again.
  if (!ExitRequested()) return Fault("Escape did not end the loop");
  plat::script::SetKey(plat::KEY_ESCAPE, false);
  // Comes before the prediction below, because it sets level_won_, the bonuses and the window
  // notes that the prediction reads.
  if (level_pending_ && OnScreen(Current_PantallaEndLevel)) CountedByTheExit();
  // Any other level left this way counts as started and keeps its trades, as a level left with Back.
  if (level_pending_) ExpectLevelResult(level_won_);
  level_pending_ = false;
  // This also makes expect_ the profile as it stood at the exit, so the first arrival after the
  // restart is compared with it.
  CheckProfile("at the exit");
  // Taken before the restart, which loads the profile anew. Comparing the bytes of the file format
  // covers all that a save holds, not just the fields in the tables above.
  const std::vector<std::uint8_t> before = FileBytes(*T_profile::Me);
  ++report_.restarts;
  // Each restart gets a seed of its own, still fixed by the first one: seed 7 restarts with 8,
  // then 9.
  world_.Restart(seed_ + static_cast<unsigned>(report_.restarts));
  if (!T_profile::Me || FileBytes(*T_profile::Me) != before)
    Fault("the profile read at the restart differs from the one the exit saved");
}

// --- the player's moves ---

void SeededPlayer::Trade(int kind, bool buy) {
  auto& market = *Current_Mercado;
  auto& p = *T_profile::Me;
  auto& level = *Current_Nivel;
  // The figures before the click; the checks below expect exact differences from them.
  const int price = market.Arr_Precios[K(kind)], money = p.Player_Money, bank = level.MarketMoney,
            stock = p.Arr_Inventario[K(kind)];
  const int count = buy ? level.PiezasCompradas : level.PiezasVendidas;
  const int paid = buy ? level.DineroGastado : level.DineroGanado;
  if (buy) Click(*market.Arr_BotonesBuyPieza[K(kind)]);
  else Click(*market.Att_BotonesSellPieza[K(kind)]);
  ++report_.trades;
  // A purchase is refused at price 0 but not for lack of money, so the player's money may go below
  // zero. A sale needs stock, a price and some market money, though not enough to cover the price:
  // with 1 in the bank and a price of 3 it goes through and leaves -2.
  const bool refused = buy ? price == 0 : (stock == 0 || price == 0 || bank <= 0);
  const int sign = buy ? 1 : -1, moved = refused ? 0 : 1;
  const std::string what = std::string(buy ? "buying" : "selling") + " kind " + std::to_string(kind) + " at " +
                           std::to_string(price) + (refused ? " (refused)" : "");
  // Money passes between player and market without loss. Buying takes the price from one and gives
  // it to the other, selling does the reverse, and a refused trade moves nothing.
  if (p.Player_Money != money - sign * moved * price || level.MarketMoney != bank + sign * moved * price)
    return Fault(what + " moved the money wrongly");
  if (p.Arr_Inventario[K(kind)] != stock + sign * moved) return Fault(what + " moved the stock wrongly");
  if ((buy ? level.PiezasCompradas : level.PiezasVendidas) != count + moved ||
      (buy ? level.DineroGastado : level.DineroGanado) != paid + moved * price)
    return Fault(what + " was counted wrongly");
  if (market.Texto_PlayerMoney->MyTexto != std::to_string(p.Player_Money) ||
      market.Texto_MarketMoney->MyTexto != std::to_string(level.MarketMoney) ||
      market.Arr_TextoInventario[K(kind)]->MyTexto != std::to_string(p.Arr_Inventario[K(kind)]))
    return Fault(what + " left the market's texts behind");
  // Reached when the live figures have passed, so expect_ follows the trade that was made, or
  // stays as it is after a refusal.
  expect_.Player_Money -= sign * moved * price;
  expect_.Arr_Inventario[K(kind)] += sign * moved;
}

// A kind somebody still visibly needs, mostly; any offered kind otherwise.
int SeededPlayer::WantedKind() {
  const int offered = Current_Mercado->MisPiezas.Count();
  std::vector<int> wanted;
  for (const auto& person : Lista_Personas.Snapshot()) {
    // People already at their maximum are passed over, as their happiness no longer changes.
    if (person->Felicidad >= person->FelicidadMax) continue;
    // A kind is added once for each need, so the kinds most in demand are picked more often.
    // Hidden needs are left out, since a player could not see them.
    for (const auto& need : person->Array_Necesidad.Snapshot())
      if (!need->Hidden && need->CaracteristicaId < offered) wanted.push_back(need->CaracteristicaId);
  }
  if (wanted.empty() || Chance(0.15)) return Pick(0, offered - 1);
  return wanted[static_cast<std::size_t>(Pick(0, static_cast<int>(wanted.size()) - 1))];
}

void SeededPlayer::PutPiece(int kind) {
  auto& invention = *Current_Invento;
  auto& p = *T_profile::Me;
  // The purchase can be refused at price 0, so the stock is read again below and may still be 0.
  // The click then has to move nothing.
  if (p.Arr_Inventario[K(kind)] <= 0) Trade(kind, true);
  if (!report_.faults.empty()) return;
  const int stock = p.Arr_Inventario[K(kind)], size = invention.Size_Actual;
  const auto item = Current_Mercado->MisPiezas.ValueAtIndex(kind);
  Click(*item);
  // The click is made even when the invention is full; the piece must then stay in the stock and
  // the size must not change.
  const bool taken = stock > 0 && size < invention.Size_Max;
  if (invention.Size_Actual != size + (taken ? 1 : 0) || p.Arr_Inventario[K(kind)] != stock - (taken ? 1 : 0))
    return Fault("a piece of kind " + std::to_string(kind) + " did not move from the stock into the invention");
  if (taken) expect_.Arr_Inventario[K(kind)] -= 1;
}

void SeededPlayer::TakeBackPiece() {
  auto& invention = *Current_Invento;
  const auto parts = Lista_PiezasInvento.Snapshot();
  // Holding the part keeps it alive after the click has taken it off the list, so that its absence
  // can be checked.
  const auto part = parts[static_cast<std::size_t>(Pick(0, static_cast<int>(parts.size()) - 1))];
  const int kind = part->CaracteristicaId, stock = T_profile::Me->Arr_Inventario[K(kind)],
            size = invention.Size_Actual;
  Click(*part);
  if (invention.Size_Actual != size - 1 || T_profile::Me->Arr_Inventario[K(kind)] != stock + 1 ||
      Lista_PiezasInvento.Contains(part.get()))
    return Fault("a part taken out of the invention did not go back to the stock");
  expect_.Arr_Inventario[K(kind)] += 1;
}

// --- what must always hold ---

void SeededPlayer::CheckBoard(const std::vector<int>& before, int parts) {
  const auto& invention = *Current_Invento;
  // No two pieces on one place: the invention's parts each in a slot of their own, and every
  // person's needs each at a position of their own.
  std::set<int> slots;
  for (const auto& part : Lista_PiezasInvento.Snapshot()) {
    if (!slots.insert(part->SlotNumber).second) return Fault("two parts share a slot of the invention");
    // The link is checked both ways: the part names its slot, and the slot has to hold that same
    // part.
    if (invention.Array_SlotPiezas[K(part->SlotNumber)] != part) return Fault("a part is not where its slot says");
  }
  if (static_cast<int>(slots.size()) != invention.Size_Actual) return Fault("the invention miscounts its parts");
  const auto people = Lista_Personas.Snapshot();
  const bool over = OnScreen(Current_PantallaEndLevel);
  for (std::size_t i = 0; i < people.size(); ++i) {
    const auto& person = *people[i];
    std::set<int> places;
    std::set<std::pair<int, int>> spots;
    for (const auto& need : person.Array_Necesidad.Snapshot()) {
      if (!places.insert(need->SlotNumber).second) return Fault("two needs share a place");
      // Positions are cut to whole pixels, so needs at 100.2 and 100.9 in the same row count as
      // one spot.
      if (!spots.insert({static_cast<int>(need->X), static_cast<int>(need->y)}).second)
        return Fault("two needs stand on one spot");
    }
    // Happiness moves by at most the parts built and by the envy of two people, each at most as much.
    const int f0 = i < before.size() ? before[i] : person.Felicidad, f = person.Felicidad;
    // From 5 with three parts built the range is -1 to 8. A person at the maximum is expected to
    // keep that value exactly.
    const int lo = f0 >= person.FelicidadMax ? f0 : f0 - 2 * parts, hi = f0 >= person.FelicidadMax ? f0 : f0 + parts;
    if (f < lo || f > hi || person.FelicidadMax != 2 * Current_Nivel->catPiezaspPersona + 2)
      return Fault("a happiness of " + std::to_string(f) + " left its bounds " + std::to_string(lo) + " to " +
                   std::to_string(hi) + " (maximum " + std::to_string(person.FelicidadMax) + ")");
    if (!over && person.Textbox_PuntosFelicidad->MyTexto != std::to_string(f))
      return Fault("a happiness number shows " + person.Textbox_PuntosFelicidad->MyTexto + ", not " +
                   std::to_string(f));
  }
  if (!over) {
    // Prices are the needs still open, once the market has caught up with the build.
    std::array<int, 9> demand{};
    // Hidden needs count here too, unlike in WantedKind: the price follows all needs a person
    // still has.
    for (const auto& person : people)
      for (const auto& need : person->Array_Necesidad.Snapshot()) ++demand[K(need->CaracteristicaId)];
    for (int k = 0; k < Current_Mercado->MisPiezas.Count(); ++k)
      if (Current_Mercado->Arr_Precios[K(k)] != demand[K(k)])
        return Fault("the price of kind " + std::to_string(k) + " is " +
                     std::to_string(Current_Mercado->Arr_Precios[K(k)]) + ", but " + std::to_string(demand[K(k)]) +
                     " needs are open");
  }
}

void SeededPlayer::CheckArrival() {
  world_.TakePrinted();
  // The first arrival has nothing to be compared with, so the live profile becomes the baseline
  // for all that follows.
  if (!expect_valid_) {
    expect_ = *T_profile::Me;
    expect_valid_ = true;
  }
  // The result has to be in expect_ before CheckProfile compares it. The flag is cleared so that
  // the same level is not added twice.
  if (level_pending_) ExpectLevelResult(level_won_);
  level_pending_ = false;
  CheckProfile("on arrival");
  CheckSavedProfile();
  CheckListSizes();
}

// Where the level leaves the profile, from where it was at Start.
void SeededPlayer::ExpectLevelResult(bool won) {
  auto& e = expect_;
  const auto& now = *T_profile::Me;
  if (!won) {
    // Back: the score texts shown so far stay, the rest never come.
    const int most = Current_Nivel ? Current_Nivel->MatchesEntotal : 0;
    // How many matches had been scored when the level was left is not known, so a range is
    // accepted, 100 to 112 for a score of 100 and 12 matches, and the live score is taken over.
    // The lifetime totals stay as they were.
    if (now.Player_Score < e.Player_Score || now.Player_Score > e.Player_Score + most)
      Fault("after Back the score is " + std::to_string(now.Player_Score));
    e.Player_Score = now.Player_Score;
    return;
  }
  const int total = level_bonus_.total;
  // Both members come from the table, so a level figure added there is summed here without further
  // code.
  for (const auto& [level, lifetime] : kLevelToLifetime) e.*lifetime += (*Current_Nivel).*level;
  e.int_EficienciaSatisfaccion += level_bonus_.inventor;
  e.int_DiplomacyBonus += level_bonus_.diplomat;
  e.int_MerchantBonus += level_bonus_.merchant;
  e.Player_Score += Current_Nivel->MatchesEntotal + total;
  if (now.Player_Score != e.Player_Score)
    Fault("the level of " + std::to_string(Current_Nivel->MatchesEntotal) + " matches and a bonus total of " +
          std::to_string(total) + " left with Continue " +
          (continue_policy_ == 0 ? "as soon as it showed" : continue_policy_ == 1 ? "after the roll-up" : "after Enter") +
          " brings the score to " + std::to_string(now.Player_Score) + ", not " + std::to_string(e.Player_Score));
  // The bonus total alone counts towards the objective; the matches go to the score. With 50
  // points missing and a total of 80 the cup is won, and the 30 left over are dropped when the
  // next objective is set.
  e.NextObjective -= total;
  if (e.NextObjective > 0) {
    if (objective_choice_ >= 0) Fault("a cup window opened with points still missing");
  } else {
    e.Arr_Cups_Won[static_cast<std::size_t>(e.Cup_Objetive)] += 1;
    if (objective_choice_ < 0) return Fault("the objective was reached and no cup window opened");
    e.Cup_Objetive = static_cast<std::uint8_t>(objective_choice_);
    // The third cup of kind 1 costs 1000 * 3 = 3000. The cup just won was added above, so aiming
    // at the same kind again already costs one step more.
    e.NextObjective = ObjectiveBase(objective_choice_) * (e.Arr_Cups_Won[K(objective_choice_)] + 1);
  }
  // A key is due when every cup count has reached the requirement, which then goes up by one: with
  // a requirement of 1, one cup of each kind earns a key and the next one needs two of each.
  const bool key = std::all_of(e.Arr_Cups_Won.begin(), e.Arr_Cups_Won.end(),
                               [&](int c) { return c >= e.byte_Key_ObjectiveCups; });
  if (key != key_window_seen_) Fault(key ? "a key was earned and no key window opened" : "a key window opened unearned");
  if (key) {
    e.PLayer_Keys += 1;
    e.byte_Key_ObjectiveCups = static_cast<std::uint8_t>(e.byte_Key_ObjectiveCups + 1);
  }
  // Compared directly with the level, because this figure is not in the table that CheckProfile
  // goes through.
  if (now.int_Last_Dificulty != Current_Nivel->Dificultad) Fault("the level's difficulty was not kept as the last");
}

void SeededPlayer::CheckProfile(const char* when) {
  const auto& now = *T_profile::Me;
  const auto& e = expect_;
  // All differences are reported, not just the first, since several wrong figures together often
  // point to one cause.
  for (const auto& f : kCheckedInts)
    if (now.*f.field != e.*f.field)
      Fault(std::string(when) + ": " + f.name + " is " + std::to_string(now.*f.field) + ", not " +
            std::to_string(e.*f.field));
  for (int k = 0; k < 9; ++k)
    if (now.Arr_Inventario[K(k)] != e.Arr_Inventario[K(k)])
      Fault(std::string(when) + ": the stock of kind " + std::to_string(k) + " is " +
            std::to_string(now.Arr_Inventario[K(k)]) + ", not " + std::to_string(e.Arr_Inventario[K(k)]));
  if (now.Arr_Cups_Won != e.Arr_Cups_Won || now.Cup_Objetive != e.Cup_Objetive ||
      now.byte_Key_ObjectiveCups != e.byte_Key_ObjectiveCups)
    Fault(std::string(when) + ": the cups, the aimed cup or the key requirement are not as won");
  if (now.byte_Max_Personas != e.byte_Max_Personas || now.byte_Max_Piezas != e.byte_Max_Piezas ||
      now.byte_Max_Envidia != e.byte_Max_Envidia)
    Fault(std::string(when) + ": a spinner maximum is not as the keys raised it");
  // From here on the game's own figures are the reference for what is not predicted.
  expect_ = now;
}

void SeededPlayer::CheckSavedProfile() {
  T_profile read;
  read.Set_Profile(T_profile::Me->MyFile_name, "");
  // Loads the file into a separate profile, so that the one in play is not touched by the check.
  if (!read.LoadMe()) return Fault("the profile saved on arrival does not load");
  read.Str_MyCategoria = T_profile::Me->Str_MyCategoria;  // not in the file
  // Both sides are written out the same way before comparing, so the test covers just what the
  // file can hold.
  if (FileBytes(read) != FileBytes(*T_profile::Me)) Fault("the saved profile loads back different from the one in memory");
}

void SeededPlayer::CheckListSizes() {
  int keys = 0;
  for (const auto& k : Arr_KeyButtons)
    if (OnScreen(k)) ++keys;
  // The screen's size depends on how many key buttons it shows, so one pair is kept for each
  // number of keys. The first visit records it and later ones must match, which brings out objects
  // or timers that a level left behind. Windows have to be answered before this, or they would be
  // counted too.
  auto& known = list_sizes_[K(keys)];
  const std::pair<int, int> now{Lista_Objetos.Count(), Lista_Timers.Count()};
  if (known.first < 0) known = now;
  else if (now != known)
    Fault("the configuration screen holds " + std::to_string(now.first) + " objects and " +
          std::to_string(now.second) + " timers, not " + std::to_string(known.first) + " and " +
          std::to_string(known.second));
}

}  // namespace testenv
