#include "framework/persist/safe_save.hpp"

#include "platform/filesys.hpp"
#include "platform/strings.hpp"

std::string SaveTempPath(const std::string& path) { return path + ".tmp"; }

bool SaveFileAtomically(const std::string& path, const std::function<void(const plat::Stream&)>& write) {
  const std::string temp = SaveTempPath(path);
  // A leftover from an interrupted save, or a link someone put there: never write through it.
  plat::DeleteFile(temp);
  const plat::Stream out = plat::WriteStream(temp);
  if (!out) return false;
  write(out);
  bool ok = out->Flush(true);
  ok = plat::CloseStream(out) && ok;
  if (!ok || !plat::RenameFile(temp, path)) {
    plat::DeleteFile(temp);
    return false;
  }
  plat::SyncDir(plat::ExtractDir(path));  // makes the rename itself survive a power cut
  return true;
}
