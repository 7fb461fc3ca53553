/*
 * Builds and runs the screen where the player picks people, pieces and envy for the next level,
 * and spends keys to raise their maximums. Init restores the last choices from the profile into
 * three spinners; each later change runs a spinner's WhenNumberChange, which copies the number
 * into the state and recomputes the difficulty. Envy has to stay below the number of people, a
 * rule kept in the spinner, in Init and in the key buttons. Start leads to EndState, which passes
 * the numbers to the gameplay screen, and Back leads to Previous_State and the main menu.
 */
#include "gameplay/level_config.hpp"

#include <algorithm>
#include <string>

#include "framework/core/global_objects.hpp"
#include "framework/core/module_init.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/core/timer.hpp"
#include "framework/media/projection.hpp"
#include "framework/media/sound_player.hpp"
#include "framework/persist/profile.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/ui/tutorial.hpp"
#include "framework/ui/tutorial_steps.hpp"
#include "gameplay/achievement_background.hpp"
#include "gameplay/gameplay_state.hpp"
#include "gameplay/objectives.hpp"
#include "gameplay/screen_hand_overs.hpp"
#include "platform/mathx.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {

struct Colour {
  int r, g, b;
};
constexpr Colour kLavender{220, 220, 255}, kTeal{100, 210, 185}, kRose{230, 140, 140}, kSand{255, 220, 155};

// Tries the state manager's own objects first, then the global ones, then Current_MousePointer,
// which may be null; createme adds the pointer to the list only if there is one.
std::shared_ptr<T_mousePointer> StatePointer() {
  if (Current_StateManager && Current_StateManager->GlobalObjetos && Current_StateManager->GlobalObjetos->MousePointer)
    return Current_StateManager->GlobalObjetos->MousePointer;
  if (T_Global_Objects::Me && T_Global_Objects::Me->MousePointer) return T_Global_Objects::Me->MousePointer;
  return Current_MousePointer;
}

std::shared_ptr<T_TextBox> CnfgText(float x, float y, const std::string& text) {
  auto box = T_TextB_Pantalla_cnfg_Level::createme(x, y);
  box->MyTexto = text;
  return box;
}

void Paint(T_TextBox& box, const Colour& c) { box.SetupColors(c.r, c.g, c.b); }

// A spinner's number written as the screen restores it: without its change rule, which would read
// spinners not built yet.
void ShowNumber(T_Number_Scroller& s, int n) {
  s.MyNumber = n;
  // MyNumber and the text are separate, so both are written here; setting the number alone would
  // leave the old digits on screen.
  if (s.TextBox_Number) s.TextBox_Number->MyTexto = plat::StringFromInt(n);
}

// A restored value from the profile file, kept inside what its spinner can show.
int Bounded(int v, int lo, int hi) { return std::max(lo, std::min(v, std::max(lo, hi))); }

// A cap on pieces that holds whatever the profile's maximum says. It is applied both to a changed
// number and to a restored one.
constexpr int kMaxPiezas = 12;

void Sfx(const char* name) {
  if (Current_SoundPlayer) Current_SoundPlayer->PlaySfx(name);
}

}  // namespace

// Half of (envy + 1) x (12 x people + 12 x pieces + 1), rounded up. With 3 people, 3 pieces and
// envy 0 that is 73 / 2 = 36.5, so 37; envy 1 gives 146 / 2 = 73. The arithmetic is in doubles so
// that the half survives until the rounding, which matters whenever envy is even.
int Cnfg_Dificultad(int envy, int people, int pieceKinds) {
  const double e = envy, p = people, k = pieceKinds;
  return plat::FloatToInt(plat::Ceil((e + 1.0) * (12.0 * p + 12.0 * k + 1.0) / 2.0));
}

// --- the spinners ---

