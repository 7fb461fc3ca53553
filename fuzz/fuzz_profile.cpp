// The profile reader over any bytes in the place of a profile file. A profile it accepts must come
// back unchanged through a save and a second load.
#include <cstdlib>

#include "framework/persist/data_folder.hpp"
#include "framework/persist/profile.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::UseDataFolder();
  fuzz::WriteFile(Data_Folder + "1.prf", data, size);
  T_profile p;
  p.MyFile_name = "1";
  if (p.LoadMe()) {
    if (!p.SaveMe()) std::abort();
    const auto saved = fuzz::ReadFile(Data_Folder + "1.prf");
    T_profile again;
    again.MyFile_name = "1";
    if (!again.LoadMe() || !again.SaveMe() || fuzz::ReadFile(Data_Folder + "1.prf") != saved) std::abort();
  }
  fuzz::ClearConsole();
  return 0;
}
