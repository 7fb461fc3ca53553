/*
 * Installs, starts, refills and removes a throwaway MariaDB server by running its command-line
 * programs as child processes. Start creates a temporary folder, fills a data directory, tries to
 * make certificates, launches the server on a free port and waits until a query succeeds, then
 * creates the game's account and calls Reset to load the fixture. Administrator SQL goes through
 * files: Admin writes the statement to one, runs the client on it and reads the output from
 * another. The process id and the loaded flag steer this, since Admin refuses to work without the
 * first and names the database only with the second.
 */
#include "frontend/rankings_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

// POSIX leaves the declaration of this variable to the program; posix_spawn below needs it to hand
// on the environment.
extern char** environ;

namespace testdb {

namespace {

using Clock = std::chrono::steady_clock;

// Searches PATH in order, then a few usual folders, because server programs often sit in an sbin
// folder that an ordinary user's PATH lacks. Returns an empty string when nothing executable is
// found.
std::string FindProgram(const std::string& name) {
  std::vector<std::string> dirs;
  if (const char* path = std::getenv("PATH")) {
    std::stringstream ss(path);
    for (std::string d; std::getline(ss, d, ':');) dirs.push_back(d);
  }
  dirs.insert(dirs.end(), {"/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin"});
  for (const auto& d : dirs) {
    const std::string p = d + "/" + name;
    if (access(p.c_str(), X_OK) == 0) return p;
  }
  return "";
}

// Starts a program with its standard streams on files; -1 when it cannot start.
int Spawn(const std::vector<std::string>& argv, const std::string& in, const std::string& out, bool die_with_us) {
  // The pointers lead into the strings of argv, which must therefore live until the program has
  // started. The exec functions expect a null pointer at the end.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  if (die_with_us) {
    // The server must not outlive a test process that crashed.
    const pid_t pid = fork();
    // The parent leaves here with the child's id, or with -1 if fork failed.
    if (pid != 0) return pid;
    // This setting survives execv, and posix_spawn has no attribute for it, hence the separate
    // fork branch. Linux ties the signal to the thread that forked, so that thread must live as
    // long as the server is needed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int fin = open(in.c_str(), O_RDONLY);
    const int fout = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fin < 0 || fout < 0) _exit(127);
    dup2(fin, 0);
    dup2(fout, 1);
    dup2(fout, 2);
    execv(args[0], args.data());
    // Reached only when execv failed. _exit skips the exit handlers and stream flushing that the
    // child copied from the test process. The caller sees such a failure as exit code 127, not as
    // -1 from Spawn.
    _exit(127);
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Errors share the descriptor of normal output, so both land in one file in the order written.
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // posix_spawn returns its error number instead of setting errno, and the pid counts only when
  // that is 0.
  return rc == 0 ? pid : -1;
}

// Waits for a child at most `seconds`; kills it past that. The exit code, or -1.
int WaitFor(int pid, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    // With WNOHANG a result of 0 means the child is still running, so the loop sleeps 10 ms and
    // asks again. A child ended by a signal has no exit code and gives -1.
    const int r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0) return -1;
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The killed child still has to be collected, or it would remain as a zombie.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Binds to port 0, which makes the kernel choose a free port, and reads the choice back. The
// socket is closed before the server starts, so another process can take the port in between;
// Start answers that by trying again with a new one. Returns 0 on failure.
int FreeLoopbackPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

std::string RandomHex(int bytes) {
  std::random_device rd;
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < bytes; ++i) {
    // Each byte gives two digits: 0xA7 splits into 10 and 7 and becomes "a7". Sixteen bytes thus
    // make a 32-character password that needs no escaping in SQL or in the settings file.
    const unsigned v = rd() & 0xFF;
    s += digits[v >> 4];
    s += digits[v & 15];
  }
  return s;
}

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  // A file that cannot be opened yields an empty string.
  ss << f.rdbuf();
  return ss.str();
}

// The lines of a log that say what went wrong, or its end.
std::string Tail(const std::string& text) {
  std::string errors;
  std::stringstream ss(text);
  for (std::string line; std::getline(ss, line);)
    if (line.find("ERROR") != std::string::npos) errors += line + "\n";
  const std::string& t = errors.empty() ? text : errors;
  // Keeps the last 1200 characters: from a 5000-character log without ERROR lines, the text from
  // position 3800 on.
  return t.size() > 1200 ? t.substr(t.size() - 1200) : t;
}

}  // namespace

