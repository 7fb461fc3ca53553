#include "frontend/active_profile.hpp"

#include "framework/persist/profile.hpp"
#include "framework/persist/profiles_list.hpp"
#include "framework/persist/settings_file.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {

T_Profiles_List& Listing() {
  if (!Current_ProfilesList) T_Profiles_List::createme();
  return *Current_ProfilesList;
}

void PrintUnreadable(const std::string& path) {
  plat::Print("unreadable player profile " + path + ": kept as it is, never written over");
}

bool LoadFile(int number, const std::string& name) {
  if (number == 0) return false;  // no file, or one whose name is no file number
  if (!T_profile::Me) T_profile::createme();
  if (T_profile::Me->LoadAs(number, name)) return true;
  PrintUnreadable(T_profile::FilePathOf(plat::StringFromInt(number)));
  return false;
}

}  // namespace

bool Profiles_LoadActive(const std::string& name) {
  T_Profiles_List& list = Listing();
  const int number = list.Get_FileName(name);
  // No name held: the player's file may be one whose name could not be read.
  if (number == 0)
    for (const auto& f : list.List_Profile_Name)
      if (!f->Damaged_Path.empty()) PrintUnreadable(f->Damaged_Path);
  return LoadFile(number, name);
}

void Profiles_FallBackToNewPlayer() {
  // The settings are saved first, so they name the fallback whether it is then loaded or made
  // fresh.
  if (Current_INI) {
    Current_INI->ActivePlayerName = kNewPlayer;
    Current_INI->Save_ini();
  }
  T_Profiles_List& list = Listing();
  list.Read_ProfileNames();
  // A file that holds the name but fails to load is passed over, and the search goes on to the
  // next one.
  for (const auto& f : list.List_Profile_Name)
    if (f->Profile_Name == kNewPlayer && LoadFile(f->Profile_FileName, kNewPlayer)) return;
  // Made fresh rather than reused, so that none of the other's progress comes along.
  const auto p = T_profile::createme();
  p->Player_Name = kNewPlayer;
  p->CreateMyFile(list.Get_Bigger_Filename());
  p->RandomizeContentInventario();
  p->CreateAchievementBackground();
  p->SaveMe();
}
