// The rankings client against a real server (see rankings_server.hpp). One server per test process.
#include <set>

#include "frontend/rankings_fixture.hpp"
#include "platform/strings.hpp"

namespace {

bool HasNul(const std::string& s) { return s.find('\0') != std::string::npos; }

}  // namespace

TEST_F(RankingsServerTest, ConnectsAsksForAnIdOnlyWhenThereIsNoneAndStartsAfreshAfterAFailure) {
  // As a new profile comes back from its file: "0" and the padding of its fixed-length field.
  T_profile::Me->str_Online_id = std::string("0") + std::string(39, '\0');
  auto client = T_UpdateOnlineHighscore::Createme();
  ASSERT_NE(client, nullptr) << ::testing::PrintToString(printed_);
  EXPECT_EQ(Current_HighscoreClient, client);
  EXPECT_TRUE(client->DataBase->isOpen());
  EXPECT_EQ(client->MytipoRango, "3hs");
  EXPECT_EQ(client->MyRangoQuery, RankingQueryText("novicev", "3hs", false));
  const std::string id = T_profile::Me->str_Online_id;
  EXPECT_TRUE(IsValidOnlineId(id)) << id;
  EXPECT_FALSE(HasNul(id));
  EXPECT_EQ(server_->AdminValue("SELECT name FROM players WHERE online_id = '" + id + "'"), "Ana");

  // A profile with an id of its own keeps it.
  T_profile::Me->str_Online_id = std::string("abc123") + std::string(34, '\0');
  ASSERT_NE(T_UpdateOnlineHighscore::Createme(), nullptr);
  EXPECT_EQ(T_profile::Me->str_Online_id, std::string("abc123") + std::string(34, '\0'));
  EXPECT_EQ(server_->AdminValue("SELECT COUNT(*) FROM players"), "1");

  // The game's account reads and calls, and changes nothing else.
  for (const char* sql : {"DELETE FROM novicev", "DROP TABLE novicev", "INSERT INTO players VALUES ('x', 'y')"}) {
    client->DataBase->executeQuery(sql);
    EXPECT_TRUE(client->DataBase->hasError()) << sql;
    EXPECT_TRUE(client->DataBase->isOpen()) << sql;
  }
  EXPECT_EQ(server_->AdminValue("SELECT COUNT(*) FROM players"), "1");

  // A wrong password: no client, no exit, the reason on the console and no password on it.
  client.reset();
  Current_HighscoreClient.reset();
  printed_.clear();
  UseServer("not-the-password");
  EXPECT_EQ(T_UpdateOnlineHighscore::Createme(), nullptr);
  EXPECT_EQ(Current_HighscoreClient, nullptr);
  EXPECT_TRUE(Printed("Createme: Error en Base de Datos: Access denied"));
  EXPECT_TRUE(Printed("Createme: Coneccion no abierta"));
  for (const auto& line : printed_) {
    EXPECT_EQ(line.find("not-the-password"), std::string::npos) << line;
    EXPECT_EQ(line.find(server_->game_password()), std::string::npos) << line;
  }

  // The next opening tries again and gets through.
  UseServer(server_->game_password());
  client = T_UpdateOnlineHighscore::Createme();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->GetRanking(), 1);
}

TEST_F(RankingsServerTest, NamesReachTheServerUnchangedAsParameters) {
  const std::string names[] = {
      "O'Brien", "a\"b", "x\\", ";--", "%_", "x'); DROP TABLE novicev; --", "Pe\xF1" "a", "Robert'); DELETE FROM players; #",
  };
  std::set<std::string> ids;
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    T_profile::Me->Player_Name = name;
    T_profile::Me->str_Online_id = "";
    ASSERT_NE(T_UpdateOnlineHighscore::Createme(), nullptr) << ::testing::PrintToString(printed_);
    const std::string id = T_profile::Me->str_Online_id;
    ASSERT_TRUE(IsValidOnlineId(id)) << id;
    EXPECT_EQ(server_->AdminValue("SELECT name FROM players WHERE online_id = '" + id + "'"), plat::Latin1ToUtf8(name));
    EXPECT_EQ(server_->AdminValue("SELECT COUNT(*) FROM information_schema.tables WHERE table_name = 'novicev'"), "1");
    // The same name, the same id.
    T_profile::Me->str_Online_id = "";
    ASSERT_NE(T_UpdateOnlineHighscore::Createme(), nullptr);
    EXPECT_EQ(T_profile::Me->str_Online_id, id);
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), std::size(names));
  EXPECT_EQ(server_->AdminValue("SELECT COUNT(*) FROM players"), std::to_string(std::size(names)));
}

