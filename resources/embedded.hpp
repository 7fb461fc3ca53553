#pragma once
#include <cstddef>

// The files built into the program: the localisation table (UTF-16 big-endian with BOM and CR LF)
// and the language list (UTF-8). The build generates their bytes from resources/.
namespace res {

struct Blob {
  const unsigned char* data;
  std::size_t size;
};

Blob Example01Xml();
Blob LanguagesXml();

}  // namespace res
