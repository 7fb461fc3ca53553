# The localisation table (authored in UTF-8, embedded as UTF-16 big-endian with BOM and CR LF) and the
# language list (UTF-8 as it stands), compiled into the framework.
set(QVX_EMBEDDED_CPP ${CMAKE_BINARY_DIR}/generated/embedded_resources.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
add_custom_command(
  OUTPUT ${QVX_EMBEDDED_CPP}
  COMMAND embed ${QVX_EMBEDDED_CPP} resources/embedded.hpp res
          Example01Xml utf16be-crlf ${CMAKE_SOURCE_DIR}/resources/example_01.xml
          LanguagesXml raw ${CMAKE_SOURCE_DIR}/resources/languages.xml
  DEPENDS embed ${CMAKE_SOURCE_DIR}/resources/example_01.xml ${CMAKE_SOURCE_DIR}/resources/languages.xml
  COMMENT "Embedding the localisation table and the language list"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY QVX_GENERATED_SOURCES ${QVX_EMBEDDED_CPP})
