#pragma once
#include <cstdint>

// The game's one shared random generator. Deterministic for a given seed, so tests can seed it.
namespace plat {

void SeedRnd(int seed);
int Rand(int min_value, int max_value = 1);  // uniform integer, both bounds inclusive, either order

// Tests may script the values Rand returns: each call takes the next one (clamped into its range)
// until the script runs out.
void ScriptRand(const int* values, int count);
void ClearRandScript();
// The generator as a new process has it: never seeded, no script.
void ForgetRandom();

}  // namespace plat
