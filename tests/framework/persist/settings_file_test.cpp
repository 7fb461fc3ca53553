/*
 * Checks how T_INI keeps the active player and the language in start.ini, two counted strings in
 * that order. If the file is missing or a count is out of range, Read_ini puts the registered
 * NewPlayer text in the name and leaves the language alone. A failed Save_ini returns false,
 * prints one message and leaves the old file in place.
 */
#include "framework/persist/settings_file.hpp"

#include <gmock/gmock.h>

#include "framework/persist/safe_save.hpp"
#include "framework/text/locale.hpp"
#include "persist_fixture.hpp"

namespace {

class SettingsFileTest : public PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    ResetLocaleForTests();
    // This text differs from its key, so finding it as the player name shows that the fallback
    // went through the text table.
    addText("NewPlayer", "Nuevo Jugador", "en", "");
  }
  void TearDown() override {
    Current_INI.reset();
    ResetLocaleForTests();
    PersistTest::TearDown();
  }
  std::string Ini() const { return Data_Folder + "start.ini"; }
};

TEST_F(SettingsFileTest, SavesPlayerAndLanguageAndReadsThemBack) {
  auto ini = T_INI::createme();
  EXPECT_EQ(ini, Current_INI);
  EXPECT_EQ(ini->IniName, "start");
  ini->ActivePlayerName = "New Player";
  ini->Language = "en";
  ASSERT_TRUE(ini->Save_ini());
  EXPECT_EQ(ReadBytes(Ini()), Bytes().str("New Player").str("en").v);  // 20 bytes

  auto again = T_INI::createme();
  again->Read_ini();
  EXPECT_EQ(again->ActivePlayerName, "New Player");
  EXPECT_EQ(again->Language, "en");

  again->Language = "";
  ASSERT_TRUE(again->Save_ini());
  T_INI third;
  // Starting from "es" shows that a stored empty language overwrites the old value.
  third.Language = "es";
  third.Read_ini();
  EXPECT_EQ(third.Language, "");
}

TEST_F(SettingsFileTest, MissingOrUnreadableFileIsAFirstStart) {
  struct Case {
    const char* what;
    bool present;
    std::vector<std::uint8_t> file;
    std::string player;
    std::string language;
  };
  // A bad count rejects the whole file: with a language count of -1, the valid "Ann" before it is
  // dropped too.
  const Case cases[] = {
      {"missing", false, {}, "Nuevo Jugador", "kept"},
      {"name count above the cap", true, Bytes().i32(0x7fffffff).raw("Ann").v, "Nuevo Jugador", "kept"},
      {"negative name count", true, Bytes().i32(-5).v, "Nuevo Jugador", "kept"},
      {"negative language count", true, Bytes().str("Ann").i32(-1).v, "Nuevo Jugador", "kept"},
      // Short files load with what the missing bytes read as.
      {"empty file", true, {}, "", ""},
      {"cut inside the name", true, Bytes().i32(3).raw("A").v, std::string("A\0\0", 3), ""},
      {"no language", true, Bytes().str("Ann").v, "Ann", ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Ini());
    if (c.present) WriteBytes(Ini(), c.file);
    T_INI ini;
    // Tells a language that was left alone from one that was read as empty.
    ini.Language = "kept";
    ini.Read_ini();
    EXPECT_EQ(ini.ActivePlayerName, c.player) << c.what;
    EXPECT_EQ(ini.Language, c.language) << c.what;
  }
}

TEST_F(SettingsFileTest, FailedSaveKeepsThePreviousFile) {
  T_INI ini;
  ini.ActivePlayerName = "Ann";
  ini.Language = "es";
  ASSERT_TRUE(ini.Save_ini());
  const auto before = ReadBytes(Ini());
  // A folder with something in it now occupies the temporary path, so it can neither be opened as
  // a file nor deleted by a plain remove.
  std::filesystem::create_directories(SaveTempPath(Ini()) + "/blocker");
  ini.ActivePlayerName = "Bob";
  printed_.clear();
  EXPECT_FALSE(ini.Save_ini());
  EXPECT_EQ(ReadBytes(Ini()), before);
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_THAT(printed_[0], ::testing::HasSubstr("Unable to save settings file"));
}

}  // namespace
