/*
 * Gives the fuzz targets a folder of their own to read and write in, and keeps printed lines out
 * of the terminal. The folder name is made once, on the first call of Scratch, and the data folder
 * and the removal at exit both build on it. Captured lines gather in one shared vector until
 * ClearConsole empties it, so a target that loops has to call that each time round.
 */
#include "fuzz/fuzz_support.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "framework/persist/data_folder.hpp"
#include "platform/system.hpp"

namespace fuzz {

namespace {
std::vector<std::string> console;

void RemoveScratch() {
  // With an error code a failed removal cannot throw, which inside an exit handler would terminate
  // the process.
  std::error_code ec;
  std::filesystem::remove_all(Scratch(), ec);
}
}  // namespace

const std::string& Scratch() {
  static const std::string folder = [] {
    // A run that crashes leaves its folder behind: tools/fuzz-ci hands out a root it clears.
    const char* root = std::getenv("QVX_FUZZ_SCRATCH");
    if (!root) root = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(root) + "/qvx_fuzz_XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer.
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl + "/";
  }();
  // Registered once the name exists, so that it runs before the name is destroyed.
  static const bool removed_at_exit = std::atexit(RemoveScratch) == 0;
  (void)removed_at_exit;
  return folder;
}

void UseDataFolder() {
  Data_Folder = Scratch() + "data/";
  std::filesystem::create_directories(Data_Folder);
  plat::CapturePrint(&console);
}

void ClearConsole() { console.clear(); }

void EmptyFolder(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    std::filesystem::remove_all(entry.path(), ec);
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace fuzz
