#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/clock.hpp"
#include "platform/input.hpp"
#include "support/child_part.hpp"

int main(int argc, char** argv) {
  // Headless by construction, whatever the caller's environment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  plat::UseVirtualClock(1000);
  plat::script::Enable();
  if (const int child = testenv::RunChildPartIfAsked(); child >= 0) return child;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
