// The language list loader over any bytes embedded in the place of the list.
#include "framework/text/locale.hpp"
#include "fuzz/fuzz_support.hpp"
#include "platform/stream.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetLocaleForTests();
  plat::IncbinAdd("languages.xml", data, size);
  for (const auto& [code, language] : TLanguages::loadLanguages()) language->getNative();
  return 0;
}
