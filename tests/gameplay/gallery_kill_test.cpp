// The end of a level saves the gallery picture with the level's faces long before the profile,
// which keeps where the next face goes, is saved (when the player goes on). A game killed in
// between must not leave the next level painting over those faces.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <thread>

#include "board_fixture.hpp"
#include "framework/core/game_state.hpp"
#include "framework/persist/data_folder.hpp"
#include "gameplay/event_invention.hpp"
#include "support/child_part.hpp"
#include "support/headless.hpp"

namespace {

constexpr const char* kLevelsEnd = "a level's end";

// A level's end as the game plays it, in a process of its own: the board of three people with their
// faces, the event that ends the level (the gallery painted, and saved on the saving thread), then
// the end-of-level screen rolling on until the test kills the process. "row.txt" says where the
// rows of faces reached.
int PlayALevelsEnd(const std::string& folder) {
  alarm(120);  // never outlives the test that started it
  testenv::OpenScreen();
  testenv::LoadGameTexts();
  Data_Folder = folder;
  testenv::StartStates();
  T_profile::Me = std::make_shared<T_profile>();
  T_profile::Me->MyFile_name = "1";
  if (!T_profile::Me->LoadMe()) return 2;
  plat::SeedRnd(20270105);
  Current_StateManager->ChangeState(T_GameState_GamePlay::CreateMe(3, 3, 0));
  T_InventoConjunto_Evento_EndOfLevel::CreateMe()->ActivateEvent();
  {
    std::ofstream row(folder + "row.tmp");
    row << std::setprecision(9) << T_profile::Me->flt_LastFace_X << ' ' << T_profile::Me->flt_lastFace_y;
  }
  std::filesystem::rename(folder + "row.tmp", folder + "row.txt");
  for (;;) testenv::RunSteps(10);
}
const bool registered = testenv::RegisterChildPart(kLevelsEnd, PlayALevelsEnd);

ino_t FileId(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool WaitFor(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

class GalleryKillTest : public BoardTest {
 protected:
  void TearDown() override {
    Current_AchievementBackground.reset();
    std::filesystem::remove_all(folder_);
    BoardTest::TearDown();
  }
  std::string folder_;
};

TEST_F(GalleryKillTest, AKillRightAfterTheGalleryIsSavedLeavesTheNextFacesBesideIt) {
  ASSERT_TRUE(registered);
  folder_ = testenv::MakeTempDataFolder();
  T_profile first;
  first.MyFile_name = "1";
  first.byte_Tutorial = 0;
  first.CreateAchievementBackground();
  ASSERT_TRUE(first.SaveMe());
  const std::string picture = first.Str_AchBack;
  const ino_t unpainted = FileId(picture);
  ASSERT_NE(unpainted, 0u);

  const pid_t child = testenv::StartChildPart(kLevelsEnd, folder_);
  ASSERT_GT(child, 0);
  // The saved gallery is a new file in the old one's place: the game is killed as soon as it is there.
  const bool saved = WaitFor([&] { return FileId(picture) != unpainted && std::filesystem::exists(folder_ + "row.txt"); });
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(saved) << "the level's end never saved the gallery (child status " << status << ")";
  float x = 0, y = 0;
  std::ifstream(folder_ + "row.txt") >> x >> y;
  ASSERT_TRUE(x != 0 || y != 0) << "the faces moved the row on";

  // The next run: the profile from its file, and the next level's start, which readies the gallery.
  T_profile::Me = std::make_shared<T_profile>();
  T_profile::Me->MyFile_name = "1";
  ASSERT_TRUE(T_profile::Me->LoadMe());
  T_AchievementBackground::Createme()->PreparePainting();
  EXPECT_EQ(T_profile::Me->flt_LastFace_X, x);
  EXPECT_EQ(T_profile::Me->flt_lastFace_y, y);
}

}  // namespace