bool InCI() {
  // Only the exact value "true" counts; "1" does not.
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

bool RankingsServer::Start(std::string* why) {
  const std::string install = FindProgram("mariadb-install-db");
  const std::string server = FindProgram("mariadbd");
  const std::string client = FindProgram("mariadb");
  if (install.empty() || server.empty() || client.empty()) {
    *why = "mariadb-install-db, mariadbd or mariadb is not installed (package mariadb-server)";
    return false;
  }
  char tmpl[] = "/tmp/qvx-mariadb-XXXXXX";
  if (!mkdtemp(tmpl)) {
    *why = "no temporary folder";
    return false;
  }
  // From here on Stop knows the folder and removes it, even if a later step of Start fails.
  dir_ = tmpl;
  socket_ = dir_ + "/mysqld.sock";
  const std::string data = dir_ + "/data";
  const std::string log = dir_ + "/server.log";
  // Temporary tables of servers started at the same moment must not meet in /tmp.
  std::filesystem::create_directories(dir_ + "/tmp");
  // The data are thrown away, so nothing needs to reach the disk.
  const std::vector<std::string> fast = {"--tmpdir=" + dir_ + "/tmp", "--skip-name-resolve", "--innodb-buffer-pool-size=8M",
                                         "--innodb-log-file-size=4M", "--innodb-flush-method=nosync",
                                         "--innodb-flush-log-at-trx-commit=0", "--innodb-doublewrite=0",
                                         "--skip-log-bin"};
  // --no-defaults has to be the first option, and it keeps the machine's own configuration files
  // out. Socket authentication lets the administrator log in without a password.
  std::vector<std::string> args = {install, "--no-defaults", "--datadir=" + data, "--user=root",
                                   "--auth-root-authentication-method=socket", "--skip-test-db"};
  args.insert(args.end(), fast.begin(), fast.end());
  const int ipid = Spawn(args, "/dev/null", dir_ + "/install.log", false);
  if (ipid < 0 || WaitFor(ipid, 120) != 0) {
    *why = "mariadb-install-db failed: " + Tail(ReadAll(dir_ + "/install.log"));
    return false;
  }
  // Made once, before the attempts, so a retry uses the same files. An empty list simply adds no
  // TLS options.
  const std::vector<std::string> tls = MakeCertificates();
  for (int attempt = 0; attempt < 3 && pid_ < 0; ++attempt) {
    port_ = FreeLoopbackPort();
    args = {server, "--no-defaults", "--datadir=" + data, "--user=root", "--bind-address=127.0.0.1",
            "--port=" + std::to_string(port_), "--socket=" + socket_, "--pid-file=" + dir_ + "/mysqld.pid",
            "--log-error=" + log};
    args.insert(args.end(), fast.begin(), fast.end());
    args.insert(args.end(), tls.begin(), tls.end());
    const int pid = Spawn(args, "/dev/null", dir_ + "/server.out", true);
    if (pid < 0) break;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    bool up = false;
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) break;  // it gave up, most likely the port was taken
      struct stat st {};
      if (stat(socket_.c_str(), &st) == 0) {
        // Admin returns false while pid_ is negative, so the id is set on trial for the query and
        // taken back if the server does not answer yet. The socket file alone does not prove that
        // it does.
        pid_ = pid;
        up = Admin("SELECT 1");
        if (up) break;
        pid_ = -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (up) {
      pid_ = pid;
    } else {
      kill(pid, SIGKILL);
      WaitFor(pid, 10);
    }
  }
  if (pid_ < 0) {
    *why = "mariadbd did not start: " + Tail(ReadAll(log));
    return false;
  }
  game_password_ = RandomHex(16);
  std::string out;
  // The account is created once. Reset drops only the database and the role, so the name and
  // password stay valid for the whole life of the server.
  if (!Admin("CREATE USER '" + game_user_ + "'@'127.0.0.1' IDENTIFIED BY '" + game_password_ + "';", &out)) {
    *why = "the game's account could not be made: " + out;
    return false;
  }
  if (!Reset(&out)) {
    *why = out;
    return false;
  }
  return true;
}

bool RankingsServer::Reset(std::string* why) {
  // Must come first: with the flag set, Admin would name a database that may be missing after a
  // failed reload, and the client could not connect.
  loaded_ = false;
  std::string out;
  if (!Admin("DROP DATABASE IF EXISTS " + database_ + ";\nDROP ROLE IF EXISTS ranking_game;", &out)) {
    *why = "the old rankings could not be dropped: " + out;
    return false;
  }
  const std::string fixture = std::string(QVX_SOURCE_DIR) + "/tests/data/rankings_fixture.sql";
  // The fixture is the client's standard input. It has to create both the database and the
  // ranking_game role, which the steps below rely on.
  const int pid = Spawn({FindProgram("mariadb"), "--no-defaults", "--socket=" + socket_, "--user=root"}, fixture,
                        dir_ + "/fixture.log", false);
  if (pid < 0 || WaitFor(pid, 60) != 0) {
    *why = "the SQL fixture did not load: " + Tail(ReadAll(dir_ + "/fixture.log"));
    return false;
  }
  loaded_ = true;
  const std::string account = "'" + game_user_ + "'@'127.0.0.1'";
  // Dropping the role also removed its grant, so it is given again. As default role it is active
  // from login, without a SET ROLE by the client.
  if (!Admin("GRANT ranking_game TO " + account + ";\nSET DEFAULT ROLE ranking_game FOR " + account + ";", &out)) {
    *why = "the game's account could not be given its role: " + out;
    return false;
  }
  return true;
}

std::vector<std::string> RankingsServer::MakeCertificates() {
  const std::string openssl = FindProgram("openssl");
  if (openssl.empty()) return {};
  const std::string d = dir_ + "/";
  {
    // A client that checks the host it connected to by address needs that address in the
    // certificate's alternative names.
    std::ofstream(d + "san.cnf") << "subjectAltName=IP:127.0.0.1\n";
  }
  // Order matters: the last step signs the request from the third with the CA from the first. The
  // second CA bears the same subject name but has another key, so only the signature tells them
  // apart.
  const std::vector<std::vector<std::string>> steps = {
      {openssl, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
       "-subj", "/CN=qvx test CA", "-keyout", d + "ca-key.pem", "-out", d + "ca.pem"},
      {openssl, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
       "-subj", "/CN=qvx test CA", "-keyout", d + "other-key.pem", "-out", d + "other-ca.pem"},
      {openssl, "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj", "/CN=127.0.0.1",
       "-keyout", d + "server-key.pem", "-out", d + "server.csr"},
      {openssl, "x509", "-req", "-in", d + "server.csr", "-CA", d + "ca.pem", "-CAkey", d + "ca-key.pem",
       "-CAcreateserial", "-days", "2", "-extfile", d + "san.cnf", "-out", d + "server.pem"},
  };
  for (const auto& step : steps) {
    const int pid = Spawn(step, "/dev/null", d + "openssl.log", false);
    // Leaves before the CA paths are set, so tls_ca() and other_ca() stay empty when the server
    // runs without these certificates.
    if (pid < 0 || WaitFor(pid, 30) != 0) return {};
  }
  tls_ca_ = d + "ca.pem";
  other_ca_ = d + "other-ca.pem";
  return {"--ssl-ca=" + tls_ca_, "--ssl-cert=" + d + "server.pem", "--ssl-key=" + d + "server-key.pem"};
}

// Can be called again, as the destructor does after an explicit call: the reset id and the cleared
// folder name leave nothing to do. The server is ended before its data directory is deleted.
void RankingsServer::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    if (WaitFor(pid_, 30) < 0) kill(pid_, SIGKILL);
    pid_ = -1;
  }
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    dir_.clear();
  }
}

