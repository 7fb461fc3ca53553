#include "framework/persist/settings_file.hpp"

#include "framework/persist/data_folder.hpp"
#include "framework/persist/safe_save.hpp"
#include "framework/text/locale.hpp"
#include "platform/filesys.hpp"
#include "platform/stream.hpp"
#include "platform/system.hpp"

std::shared_ptr<T_INI> T_INI::createme() {
  Current_INI = std::make_shared<T_INI>();
  return Current_INI;
}

std::string T_INI::FilePath() const { return Data_Folder + IniName + ".ini"; }

void T_INI::Read_ini() {
  // Only a plain file no longer than two strings: a pipe or a device in its place would hang the
  // start or fill the memory.
  const plat::Stream s = plat::ReadStream(FilePath(), 8 + 2 * std::size_t{plat::kMaxStringCount});
  if (!s) {
    ActivePlayerName = GetLocaleText("NewPlayer", "");
    return;
  }
  std::string player = plat::ReadString(s, plat::ReadInt(s));
  std::string language = plat::ReadString(s, plat::ReadInt(s));
  if (s->Corrupt()) {
    // Nothing usable in it: start as on a first run, and leave the file for the next save to replace.
    plat::Print("unable to read settings file " + FilePath());
    ActivePlayerName = GetLocaleText("NewPlayer", "");
    return;
  }
  ActivePlayerName = std::move(player);
  Language = std::move(language);
}

bool T_INI::Save_ini() {
  const bool ok = SaveFileAtomically(FilePath(), [this](const plat::Stream& s) {
    plat::WriteInt(s, static_cast<int>(ActivePlayerName.size()));
    plat::WriteString(s, ActivePlayerName);
    plat::WriteInt(s, static_cast<int>(Language.size()));
    plat::WriteString(s, Language);
  });
  if (!ok) plat::Print("Unable to save settings file: " + FilePath() + " (the previous file is kept)");
  return ok;
}
