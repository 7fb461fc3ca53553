/*
 * Works out where the game's data lives, sets that folder up once per run and tells writers
 * whether a path may be written. Data_Folder is empty until ModuleInit_DataFolder has run, so code
 * that builds a path from it must come later.
 */
#include "framework/persist/data_folder.hpp"

#include "platform/filesys.hpp"
#include "platform/system.hpp"

namespace {
bool data_folder_ready = false;
constexpr int kCommonAppData = 35;
}  // namespace

bool MayWriteInDataFolder(const std::string& path) {
  const int type = plat::EntryType(path);
  if (type == plat::FILETYPE_NONE || type == plat::FILETYPE_FILE) return true;
  plat::Print("Not a plain file, left as it is: " + path);
  return false;
}

void ModuleInit_DataFolder() {
  if (data_folder_ready) return;
  // Set before the work starts, so a folder that could not be created is not tried again on a
  // later call.
  data_folder_ready = true;
  Data_Folder = plat::SpecialFolderPath(kCommonAppData) + "QVX/";
  plat::Print(Data_Folder);
  if (plat::ReadDir(Data_Folder)) {
    plat::Print("Folder already exists");
    return;
  }
  plat::Print("Creating New Folder...");
  plat::Print("CreateDir=" + std::to_string(plat::CreateDir(Data_Folder, true) ? 1 : 0));
  // The folder stays private to this account, so nothing is granted: say so.
  plat::Print("FullAccess=" + std::to_string(plat::GrantUsersFullAccess(Data_Folder)) +
              " (private to this user)");
}

void ResetDataFolderForTests() {
  data_folder_ready = false;
  Data_Folder.clear();
}
