#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/clock.hpp"
#include "support/headless.hpp"

extern char** environ;

namespace {

// Only ever run by the test below, in a process of its own: it opens the screen, as every screen
// test does, says so on the pipe it was given, and then never ends.
TEST(StuckRun, DISABLED_HoldsTheScreenForever) {
  testenv::OpenScreen();
  const char* fd = std::getenv("QVX_STUCK_READY_FD");
  ASSERT_TRUE(fd);
  const char ready = 1;
  ASSERT_EQ(write(std::atoi(fd), &ready, 1), 1);
  for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// A time limit, a CI runner or a developer ends a stuck run with SIGTERM: the test program must
// then end, not take the signal for a window's close request and hang on.
TEST(StuckRun, TheTestProgramEndsOnSigterm) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  setenv("QVX_STUCK_READY_FD", std::to_string(pipe_fds[1]).c_str(), 1);
  char self[] = "/proc/self/exe", filter[] = "--gtest_filter=StuckRun.DISABLED_HoldsTheScreenForever",
       disabled[] = "--gtest_also_run_disabled_tests";
  char* argv[] = {self, filter, disabled, nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ), 0);
  unsetenv("QVX_STUCK_READY_FD");
  close(pipe_fds[1]);
  char ready = 0;
  ASSERT_EQ(read(pipe_fds[0], &ready, 1), 1) << "the stuck test never opened its screen";
  close(pipe_fds[0]);

  kill(child, SIGTERM);
  int status = 0;
  bool ended = false;
  for (int waited = 0; waited < 10000 && !ended; waited += 20) {
    ended = waitpid(child, &status, WNOHANG) == child;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  ASSERT_TRUE(ended) << "still running 10 s after SIGTERM";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

}  // namespace
