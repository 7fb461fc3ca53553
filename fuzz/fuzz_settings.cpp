// The settings reader over any bytes in the place of the settings file. Whatever it makes of them
// must survive a save and a second read.
#include <cstdlib>

#include "framework/persist/data_folder.hpp"
#include "framework/persist/settings_file.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::UseDataFolder();
  T_INI ini;
  fuzz::WriteFile(ini.FilePath(), data, size);
  ini.Read_ini();
  if (!ini.Save_ini()) std::abort();
  T_INI again;
  again.Read_ini();
  if (again.ActivePlayerName != ini.ActivePlayerName || again.Language != ini.Language) std::abort();
  fuzz::ClearConsole();
  return 0;
}