namespace {
// Sets the range before the text box and the rest are set up. The spinner has no parent yet, so a
// change rule run during the set-up returns at once and touches no state.
template <typename S>
std::shared_ptr<S> MakeSpinner(float x, float y, int lo, int hi) {
  auto s = std::make_shared<S>();
  s->MinNumber = lo;
  s->MaxNumber = hi;
  s->SetOnCreationProps(x, y);
  s->Setup_TextBox();
  s->SetUp();
  return s;
}
}  // namespace

std::shared_ptr<T_Persona_scroller> T_Persona_scroller::Createme(float x, float y) {
  // The upper limit is the maximum the player has unlocked, or 3 without a profile.
  return MakeSpinner<T_Persona_scroller>(x, y, kMin_Personas, T_profile::Me ? T_profile::Me->byte_Max_Personas : 3);
}

void T_Persona_scroller::WhenNumberChange() {
  const auto state = Parent.lock();
  if (!state) return;
  state->nupersonas = MyNumber;
  state->UpdateDificultad(0);
  // The highest envy allowed depends on the number of people, so the envy spinner is refreshed
  // too. Init builds it before this one, so it is already there when people change.
  if (Current_RelacionesScroller) Current_RelacionesScroller->Update_TextBox_Number();
}

void T_Persona_scroller::SetParent(const std::shared_ptr<T_GameState_GamePlayCnfg>& state) {
  Parent = state;
  // A provisional 3. Init overwrites it with the spinner's real number once the stored value is
  // restored, so SetParent must be called before that.
  if (state) state->nupersonas = 3;
}

std::shared_ptr<T_Pieza_scroller> T_Pieza_scroller::Createme(float x, float y) {
  return MakeSpinner<T_Pieza_scroller>(x, y, kMin_Piezas, T_profile::Me ? T_profile::Me->byte_Max_Piezas : 3);
}

void T_Pieza_scroller::WhenNumberChange() {
  const auto state = Parent.lock();
  if (!state) return;
  // Capped before the number is copied, so the state and the difficulty don't see more than
  // kMaxPiezas.
  if (MyNumber > kMaxPiezas) MyNumber = kMaxPiezas;
  state->nupiezas = MyNumber;
  state->UpdateDificultad(0);
}

void T_Pieza_scroller::SetParent(const std::shared_ptr<T_GameState_GamePlayCnfg>& state) {
  Parent = state;
  if (state) state->nupiezas = 3;
}

std::shared_ptr<T_Relaciones_scroller> T_Relaciones_scroller::Createme(float x, float y) {
  auto s = MakeSpinner<T_Relaciones_scroller>(x, y, kMin_Envidia, T_profile::Me ? T_profile::Me->byte_Max_Envidia : 2);
  Current_RelacionesScroller = s;
  return s;
}

void T_Relaciones_scroller::WhenNumberChange() {
  const auto state = Parent.lock();
  if (!state) return;
  // Envy is held to one less than the people: with 4 people, a 4 becomes 3. While Init is still
  // building, the people spinner is null and the test is skipped; Init applies the same limit
  // itself afterwards.
  if (const auto& people = state->Personas_NumberScroller; people && MyNumber >= people->MyNumber)
    MyNumber = people->MyNumber - 1;
  state->Relaciones_number = MyNumber;
  state->UpdateDificultad(0);
}

void T_Relaciones_scroller::SetParent(const std::shared_ptr<T_GameState_GamePlayCnfg>& state) {
  Parent = state;
  if (state) state->Relaciones_number = 0;
}

// --- the buttons ---

std::shared_ptr<T_Boton_UseKey> T_Boton_UseKey::createUseKey(float x, float y) {
  auto b = std::make_shared<T_Boton_UseKey>();
  b->init(x, y, 0, "", "", "key0.png");
  b->SetOnCreationProps(x, y);
  b->MyContentText = T_TextB_VentanaButon::createme(x, y);
  b->MyContentText->MyTexto = "+";
  b->MyContentText->MyAlignment = -1;
  return b;
}

