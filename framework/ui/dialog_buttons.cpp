/*
 * Builds the buttons of the dialogs and carries out what they do on release. The factories hand a
 * picture and a locale key to the shared Make, which also links the button to its window. The
 * WhenReleased overrides act on global objects such as the current profile, tutorial and name
 * entry, checking that these exist, and then close the window through CloseParent. The new-profile
 * button can return early and leave its window open.
 */
#include "framework/ui/dialog_buttons.hpp"

#include "framework/core/global_objects.hpp"
#include "framework/core/module_init.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/profiles_list.hpp"
#include "framework/persist/settings_file.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/welcome_text.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/name_input.hpp"
#include "framework/ui/tutorial.hpp"
#include "framework/ui/tutorial_loader.hpp"
#include "framework/ui/tutorial_step_scroller.hpp"

namespace {
// Gives the mouse back its normal use when the new-profile window goes away, by clearing both the
// flag and the list of permitted objects. Does nothing when there is no mouse pointer.
void LiftRestriction() {
  if (!Current_MousePointer) return;
  Current_MousePointer->RestricedUse = 0;
  Current_MousePointer->List_PermitedObject.Clear();
}

// Stores the cup in the active profile and saves at once. Without a profile nothing is stored, but
// the callers still close their window.
void SetObjective(int cup) {
  if (!T_profile::Me) return;
  T_profile::Me->Cup_Objetive = static_cast<std::uint8_t>(cup);
  T_profile::Me->SaveMe();
}
}  // namespace

std::shared_ptr<T_VentanaButton_Close> T_VentanaButton_Close::createmeClose(float x, float y,
                                                                            const std::shared_ptr<T_ventanaSimple>& parent) {
  // "Close" is a locale tag, not the label itself; if it has no text, the button shows "@Close".
  // This class has no WhenReleased of its own, because the inherited one already closes the
  // window.
  return Make<T_VentanaButton_Close>(x, y, parent, "button-S-2.png", "Close");
}

std::shared_ptr<T_VentanaButton_Continue_Tutorial> T_VentanaButton_Continue_Tutorial::createVentBut(
    float x, float y, const std::shared_ptr<T_ventanaSimple>& parent) {
  return Make<T_VentanaButton_Continue_Tutorial>(x, y, parent, "button-S-1.png", "Continue");
}

void T_VentanaButton_Continue_Tutorial::WhenReleased() {
  // The step changes first, so that the browser refreshes to the new step and not the one being
  // left.
  if (T_Tutorial::Me) T_Tutorial::Me->ChangeTutorialStep(1);
  if (T_Global_Objects::Me && T_Global_Objects::Me->Tut_step_scroller)
    T_Global_Objects::Me->Tut_step_scroller->Update_StepActual();
  CloseParent();
}

std::shared_ptr<T_VentanaButton_Yes_Tutorial> T_VentanaButton_Yes_Tutorial::CreateYes(
    float x, float y, const std::shared_ptr<T_ventanaSimple>& parent) {
  return Make<T_VentanaButton_Yes_Tutorial>(x, y, parent, "button-S-1.png", "Yes");
}

void T_VentanaButton_Yes_Tutorial::WhenReleased() {
  // Turns off the offer made at level start, whether or not a tutorial can be started below.
  if (T_profile::Me) T_profile::Me->byte_Tutorial = 0;
  // The steps are loaded before T_Tutorial::Me is read, so the check below sees the tutorial as it
  // stands after loading.
  if (Current_TutCreation && Current_TutCreation->TutToCreate) Current_TutCreation->TutToCreate->Load_Steps();
  // Without a loader or without steps there is nothing to run, so no browser either.
  const auto tut = T_Tutorial::Me;
  if (tut && !tut->List_TutorialSteps.IsEmpty()) {
    tut->StartStep();
    if (T_Global_Objects::Me) T_Global_Objects::Me->Store_Tutorial(tut);
  }
  CloseParent();
}

std::shared_ptr<T_VentanaButton_No_Tutorial> T_VentanaButton_No_Tutorial::CreateNo(
    float x, float y, const std::shared_ptr<T_ventanaSimple>& parent) {
  return Make<T_VentanaButton_No_Tutorial>(x, y, parent, "button-S-1.png", "No");
}

// Lets go of the current tutorial and, as the Yes answer does, turns the offer off for later
// levels.
void T_VentanaButton_No_Tutorial::WhenReleased() {
  T_Tutorial::Me.reset();
  if (T_profile::Me) T_profile::Me->byte_Tutorial = 0;
  CloseParent();
}

std::shared_ptr<T_VentanaButton_Ok_NewProfile> T_VentanaButton_Ok_NewProfile::CreateOK_NP(
    float x, float y, const std::shared_ptr<T_ventanaSimple>& parent) {
  return Make<T_VentanaButton_Ok_NewProfile>(x, y, parent, "button-S-1.png", "Accept");
}

