// The localisation table loader over any bytes embedded in the place of the table, followed by the
// lookups the game makes.
#include "framework/text/locale.hpp"
#include "fuzz/fuzz_support.hpp"
#include "platform/stream.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetLocaleForTests();
  ModuleInit_Locale();
  plat::IncbinAdd("fuzz_table.xml", data, size);
  LoadLocaleFile("incbin::fuzz_table.xml");
  for (const char* tag : {"NewPlayer", "", "@", "Welcome"}) {
    GetLocaleText(tag);
    GetLocaleText(tag, "es");
    getValue(tag);
  }
  for (const std::string& language : GetLocales()) {
    SetLocale(language);
    GetLocaleText("NewPlayer");
    GetLanguageName(language, true);
  }
  ResetLocaleForTests();
  return 0;
}