void T_Boton_UseKey::whenclicked() { Sfx("Boton"); }

// Spends one key on one maximum. The two member pointers say which profile byte and which spinner
// limit this button raises, so one class serves pieces, people and envy. For example, a people
// maximum of 3 becomes 4, the spinner's MaxNumber follows, and 2 keys become 1. If the profile,
// the byte or the spinner is missing, it returns before a key is taken.
void T_Boton_UseKey::WhenReleased() {
  const auto& p = T_profile::Me;
  const auto scroller = ControledScroller.lock();
  if (!p || !thingToIncrease || !scroller) return;
  std::uint8_t& maximum = (*p).*thingToIncrease;
  maximum = static_cast<std::uint8_t>(maximum + 1);
  if (ScrollerNumberToUpdate) (*scroller).*ScrollerNumberToUpdate += 1;
  const std::string now = plat::StringFromInt(maximum);
  plat::Print("key button pressed, thingToIncrease: " + now);
  p->PLayer_Keys -= 1;
  // Needs the raised MaxNumber from above; called earlier, it would stop at the old limit.
  scroller->Increase_ToMax();
  plat::Print("1 MyMaximunLimit " + plat::StringFromInt(MyMaximunLimit) + " thingToIncrease " + now);
  // Envy can never reach the number of people, so a key spent beyond that would be lost.
  const bool envyBlocked = MyButtonId == 2 && maximum >= p->byte_Max_Personas - 1;
  // Id 2 is the envy button's slot in Init. With a people maximum of 4, raising envy from 2 to 3
  // reaches 4 - 1, so the button goes even if its own limit is higher.
  if (maximum == MyMaximunLimit || envyBlocked) {
    if (MyContentText) MyContentText->DeleteMe();
    DeleteMe();
    plat::Print("2 Llego al maximo de este tipo");
  }
  plat::Print("3 T_profile.Me.PLayer_Keys: " + plat::StringFromInt(p->PLayer_Keys));
  // The last key is gone, so the other buttons have nothing left to spend and are removed with
  // their labels. Empty slots belong to maximums that got no button.
  if (p->PLayer_Keys <= 0) {
    for (const auto& b : Arr_KeyButtons) {
      if (!b) continue;
      if (b->MyContentText) b->MyContentText->DeleteMe();
      b->DeleteMe();
    }
  }
}

std::shared_ptr<T_BotonEmpezarNivel> T_BotonEmpezarNivel::createEmpezar(float x, float y) {
  auto b = std::make_shared<T_BotonEmpezarNivel>();
  b->init(x, y, 0, "", "", "button-S-1.png");
  b->SetOnCreationProps(x, y);
  b->MyContentText = CnfgText(x, y, GetLocaleText("Start", ""));
  Current_BotonEmpezarNivel = b;
  return b;
}

void T_BotonEmpezarNivel::whenclicked() { Sfx("Boton"); }

void T_BotonEmpezarNivel::WhenReleased() {
  // Counted when the level starts, so a level left with Back still counts.
  if (T_profile::Me) T_profile::Me->NivelesJugados += 1;
  // Locking keeps the state alive while EndState replaces it; if it no longer exists, nothing
  // starts.
  if (const auto state = ActualState.lock()) state->EndState();
}

// --- the screen ---

