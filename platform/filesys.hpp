#pragma once
#include <memory>
#include <string>
#include <vector>

namespace plat {

constexpr int FILETYPE_NONE = 0, FILETYPE_FILE = 1, FILETYPE_DIR = 2;

int FileType(const std::string& path);   // also knows "incbin::" files
// What lies at the path itself, a link not followed: FILETYPE_NONE (nothing), FILETYPE_FILE (a
// regular file), FILETYPE_DIR, or FILETYPE_OTHER (a link, a pipe, a device...).
constexpr int FILETYPE_OTHER = 3;
int EntryType(const std::string& path);
long FileSize(const std::string& path);  // -1 when missing
bool CreateDir(const std::string& path, bool recurse = true);  // mode 0700; true if it exists afterwards
bool DeleteFile(const std::string& path);
bool CopyFile(const std::string& from, const std::string& to);  // overwrites a regular file only
bool RenameFile(const std::string& from, const std::string& to);  // replaces the target atomically
bool SyncDir(const std::string& dir);

// Folder listings, sorted by name, without "." and "..".
struct TDirListing {
  std::vector<std::string> names;
  std::size_t next = 0;
};
using DirHandle = std::shared_ptr<TDirListing>;
DirHandle ReadDir(const std::string& path);  // null when the folder cannot be listed
std::string NextFile(const DirHandle& dir);  // "" after the last entry
void CloseDir(const DirHandle& dir);

std::string CurrentDir();
// The path from the root, without "." or ".." steps: one name for a file, however it was named.
std::string AbsolutePath(const std::string& path);
bool ChangeDir(const std::string& path);
std::string AppDir();  // the folder of the running executable

// The folder for the game's own data: $XDG_DATA_HOME (default ~/.local/share) plus a separator.
// The id is the legacy special-folder number the game asks for; every id maps to that one folder.
std::string SpecialFolderPath(int csidl);

// The game once opened its data folder to every local user. Here the folder stays private: this
// grants nothing and returns 0.
int GrantUsersFullAccess(const std::string& path);

}  // namespace plat
