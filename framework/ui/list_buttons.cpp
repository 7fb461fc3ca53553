/*
 * Runs the selectable rows of the player and language lists. A release first applies the choice,
 * by loading the profile or switching the locale, then records it in the settings, and finally
 * moves the highlight through Select. The two shared selection lists remember which button is lit,
 * so the old one can be dimmed without searching the window. Both are created on demand by the row
 * factories.
 */
#include "framework/ui/list_buttons.hpp"

#include "framework/core/mouse_pointer.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/profiles_list.hpp"
#include "framework/persist/settings_file.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/text/welcome_text.hpp"
#include "platform/input.hpp"

namespace {
constexpr int kListInkR = 20, kListInkG = 20, kListInkB = 20;
}  // namespace

void ModuleInit_ListaButtons() {
  // Created only when null, so the call each factory makes does not wipe the current selection.
  if (!Lista_SelectedPlayers) Lista_SelectedPlayers = std::make_shared<TList<T_ListaButton_Player>>();
  if (!Lista_SelectedLanguages) Lista_SelectedLanguages = std::make_shared<TList<T_ListaButton_Language>>();
}

void T_ListaButton_default::SetupListButton(float x, float yy) {
  SetOnCreationProps(x, yy);
  MyContentText = T_TextB_VentanaButon::createme(x, yy);
  // Ink on the paper slip: a name reads on the bright slip of the chosen row as on the faint others.
  MyContentText->SetupColors(kListInkR, kListInkG, kListInkB);
}

std::shared_ptr<T_ListaButton_default> T_ListaButton_default::createmeLB(float x, float y) {
  auto b = std::make_shared<T_ListaButton_default>();
  b->SetupListButton(x, y);
  return b;
}

void T_ListaButton_default::DeleteMe() {
  if (MyContentText) MyContentText->DeleteMe();
  Lista_Objetos.Remove(this);
}

void T_ListaButton_default::Update_Me() { CheckMouseClick(); }

// The test is strict on all four sides: with X 200, handle 50 and width 100, a mouse from 151 to
// 249 hits, while 150 and 250 miss. A row that has not yet received its picture cannot be hovered.
int T_ListaButton_default::CheckHoverMethod_Variable() {
  if (!My_Imagen) return 0;
  const float mx = static_cast<float>(plat::MouseX()), my = static_cast<float>(plat::MouseY());
  const float hx = My_Imagen->handle_x, hy = My_Imagen->handle_y;
  const float w = static_cast<float>(plat::ImageWidth(My_Imagen)), h = static_cast<float>(plat::ImageHeight(My_Imagen));
  return (X - hx < mx && mx < X + w - hx && y - hy < my && my < y + h - hy) ? 1 : 0;
}

void T_ListaButton_default::AskMousePointer() {
  Pointer_permission = Current_MousePointer ? Current_MousePointer->getObjetClicked(shared_from_this()) : 0;
}

namespace {
template <typename B>
void Select(B& button, const std::shared_ptr<TList<B>>& selected) {
  // The old selection is cleared before this button is added; the other way round, the clearing
  // would remove the new entry too. Releasing the row that is already selected dims it, lights it
  // again and leaves one entry.
  button.UncheckAllbuttons();
  button.SetSelectedColors();
  if (selected) selected->AddLast(std::static_pointer_cast<B>(button.shared_from_this()));
}

template <typename B>
void Uncheck(const std::shared_ptr<TList<B>>& selected) {
  // The alphas are restored before the list is emptied, because the list is the only record here
  // of which buttons were lit.
  if (!selected) return;
  selected->ForEach([](const std::shared_ptr<B>& b) { b->SetOriginalColor(); });
  selected->Clear();
}
}  // namespace

std::shared_ptr<T_ListaButton_Player> T_ListaButton_Player::createButPlayer(float x, float y) {
  ModuleInit_ListaButtons();
  auto b = std::make_shared<T_ListaButton_Player>();
  b->SetupListButton(x, y);
  return b;
}

void T_ListaButton_Player::UncheckAllbuttons() { Uncheck(Lista_SelectedPlayers); }
void T_ListaButton_Player::SetOriginalColor() { NewAlpha(Alpha_Original); }
void T_ListaButton_Player::SetSelectedColors() { NewAlpha(Alpha_Selected); }
void T_ListaButton_Player::whenclicked() { ClickSound(); }

// Nothing visible changes until the profile has loaded: a failed load returns before the welcome
// text, the settings and the highlight are touched, so all three still show the previous player.
void T_ListaButton_Player::WhenReleased() {
  if (!T_profile::Me || !MyContentText) return;
  const std::string& name = MyPlayerName;
  // Without a profile list the file number is 0, and LoadAs decides whether that can be loaded.
  const int file = Current_ProfilesList ? Current_ProfilesList->Get_FileName(name) : 0;
  // When the file has gone, the active player must not take this name over its own progress (the
  // next save would file it under the other player).
  if (!T_profile::Me->LoadAs(file, name)) return;
  // The name is read back from the profile after loading, so the greeting and the settings agree
  // with what is now active.
  if (Current_WelcomeText) Current_WelcomeText->MyTexto = GetLocaleText("MenuWelcome", "") + ", " + T_profile::Me->Player_Name;
  if (Current_INI) {
    Current_INI->ActivePlayerName = T_profile::Me->Player_Name;
    Current_INI->Save_ini();
  }
  Select(*this, Lista_SelectedPlayers);
}

std::shared_ptr<T_ListaButton_Language> T_ListaButton_Language::createButLanguage(float x, float y) {
  ModuleInit_ListaButtons();
  auto b = std::make_shared<T_ListaButton_Language>();
  b->SetupListButton(x, y);
  return b;
}

// The label gets the language's name, while the code is kept apart in MyLanguage, since the
// release needs the code for the locale and the settings.
void T_ListaButton_Language::InitMyLanguage(const std::string& code) {
  MyLanguage = code;
  if (MyContentText) MyContentText->MyTexto = GetLanguageName(code, true);
}

void T_ListaButton_Language::UncheckAllbuttons() { Uncheck(Lista_SelectedLanguages); }
void T_ListaButton_Language::SetOriginalColor() { NewAlpha(Alpha_Original); }
void T_ListaButton_Language::SetSelectedColors() { NewAlpha(Alpha_Selected); }
void T_ListaButton_Language::whenclicked() { ClickSound(); }

// There is no failure path here, unlike for players: the locale is set even when no settings
// object exists, in which case the choice is not written, and the highlight moves either way.
void T_ListaButton_Language::WhenReleased() {
  SetLocale(MyLanguage);
  if (Current_INI) {
    Current_INI->Language = MyLanguage;
    Current_INI->Save_ini();
  }
  Select(*this, Lista_SelectedLanguages);
}
