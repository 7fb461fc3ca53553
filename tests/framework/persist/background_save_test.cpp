// Saves off the main thread: one at a time, the last one asked for wins, a failed one changes
// nothing, and the file is whole whenever anyone looks.
#include "framework/persist/background_save.hpp"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "framework/persist/safe_save.hpp"
#include "persist_fixture.hpp"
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

}  // namespace
