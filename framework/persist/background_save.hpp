#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Saves files off the main thread, so that a big file never stalls a step. One save runs at a
// time, in the order asked; a newer save of a file that is still waiting replaces the older one,
// so the last one asked for is what ends on disk. Each save goes through SaveFileAtomically, so the
// file is whole at every moment. A save that throws is said on the console and heard as not
// saved; when no thread can be made for saving, the save is made on the caller's thread.
//
// `make` and `done` run on the saving thread and must touch nothing of the game's: `make` turns
// what it holds into the file's bytes (false: nothing is saved), `done` hears whether the file is
// in place.
using FileBytesMaker = std::function<bool(std::vector<std::uint8_t>& bytes)>;
void SaveFileInBackground(const std::string& path, FileBytesMaker make, std::function<void(bool saved)> done = {});

// Waits until every save asked for so far is finished. Call it before reading a file that may be
// being saved, and before the process ends.
void FinishBackgroundSaves();

// Test double: behave as a machine that cannot make the saving thread.
void RefuseSavingThreadForTests(bool on);

// Main-thread work that asks for a save later than it might (pixels read back a frame later, say):
// it runs, once, at the start of the next FinishBackgroundSaves, so that a file is never read
// before its save was even asked for.
void BeforeFinishingSaves(std::function<void()> ask);
