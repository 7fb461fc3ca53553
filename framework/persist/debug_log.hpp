#pragma once
#include <string>

// Milestones of the run, kept in memory and written to "DebugLog.txt" in the data folder at exit.
class T_DebugLog {
 public:
  static inline std::string DebugLog_Text;
  static void NewPrint(const std::string& text);
  static void ClearLog();
  static bool SaveLog();  // false when the file could not be written (the player is told)
};

void ModuleInit_DebugLog();
