/*
 * Runs the screen a level is played on, from building the board to handing over to the
 * configuration screen. CreateMe makes the state, and Init adds the pointer to the shared object
 * list, builds the paper, the board and the Back button, then settles what the tutorial does.
 * Update_Me advances each step. Back leads to Previous_State and Continue to EndState; both empty
 * the shared lists before the next screen is built, because that screen adds its objects to the
 * same Lista_Objetos. The buttons hold their state weakly, so they don't keep a left screen alive.
 */
#include "gameplay/gameplay_state.hpp"

#include <string>

#include "framework/core/global_objects.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/core/timer.hpp"
#include "framework/media/music_player.hpp"
#include "framework/media/projection.hpp"
#include "framework/persist/profile.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/tutorial.hpp"
#include "framework/ui/tutorial_steps.hpp"
#include "framework/ui/tutorial_loader.hpp"
#include "gameplay/achievement_background.hpp"
#include "gameplay/end_level.hpp"
#include "gameplay/face.hpp"
#include "gameplay/invention.hpp"
#include "gameplay/level.hpp"
#include "gameplay/level_builder.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/person.hpp"
#include "gameplay/piece.hpp"
#include "gameplay/screen_hand_overs.hpp"
#include "platform/image.hpp"
#include "platform/system.hpp"

namespace {

// The global objects' pointer wins over Current_MousePointer. The fallback may itself be null, so
// Init tests the result before using it.
std::shared_ptr<T_mousePointer> Pointer() {
  if (T_Global_Objects::Me && T_Global_Objects::Me->MousePointer) return T_Global_Objects::Me->MousePointer;
  return Current_MousePointer;
}

// Callers run Cleanup first: createme puts the new screen's objects into Lista_Objetos, and a
// later clear would wipe them.
void ToConfiguration() {
  const auto next = T_GameState_GamePlayCnfg::createme();
  // Tested after the screen is built, since createme sets StateManager_Ref from
  // Current_StateManager.
  if (StateManager_Ref) StateManager_Ref->ChangeState(next);
}

std::shared_ptr<T_TextBox> Label(float x, float y, const char* tag) {
  auto box = T_TextBox_EndOfLevel_Continue::createme(x, y);
  box->MyTexto = GetLocaleText(tag, "");
  return box;
}

}  // namespace

std::shared_ptr<T_state_interface> T_state_interface::createme(const std::shared_ptr<T_GameState>& state) {
  Current_StateInterface = std::make_shared<T_state_interface>();
  // Held weakly because the state keeps this object in MyInterface; a strong pointer back would
  // keep both alive for good.
  Current_StateInterface->myState = state;
  return Current_StateInterface;
}

// --- buttons ---

std::shared_ptr<T_Boton_StateAnterior> T_Boton_StateAnterior::createStateAntBut(float x, float y) {
  auto b = std::make_shared<T_Boton_StateAnterior>();
  b->init(x, y, 0, "", "", "button-S-1.png");
  b->SetOnCreationProps(x, y);
  b->MyContentText = Label(x, y, "Back");
  Current_BotonStateAnterior = b;
  return b;
}

void T_Boton_StateAnterior::whenclicked() { Gameplay_Sfx("Boton"); }

void T_Boton_StateAnterior::WhenReleased() {
  // The locked pointer keeps the state alive through the whole call, even if the change of screen
  // drops the other references. If the state is already gone, the release does nothing.
  if (const auto s = ActualState.lock()) s->Previous_State();
}

std::shared_ptr<T_Boton_Terminar_Nivel> T_Boton_Terminar_Nivel::createmeEndLevel(float x, float y) {
  auto b = std::make_shared<T_Boton_Terminar_Nivel>();
  b->init(x, y, 0, "", "", "button-S-1.png");
  b->SetOnCreationProps(x, y);
  b->MyContentText = Label(x, y, "Continue");
  Me = b;
  return b;
}

void T_Boton_Terminar_Nivel::whenclicked() {
  Gameplay_Sfx("Boton");
  plat::Print("Click terminar nivel!--- en level");
}

void T_Boton_Terminar_Nivel::WhenReleased() {
  // Continue comes with the Total, a box before the score: what is still rolling counts first.
  if (Current_PantallaEndLevel) Current_PantallaEndLevel->RunRemainingSteps();
  // The roll-up's end may have handed the tutorial on to a step that explains this screen and
  // holds it: the player stays to read it.
  if (!Usable) return;
  if (const auto s = ActualState.lock()) s->EndState();
}

std::shared_ptr<T_Fondo_Grafico> T_Fondo_Grafico::createme() {
  auto f = std::make_shared<T_Fondo_Grafico>();
  // The biggest picture of the first screen: the menu goes on building while it is decoded.
  f->ImagePath = "fondopapel-4.png";
  f->SpriteChange(plat::LoadImageWhenDecoded(f->ImagePath, -1));
  f->SetOnCreationProps(static_cast<float>(Screen_Width / 2), static_cast<float>(Screen_Height / 2));
  return f;
}

// --- the state ---

