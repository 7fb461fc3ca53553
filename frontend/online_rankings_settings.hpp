#pragma once
#include <optional>
#include <string>

// Where the online rankings live. Nothing is built in: the settings come from "rankings.conf" in the
// data folder (lines "key = value"; the file must be private to its owner, mode 0600) and from the
// environment, which wins:
//   host      QVX_RANKINGS_HOST
//   port      QVX_RANKINGS_PORT       (3306 when not given)
//   database  QVX_RANKINGS_DATABASE
//   user      QVX_RANKINGS_USER
//   password  QVX_RANKINGS_PASSWORD
//   timeout   QVX_RANKINGS_TIMEOUT    (seconds for each of connect, read and write; 5 when not given)
//   tls_ca    QVX_RANKINGS_TLS_CA     (a CA file: the connection then needs TLS with a verified server)
// Without a host, a database and a user the rankings are off.
struct RankingsSettings {
  std::string host;
  int port = 3306;
  std::string database;
  std::string user;
  std::string password;
  unsigned timeout_s = 5;
  std::string tls_ca;
};

inline const char* const kRankingsSettingsFile = "rankings.conf";

// Null when the settings are missing, incomplete or malformed (a console line says which, never with
// the password).
std::optional<RankingsSettings> LoadRankingsSettings();