std::shared_ptr<T_GameState_GamePlayCnfg> T_GameState_GamePlayCnfg::createme() {
  ModuleInit_LevelConfig();
  auto s = std::make_shared<T_GameState_GamePlayCnfg>();
  StateManager_Ref = Current_StateManager;
  // Added before Init, so the pointer precedes the objects Init adds to the list.
  if (const auto pointer = StatePointer()) Lista_Objetos.AddLast(pointer);
  s->Init();

  const auto& p = T_profile::Me;
  if (p && p->byte_GoodPersonQuestions) HandOvers().OfferGoodPersonTest();

  // Runs after Init so that a step finds the screen already built. A tutorial coming from the
  // end-of-level screen moves on by one step; one already among this screen's steps has its
  // current step started again. Other indices are left alone.
  if (T_Global_Objects::Me && T_Global_Objects::Me->Tutorial && T_Tutorial::Me) {
    const int index = T_Tutorial::Me->Active_Step_Index;
    if (index == TutStep::LeavesEndLevel) {
      T_Tutorial::Me->ChangeTutorialStep(1);
      T_Global_Objects::Me->When_StateStart();
    } else if (index >= TutStep::FirstOnConfig && index <= TutStep::LeavesConfig) {
      T_Tutorial::Me->StartStep();
    }
  }
  // Saving on arrival also stores what the level just left changed in the profile, and the choices
  // that EndState put there without saving.
  if (p) p->SaveMe();
  return s;
}

