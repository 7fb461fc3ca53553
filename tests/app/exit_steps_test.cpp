#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/game_main.hpp"
#include "framework/persist/data_folder.hpp"
#include "framework/persist/debug_log.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/settings_file.hpp"
#include "platform/filesys.hpp"
#include "platform/system.hpp"
#include "support/headless.hpp"

extern char** environ;

namespace {

// What lay on disk when the log's error box opened (and would have waited for its click).
struct AtTheBox {
  int boxes = 0;
  std::string text;
  int saved_score = -1;
  int settings_size = -1;
} box;

void SeeWhatIsSaved(const std::string& text, bool serious) {
  ++box.boxes;
  box.text = serious ? text : "(not serious) " + text;
  T_profile saved;
  saved.MyFile_name = "1";
  if (saved.LoadMe()) box.saved_score = saved.Player_Score;
  box.settings_size = plat::FileSize(Data_Folder + "start.ini");
}

// A log that cannot be written (here DebugLog.txt is a folder) says so, but only once the
// player's profile and the settings are safe.
TEST(ExitSteps, TheProfileAndSettingsAreSavedBeforeTheLogCanFail) {
  const std::string folder = testenv::MakeTempDataFolder();
  std::filesystem::create_directory(folder + "DebugLog.txt");
  const auto keep_profile = T_profile::Me;
  const auto keep_ini = Current_INI;
  T_profile::Me = std::make_shared<T_profile>();
  T_profile::Me->MyFile_name = "1";
  T_profile::Me->Player_Score = 4321;
  Current_INI = std::make_shared<T_INI>();
  Current_INI->ActivePlayerName = "Ann";
  Current_INI->Language = "en";
  box = {};
  plat::CaptureNotify(SeeWhatIsSaved);
  GameExitSteps();
  plat::CaptureNotify(nullptr);
  T_profile::Me = keep_profile;
  Current_INI = keep_ini;
  T_DebugLog::ClearLog();

  EXPECT_EQ(box.boxes, 1);
  EXPECT_EQ(box.text, "Unable to save DebugLog");
  EXPECT_EQ(box.saved_score, 4321);
  EXPECT_GT(box.settings_size, 0);
  std::filesystem::remove_all(folder);
}

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The game's own program, its terminal closed while it runs on the main menu: it ends as on
// SIGTERM, through the exit steps, which write the log and the profile.
TEST(ExitSteps, AHangUpEndsTheGameThroughItsExitSteps) {
  const std::string home = testenv::MakeTempDataFolder();
  const std::string data = home + "QVX/";
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  // The test program keeps SDL's hands off its signals; the game, as players start it, does not.
  unsetenv("SDL_NO_SIGNAL_HANDLERS");
  char* argv[] = {const_cast<char*>("./qvx"), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "./qvx", &quiet, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&quiet);
  ASSERT_EQ(spawned, 0);
  unsetenv("XDG_DATA_HOME");
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  // The menu saves the first player's profile as it is built: the main loop runs from then on.
  const bool running = WaitFor([&] { return plat::FileSize(data + "1.prf") > 0; }, std::chrono::seconds(60));
  EXPECT_TRUE(running) << "the game never reached its menu";
  kill(pid, SIGHUP);
  int status = 0;
  const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(60));
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(ended) << "the game ran on after the hang-up";
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_GT(plat::FileSize(data + "DebugLog.txt"), 0) << "the exit steps never ran";
  std::filesystem::remove_all(home);
}

}  // namespace
