/*
 * Gathers the connection settings of the online rankings into one map, first from the settings
 * file and then from the environment, and checks them before handing them out. Both sources go
 * through the same key table, and a value that fails its check turns the rankings off instead of
 * falling back to a default.
 */
#include "frontend/online_rankings_settings.hpp"

#include <sys/stat.h>

#include <charconv>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "framework/persist/data_folder.hpp"
#include "platform/stream.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {

using Values = std::map<std::string, std::string>;

// The first name is the key in the file and in the map, the second the environment variable. The
// file is matched in lower case, so a new key must be written in lower case here.
const std::pair<const char*, const char*> kKeys[] = {
    {"host", "QVX_RANKINGS_HOST"},         {"port", "QVX_RANKINGS_PORT"},
    {"database", "QVX_RANKINGS_DATABASE"}, {"user", "QVX_RANKINGS_USER"},
    {"password", "QVX_RANKINGS_PASSWORD"}, {"timeout", "QVX_RANKINGS_TIMEOUT"},
    {"tls_ca", "QVX_RANKINGS_TLS_CA"},
};

// Adds the known keys of the file to out. A repeated key takes its last value, and unknown keys
// are skipped without a message.
void ReadFile(const std::string& path, Values& out) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return;
  // It may hold a password: a file that others can read, or not a plain file, is not used.
  if (!S_ISREG(st.st_mode) || (st.st_mode & 077) != 0) {
    plat::Print(std::string(kRankingsSettingsFile) + " is ignored: it must be a file private to its owner (mode 0600)");
    return;
  }
  // A few short lines: a longer file is not read at all.
  std::vector<std::uint8_t> bytes;
  if (!plat::ReadFileBytes(path, bytes, 64 * 1024)) return;
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line;
  while (std::getline(in, line)) {
    line = plat::Trim(line);
    if (line.empty() || line[0] == '#') continue;
    // Only the first '=' divides the line, so "password = a=b" gives the value "a=b".
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = plat::StringToLower(plat::Trim(line.substr(0, eq)));
    for (const auto& [name, env] : kKeys)
      if (key == name) out[key] = plat::Trim(line.substr(eq + 1));
  }
}

bool ParseNumber(const std::string& text, long lo, long hi, long& out) {
  long v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // The whole text must be the number: "33x" stops before the end and is refused, as are an empty
  // text and a number too big for long. out is written only on success.
  if (ec != std::errc() || ptr != end || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

std::optional<RankingsSettings> LoadRankingsSettings() {
  Values v;
  if (!Data_Folder.empty()) ReadFile(Data_Folder + kRankingsSettingsFile, v);
  // A variable that is set but empty still replaces the file's value; for the port and the timeout
  // that brings back the default. Values from here are not trimmed, so a port with a leading space
  // is refused.
  for (const auto& [name, env] : kKeys)
    if (const char* e = std::getenv(env)) v[name] = e;

  RankingsSettings s;
  s.host = v["host"];
  s.database = v["database"];
  s.user = v["user"];
  s.password = v["password"];
  s.tls_ca = v["tls_ca"];
  if (s.host.empty() || s.database.empty() || s.user.empty()) {
    plat::Print("Online rankings are off: no server configured");
    return std::nullopt;
  }
  long n = 0;
  if (!v["port"].empty()) {
    if (!ParseNumber(v["port"], 1, 65535, n)) {
      plat::Print("Online rankings are off: the port is not a number from 1 to 65535");
      return std::nullopt;
    }
    s.port = static_cast<int>(n);
  }
  if (!v["timeout"].empty()) {
    if (!ParseNumber(v["timeout"], 1, 300, n)) {
      plat::Print("Online rankings are off: the timeout is not a number of seconds from 1 to 300");
      return std::nullopt;
    }
    s.timeout_s = static_cast<unsigned>(n);
  }
  return s;
}
