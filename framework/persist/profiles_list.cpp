#include "framework/persist/profiles_list.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/persist/data_folder.hpp"
#include "framework/persist/profile.hpp"
#include "platform/filesys.hpp"
#include "platform/stream.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {
// The file's number: its leading decimal digits, 0 when there are none. A sign or a space is not a
// digit, and a number beyond what a file number can be is 0 too; so is the number of a file that is
// not the one the game keeps under it ("1 (copy)", "01"), since loading the number would read that
// other file. No such file is ever taken for another player's.
int FileNumberOf(const std::string& stem) {
  std::int64_t v = 0;
  for (const char c : stem) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
    if (v > INT_MAX) return 0;
  }
  return plat::StringFromInt(static_cast<int>(v)) == stem ? static_cast<int>(v) : 0;
}
}  // namespace

std::shared_ptr<T_Profile_File> T_Profile_File::CreateMe(const std::string& name, int fileNumber, int score) {
  auto f = std::make_shared<T_Profile_File>();
  f->Profile_Name = name;
  f->Profile_FileName = fileNumber;
  f->Profile_Score = score;
  f->Init();
  return f;
}

std::shared_ptr<T_Profiles_List> T_Profiles_List::createme() {
  Current_ProfilesList = std::make_shared<T_Profiles_List>();
  return Current_ProfilesList;
}

void T_Profiles_List::Read_ProfileNames() {
  const plat::DirHandle dir = plat::ReadDir(Data_Folder);
  if (!dir) plat::RuntimeError("failed to read current directory");
  List_Profile_Name.clear();
  for (std::string name = plat::NextFile(dir); !name.empty(); name = plat::NextFile(dir)) {
    if (plat::ExtractExt(name) != "prf") continue;
    const std::string path = Data_Folder + name;
    // Unreadable, or far longer than any profile (and then not read): not a player we can offer.
    const plat::Stream s = plat::ReadStream(path, kLongestProfileFile);
    if (!s) continue;
    std::string player = plat::ReadString(s, plat::ReadInt(s));
    int score = plat::ReadInt(s);
    auto file = T_Profile_File::CreateMe(player, FileNumberOf(plat::StripAll(name)), score);
    // A corrupt file stays listed without a name, so that its number is never handed out again.
    if (s->Corrupt()) {
      file->Profile_Name.clear();
      file->Profile_Score = 0;
      file->Damaged_Path = path;
    }
    List_Profile_Name.push_back(file);
  }
  plat::CloseDir(dir);
}

int T_Profiles_List::Get_FileName(const std::string& name) {
  Read_ProfileNames();
  // A file without a number of its own cannot be loaded: the name may still be another file's.
  for (const auto& f : List_Profile_Name)
    if (f->Profile_Name == name && f->Profile_FileName != 0) return f->Profile_FileName;
  return 0;
}

std::uint8_t T_Profiles_List::PlayerExists(const std::string& name) {
  Read_ProfileNames();
  return std::any_of(List_Profile_Name.begin(), List_Profile_Name.end(),
                     [&](const auto& f) { return f->Profile_Name == name; })
             ? 1
             : 0;
}

int T_Profiles_List::Get_Bigger_Filename() {
  Read_ProfileNames();
  if (List_Profile_Name.empty()) return 0;
  int biggest = List_Profile_Name.front()->Profile_FileName;
  for (const auto& f : List_Profile_Name) biggest = std::max(biggest, f->Profile_FileName);
  return biggest;
}
