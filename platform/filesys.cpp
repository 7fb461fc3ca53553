/*
 * Answers questions about files and folders and changes them through POSIX calls, reporting
 * failure as false, -1, an empty string, a null handle or FILETYPE_NONE. FileType follows links
 * and CreateDir builds on it, while EntryType looks at the link itself. Deleting and renaming call
 * ForgetPicture for the path whose contents are about to change. ReadDir takes a whole listing
 * into memory, and NextFile walks it by a cursor that lives in the shared handle.
 */
#include "platform/filesys.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/image.hpp"
#include "platform/stream.hpp"
#include "platform/strings.hpp"

namespace plat {

int FileType(const std::string& path) {
  if (StringStartsWith(path, "incbin::")) {
    const std::uint8_t* d = nullptr;
    std::size_t n = 0;
    // The prefix is 8 characters long, so "incbin::a.png" is looked up as "a.png".
    return IncbinFind(path.substr(8), &d, &n) ? FILETYPE_FILE : FILETYPE_NONE;
  }
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return FILETYPE_NONE;
  if (S_ISDIR(st.st_mode)) return FILETYPE_DIR;
  // A pipe or device exists but still reads as FILETYPE_NONE here; EntryType tells it apart.
  return S_ISREG(st.st_mode) ? FILETYPE_FILE : FILETYPE_NONE;
}

// A link whose target is gone gives FILETYPE_OTHER here and FILETYPE_NONE from FileType.
int EntryType(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return FILETYPE_NONE;
  if (S_ISREG(st.st_mode)) return FILETYPE_FILE;
  return S_ISDIR(st.st_mode) ? FILETYPE_DIR : FILETYPE_OTHER;
}

long FileSize(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long>(st.st_size);
}

bool CreateDir(const std::string& path, bool recurse) {
  std::string p = path;
  while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
  if (p.empty()) return false;
  if (recurse) {
    // Starting at 1 skips the root slash. "/a/b/c" makes "/a" and "/a/b" here, and the last step
    // below.
    for (std::size_t i = 1; i < p.size(); ++i) {
      if (p[i] == '/') {
        const std::string part = p.substr(0, i);
        if (FileType(part) == FILETYPE_NONE) mkdir(part.c_str(), 0700);
      }
    }
  }
  if (FileType(p) == FILETYPE_NONE) mkdir(p.c_str(), 0700);
  // The mkdir results are not needed: a folder made meanwhile by another process counts as success
  // too.
  return FileType(p) == FILETYPE_DIR;
}

bool DeleteFile(const std::string& path) {
  ForgetPicture(path);
  return std::remove(path.c_str()) == 0;
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::vector<std::uint8_t> bytes;
  // The source is read whole before the target is opened, so an unreadable source leaves the
  // target untouched.
  if (!ReadFileBytes(from, bytes)) return false;
  const Stream out = WriteStream(to);
  if (!out) return false;
  out->Write(bytes.data(), bytes.size());
  return CloseStream(out);
}

// Works only within one file system; a move to another returns false.
bool RenameFile(const std::string& from, const std::string& to) {
  ForgetPicture(to);
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Flushes the folder's own entries, so that a file just created or renamed in it survives a power
// loss.
bool SyncDir(const std::string& dir) {
  const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

DirHandle ReadDir(const std::string& path) {
  DIR* d = opendir(path.empty() ? "." : path.c_str());
  if (!d) return nullptr;
  auto listing = std::make_shared<TDirListing>();
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") listing->names.push_back(name);
  }
  closedir(d);
  std::sort(listing->names.begin(), listing->names.end());
  return listing;
}

std::string NextFile(const DirHandle& dir) {
  // Copies of a handle share one cursor, so each entry is handed out once among them.
  if (!dir || dir->next >= dir->names.size()) return "";
  return dir->names[dir->next++];
}

void CloseDir(const DirHandle& dir) {
  if (dir) dir->next = dir->names.size();
}

std::string CurrentDir() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::string AbsolutePath(const std::string& path) {
  const std::filesystem::path p(path);
  // Works on the text alone: links are not resolved and the file need not exist.
  return (p.is_absolute() ? p : std::filesystem::path(CurrentDir()) / p).lexically_normal().string();
}

bool ChangeDir(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string AppDir() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return CurrentDir();
  // readlink writes no terminating zero, so the length has to come from its result.
  return ExtractDir(std::string(buf, static_cast<std::size_t>(n)));
}

std::string SpecialFolderPath(int /*csidl*/) {
  std::string base;
  // A relative path in either variable is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home == '/') base = std::string(home) + "/.local/share";
  else return "";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/";
}

int GrantUsersFullAccess(const std::string& /*path*/) { return 0; }

}  // namespace plat
