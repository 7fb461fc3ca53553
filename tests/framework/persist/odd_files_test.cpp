// A pipe, or a link to an endless device, in the place of a profile or of the settings file is not
// read: the read of a pipe waited forever for a writer, and the read of /dev/zero grew until the
// memory ran out.
#include <sys/stat.h>

#include <filesystem>

#include "framework/persist/profile.hpp"
#include "framework/persist/settings_file.hpp"
#include "framework/text/locale.hpp"
#include "persist_fixture.hpp"

namespace {

class SpecialFilesTest : public PersistTest {
 protected:
  // Each kind of entry that is no plain file, made at a path.
  static void MakePipe(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }
  static void MakeEndless(const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }
};

TEST_F(SpecialFilesTest, ProfileInThePlaceOfAPipeOrDeviceIsNotLoaded) {
  for (const auto make : {&SpecialFilesTest::MakePipe, &SpecialFilesTest::MakeEndless}) {
    std::filesystem::remove(Data_Folder + "5.prf");
    make(Data_Folder + "5.prf");
    T_profile p;
    p.MyFile_name = "5";
    p.Player_Name = "Ann";
    p.Player_Score = 12;
    EXPECT_FALSE(p.LoadMe());
    EXPECT_EQ(p.Player_Name, "Ann");
    EXPECT_EQ(p.Player_Score, 12);
  }
}

TEST_F(SpecialFilesTest, SettingsInThePlaceOfAPipeOrDeviceAreAFirstStart) {
  for (const auto make : {&SpecialFilesTest::MakePipe, &SpecialFilesTest::MakeEndless}) {
    T_INI ini;
    std::filesystem::remove(ini.FilePath());
    make(ini.FilePath());
    ResetLocaleForTests();  // whatever an earlier test loaded: no table, so the tag shows
    ini.Read_ini();
    EXPECT_EQ(ini.ActivePlayerName, "@NewPlayer");
    EXPECT_EQ(ini.Language, "");
    // The next save puts a plain file there.
    ini.ActivePlayerName = "Ann";
    ASSERT_TRUE(ini.Save_ini());
    T_INI again;
    again.Read_ini();
    EXPECT_EQ(again.ActivePlayerName, "Ann");
  }
}

}  // namespace
