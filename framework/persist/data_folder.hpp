#pragma once
#include <string>

// The one folder the game writes into: settings, profiles, achievement pictures and the debug log.
// It belongs to the player's own account and is never opened to other users.
inline std::string Data_Folder;

// The game writes only regular files in its data folder. True when the path holds one, or nothing
// yet; a link, a pipe, a device or a folder there is left as it is, with a console line.
bool MayWriteInDataFolder(const std::string& path);

// Builds the path, creates the folder when it is missing and prints its progress lines. Runs once.
void ModuleInit_DataFolder();
// For tests: forget the set-up so that the next ModuleInit_DataFolder runs it again.
void ResetDataFolderForTests();