bool RankingsServer::Admin(const std::string& sql, std::string* out) {
  if (pid_ < 0) return false;
  // The file names are fixed, so two calls on the same object must not overlap.
  const std::string in = dir_ + "/admin.sql", result = dir_ + "/admin.out";
  {
    std::ofstream f(in, std::ios::binary | std::ios::trunc);
    f << sql << "\n";
  }
  std::vector<std::string> args = {FindProgram("mariadb"), "--no-defaults", "--socket=" + socket_, "--user=root",
                                   "--default-character-set=utf8mb4", "--batch", "--raw", "--skip-column-names"};
  if (loaded_) args.push_back(database_);
  const int pid = Spawn(args, in, result, false);
  const bool ok = pid >= 0 && WaitFor(pid, 30) == 0;
  // Filled on failure too; the client's error messages share this file, which is how callers get
  // their reason.
  if (out) *out = ReadAll(result);
  return ok;
}

std::string RankingsServer::AdminValue(const std::string& sql) {
  std::string out;
  // The error comes back as the value, so a comparison in a test fails and shows the reason.
  if (!Admin(sql, &out)) return "<error: " + out + ">";
  // Output "12\tAna\n" gives "12". Empty output has no separator, and substr then returns the
  // whole empty string.
  const auto end = out.find_first_of("\t\n");
  return out.substr(0, end);
}

}  // namespace testdb
