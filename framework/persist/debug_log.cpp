/*
 * Gathers messages in one shared string and writes all of it out in SaveLog, which needs
 * Data_Folder to be set first.
 */
#include "framework/persist/debug_log.hpp"

#include "framework/persist/data_folder.hpp"
#include "platform/stream.hpp"
#include "platform/system.hpp"

void T_DebugLog::NewPrint(const std::string& text) { DebugLog_Text += text + " | \n"; }

void T_DebugLog::ClearLog() { DebugLog_Text.clear(); }

bool T_DebugLog::SaveLog() {
  const std::string path = Data_Folder + "DebugLog.txt";
  const plat::Stream out = MayWriteInDataFolder(path) ? plat::WriteStream(path) : nullptr;
  if (out) plat::WriteString(out, DebugLog_Text);
  // A failed close counts as a failed save, too.
  if (!out || !plat::CloseStream(out)) {
    plat::Notify("Unable to save DebugLog", true);
    return false;
  }
  return true;
}

void ModuleInit_DebugLog() {}
