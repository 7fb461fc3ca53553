/*
 * Gives each test of the online rankings its own temporary data folder, active profile and
 * captured console output, and on request a running MariaDB server with settings that lead to it.
 * A suite starts the server once and keeps the outcome; the per-test set-up then skips or fails if
 * it is not up, reloads the data and writes the settings file. Tests can rewrite the settings for
 * another password, timeout or CA, and can freeze the time the server reports. Folder, profile and
 * console capture are shared state outside the fixture, so the base tear-down has to release them.
 */
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/persist/data_folder.hpp"
#include "framework/persist/profile.hpp"
#include "frontend/online_rankings.hpp"
#include "frontend/online_rankings_settings.hpp"
#include "frontend/rankings_server.hpp"
#include "platform/system.hpp"

// Pieces both the client's and the window's tests stand on.
namespace rankings_test {

inline void ClearRankingsEnvironment() {
  for (const char* v : {"QVX_RANKINGS_HOST", "QVX_RANKINGS_PORT", "QVX_RANKINGS_DATABASE", "QVX_RANKINGS_USER",
                        "QVX_RANKINGS_PASSWORD", "QVX_RANKINGS_TIMEOUT", "QVX_RANKINGS_TLS_CA"})
    unsetenv(v);
}

inline void WriteRankingsSettings(const std::string& text,
                                  std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_write) {
  const std::string path = Data_Folder + kRankingsSettingsFile;
  // Removing the old file first lets a test replace settings it wrote with a read-only mode. The
  // mode is set after the stream has closed, so even a mode without write permission gets its
  // text.
  std::filesystem::remove(path);
  std::ofstream(path) << text;
  std::filesystem::permissions(path, mode);
}

// Settings that point the client at the test server.
inline std::string ServerSettings(const testdb::RankingsServer& server, const std::string& password,
                                  unsigned timeout_s = 5, const std::string& tls_ca = "") {
  return (tls_ca.empty() ? "" : "tls_ca = " + tls_ca + "\n") + "# test server\nhost = 127.0.0.1\nport = " +
         std::to_string(server.port()) + "\ndatabase = " + server.database() + "\nuser = " + server.game_user() +
         "\npassword = " + password + "\ntimeout = " + std::to_string(timeout_s) + "\n";
}

// The server's clock on the client's connection, as a UTC date and time.
inline void FixServerClock(T_UpdateOnlineHighscore& client, int y, int mo, int d, int h, int mi, int s) {
  // A tm counts years from 1900 and months from 0: 5 March 2024 becomes tm_year 124, tm_mon 2,
  // tm_mday 5. timegm reads the fields as UTC, which matches the session time zone set below.
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  client.DataBase->executeQuery("SET time_zone = '+00:00'");
  ASSERT_FALSE(client.DataBase->hasError()) << client.DataBase->error();
  const auto q = plat::TDatabaseQuery::Create(client.DataBase);
  // The session's timestamp variable fixes what NOW() returns on this connection alone; other
  // connections keep the real time. A failed ASSERT returns from this helper only, so the calling
  // test goes on.
  q->prepare("SET timestamp = ?");
  q->addInt(static_cast<int>(timegm(&tm)));
  ASSERT_TRUE(q->execute()) << client.DataBase->error();
}

// One private server for a whole test process: started by a suite's SetUpTestSuite, emptied before
// each test.
struct SharedServer {
  static inline std::unique_ptr<testdb::RankingsServer> server;
  // Start asserts nothing: the outcome stays in these two fields, so each test's SetUp can give
  // the reason.
  static inline bool up = false;
  static inline std::string why;
  static void Start() {
    server = std::make_unique<testdb::RankingsServer>();
    up = server->Start(&why);
  }
  static void Stop() { server.reset(); }
};

}  // namespace rankings_test

// A private data folder, the console captured, an active profile, no rankings settings in the
// environment; and no client left behind.
class RankingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rankings_test::ClearRankingsEnvironment();
    // mkdtemp overwrites the X's in place, so the template must be a writable array.
    char tmpl[] = "/tmp/qvx_rankings_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    // Paths are made by plain concatenation with this string, so it has to end in a slash.
    Data_Folder = root_ + "/";
    plat::CapturePrint(&printed_);
    T_profile::Me = std::make_shared<T_profile>();
    T_profile::Me->Player_Name = "Ana";
  }
  void TearDown() override {
    // The client goes first, while the profile, the capture and the folder still exist. The
    // capture must end before printed_ is destroyed with the fixture.
    Current_HighscoreClient.reset();
    T_profile::Me.reset();
    plat::CapturePrint(nullptr);
    Data_Folder.clear();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  void WriteSettings(const std::string& text, std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                                          std::filesystem::perms::owner_write) {
    rankings_test::WriteRankingsSettings(text, mode);
  }
  bool Printed(const std::string& part) const {
    // Looks at one captured entry at a time; a text split over two entries is not found.
    for (const auto& l : printed_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::string root_;
  std::vector<std::string> printed_;
};

// The same with a private MariaDB server for the whole test process, and settings pointing at it.
class RankingsServerTest : public RankingsTest {
 protected:
  static void SetUpTestSuite() { rankings_test::SharedServer::Start(); }
  static void TearDownTestSuite() { rankings_test::SharedServer::Stop(); }

  void SetUp() override {
    RankingsTest::SetUp();
    if (!rankings_test::SharedServer::up) {
      if (testdb::InCI()) FAIL() << rankings_test::SharedServer::why;
      GTEST_SKIP() << rankings_test::SharedServer::why;
    }
    server_ = rankings_test::SharedServer::server.get();
    std::string why;
    // Reset comes before the settings are written and undoes whatever the previous test changed in
    // the rankings database.
    ASSERT_TRUE(server_->Reset(&why)) << why;
    UseServer(server_->game_password());
  }

  void UseServer(const std::string& password, unsigned timeout_s = 5, const std::string& tls_ca = "") {
    WriteSettings(rankings_test::ServerSettings(*server_, password, timeout_s, tls_ca));
  }

  static void FixServerClock(T_UpdateOnlineHighscore& client, int y, int mo, int d, int h, int mi, int sec) {
    rankings_test::FixServerClock(client, y, mo, d, h, mi, sec);
  }

  // Takes the text of each row's first cell in list order, so one comparison checks both content
  // and ranking.
  static std::vector<std::string> Names(const T_UpdateOnlineHighscore& client) {
    std::vector<std::string> out;
    for (const auto& row : client.RankingLista.Snapshot()) out.push_back(row->Lista_Celdas.First()->Valor_String);
    return out;
  }

  testdb::RankingsServer* server_ = nullptr;  // the shared server, while a test runs
};
