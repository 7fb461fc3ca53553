// The rankings client where no server is needed: its settings, the period kinds, the position check,
// a server that never answers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "frontend/rankings_fixture.hpp"

namespace {

using std::filesystem::perms;

// Names a host, port, database, user and password, so a case that uses this text and is still
// refused was refused for something other than a missing entry.
const char* const kFull = "host = 127.0.0.1\nport = 1\ndatabase = r\nuser = game\npassword = s3cr3t-pw\n";

// Cells go in as name, score, date, time. A position of 0 inserts no ranking, which leaves the row
// unnumbered.
std::shared_ptr<RankingRow> Row(const std::string& name, int score, int position) {
  auto r = RankingRow::Createme();
  r->Insert_String(name);
  r->Insert_Int(score);
  r->Insert_String("20240515");
  r->Insert_String("23000");
  if (position) r->Instert_Int_Ranking(position);
  return r;
}

}  // namespace

TEST_F(RankingsTest, WithoutCompleteSettingsTheRankingsAreOffAndTheGameGoesOn) {
  // The text begins with complete settings, so if the file were read a server would be configured.
  // The string is declared before the table because cases keeps only its c_str() pointer.
  const std::string far_too_long = kFull + std::string(64 * 1024, '#');
  const struct {
    const char* what;
    const char* file;  // nullptr: no file
    perms mode;
    const char* line;  // printed
  } cases[] = {
      {"no settings", nullptr, perms::owner_read, "no server configured"},
      {"no user", "host = h\ndatabase = d\npassword = s3cr3t-pw\n", perms::owner_read | perms::owner_write,
       "no server configured"},
      {"a file others can read", kFull, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read,
       "must be a file private to its owner"},
      {"a port out of range", "host = h\nport = 70000\ndatabase = d\nuser = u\npassword = s3cr3t-pw\n",
       perms::owner_read, "the port is not a number"},
      {"a file far longer than any settings, not read", far_too_long.c_str(), perms::owner_read,
       "no server configured"},
      {"a timeout of nothing", "host = h\ndatabase = d\nuser = u\npassword = s3cr3t-pw\ntimeout = 0\n",
       perms::owner_read, "the timeout is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without a file, so neither the text nor the mode left by the case before
    // can affect it.
    std::filesystem::remove(Data_Folder + kRankingsSettingsFile);
    if (c.file) WriteSettings(c.file, c.mode);
    // Cleared for each case, or a line printed by an earlier one would satisfy the checks below.
    printed_.clear();
    EXPECT_EQ(T_UpdateOnlineHighscore::Createme(), nullptr);
    EXPECT_EQ(Current_HighscoreClient, nullptr);
    EXPECT_TRUE(Printed(c.line)) << ::testing::PrintToString(printed_);
    EXPECT_TRUE(Printed("Createme: Coneccion no abierta"));
    // Each file that holds a password uses this same one, so a single search covers every printed
    // line of every case.
    for (const auto& l : printed_) EXPECT_EQ(l.find("s3cr3t-pw"), std::string::npos) << l;
  }
}

TEST_F(RankingsTest, TheEnvironmentOverridesTheSettingsFile) {
  // Has a comment line and a line without '=', which the loader must pass over, and gives neither
  // port nor timeout.
  WriteSettings("host = from-file\ndatabase = d\nuser = file-user\npassword = p\n# a comment\nnonsense\n");
  setenv("QVX_RANKINGS_USER", "env-user", 1);
  setenv("QVX_RANKINGS_PORT", "3307", 1);
  const auto s = LoadRankingsSettings();
  // The variables are removed before the first assertion: ASSERT_TRUE returns from the test on
  // failure and would leave them set for later tests.
  unsetenv("QVX_RANKINGS_USER");
  unsetenv("QVX_RANKINGS_PORT");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->host, "from-file");
  EXPECT_EQ(s->user, "env-user");
  EXPECT_EQ(s->port, 3307);
  EXPECT_EQ(s->password, "p");
  // Neither the file nor the environment gives a timeout, so 5 is the default.
  EXPECT_EQ(s->timeout_s, 5u);
}

TEST_F(RankingsTest, AServerThatNeverAnswersFailsWithinTheTimeout) {
  // Accepts connections and says nothing; stops by itself.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  // The port stays 0, so the system picks a free one at bind; getsockname then writes it back into
  // this structure for the settings below.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len), 0);
  std::atomic<bool> stop{false};
  // Accepted sockets are kept open in held, because closing them would give the client an
  // immediate error instead of silence. The 50 ms poll lets the loop notice stop soon.
  std::thread silent([&] {
    std::vector<int> held;
    // If the client never timed out, this limit would end the loop and close its socket, so the
    // test would fail on the elapsed time rather than hang.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!stop && std::chrono::steady_clock::now() < give_up) {
      pollfd p{listener, POLLIN, 0};
      if (poll(&p, 1, 50) == 1) held.push_back(accept(listener, nullptr, nullptr));
    }
    for (int fd : held) close(fd);
  });
  WriteSettings("host = 127.0.0.1\nport = " + std::to_string(ntohs(a.sin_port)) +
                "\ndatabase = d\nuser = u\npassword = p\ntimeout = 1\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(T_UpdateOnlineHighscore::Createme(), nullptr);
  // Taken before the join, so the time the thread needs to stop is not counted.
  const auto waited = std::chrono::steady_clock::now() - start;
  stop = true;
  // The thread polls the listener until it ends, so the join comes before the close.
  silent.join();
  close(listener);
  EXPECT_EQ(Current_HighscoreClient, nullptr);
  EXPECT_TRUE(Printed("Createme: Error en Base de Datos: "));
  // Bounded by the one-second timeout, not by the listener giving up after thirty.
  EXPECT_LT(waited, std::chrono::seconds(15));
}