std::shared_ptr<T_GameState_GamePlay> T_GameState_GamePlay::CreateMe(int pieces, int people, int envy) {
  auto s = std::make_shared<T_GameState_GamePlay>();
  StateManager_Ref = Current_StateManager;
  // Init calls shared_from_this, which needs a shared_ptr that already owns the state, so this
  // work can't move into the constructor.
  s->Init(pieces, people, envy);
  return s;
}

void T_GameState_GamePlay::Init(int pieces, int people, int envy) {
  const auto pointer = Pointer();
  if (pointer) Lista_Objetos.AddLast(pointer);
  // The gallery collects only this level's faces.
  if (!Current_AchievementBackground) T_AchievementBackground::Createme();
  else Current_AchievementBackground->ListaCaras.Clear();
  // First half of the gallery's painting; Update_Me completes it through
  // FinishPaintingAfterAFrame.
  Current_AchievementBackground->PreparePainting();
  if (Current_MusicPlayer) Current_MusicPlayer->ShuffleSong();
  T_Fondo_Grafico::createme();
  Create_Nivel(pieces, people, envy);
  if (pointer) pointer->Reset();
  plat::Print("n objetos en la lista de objetos: " + std::to_string(Lista_Objetos.Count()));
  MyInterface = T_state_interface::createme(shared_from_this());
  const auto back = T_Boton_StateAnterior::createStateAntBut(static_cast<float>(Screen_Width - 80), 40.0f);
  back->SetActualState(shared_from_this());
  // Comes last so that a continued step starts on a finished board.
  OfferOrContinueTutorial();
}

// Takes at most one of three courses. With no tutorial and the profile's flag set, the player is
// asked. A tutorial standing at LeavesConfig moves on by one step, whatever the flag says.
// Otherwise a wanted tutorial with more than one step has its current step started again on this
// screen; the stepless one of an unanswered offer is too short for that.
void T_GameState_GamePlay::OfferOrContinueTutorial() {
  const auto& tutorial = T_Tutorial::Me;
  const bool wanted = T_profile::Me && T_profile::Me->byte_Tutorial;
  const auto relocate = [] {
    const auto& g = T_Global_Objects::Me;
    if (g && g->Tut_step_scroller && StepScroller_Hooks.Relocate_inList)
      StepScroller_Hooks.Relocate_inList(*g->Tut_step_scroller);
  };
  if (!tutorial && wanted) {
    T_TutCreation_interface::CreateMe(HandOvers().NewTutorialLoader());
    const auto ask = T_Ventana_YesNo_Check::createYN_Ch(static_cast<float>(Screen_Width / 2),
                                                        static_cast<float>(Screen_Height / 2));
    ask->Setup_All_Texts("Title_Tut_Ask", "Cont_Tut_Ask");
  } else if (tutorial && tutorial->Active_Step_Index == TutStep::LeavesConfig) {
    tutorial->ChangeTutorialStep(1);
    if (T_Global_Objects::Me) T_Global_Objects::Me->When_StateStart();
    relocate();
  } else if (tutorial && wanted && tutorial->List_TutorialSteps.Count() > 1) {
    tutorial->StartStep();
    relocate();
  }
}

void T_GameState_GamePlay::Update_Me() {
  // An object's update can leave this screen, as when a released button calls EndState. This
  // reference keeps the state alive until the function returns.
  const auto keep = shared_from_this();
  if (Current_AchievementBackground) Current_AchievementBackground->FinishPaintingAfterAFrame();
  UpdateAllTimers();
  UpdateObjects();
  if (Current_Nivel) Current_Nivel->Update_Me();
}

void T_GameState_GamePlay::DrawMe() { DrawThenInterpolate(); }

// The lists are global and outlive the state, so leaving without this would carry the old level's
// pieces, people and timers into the next screen.
void T_GameState_GamePlay::Cleanup() {
  Lista_Piezas.Clear();
  Lista_Personas.Clear();
  Lista_Timers.Clear();
  Current_Invento.reset();
  Lista_PiezasInvento.Clear();  // the invention they belonged to is gone
  Lista_Objetos.Clear();
  plat::Print("GAMEPLAY cleanup!!!!!!!!!! :S");
}

// An offer left unanswered keeps the loader's tutorial of no steps. Leaving its level drops it, so
// that it neither fixes the envy of every later level nor keeps the offer from coming back.
static void DropUnansweredTutorial() {
  if (T_Tutorial::Me && T_Tutorial::Me->List_TutorialSteps.IsEmpty()) T_Tutorial::Me.reset();
}

void T_GameState_GamePlay::EndState() {
  const auto keep = shared_from_this();
  Cleanup();
  // Done before the configuration screen is built, because createme there looks at T_Tutorial::Me,
  // and that screen's EndState sets envy to 1 while a tutorial exists.
  DropUnansweredTutorial();
  ToConfiguration();
}

void T_GameState_GamePlay::Previous_State() {
  const auto keep = shared_from_this();
  Cleanup();
  // Must precede the drop, which may clear T_Tutorial::Me. After Back on an unanswered offer the
  // flag is 1 and the tutorial is null, so the next level asks again.
  if (T_Tutorial::Me && T_profile::Me) T_profile::Me->byte_Tutorial = 1;
  DropUnansweredTutorial();
  ToConfiguration();
}
