#pragma once
#include <memory>
#include <string>

// What the game remembers between runs outside any profile: the active player and the language.
// Stored in Data_Folder + IniName + ".ini".
class T_INI {
 public:
  std::string IniName = "start";
  std::string ActivePlayerName;
  std::string Language;  // "en", "es"; empty until one is chosen

  // A new settings object becomes Current_INI; nothing is read yet.
  static std::shared_ptr<T_INI> createme();
  // A missing or unreadable file is a first start: the player becomes the "NewPlayer" text.
  void Read_ini();
  bool Save_ini();  // false (and a console line) when the file could not be written; the old one stays

  std::string FilePath() const;
};

inline std::shared_ptr<T_INI> Current_INI;