TEST_F(RankingsTest, AnUnknownPeriodKindKeepsTheLastQuery) {
  T_UpdateOnlineHighscore client;  // not configured: no connection
  client.Change_Rango("dia", 1);
  const std::string yesterday = client.MyRangoQuery;
  EXPECT_EQ(yesterday, RankingQueryText("novicev", "dia", true));
  // The new kind is recorded even though it has no query; only the query text stays as it was.
  client.Change_Rango("year", 0);
  EXPECT_EQ(client.MytipoRango, "year");
  EXPECT_EQ(client.MyRangoQuery, yesterday);
  EXPECT_TRUE(Printed("MytipoRango year"));
  // The category does not change the table, and a table outside the known ones gives no query.
  client.Change_Categoria("Professional");
  EXPECT_EQ(client.MyCategoria, "novicev");
  EXPECT_EQ(RankingQueryText("novicev` ; DROP TABLE novicev; --", "dia", false), "");
}

TEST_F(RankingsTest, ADeadClientFailsAndMakesWayForANewOne) {
  Current_HighscoreClient = std::make_shared<T_UpdateOnlineHighscore>();
  Current_HighscoreClient->RankingLista.AddLast(Row("Ana", 5, 0));
  // The global is the sole owner here and the failing call clears it, so without a reference of
  // its own the client would be destroyed while still running.
  EXPECT_EQ(Current_HighscoreClient->GetRanking(), 0);  // keeps itself alive through the call
  EXPECT_EQ(Current_HighscoreClient, nullptr);
  EXPECT_TRUE(Printed("GetRanking(): Coneccion no abierta"));
}

TEST_F(RankingsTest, AlertNewRankingGivesThePositionOfTheProfilesNumberedEntry) {
  // An entry counts as the profile's when both the name and this score match.
  T_profile::Me->int_BonusTotal_Anterior = 70;
  T_UpdateOnlineHighscore client;
  client.RankingLista.AddLast(Row("Bea", 90, 0));
  client.RankingLista.AddLast(Row("Ana", 80, 0));  // the name, another score
  client.RankingLista.AddLast(Row("Ana", 70, 0));
  EXPECT_EQ(client.AlertNewRanking(), 0);  // not numbered yet
  client.RankingLista.Clear();
  client.RankingLista.AddLast(Row("Bea", 90, 1));
  client.RankingLista.AddLast(Row("Ana", 80, 2));
  client.RankingLista.AddLast(Row("Ana", 70, 3));
  client.RankingLista.AddLast(Row("Ana", 70, 4));
  // Row 1 has another name and row 2 another score; rows 3 and 4 both match, and the first match
  // decides, hence 3.
  EXPECT_EQ(client.AlertNewRanking(), 3);
  T_profile::Me->Player_Name = "Cid";
  EXPECT_EQ(client.AlertNewRanking(), 0);
}

TEST(OnlineId, ThePaddingGoesAndOnlyAnIdTheServerCouldGiveIsValid) {
  const struct {
    // A std::string with an explicit length, since a stored id may hold zero bytes at which a
    // plain C string would end.
    std::string stored;
    std::string clean;
    bool valid;
  } cases[] = {
      {std::string("0") + std::string(39, '\0'), "0", false},  // every new profile
      {std::string(40, '\0'), "", false},
      {std::string("3f2a9c") + std::string(34, '\0'), "3f2a9c", true},
      {std::string(40, 'a'), std::string(40, 'a'), true},
      {std::string(41, 'a'), std::string(41, 'a'), false},
      {std::string("ab\0cd", 5), "ab", true},
      {"ab cd", "ab cd", false},
      {"ab'--", "ab'--", false},
      {"Pe\xF1" "a", "Pe\xF1" "a", false},
      {"a_b-C9", "a_b-C9", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.stored));
    // Cleaning cuts at the first zero byte, so "ab", zero, "cd" becomes "ab". It does not shorten
    // a long id: 41 letters stay 41 and fail the validity check instead.
    EXPECT_EQ(CleanOnlineId(c.stored), c.clean);
    EXPECT_EQ(IsValidOnlineId(CleanOnlineId(c.stored)), c.valid);
  }
}