TEST_F(RankingsServerTest, AnIdTheServerShouldNotHaveGivenIsNotStored) {
  // uniqueID is replaced by one that misbehaves in each way in turn.
  const struct {
    const char* body;
    const char* what;
  } cases[] = {
      {"RETURN NULL", "NULL"},
      {"RETURN REPEAT('a', 41)", "too long"},
      {"RETURN 'ab cd'", "a space"},
      {"RETURN CONCAT('ab', CHAR(0))", "a NUL"},
      {"RETURN '0'", "the placeholder of new profiles"},
      {"RETURN ''", "empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(server_->Admin(std::string("DROP FUNCTION uniqueID;\nCREATE FUNCTION uniqueID(p_name VARCHAR(64)) "
                                           "RETURNS VARCHAR(64) ") +
                               c.body + ";\nGRANT EXECUTE ON FUNCTION rankings_test.uniqueID TO ranking_game;"));
    T_profile::Me->str_Online_id = "";
    printed_.clear();
    ASSERT_NE(T_UpdateOnlineHighscore::Createme(), nullptr);
    EXPECT_EQ(T_profile::Me->str_Online_id, "");
    EXPECT_TRUE(Printed("Createme: the server gave no usable online id"));
  }
}

TEST_F(RankingsServerTest, EachPeriodSelectsItsRows) {
  // Scores fall down the list, so every expected ranking below is in list order.
  ASSERT_TRUE(server_->Admin(
      "INSERT INTO novicev (name, score, time) VALUES "
      "('blk_start', 1500, '2024-05-15 00:00:00'), ('blk_end', 1400, '2024-05-15 02:59:59'),"
      "('next_blk', 1300, '2024-05-15 03:00:00'), ('y_0000', 1200, '2024-05-14 00:00:00'),"
      "('y_2059', 1100, '2024-05-14 20:59:59'), ('y_2100', 1000, '2024-05-14 21:00:00'),"
      "('y_2359', 900, '2024-05-14 23:59:59'), ('sun_this', 800, '2024-05-12 00:00:00'),"
      "('sat_last', 700, '2024-05-11 23:59:59'), ('sun_last', 600, '2024-05-05 00:00:00'),"
      "('sat_before', 500, '2024-05-04 23:59:59'), ('may_first', 400, '2024-05-01 00:00:00'),"
      "('apr_last', 300, '2024-04-30 23:59:59'), ('apr_first', 200, '2024-04-01 00:00:00'),"
      "('mar_last', 100, '2024-03-31 23:59:59'), ('feb29', 90, '2024-02-29 12:00:00'),"
      "('feb_first', 80, '2024-02-01 00:00:00'), ('jan_last', 70, '2024-01-31 23:59:59'),"
      "('mar_first', 60, '2024-03-01 00:00:00')"));
  using V = std::vector<std::string>;
  const V from_march = {"blk_start", "blk_end", "next_blk", "y_0000", "y_2059", "y_2100", "y_2359", "sun_this",
                        "sat_last", "sun_last", "sat_before", "may_first", "apr_last", "apr_first", "mar_last",
                        "mar_first"};
  const struct {
    int day, month, hour, minute;  // of 2024
    const char* kind;
    int previous;
    V names;
  } cases[] = {
      // Wednesday 15 May, 02:30: the first block of the day; the one before it is yesterday's last.
      {15, 5, 2, 30, "3hs", 0, {"blk_start", "blk_end"}},
      {15, 5, 2, 30, "3hs", 1, {"y_2100", "y_2359"}},
      {15, 5, 2, 30, "dia", 0, {"blk_start", "blk_end", "next_blk"}},
      {15, 5, 2, 30, "dia", 1, {"y_0000", "y_2059", "y_2100", "y_2359"}},
      // Weeks start on Sunday: this week is 12-18 May, the one before 5-11 May.
      {15, 5, 2, 30, "semana", 0, {"blk_start", "blk_end", "next_blk", "y_0000", "y_2059", "y_2100", "y_2359", "sun_this"}},
      {15, 5, 2, 30, "semana", 1, {"sat_last", "sun_last"}},
      {15, 5, 2, 30, "mes", 0, {"blk_start", "blk_end", "next_blk", "y_0000", "y_2059", "y_2100", "y_2359", "sun_this",
                                "sat_last", "sun_last", "sat_before", "may_first"}},
      {15, 5, 2, 30, "mes", 1, {"apr_last", "apr_first"}},
      // Sunday 31 March, 10:00: a month back is 29 February; the week begins that very day.
      {31, 3, 10, 0, "mes", 1, {"feb29", "feb_first"}},
      {31, 3, 10, 0, "mes", 0, from_march},
      {31, 3, 10, 0, "semana", 0, {"apr_first", "mar_last"}},
      {31, 3, 10, 0, "semana", 1, {}},
      {31, 3, 10, 0, "3hs", 1, {}},
  };
  auto client = T_UpdateOnlineHighscore::Createme();
  ASSERT_NE(client, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " previous=" + std::to_string(c.previous) + " on " + std::to_string(c.day) +
                 "/" + std::to_string(c.month) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
    FixServerClock(*client, 2024, c.month, c.day, c.hour, c.minute, 0);
    client->Change_Rango(c.kind, static_cast<std::uint8_t>(c.previous));
    ASSERT_EQ(client->GetRanking(), 1) << client->DataBase->error();
    EXPECT_EQ(Names(*client), c.names);
  }
}

