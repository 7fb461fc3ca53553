#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What every fuzz target shares: a private scratch folder (in memory where the machine has one, so
// that the saves' flushes cost nothing), the data folder inside it, and a quiet console.
namespace fuzz {

// Creates the scratch folder on first use; it is removed when the process exits normally.
const std::string& Scratch();
// Points Data_Folder at an empty folder inside the scratch folder and silences the console.
void UseDataFolder();
// Forgets what the reader printed, so that a long run does not pile up console lines.
void ClearConsole();
// Empties a folder without removing it.
void EmptyFolder(const std::string& folder);
void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> ReadFile(const std::string& path);

}  // namespace fuzz
