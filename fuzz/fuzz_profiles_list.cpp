// The profile listing over a data folder whose entries the input describes. The input is a series of
// records: one byte of kind (bit 0: a folder, bit 1: a pipe, bit 2: a link to /dev/zero, instead of
// a file), one byte of name length, the name, two bytes (little-endian) of content length, the
// content. Names lose any '/' and NUL.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/persist/data_folder.hpp"
#include "framework/persist/profiles_list.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::UseDataFolder();
  fuzz::EmptyFolder(Data_Folder);
  std::size_t at = 0;
  auto take = [&](std::size_t n) {
    const std::size_t got = std::min(n, size - at);
    at += got;
    return got;
  };
  int entries = 0;
  while (at < size && entries++ < 64) {
    const std::uint8_t kind = data[at++];
    if (at >= size) break;
    const std::size_t name_length = data[at++];
    const std::size_t name_at = at;
    std::string name(reinterpret_cast<const char*>(data + name_at), take(name_length));
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\0'; }), name.end());
    std::size_t content_length = 0;
    if (at < size) content_length = data[at++];
    if (at < size) content_length |= std::size_t{data[at++]} << 8;
    const std::size_t content_at = at;
    const std::size_t content_size = take(content_length);
    if (name.empty() || name == "." || name == "..") continue;
    const std::string path = Data_Folder + name;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) continue;
    if (kind & 1) {
      std::filesystem::create_directory(path, ec);
    } else if (kind & 2) {
      mkfifo(path.c_str(), 0600);
    } else if (kind & 4) {
      std::filesystem::create_symlink("/dev/zero", path, ec);
    } else {
      fuzz::WriteFile(path, data + content_at, content_size);
    }
  }

  T_Profiles_List list;
  list.Read_ProfileNames();
  const std::size_t listed = list.List_Profile_Name.size();
  const int biggest = list.Get_Bigger_Filename();
  // Every listed number is at most the biggest, which is what the next new profile builds on.
  for (const auto& f : list.List_Profile_Name)
    if (f->Profile_FileName > biggest) std::abort();
  if (list.List_Profile_Name.size() != listed) std::abort();
  // Each query rescans the folder and rebuilds the list, so walk a copy.
  const auto files = list.List_Profile_Name;
  for (std::size_t i = 0; i < files.size() && i < 4; ++i) {
    if (!list.PlayerExists(files[i]->Profile_Name)) std::abort();
    if (list.Get_FileName(files[i]->Profile_Name) == 0 && files[i]->Profile_FileName != 0) {
      // The first file holding the name may be another one; it still has to hold the name.
      bool found = false;
      for (const auto& f : files) found = found || (f->Profile_Name == files[i]->Profile_Name && f->Profile_FileName == 0);
      if (!found) std::abort();
    }
  }
  list.PlayerExists("");
  fuzz::ClearConsole();
  return 0;
}
