// A pipe, or a link to an endless device, in the place of a profile or of the settings file is not
// read: the read of a pipe waited forever for a writer, and the read of /dev/zero grew until the
// memory ran out. And whatever else lies in the data folder, the game writes only its own files.
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "app/game_main.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/settings_file.hpp"
#include "framework/text/locale.hpp"
#include "frontend/menu_fixture.hpp"
#include "frontend/profile_windows.hpp"
#include "gameplay/achievement_background.hpp"
#include "gameplay/level_config.hpp"
#include "persist_fixture.hpp"

namespace {

class SpecialFilesTest : public PersistTest {
 protected:
  // Each kind of entry that is no plain file, made at a path.
  static void MakePipe(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }
  static void MakeEndless(const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }
  // A profile that goes on, sparse, far past anything a profile holds.
  static void MakeHuge(const std::string& path) {
    T_profile p;
    p.Set_Profile("999999", "Bob");
    ASSERT_TRUE(p.SaveMe());
    std::filesystem::rename(Data_Folder + "999999.prf", path);
    std::filesystem::resize_file(path, std::uintmax_t{2} << 30);
  }
};

TEST_F(SpecialFilesTest, ProfileInThePlaceOfAPipeOrDeviceIsNotLoaded) {
  for (const auto make : {&SpecialFilesTest::MakePipe, &SpecialFilesTest::MakeEndless, &SpecialFilesTest::MakeHuge}) {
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

// Whatever lies in the data folder in place of the gallery picture, the debug log or a profile,
// through the real menu, the configuration screen and the exit: nothing outside the folder is
// written, nothing odd is written into or replaced, the game never waits, and the player's profile
// is saved at the end.
namespace {

// Ends the whole run when a case is still going after its time: a hang fails, it never waits.
class Watchdog {
 public:
  explicit Watchdog(std::string what) : what_(std::move(what)), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    woken_.notify_all();
    thread_.join();
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (woken_.wait_for(lock, std::chrono::seconds(60), [this] { return done_; })) return;
    std::fprintf(stderr, "the game waits forever: %s\n", what_.c_str());
    std::_Exit(1);
  }
  std::string what_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool done_ = false;
  std::thread thread_;
};

// This thread reads and writes as a player's account would: without the superuser's right to pass
// over file permissions. Capabilities belong to the thread, so the rest of the run keeps them.
class WithoutFileRights {
 public:
  WithoutFileRights() {
    syscall(SYS_capget, &header_, kept_);
    __user_cap_data_struct fewer[2] = {kept_[0], kept_[1]};
    fewer[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &header_, fewer);
  }
  ~WithoutFileRights() { syscall(SYS_capset, &header_, kept_); }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct kept_[2] = {};
};

class OddFilesTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    char tmpl[] = "/tmp/qvx_outside_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    outside = std::string(tmpl) + "/";
  }
  void TearDown() override {
    MenuTest::TearDown();
    std::filesystem::remove_all(outside);
  }
  // What an entry is, without following it: its kind, a link's target, a file's size and first bytes.
  static std::string Entry(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (std::filesystem::is_symlink(status)) return "link to " + std::filesystem::read_symlink(path).string();
    if (!std::filesystem::is_regular_file(status)) return "kind " + std::to_string(static_cast<int>(status.type()));
    std::string head(64, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return "file of " + std::to_string(std::filesystem::file_size(path)) + ": " + head;
  }
  std::vector<std::string> ChooserRows() {
    Click(*Menu()->TBoton_UserChange);
    const auto w = std::dynamic_pointer_cast<T_Ventana_ChangePlayerList>(Menu()->TBoton_UserChange->MyWindow.lock());
    std::vector<std::string> rows;
    if (!w) return rows;
    for (const auto& row : w->myPlayerLista->Lista_Filas)
      rows.push_back(std::static_pointer_cast<T_Boton>(row->Array_MyVisible_Slots[0]->MyContenido)->MyContentText->MyTexto);
    Click(*w->MyButtons[0]);  // Close
    return rows;
  }
  bool PrintedLineStarting(const std::string& start) const {
    return std::any_of(printed.begin(), printed.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }

  std::string outside;
};

TEST_F(OddFilesTest, WhateverLiesInTheDataFolderTheGameWritesOnlyItsOwnFilesAndNeverWaits) {
  const std::string picture = "achiBackDef01.png", log = "DebugLog.txt";
  const auto link_to = [](const std::string& target) {
    return [target](const std::string& path) { std::filesystem::create_symlink(target, path); };
  };
  const auto pipe = [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); };
  const auto device = [](const std::string& path) {
    if (mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 5)) != 0) std::filesystem::create_symlink("/dev/zero", path);
  };
  const auto folder_at = [](const std::string& path) { std::filesystem::create_directory(path); };
  const auto write_only = [](const std::string& path) {
    std::ofstream(path, std::ios::binary) << "\x89PNG a picture this account may not read";
    chmod(path.c_str(), 0200);
  };
  const auto profile_at = [](const std::string& name, std::uintmax_t size = 0) {
    return [name, size](const std::string& path) {
      T_profile p;
      p.Set_Profile("999999", name);
      ASSERT_TRUE(p.SaveMe());
      std::filesystem::rename(Data_Folder + "999999.prf", path);
      if (size) std::filesystem::resize_file(path, size);  // sparse: nothing more on disk
    };
  };
  const std::string outside_file = outside + "notes.txt", nowhere = outside + "nowhere";
  struct Case {
    std::string what;
    std::string entry;  // in the data folder
    std::function<void(const std::string&)> make;
    std::string line;  // on the console, with the entry's path next
    std::vector<std::string> rows = {};  // the choose-profile window's, when given
    bool unprivileged = false;
    std::string player = "Ann";  // the settings' player, whose file is 1.prf
  } cases[] = {
      {"the picture, a link to an outside file", picture, link_to(outside_file), "Not a plain file, left as it is: "},
      {"the picture, a link to nowhere", picture, link_to(nowhere), "Not a plain file, left as it is: "},
      {"the picture, a pipe", picture, pipe, "Not a plain file, left as it is: "},
      {"the picture, a device", picture, device, "Not a plain file, left as it is: "},
      {"the picture, a folder", picture, folder_at, "Not a plain file, left as it is: "},
      {"a new player's picture, a link to an outside file", "achiBackDef02.png", link_to(outside_file),
       "Not a plain file, left as it is: ", {}, false, "Zed"},
      {"the log, a link to an outside file", log, link_to(outside_file), "Not a plain file, left as it is: "},
      {"the log, a link to nowhere", log, link_to(nowhere), "Not a plain file, left as it is: "},
      {"the log, a pipe", log, pipe, "Not a plain file, left as it is: "},
      {"a profile far larger than any", "2.prf", profile_at("Bob", std::uintmax_t{2} << 30), "", {"Ann"}},
      {"a copy of another number's file", "1 (copy).prf", profile_at("Old"), "", {"Ann"}},
      {"the player's file, its name damaged", "3.prf",
       [](const std::string& path) { std::ofstream(path, std::ios::binary) << std::string("\xff\xff\xff\x7f" "Cid", 7); },
       "unreadable player profile ", {"Ann", "New Player"}, false, "Cid"},
      // Last: it is passed over where this thread may read any file.
      {"the picture, a file this account may not read", picture, write_only,
       "achievement background cannot be opened, left as it is: ", {}, true},
  };
  int shot = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Watchdog watchdog(c.what);
    NextCase();
    WriteProfile(1, "Ann");
    WriteSettings(c.player, "en");
    for (const auto& f : {outside_file, outside + "notes.kept"}) std::ofstream(f) << "the player's own notes";
    const std::string path = folder + c.entry;
    c.make(path);
    const std::string entry_before = Entry(path), profile_before = Entry(folder + "1.prf");
    {
      std::optional<WithoutFileRights> player_account;
      if (c.unprivileged) {
        player_account.emplace();
        if (plat::CanOpenForReading(path)) GTEST_SKIP() << "this thread may read any file: no permission to test";
      }
      Enter();
      if (!c.rows.empty()) {
        EXPECT_EQ(ChooserRows(), c.rows);
      }
      Click(*Menu()->TBoton_Start);
      const auto shown = Find<T_AchievementsBackground>();
      ASSERT_TRUE(shown);
      EXPECT_TRUE(shown->My_Imagen) << "the configuration screen has its background";
      Shot("odd_files_" + std::to_string(++shot));
      T_profile::Me->Player_Money = 4242;
      GameExitSteps();
    }

    EXPECT_EQ(Entry(path), entry_before) << "left as it is";
    EXPECT_EQ(Entry(outside_file), Entry(outside + "notes.kept"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(nowhere)));
    if (!c.line.empty()) {
      EXPECT_TRUE(PrintedLineStarting(c.line + path));
    }
    if (c.player == "Ann") {
      EXPECT_EQ(T_profile::Me->MyFile_name, "1");
    } else {
      EXPECT_EQ(Entry(folder + "1.prf"), profile_before) << "another player's file";
    }
    EXPECT_EQ(ReadProfile(std::stoi(T_profile::Me->MyFile_name)).Player_Money, 4242) << "saved at exit";
  }
}

}  // namespace
