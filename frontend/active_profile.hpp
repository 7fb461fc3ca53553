#pragma once
#include <string>

// Which player is active, as the menu and the profile windows settle it. A profile file that cannot
// be read is never made the active profile, so no later save can write over it.

// The fixed name of the fallback profile, the same in every language.
inline constexpr const char* kNewPlayer = "New Player";

// The first file holding the name becomes T_profile::Me, exactly as it stores it. False when no
// file holds the name or that file cannot be read (a console line names it); the active profile is
// then left as it was.
bool Profiles_LoadActive(const std::string& name);

// The "New Player" profile becomes the active one and the settings name it: the first "New Player"
// file that can be read or, when there is none, a fresh profile in a file of its own.
void Profiles_FallBackToNewPlayer();