TEST_F(RankingsServerTest, SubmittedScoresComeBackDecodedAndBadRowsAreLeftOut) {
  T_profile::Me->str_Online_id = std::string("0") + std::string(39, '\0');
  auto client = T_UpdateOnlineHighscore::Createme();
  ASSERT_NE(client, nullptr);
  FixServerClock(*client, 2024, 5, 15, 2, 30, 0);
  const std::string id = T_profile::Me->str_Online_id;

  client->NewScore(0);
  EXPECT_EQ(server_->AdminValue("SELECT COUNT(*) FROM novicev"), "0");
  client->NewScore(1234);
  EXPECT_EQ(Current_HighscoreClient, client) << ::testing::PrintToString(printed_);
  EXPECT_EQ(server_->AdminValue("SELECT CONCAT_WS('|', name, score, time) FROM novicev"), "Ana|1234|2024-05-15 02:30:00");

  // The procedure's answer was read to its end: the same connection goes on working.
  client->Change_Rango("3hs", 0);
  ASSERT_EQ(client->GetRanking(), 1) << client->DataBase->error();
  ASSERT_EQ(client->RankingLista.Count(), 1);
  const auto cells = client->RankingLista.First()->Lista_Celdas.Snapshot();
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0]->Valor_String, "Ana");
  EXPECT_EQ(cells[1]->Valor_Int, 1234);
  EXPECT_EQ(cells[2]->Valor_String, "20240515");
  EXPECT_EQ(cells[3]->Valor_String, "23000");
  client->Change_Rango("semana", 0);  // the entry's week, and the week asked for
  ASSERT_EQ(client->GetRanking(), 1);
  EXPECT_EQ(client->RankingLista.First()->Lista_Celdas.ValueAtIndex(2)->Valor_String, "202419");
  EXPECT_EQ(client->RankingLista.First()->Lista_Celdas.ValueAtIndex(3)->Valor_String, "202419");

  // A server whose procedure also answers with rows: they are read to the end as well.
  ASSERT_TRUE(server_->Admin(
      "DROP PROCEDURE SUBMIT;\nDELIMITER //\nCREATE PROCEDURE SUBMIT(IN p_id VARCHAR(40), IN p_score INT)\nBEGIN\n"
      "  INSERT INTO novicev (name, score, time) SELECT name, p_score, NOW() FROM players WHERE online_id = p_id;\n"
      "  SELECT COUNT(*) FROM novicev;\n  SELECT 'done';\nEND//\nDELIMITER ;\n"
      "GRANT EXECUTE ON PROCEDURE rankings_test.SUBMIT TO ranking_game;"));
  client->NewScore(1000);
  EXPECT_EQ(Current_HighscoreClient, client) << ::testing::PrintToString(printed_);
  ASSERT_EQ(client->GetRanking(), 1) << client->DataBase->error();
  EXPECT_EQ(client->RankingLista.Count(), 2);
  client->DataBase->executeQuery("DELETE FROM novicev WHERE score = 1000");  // not allowed, but not out of step
  EXPECT_EQ(client->DataBase->errorCode(), 1142) << client->DataBase->error();

  // The id as the profile file pads it is sent without the padding.
  T_profile::Me->str_Online_id = id + std::string(40 - id.size(), '\0');
  client->NewScore(77);
  EXPECT_EQ(server_->AdminValue("SELECT COUNT(*) FROM novicev WHERE name = 'Ana'"), "3");
  // The placeholder every new profile has, or no id, is not sent.
  for (const std::string& none : {std::string("0") + std::string(39, '\0'), std::string()}) {
    T_profile::Me->str_Online_id = none;
    printed_.clear();
    client->NewScore(5);
    EXPECT_TRUE(Printed("NewScore(): no online id"));
  }
  EXPECT_EQ(server_->AdminValue("SELECT COUNT(*) FROM novicev"), "3");

  // Rows without a name or a score, or with a name in another alphabet, do not break the ranking.
  ASSERT_TRUE(server_->Admin("ALTER TABLE novicev MODIFY name VARCHAR(64) NULL, MODIFY score INT NULL;"
                             "INSERT INTO novicev (name, score, time) VALUES (NULL, 50, '2024-05-15 01:00:00'),"
                             "('NoScore', NULL, '2024-05-15 01:00:00'), ('\u0416enya', 40, '2024-05-15 01:00:00'),"
                             "(CONCAT('Esc', CHAR(27), '[2J'), 30, '2024-05-15 01:00:00');"));
  client->Change_Rango("3hs", 0);
  ASSERT_EQ(client->GetRanking(), 1) << client->DataBase->error();
  EXPECT_EQ(Names(*client), (std::vector<std::string>{"Ana", "Ana", "Ana", std::string("\x16") + "enya", "Esc\x1b[2J"}));
  EXPECT_TRUE(Printed("celda 0 usuario: Esc?[2J"));  // the console gets no control codes
  EXPECT_TRUE(Printed("celda 0 usuario: ?enya"));
  EXPECT_TRUE(Printed("GetRanking(): a row without a name or a score is left out"));
}

