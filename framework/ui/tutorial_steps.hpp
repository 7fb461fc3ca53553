#pragma once

// The steps of the game's tutorial that the screens wait for, hand on or hold a button for, as
// values of T_Tutorial::Active_Step_Index (0-based: a step's number less one). The script and every
// screen that asks "is the tutorial at step n" read them here; they sit below the screens so that
// the gameplay can ask without knowing the script.
namespace TutStep {

constexpr int Index(int step) { return step - 1; }

inline constexpr int Count = 46;

// The first level: step 17 waits for the end of a build turn, step 18 for the level's end.
inline constexpr int WaitsForFirstBuild = Index(17);
inline constexpr int WaitsForLevelEnd = Index(18);

// The end-of-level screen: steps 19 to 36 hold its Continue button, step 37 lets it go.
inline constexpr int FirstOnEndLevel = Index(19);
inline constexpr int LastHoldingEndLevel = Index(36);
inline constexpr int LeavesEndLevel = Index(37);

// The configuration screen: steps 38 to 41 hold its start button, step 42 lets it go.
inline constexpr int FirstOnConfig = Index(38);
inline constexpr int LastHoldingStart = Index(41);
inline constexpr int LeavesConfig = Index(42);

// The next level, up to the last step; the end-of-level screen that meets it ends the tutorial.
inline constexpr int FirstOfNextLevel = Index(43);
inline constexpr int Last = Index(Count);

}  // namespace TutStep
