/*
 * Edits a typed name and shows it through a text box. Createme makes the new entry the global
 * current one and then builds its box; from then on Update_Me takes at most one character per
 * call, changes NewName and copies it to the box. DeleteMe releases the global, the box and the
 * place in the object list.
 */
#include "framework/ui/name_input.hpp"

#include "framework/text/text_box_kinds.hpp"
#include "platform/input.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

std::shared_ptr<T_Name_Input> T_Name_Input::Createme(float x, float y) {
  auto entry = std::make_shared<T_Name_Input>();
  entry->SetOnCreationProps(x, y);
  entry->SpriteLoad("input_newname0.png");
  Current_NameInput = entry;
  entry->Init();
  return entry;
}

void T_Name_Input::Init() {
  TextBox_NewName = T_TextB_VentanaContenido::createme(X, y);
  TextBox_NewName->MyAlignment = 0;
  TextBox_NewName->MyTexto = "";
}

void T_Name_Input::UpdateName() {
  const int c = plat::GetChar();
  if (c == 0) return;
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (!letter && c != plat::KEY_BACKSPACE && c != plat::KEY_SPACE) return;
  // Backspace is let through at the limit, so a full name can still be shortened. With Maxchars at
  // 18, a name of 17 takes one more character and a name of 18 takes none.
  if (plat::Len(NewName) >= Maxchars && c != plat::KEY_BACKSPACE) return;
  if (c == plat::KEY_BACKSPACE) {
    DeleteCharInName();
    return;
  }
  if (c == plat::KEY_SPACE && NewName.empty()) return;  // a name never starts with a space
  AddCharToName(plat::StringFromChar(c));
  plat::Print("Newname: " + NewName + ".");
}

void T_Name_Input::AddCharToName(const std::string& s) { NewName += s; }

void T_Name_Input::DeleteCharInName() {
  // The guard keeps the requested length from becoming -1 on an empty name.
  if (!NewName.empty()) NewName = plat::Mid(NewName, 1, plat::Len(NewName) - 1);
}

void T_Name_Input::Update_Me() {
  UpdateName();
  // NewName is the master copy: text written straight into the box is lost at the next update.
  if (TextBox_NewName) TextBox_NewName->MyTexto = NewName;
}

void T_Name_Input::DeleteMe() {
  const auto keep = shared_from_this();  // the global may hold the last reference
  // Only the open entry is the current one; an older entry being deleted leaves it alone.
  if (Current_NameInput.get() == this) Current_NameInput.reset();
  if (TextBox_NewName) TextBox_NewName->DeleteMe();
  Lista_Objetos.Remove(this);
}

void ModuleInit_NameInput() { ModuleInit_Objetos(); }
