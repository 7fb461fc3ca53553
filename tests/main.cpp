#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/clock.hpp"
#include "platform/input.hpp"
#include "support/child_part.hpp"
#include "support/fresh_process.hpp"

namespace {

// Whatever a test leaves behind, the next one starts as in a process of its own.
class FreshProcessAfterEachTest : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { testenv::FreshProcess(); }
};

}  // namespace

int main(int argc, char** argv) {
  // Headless by construction, whatever the caller's environment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  // SDL would turn SIGTERM into a quit event nobody reads here: a stuck run must end when told to.
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  plat::UseVirtualClock(1000);
  plat::script::Enable();
  if (const int child = testenv::RunChildPartIfAsked(); child >= 0) return child;
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessAfterEachTest);
  return RUN_ALL_TESTS();
}
