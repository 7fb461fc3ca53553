/*
 * Checks where the game keeps its data and that the debug log written there is exact. Each test
 * points XDG_DATA_HOME at a temporary folder and captures the console, since the printed lines
 * tell whether the folder was created or found.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "framework/persist/data_folder.hpp"
#include "framework/persist/debug_log.hpp"
#include "platform/platform.hpp"
#include "support/headless.hpp"

namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = testenv::MakeTempDataFolder();
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    // ModuleInit_DataFolder works only once until it is reset, so the reset lets each test resolve
    // the folder again from the variable set above.
    ResetDataFolderForTests();
    plat::CapturePrint(&lines);
  }
  void TearDown() override {
    plat::CapturePrint(nullptr);
    std::filesystem::remove_all(home);
  }
  std::string home;
  std::vector<std::string> lines;
};

TEST_F(DataFolderTest, FirstStartCreatesAPrivateFolderSecondStartFindsIt) {
  ModuleInit_DataFolder();
  EXPECT_EQ(Data_Folder, home + "QVX/");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], Data_Folder);
  EXPECT_EQ(lines[1], "Creating New Folder...");
  EXPECT_EQ(lines[2], "CreateDir=1");
  EXPECT_EQ(lines[3], "FullAccess=0 (private to this user)");
  struct stat st {};
  ASSERT_EQ(stat(Data_Folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "nobody else may read or plant files";

  lines.clear();
  ModuleInit_DataFolder();
  EXPECT_TRUE(lines.empty()) << "runs once";
  ResetDataFolderForTests();
  ModuleInit_DataFolder();
  EXPECT_EQ(lines, (std::vector<std::string>{home + "QVX/", "Folder already exists"}));
}

TEST_F(DataFolderTest, LogFileHoldsEachEntryWithItsSeparator) {
  ModuleInit_DataFolder();
  T_DebugLog::ClearLog();
  T_DebugLog::NewPrint("A");
  // 0xC1 alone is not valid UTF-8; it must reach the file as that single byte, neither converted
  // nor dropped.
  T_DebugLog::NewPrint(std::string("B\xC1", 2));
  ASSERT_TRUE(T_DebugLog::SaveLog());
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(plat::ReadFileBytes(Data_Folder + "DebugLog.txt", bytes));
  const std::vector<std::uint8_t> expected = {'A', ' ', '|', ' ', '\n', 'B', 0xC1, ' ', '|', ' ', '\n'};
  EXPECT_EQ(bytes, expected);
}

TEST_F(DataFolderTest, UnwritableLogIsReported) {
  // This folder is never created, so the log has nowhere to go.
  Data_Folder = home + "missing/";
  T_DebugLog::NewPrint("x");
  EXPECT_FALSE(T_DebugLog::SaveLog());
}

}  // namespace
