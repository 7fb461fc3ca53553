/*
 * Draws integers from one global 64-bit state, unless scripted values are waiting, which Rand
 * hands out first. Scripted draws leave the state alone, so the seeded sequence later goes on
 * where it stopped.
 */
#include "platform/random.hpp"

#include <vector>
#include <algorithm>

namespace plat {
namespace {
constexpr std::uint64_t kUnseeded = 0x853c49e6748fea9bULL;
std::uint64_t state = kUnseeded;
std::vector<int> script;
std::size_t script_pos = 0;

// splitmix64: small, fast, and good enough for a game.
std::uint64_t Next() {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
}  // namespace

void SeedRnd(int seed) {
  // Through 32 unsigned bits, so a negative seed is not sign-extended; seed 0 gives state 1.
  state = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) * 0x2545F4914F6CDD1DULL + 1;
}

int Rand(int min_value, int max_value) {
  const std::int64_t lo = std::min(min_value, max_value);
  const std::int64_t hi = std::max(min_value, max_value);
  if (script_pos < script.size()) {
    const std::int64_t v = script[script_pos++];
    return static_cast<int>(std::clamp(v, lo, hi));
  }
  // 64-bit arithmetic keeps the full int range from overflowing. Rand(3, 1) gives lo 1 and span 3,
  // so results run from 1 to 3.
  const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
  return static_cast<int>(lo + static_cast<std::int64_t>(Next() % span));
}

void ScriptRand(const int* values, int count) {
  script.assign(values, values + std::max(count, 0));
  script_pos = 0;
}
void ClearRandScript() {
  script.clear();
  script_pos = 0;
}

void ForgetRandom() {
  ClearRandScript();
  state = kUnseeded;
}

}  // namespace plat