// Builds the screen from top to bottom, but the spinners in the order envy, people, pieces.
// Restored numbers go through ShowNumber, which bypasses the change rules, so Init must copy each
// number into the state and enforce the limits between spinners itself. It works without a profile
// too, showing zeros and default numbers.
void T_GameState_GamePlayCnfg::Init() {
  const auto self = std::static_pointer_cast<T_GameState_GamePlayCnfg>(shared_from_this());
  const auto& p = T_profile::Me;
  const int W = Screen_Width, H = Screen_Height;
  const float x0 = static_cast<float>(W) / 2.3f;
  // Rows are 40 apart: row 2 stands at 140 and row 9, the difficulty, at 420.
  const auto rowY = [](int k) { return 60.0f + 40.0f * static_cast<float>(k); };

  MiFondo = T_AchievementsBackground::createme();
  auto panel = std::make_shared<T_Objeto>();
  panel->SpriteLoad("cnfg-panel-0.png");
  panel->SetOnCreationProps(static_cast<float>(W / 2), static_cast<float>(H / 2 - 53));
  panel->NewAlpha(0.55f);

  const auto cups = p ? p->Arr_Cups_Won : std::array<int, 3>{};
  Grafico_CopasBronze = T_CopaGrafico::CreateMe(static_cast<float>(W / 2 - 110), 80.0f, "Bronze", cups[0]);
  Grafico_CopasPlata = T_CopaGrafico::CreateMe(static_cast<float>(W / 2), 80.0f, "Plata", cups[1]);
  Grafico_CopasOro = T_CopaGrafico::CreateMe(static_cast<float>(W / 2 + 110), 80.0f, "Oro", cups[2]);

  // A progress row: the label, and the value 85 to its right, left-aligned, in the label's colour.
  const auto progress = [&](int k, const char* tag, const Colour* colour, int value, std::shared_ptr<T_TextBox>& label,
                            std::shared_ptr<T_TextBox>& number) {
    label = CnfgText(x0, rowY(k), GetLocaleText(tag, ""));
    if (colour) Paint(*label, *colour);
    number = CnfgText(label->X + 85.0f, label->y, plat::StringFromInt(value));
    number->MyAlignment = -1;
    // Copies the label's channels instead of using the colour argument, so a row given no colour
    // still matches its label.
    number->SetupColors(label->C_red, label->C_Green, label->C_Blue);
  };
  progress(2, "Level", &kLavender, p ? p->NivelesJugados : 0, TextBox_Nivel, TextBox_Nivel_numb);
  progress(3, "Score", nullptr, p ? p->Player_Score : 0, TextBox_Puntaje, TextBox_Puntaje_numb);
  progress(4, "Money", &kTeal, p ? p->Player_Money : 0, TextBox_Dinero, TextBox_Dinero_numb);
  progress(5, "Objective", &kRose, p ? p->NextObjective : 0, TextBox_Objetivo, TextBox_Objetivo_numb);

  const auto label = [&](int k, const char* tag, const Colour& colour) {
    auto box = CnfgText(x0, rowY(k), GetLocaleText(tag, ""));
    Paint(*box, colour);
    return box;
  };
  TextBox_Personas = label(6, "People", kLavender);
  TextBox_Piezas = label(7, "Pieces2", kSand);
  TextBox_Relaciones = label(8, "Envy", kTeal);

  const float sx = x0 + 130.0f;
  auto& envy = Relaciones_Ranking_Numberscroller;
  envy = T_Relaciones_scroller::Createme(sx, TextBox_Relaciones->y);
  envy->SetParent(self);
  // Zero is a valid envy, so it is restored as it is; for people and pieces a stored 0 means no
  // earlier choice and leaves the spinner's own number.
  ShowNumber(*envy, Bounded(p ? p->int_Last_Envidia : 0, envy->MinNumber, envy->MaxNumber));
  Relaciones_number = envy->MyNumber;
  Paint(*envy->TextBox_Number, kTeal);

  auto& people = Personas_NumberScroller;
  people = T_Persona_scroller::Createme(sx, TextBox_Personas->y);
  people->SetParent(self);
  if (p && p->int_Last_Personas != 0)
    ShowNumber(*people, Bounded(p->int_Last_Personas, people->MinNumber, people->MaxNumber));
  nupersonas = people->MyNumber;
  Paint(*people->TextBox_Number, kLavender);
  // Stored numbers can break the envy rule, because the profile's maximums are checked separately.
  // With 3 people and a stored envy of 3, envy becomes 2; it doesn't go below 0.
  if (envy->MyNumber >= people->MyNumber) {
    ShowNumber(*envy, std::max(0, people->MyNumber - 1));
    Relaciones_number = envy->MyNumber;
  }

  auto& pieces = Piezas_NumberScroller;
  pieces = T_Pieza_scroller::Createme(sx, TextBox_Piezas->y);
  pieces->SetParent(self);
  if (p && p->int_Last_Piezas != 0)
    ShowNumber(*pieces, Bounded(p->int_Last_Piezas, pieces->MinNumber, std::min(pieces->MaxNumber, kMaxPiezas)));
  nupiezas = pieces->MyNumber;
  Paint(*pieces->TextBox_Number, kSand);

  TextBox_Dificultad = label(9, "Dificulty", kRose);
  TextBox_Dificultad_numb = CnfgText(sx, TextBox_Dificultad->y, "");
  Paint(*TextBox_Dificultad_numb, kRose);
  // The first call that can give a result: it needs the three spinners, and the text box just made
  // to show it.
  UpdateDificultad(0);

  if (p && p->PLayer_Keys > 0) {
    // The slot doubles as the button's id, and WhenReleased recognises envy by id 2, so the slots
    // can't be renumbered here alone.
    const auto key = [&](std::size_t slot, std::uint8_t T_profile::*maximum, const std::shared_ptr<T_Number_Scroller>& s,
                         int limit) {
      auto b = T_Boton_UseKey::createUseKey(s->X + 70.0f, s->y);
      b->MyButtonId = static_cast<std::uint8_t>(slot);
      b->thingToIncrease = maximum;
      b->ScrollerNumberToUpdate = &T_Number_Scroller::MaxNumber;
      b->ControledScroller = s;
      b->MyMaximunLimit = limit;
      Arr_KeyButtons[slot] = b;
    };
    if (p->byte_Max_Piezas < kMost_Piezas) key(0, &T_profile::byte_Max_Piezas, pieces, kMost_Piezas);
    if (p->byte_Max_Personas < kMost_Personas) key(1, &T_profile::byte_Max_Personas, people, kMost_Personas);
    // Envy gets a button only while its maximum can still grow below the people's. With maximums
    // of 4 people and envy 3 there is none, since 3 is not less than 4 - 1. This is decided once,
    // when the screen is built.
    if (p->byte_Max_Envidia < kMost_Envidia && p->byte_Max_Envidia < p->byte_Max_Personas - 1)
      key(2, &T_profile::byte_Max_Envidia, envy, kMost_Envidia);
  }

  Boton_EmpezarNivel = T_BotonEmpezarNivel::createEmpezar(static_cast<float>(W / 2 + 100), static_cast<float>(H - 110));
  Boton_EmpezarNivel->SetActualState(self);
  const auto back = T_Boton_StateAnterior::createStateAntBut(static_cast<float>(W / 2 - 100), static_cast<float>(H - 110));
  back->SetActualState(self);
}