TEST_F(RankingsServerTest, AFailedQueryKeepsTheRowsAndALostConnectionRetiresTheClient) {
  ASSERT_TRUE(server_->Admin("INSERT INTO novicev (name, score, time) VALUES ('Bea', 10, NOW())"));
  auto client = T_UpdateOnlineHighscore::Createme();
  ASSERT_NE(client, nullptr);
  client->Change_Rango("dia", 0);
  ASSERT_EQ(client->GetRanking(), 1);
  ASSERT_EQ(Names(*client), std::vector<std::string>{"Bea"});

  ASSERT_TRUE(server_->Admin("RENAME TABLE novicev TO novicev_away"));
  EXPECT_EQ(client->GetRanking(), 0);
  EXPECT_TRUE(Printed("GetRanking(): ERROR: "));
  EXPECT_EQ(Names(*client), std::vector<std::string>{"Bea"});
  EXPECT_EQ(Current_HighscoreClient, client);  // the connection is fine: the client stays
  ASSERT_TRUE(server_->Admin("RENAME TABLE novicev_away TO novicev"));
  EXPECT_EQ(client->GetRanking(), 1);

  const auto q = client->DataBase->executeQuery("SELECT CONNECTION_ID()");
  ASSERT_TRUE(q->nextRow());
  const auto connection = q->rowRecord()->value(0).getLong();
  ASSERT_TRUE(connection);
  ASSERT_TRUE(server_->Admin("KILL " + std::to_string(*connection)));
  EXPECT_EQ(client->GetRanking(), 0);
  EXPECT_FALSE(client->DataBase->isOpen());
  EXPECT_EQ(Current_HighscoreClient, nullptr);
  EXPECT_EQ(Names(*client), std::vector<std::string>{"Bea"});
  printed_.clear();
  client->NewScore(10);
  EXPECT_TRUE(Printed("NewScore(): Coneccion no abierta"));

  // The next opening connects again.
  auto again = T_UpdateOnlineHighscore::Createme();
  ASSERT_NE(again, nullptr);
  again->Change_Rango("dia", 0);
  EXPECT_EQ(again->GetRanking(), 1);

  // A server that stops answering in the middle of a statement is given up after the read timeout.
  again.reset();
  UseServer(server_->game_password(), 1);
  auto slow = T_UpdateOnlineHighscore::Createme();
  ASSERT_NE(slow, nullptr);
  slow->DataBase->executeQuery("SELECT SLEEP(20)");
  EXPECT_TRUE(slow->DataBase->hasError());
  EXPECT_FALSE(slow->DataBase->isOpen());
  EXPECT_EQ(slow->GetRanking(), 0);
  EXPECT_EQ(Current_HighscoreClient, nullptr);
}

TEST_F(RankingsServerTest, WithACertificateAuthorityTheConnectionNeedsTlsToAVerifiedServer) {
  if (server_->tls_ca().empty()) {
    if (testdb::InCI()) FAIL() << "no openssl to make the test server's certificates";
    GTEST_SKIP() << "no openssl to make the test server's certificates";
  }
  const auto cipher = [](T_UpdateOnlineHighscore& client) {
    const auto q = client.DataBase->executeQuery("SHOW SESSION STATUS LIKE 'Ssl_cipher'");
    return q->nextRow() ? q->rowRecord()->value(1).getString() : std::string("<none>");
  };
  UseServer(server_->game_password(), 5, server_->tls_ca());
  auto client = T_UpdateOnlineHighscore::Createme();
  ASSERT_NE(client, nullptr) << ::testing::PrintToString(printed_);
  EXPECT_NE(cipher(*client), "");
  EXPECT_EQ(client->GetRanking(), 1);

  // A server whose certificate that authority did not sign is not spoken to.
  client.reset();
  printed_.clear();
  UseServer(server_->game_password(), 5, server_->other_ca());
  EXPECT_EQ(T_UpdateOnlineHighscore::Createme(), nullptr);
  EXPECT_TRUE(Printed("Createme: Error en Base de Datos: TLS/SSL error")) << ::testing::PrintToString(printed_);
}
