#pragma once
#include <string>
#include <vector>

// A private MariaDB server for the tests of the online rankings: a fresh data directory under /tmp,
// listening on 127.0.0.1 (a free port) and on a unix socket in that directory, loaded with
// tests/data/rankings_fixture.sql and an account for the game with a password made up for this run.
// The administrator works through the mariadb command-line client over the socket.
namespace testdb {

class RankingsServer {
 public:
  RankingsServer() = default;
  RankingsServer(const RankingsServer&) = delete;
  RankingsServer& operator=(const RankingsServer&) = delete;
  ~RankingsServer() { Stop(); }

  // False, with the reason in `why`, when the server cannot be installed, started or loaded.
  bool Start(std::string* why);
  void Stop();
  // Back to the fixture as loaded: the rankings database and the game's role made anew.
  bool Reset(std::string* why);

  // Runs SQL as the administrator in the rankings database; the output (tab-separated, no headers) goes
  // to `out`. False when the client failed.
  bool Admin(const std::string& sql, std::string* out = nullptr);
  // The first field of the first output line of an administrator's query.
  std::string AdminValue(const std::string& sql);

  int port() const { return port_; }
  const std::string& game_user() const { return game_user_; }
  const std::string& game_password() const { return game_password_; }
  const std::string& database() const { return database_; }
  // The CA that signed the server's certificate, and one that did not; "" when the server has no TLS
  // (no openssl to make the certificates).
  const std::string& tls_ca() const { return tls_ca_; }
  const std::string& other_ca() const { return other_ca_; }

 private:
  std::string dir_;
  std::string socket_;
  int pid_ = -1;
  bool loaded_ = false;
  int port_ = 0;
  std::string game_user_ = "game";
  std::string game_password_;
  std::string database_ = "rankings_test";
  std::string tls_ca_;
  std::string other_ca_;

  std::vector<std::string> MakeCertificates();  // the server's TLS options
};

// True under CI, where a server that cannot start is a failure rather than a reason to skip.
bool InCI();

}  // namespace testdb
