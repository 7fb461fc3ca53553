/*
 * Starts the built game as a child process through the shell and judges it by its exit status,
 * standard error and log. Each parameter is a piece of the environment handed to env. The working
 * directory must hold the qvx program.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/stream.hpp"
#include "support/headless.hpp"

namespace {

std::string FileText(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  plat::ReadFileBytes(path, bytes);
  return std::string(bytes.begin(), bytes.end());
}

// The game itself, started where no display answers: it must say so and end, not run unseen.
class NoDisplayTest : public ::testing::TestWithParam<const char*> {};

TEST_P(NoDisplayTest, TheGameSaysSoAndEnds) {
  const std::string home = testenv::MakeTempDataFolder();
  const std::string err = home + "stderr.txt";
  // The inherited display variables are removed first, so the parameter alone decides which
  // display the game looks for.
  const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + GetParam() +
                          " XDG_DATA_HOME=" + home + " timeout 60 ./qvx >/dev/null 2>" + err;
  const int status = std::system(cmd.c_str());
  // The exit status has a meaning only if the child exited normally, so this has to stop the test.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "124 means it ran on with no window";
  EXPECT_NE(FileText(err).find("could not open its window: no display"), std::string::npos) << FileText(err);
  const std::string log = FileText(home + "QVX/DebugLog.txt");
  EXPECT_NE(log.find("Graphic Drivers Initialization | \nD3D7 Not Initialized: Choosing GL | \n"
                     "GL Not Initialized: Graphics unable to initialize | \n"),
            std::string::npos)
      << log;
  std::filesystem::remove_all(home);
}

// GoogleTest allows only letters, digits and underscores in these names, so a parameter holding
// "=" and ":" cannot serve as its own.
INSTANTIATE_TEST_SUITE_P(Displays, NoDisplayTest, ::testing::Values("", "DISPLAY=:1999"),
                         [](const auto& info) { return std::string(*info.param ? "Dead" : "None"); });

}  // namespace
