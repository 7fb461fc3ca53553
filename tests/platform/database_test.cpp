// The database layer without a server: what comes back is checked before it is believed, and a
// failed connection is an object that says why.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/database.hpp"

TEST(DatabaseValue, OnlyWholeNumbersInRangeParse) {
  const struct {
    std::optional<std::string> text;
    std::optional<std::int32_t> i32;
    std::optional<std::int64_t> i64;
  } cases[] = {
      {"42", 42, 42},
      {"-7", -7, -7},
      {"2147483648", std::nullopt, 2147483648LL},
      {"20240515", 20240515, 20240515},
      {"", std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt},
      {" 5", std::nullopt, std::nullopt},
      {"1.5", std::nullopt, std::nullopt},
      {"99999999999999999999", std::nullopt, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("NULL"));
    const plat::TDatabaseValue v(c.text);
    EXPECT_EQ(v.isNull(), !c.text);
    EXPECT_EQ(v.getInt(), c.i32);
    EXPECT_EQ(v.getLong(), c.i64);
  }
  // Text arrives as UTF-8 and is handed on as Latin-1; NULL reads as "".
  EXPECT_EQ(plat::TDatabaseValue(std::string("Pe\xC3\xB1" "a")).getString(), "Pe\xF1" "a");
  EXPECT_EQ(plat::TDatabaseValue().getString(), "");
  EXPECT_TRUE(plat::TDatabaseRow({}).value(3).isNull());
}

TEST(DatabaseConnection, OnlyMySqlHasADriverAndARefusedConnectionSaysWhy) {
  EXPECT_EQ(plat::LoadDatabase("SQLITE", "d", "127.0.0.1", 3306, "u", "p", "", ""), nullptr);

  // A loopback port nobody listens on.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&a), &len), 0);
  close(s);

  const auto db = plat::LoadDatabase("MYSQL", "d", "127.0.0.1", ntohs(a.sin_port), "u", "p", "", "");
  ASSERT_NE(db, nullptr);
  EXPECT_FALSE(db->isOpen());
  EXPECT_TRUE(db->hasError());
  EXPECT_NE(db->error(), "");
  // Nothing runs on it, and nothing breaks either.
  const auto q = db->executeQuery("SELECT 1");
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(q->nextRow());
  EXPECT_EQ(q->rowRecord(), nullptr);
  EXPECT_EQ(db->error(), "Not connected");
  db->close();
  EXPECT_FALSE(db->isOpen());
}
