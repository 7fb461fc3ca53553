// Saves off the main thread: one at a time, the last one asked for wins, a failed one changes
// nothing, and the file is whole whenever anyone looks.
#include "framework/persist/background_save.hpp"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "framework/persist/safe_save.hpp"
#include "persist_fixture.hpp"
#include "platform/image.hpp"
#include "platform/stream.hpp"

namespace {

class BackgroundSaveTest : public PersistTest {
 protected:
  void TearDown() override {
    FinishBackgroundSaves();
    PersistTest::TearDown();
  }
  static FileBytesMaker Bytes(std::vector<std::uint8_t> b) {
    return [b](std::vector<std::uint8_t>& out) {
      out = b;
      return true;
    };
  }
};

TEST_F(BackgroundSaveTest, OneAtATimeAndTheLastOneWins) {
  const std::string a = Data_Folder + "a.png", b = Data_Folder + "b.png";
  std::atomic<int> running{0}, most{0}, made{0};
  const auto slow = [&](std::uint8_t v) -> FileBytesMaker {
    return [&, v](std::vector<std::uint8_t>& out) {
      most = std::max(most.load(), ++running);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      out.assign(1000, v);
      ++made;
      --running;
      return true;
    };
  };
  std::atomic<int> saved{0};
  for (std::uint8_t v = 1; v <= 6; ++v)
    SaveFileInBackground(v % 2 ? a : b, slow(v), [&](bool ok) { saved += ok; });
  FinishBackgroundSaves();
  EXPECT_EQ(most.load(), 1);
  EXPECT_GE(made.load(), 2);
  EXPECT_EQ(made.load(), saved.load()) << "a waiting save replaced by a newer one is never made";
  std::vector<std::uint8_t> got;
  ASSERT_TRUE(plat::ReadFileBytes(a, got));
  EXPECT_EQ(got, std::vector<std::uint8_t>(1000, 5));
  ASSERT_TRUE(plat::ReadFileBytes(b, got));
  EXPECT_EQ(got, std::vector<std::uint8_t>(1000, 6));
}

// A save whose bytes cannot be made, and one whose file cannot be written (a folder full of things
// stands where its bytes go first), each over a file saved before.
TEST_F(BackgroundSaveTest, AFailedSaveLeavesTheFileAsItWas) {
  const std::string path = Data_Folder + "g.png";
  SaveFileInBackground(path, Bytes({1, 2, 3}));
  FinishBackgroundSaves();
  const auto expectAsItWas = [&] {
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(plat::ReadFileBytes(path, got));
    EXPECT_EQ(got, (std::vector<std::uint8_t>{1, 2, 3}));
  };
  expectAsItWas();

  bool heard = true;
  SaveFileInBackground(path, [](std::vector<std::uint8_t>&) { return false; }, [&](bool ok) { heard = ok; });
  FinishBackgroundSaves();
  EXPECT_FALSE(heard);
  expectAsItWas();
  EXPECT_FALSE(std::filesystem::exists(SaveTempPath(path)));

  std::filesystem::create_directories(SaveTempPath(path) + "/full");
  heard = true;
  SaveFileInBackground(path, Bytes({4}), [&](bool ok) { heard = ok; });
  FinishBackgroundSaves();
  EXPECT_FALSE(heard);
  expectAsItWas();
  std::filesystem::remove_all(SaveTempPath(path));

  heard = true;
  SaveFileInBackground(Data_Folder + "no/such/folder/x.png", Bytes({4}), [&](bool ok) { heard = ok; });
  FinishBackgroundSaves();
  EXPECT_FALSE(heard);
}

// A save that throws, or whose follow-up throws, is said once on the console; the saving thread
// goes on with the next one.
TEST_F(BackgroundSaveTest, ASaveThatThrowsIsSaidAndTheNextOneIsMade) {
  const std::string path = Data_Folder + "t.png";
  bool heard = true;
  SaveFileInBackground(
      path, [](std::vector<std::uint8_t>&) -> bool { throw std::bad_alloc(); }, [&](bool ok) { heard = ok; });
  SaveFileInBackground(Data_Folder + "u.png", Bytes({9}), [](bool) { throw std::runtime_error("no room"); });
  SaveFileInBackground(Data_Folder + "v.png", Bytes({7}));
  FinishBackgroundSaves();
  EXPECT_FALSE(heard);
  EXPECT_TRUE(Printed("Saving " + path + " failed: std::bad_alloc"));
  EXPECT_TRUE(Printed("After saving " + Data_Folder + "u.png failed: no room"));
  EXPECT_EQ(printed_.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(ReadBytes(Data_Folder + "u.png"), (std::vector<std::uint8_t>{9}));
  EXPECT_EQ(ReadBytes(Data_Folder + "v.png"), (std::vector<std::uint8_t>{7}));
}

TEST_F(BackgroundSaveTest, WithoutASavingThreadTheSaveIsMadeOnTheCaller) {
  RefuseSavingThreadForTests(true);
  const std::string path = Data_Folder + "g.png";
  std::thread::id heard_on;
  SaveFileInBackground(path, Bytes({1, 2}), [&](bool ok) {
    EXPECT_TRUE(ok);
    heard_on = std::this_thread::get_id();
  });
  EXPECT_EQ(heard_on, std::this_thread::get_id());
  EXPECT_EQ(ReadBytes(path), (std::vector<std::uint8_t>{1, 2}));
  SaveFileInBackground(path, Bytes({3}));
  EXPECT_EQ(ReadBytes(path), (std::vector<std::uint8_t>{3}));
  EXPECT_EQ(printed_.size(), 1u) << "said once";
  RefuseSavingThreadForTests(false);
}

// A save still under way when the process ends remembers its picture after every static made later
// than the saving thread is gone. Run in a process of its own, where the cache is made after the
// saver.
[[noreturn]] void SaveThenEnd(const std::string& dir) {
  const plat::Pixmap made = plat::CreatePixmap(2, 2);
  const plat::SharedPixmap pixels = made;
  const std::string path = dir + "qvx_exit_save.png", known = dir + "qvx_exit_known.png";
  SaveFileInBackground(
      path,
      [pixels](std::vector<std::uint8_t>& bytes) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the process is ending by now
        return plat::EncodePixmapPNG(*pixels, 2, bytes);
      },
      [path, pixels](bool saved) {
        if (saved) plat::RememberPicture(path, pixels);
      });
  if (!plat::SavePixmapPNG(made, known)) std::exit(2);
  plat::RememberPicture(known, pixels);  // the cache's first use, after the saver's
  std::exit(0);
}

TEST(BackgroundSaveAtExit, TheLastSaveStillRemembersItsPicture) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(SaveThenEnd(testing::TempDir()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