// Runs in stages: check the name, build the profile, save it, and only then update the settings,
// the welcome line and the windows. Every early return leaves the window, the name entry and the
// mouse restriction in place, so the player can try again.
void T_VentanaButton_Ok_NewProfile::WhenReleased() {
  // A copy, so the name is still usable after the name entry is deleted below. A missing entry
  // counts as an empty name.
  const std::string name = Current_NameInput ? Current_NameInput->NewName : "";
  if (name.empty()) return;
  // createme is relied on to fill Current_ProfilesList, which is used right after.
  if (!Current_ProfilesList) T_Profiles_List::createme();
  if (Current_ProfilesList->PlayerExists(name) == 1) {
    T_Ventana_PlayerExists_Error::createPlayerExistsError();
    return;
  }
  // Must be taken before createme, so that a failed save can put the earlier player back as
  // T_profile::Me.
  const auto previous = T_profile::Me;
  const auto profile = T_profile::createme();
  profile->Player_Name = name;
  // The names are read again before the list is asked for a filename. Set_Profile then takes the
  // file name and player name from the profile, so both must be in place by that point.
  Current_ProfilesList->Read_ProfileNames();
  profile->CreateMyFile(Current_ProfilesList->Get_Bigger_Filename());
  profile->Set_Profile(profile->MyFile_name, profile->Player_Name);
  profile->RandomizeContentInventario();
  profile->CreateAchievementBackground();
  // The settings name the new player only once its file exists; a profile that could not be
  // written leaves the window open with the typed name and the previous player active.
  if (!profile->SaveMe()) {
    T_profile::Me = previous;
    return;
  }
  if (Current_INI) {
    Current_INI->ActivePlayerName = name;
    Current_INI->Save_ini();
  }
  // Updates the menu line already on screen, in the current language. With no text for the tag, a
  // player called Player1 would see "@MenuWelcome, Player1".
  if (Current_WelcomeText) Current_WelcomeText->MyTexto = GetLocaleText("MenuWelcome", "") + ", " + name;
  if (Current_NameInput) Current_NameInput->DeleteMe();
  LiftRestriction();
  CloseParent();
}

std::shared_ptr<T_VentanaButton_Cancel_NewProfile> T_VentanaButton_Cancel_NewProfile::CreateCanc_NP(
    float x, float y, const std::shared_ptr<T_ventanaSimple>& parent) {
  return Make<T_VentanaButton_Cancel_NewProfile>(x, y, parent, "button-S-2.png", "Cancel");
}

// Drops the typed name without touching any profile, then undoes the same things as a successful
// Accept: the name entry, the mouse restriction and the window.
void T_VentanaButton_Cancel_NewProfile::WhenReleased() {
  if (Current_NameInput) Current_NameInput->DeleteMe();
  LiftRestriction();
  CloseParent();
}

std::shared_ptr<T_VentanaButton_NextObj_Bronze> T_VentanaButton_NextObj_Bronze::CreateNObj_Bronze(
    float x, float y, const std::shared_ptr<T_ventanaSimple>& parent) {
  return Make<T_VentanaButton_NextObj_Bronze>(x, y, parent, "button-S-1.png", "Bronze");
}
// The three objective buttons differ just in label and cup number; this one stores 0.
void T_VentanaButton_NextObj_Bronze::WhenReleased() {
  SetObjective(0);
  CloseParent();
}

std::shared_ptr<T_VentanaButton_NextObj_plata> T_VentanaButton_NextObj_plata::CreateNObj_plata(
    float x, float y, const std::shared_ptr<T_ventanaSimple>& parent) {
  return Make<T_VentanaButton_NextObj_plata>(x, y, parent, "button-S-1.png", "Silver");
}
// Stores cup 1 as the next objective.
void T_VentanaButton_NextObj_plata::WhenReleased() {
  SetObjective(1);
  CloseParent();
}

std::shared_ptr<T_VentanaButton_NextObj_Oro> T_VentanaButton_NextObj_Oro::CreateNObj_Oro(
    float x, float y, const std::shared_ptr<T_ventanaSimple>& parent) {
  return Make<T_VentanaButton_NextObj_Oro>(x, y, parent, "button-S-1.png", "Gold");
}
// Stores cup 2, the highest of the three values.
void T_VentanaButton_NextObj_Oro::WhenReleased() {
  SetObjective(2);
  CloseParent();
}

// Starts the modules these buttons work with. The static flag lets several callers ask for this
// while the work is done once.
void ModuleInit_VentanaButtons() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  ModuleInit_VentanaDefault();
  ModuleInit_NameInput();
  ModuleInit_TutCreationInterface();
  ModuleInit_TutorialStepScroller();
  ModuleInit_PlayerExistsError();
}