// With 0 it always recalculates; otherwise it does so only if a spinner reports a change. It does
// nothing until the three spinners exist, so change rules may call it while Init is still
// building.
void T_GameState_GamePlayCnfg::UpdateDificultad(std::uint8_t onlyIfChanged) {
  const auto& e = Relaciones_Ranking_Numberscroller;
  const auto& p = Personas_NumberScroller;
  const auto& k = Piezas_NumberScroller;
  if (!e || !p || !k) return;
  if (onlyIfChanged && !e->Check_for_Change() && !p->Check_for_Change() && !k->Check_for_Change()) return;
  Dificultad_Nivel = Cnfg_Dificultad(e->MyNumber, p->MyNumber, k->MyNumber);
  if (TextBox_Dificultad_numb) TextBox_Dificultad_numb->MyTexto = plat::StringFromInt(Dificultad_Nivel);
}

// Copies the spinners' numbers into the profile in memory. Writing the file is left to SaveMe,
// called by Previous_State or by the next createme of this screen.
void T_GameState_GamePlayCnfg::StoreLastValues() {
  const auto& p = T_profile::Me;
  if (!p) return;
  if (Piezas_NumberScroller) p->int_Last_Piezas = Piezas_NumberScroller->MyNumber;
  if (Personas_NumberScroller) p->int_Last_Personas = Personas_NumberScroller->MyNumber;
  if (Relaciones_Ranking_Numberscroller) p->int_Last_Envidia = Relaciones_Ranking_Numberscroller->MyNumber;
}

void T_GameState_GamePlayCnfg::Update_Me() {
  // A button released during UpdateObjects can replace this screen, so the state is held until the
  // update returns.
  const auto keep = shared_from_this();
  UpdateAllTimers();
  UpdateObjects();
}

void T_GameState_GamePlayCnfg::DrawMe() { InterpolateThenDraw(); }

// Empties only the object list. The chosen numbers are members of the state, so EndState can still
// pass them on afterwards.
void T_GameState_GamePlayCnfg::Cleanup() { Lista_Objetos.Clear(); }

void T_GameState_GamePlayCnfg::EndState() {
  const auto keep = shared_from_this();
  StoreLastValues();
  // Must come before CreateMe below, which fills the same list with the level's objects.
  Cleanup();
  // A tutorial plays with envy 1. It is set after StoreLastValues, so the player's own choice is
  // what the profile remembers.
  if (T_Tutorial::Me) Relaciones_number = 1;
  const auto next = T_GameState_GamePlay::CreateMe(nupiezas, nupersonas, static_cast<std::uint8_t>(Relaciones_number));
  ChangeState(next);
}

void T_GameState_GamePlayCnfg::Previous_State() {
  const auto keep = shared_from_this();
  StoreLastValues();
  // Saved here because the way to the menu doesn't pass through createme, which saves on the way
  // back from a level.
  if (T_profile::Me) T_profile::Me->SaveMe();
  Cleanup();
  // The menu makes itself the active screen as it is built; this change keeps it there.
  ChangeState(HandOvers().ToMainMenu());
}

// Called each time the screen is created; the static flag lets ModuleInit_FirstRun tell the first
// call from later ones, which return without repeating the set-up.
void ModuleInit_LevelConfig() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  ModuleInit_AchievementBackground();
}
