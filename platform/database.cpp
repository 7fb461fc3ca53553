/*
 * Runs prepared SQL statements on a MySQL server and hands the rows back as text that is converted
 * on request. LoadDatabase opens the connection; a query then goes through prepare, the add calls,
 * execute, and nextRow before each rowRecord. Execute copies the first result set into memory, so
 * reading rows needs no further traffic. A connection and its queries share one ConnectionState
 * with the handle and the latest error, so a query's failure shows on the connection until the
 * next prepare or execute clears it. Without the client library's header, stubs are built instead.
 */
#include "platform/database.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/strings.hpp"

#if __has_include(<mysql.h>)
#include <errmsg.h>
#include <mysql.h>
#define QVX_HAVE_MYSQL 1
#else
#define QVX_HAVE_MYSQL 0
#endif

namespace plat {

namespace {
// A single column value larger than this is refused rather than allocated.
constexpr unsigned long kMaxValueBytes = 1u << 20;
// Most columns fit in this; longer ones are fetched again at their real length.
constexpr unsigned long kFirstBufferBytes = 64;
constexpr int kErrNotConnected = 2006;  // the client library's "server has gone away"
constexpr int kErrLocal = 2000;         // the client library's "unknown error"
constexpr int kErrKilled = 1927;        // the server's "connection was killed"

// The whole text must be one number that fits Int, else the result is empty: "12a", " 12" and "+5"
// give nothing, and "2147483648" gives nothing as 32 bits but its value as 64.
template <typename Int>
std::optional<Int> ParseWhole(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  Int v{};
  const char* first = text->data();
  const char* last = first + text->size();
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return v;
}
}  // namespace

std::string TDatabaseValue::getString() const { return text_ ? Utf8ToLatin1(*text_) : std::string(); }
std::optional<std::int32_t> TDatabaseValue::getInt() const { return ParseWhole<std::int32_t>(text_); }
std::optional<std::int64_t> TDatabaseValue::getLong() const { return ParseWhole<std::int64_t>(text_); }

TDatabaseValue TDatabaseRow::value(int column) const {
  if (column < 0 || column >= count()) return TDatabaseValue();
  return values_[static_cast<std::size_t>(column)];
}

#if QVX_HAVE_MYSQL

// Shared by the connection and its queries, so the handle outlives a TDBConnection dropped while a
// query still exists, unless Close is called first. While open is true there is a handle.
struct ConnectionState {
  MYSQL* handle = nullptr;
  bool open = false;
  int error_code = 0;
  std::string error_text;

  ~ConnectionState() { Close(); }
  void Close() {
    if (handle) mysql_close(handle);  // detaches any statement still alive
    handle = nullptr;
    open = false;
  }
  void ClearError() {
    error_code = 0;
    error_text.clear();
  }
  void SetError(int code, const std::string& text) {
    // Both fields are set before Close, which leaves them alone, so the reason can still be read
    // after the handle is gone.
    error_code = code;
    error_text = text;
    // The server dropped us: the connection is not coming back by itself.
    if (code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST || code == kErrKilled) Close();
  }
};

struct StatementState {
  MYSQL_STMT* stmt = nullptr;
  ~StatementState() {
    if (stmt) mysql_stmt_close(stmt);
  }
};

namespace {
// The number and text come from the statement, and the text is copied into a string for the call,
// so both survive a Close inside SetError.
void FailFromStatement(ConnectionState& c, MYSQL_STMT* stmt) {
  c.SetError(static_cast<int>(mysql_stmt_errno(stmt)), mysql_stmt_error(stmt));
}

// Reads every row of the current result set; keeps them when `keep` is not null.
bool ReadResultSet(ConnectionState& c, MYSQL_STMT* stmt, std::vector<std::shared_ptr<TDatabaseRow>>* keep) {
  // The binds point into these vectors, so none may be resized before the last fetch. Binding
  // happens once, and each fetch overwrites the same buffers, lengths and null flags.
  const unsigned columns = mysql_stmt_field_count(stmt);
  std::vector<std::vector<char>> buffers(columns, std::vector<char>(kFirstBufferBytes));
  std::vector<unsigned long> lengths(columns, 0);
  std::vector<my_bool> nulls(columns, 0);
  std::vector<my_bool> errors(columns, 0);
  std::vector<MYSQL_BIND> binds(columns);
  for (unsigned i = 0; i < columns; ++i) {
    std::memset(&binds[i], 0, sizeof(MYSQL_BIND));
    binds[i].buffer_type = MYSQL_TYPE_STRING;  // every type converts to its text
    binds[i].buffer = buffers[i].data();
    binds[i].buffer_length = kFirstBufferBytes;
    binds[i].length = &lengths[i];
    binds[i].is_null = &nulls[i];
    binds[i].error = &errors[i];
  }
  if (mysql_stmt_bind_result(stmt, binds.data())) {
    FailFromStatement(c, stmt);
    return false;
  }
  for (;;) {
    const int rc = mysql_stmt_fetch(stmt);
    if (rc == MYSQL_NO_DATA) return true;
    // Only 1 is a failure. A cut-off value makes the fetch return MYSQL_DATA_TRUNCATED, which
    // passes on to the loop below, where lengths holds the full length.
    if (rc == 1) {
      FailFromStatement(c, stmt);
      return false;
    }
    std::vector<TDatabaseValue> values;
    values.reserve(columns);
    for (unsigned i = 0; i < columns; ++i) {
      if (nulls[i]) {
        values.emplace_back(std::nullopt);
        continue;
      }
      const unsigned long n = lengths[i];
      // A value of 64 bytes is taken from the buffer; one of 65 is fetched again below, and one
      // above 1048576 bytes ends the read with an error.
      if (n <= kFirstBufferBytes) {
        values.emplace_back(std::string(buffers[i].data(), n));
        continue;
      }
      if (n > kMaxValueBytes) {
        c.SetError(kErrLocal, "A result value is too long");
        mysql_stmt_free_result(stmt);
        return false;
      }
      std::string big(n, '\0');
      MYSQL_BIND one;
      std::memset(&one, 0, sizeof one);
      unsigned long got = 0;
      one.buffer_type = MYSQL_TYPE_STRING;
      one.buffer = big.data();
      one.buffer_length = n;
      one.length = &got;
      if (mysql_stmt_fetch_column(stmt, &one, i, 0)) {
        FailFromStatement(c, stmt);
        return false;
      }
      big.resize(std::min(got, n));
      values.emplace_back(std::move(big));
    }
    if (keep) keep->push_back(std::make_shared<TDatabaseRow>(std::move(values)));
  }
}
}  // namespace

TDatabaseQuery::TDatabaseQuery(Key, std::shared_ptr<ConnectionState> conn)
    : conn_(std::move(conn)), stmt_(std::make_unique<StatementState>()) {}

TDatabaseQuery::~TDatabaseQuery() = default;

std::shared_ptr<TDatabaseQuery> TDatabaseQuery::Create(const std::shared_ptr<TDBConnection>& db) {
  if (!db) return nullptr;
  return std::make_shared<TDatabaseQuery>(Key{}, db->state_);
}

// Resets everything the previous statement left, parameters and rows included, so values must be
// added after this call.
bool TDatabaseQuery::prepare(const std::string& sql) {
  ConnectionState& c = *conn_;
  c.ClearError();
  params_.clear();
  rows_.clear();
  next_ = 0;
  stmt_ = std::make_unique<StatementState>();
  if (!c.open) {
    c.SetError(kErrNotConnected, "Not connected");
    return false;
  }
  stmt_->stmt = mysql_stmt_init(c.handle);
  if (!stmt_->stmt) {
    c.SetError(static_cast<int>(mysql_errno(c.handle)), mysql_error(c.handle));
    return false;
  }
  if (mysql_stmt_prepare(stmt_->stmt, sql.data(), sql.size())) {
    FailFromStatement(c, stmt_->stmt);
    // Dropped once its error has been read, so a later execute without SQL finds no statement
    // instead of running the rejected one.
    stmt_ = std::make_unique<StatementState>();
    return false;
  }
  return true;
}

// Values bind in the order added, the first to the first placeholder. Execute keeps them, so
// running the statement again sends the same ones.
void TDatabaseQuery::addString(const std::string& latin1) { params_.emplace_back(Latin1ToUtf8(latin1)); }
void TDatabaseQuery::addInt(int value) { params_.emplace_back(static_cast<std::int32_t>(value)); }

// With SQL given it prepares first, which clears the parameters; a statement with placeholders
// therefore goes through prepare, the add calls, then execute with empty text.
bool TDatabaseQuery::execute(const std::string& sql) {
  if (!sql.empty() && !prepare(sql)) return false;
  ConnectionState& c = *conn_;
  c.ClearError();
  rows_.clear();
  next_ = 0;
  if (!c.open) {
    c.SetError(kErrNotConnected, "Not connected");
    return false;
  }
  MYSQL_STMT* stmt = stmt_->stmt;
  if (!stmt) {
    c.SetError(kErrLocal, "No statement prepared");
    return false;
  }
  // mysql_stmt_bind_param takes no count and reads one bind per placeholder, so two placeholders
  // with only one value added would make it read past the array.
  if (mysql_stmt_param_count(stmt) != params_.size()) {
    c.SetError(kErrLocal, "Wrong number of parameters");
    return false;
  }
  std::vector<MYSQL_BIND> binds(params_.size());
  std::vector<unsigned long> lengths(params_.size(), 0);
  for (std::size_t i = 0; i < params_.size(); ++i) {
    std::memset(&binds[i], 0, sizeof(MYSQL_BIND));
    if (auto* s = std::get_if<std::string>(&params_[i])) {
      lengths[i] = s->size();
      binds[i].buffer_type = MYSQL_TYPE_STRING;
      binds[i].buffer = s->data();
      binds[i].buffer_length = s->size();
      binds[i].length = &lengths[i];
    } else {
      binds[i].buffer_type = MYSQL_TYPE_LONG;
      binds[i].buffer = &std::get<std::int32_t>(params_[i]);
    }
  }
  if ((!binds.empty() && mysql_stmt_bind_param(stmt, binds.data())) || mysql_stmt_execute(stmt)) {
    FailFromStatement(c, stmt);
    return false;
  }
  // A procedure call answers with several results; all of them are read so that the next statement
  // on this connection is in step. Only the first set of rows is kept.
  bool kept = false;
  for (;;) {
    // Zero columns means a result without rows, such as that of an INSERT or the closing status of
    // a CALL, so there is nothing to fetch.
    if (mysql_stmt_field_count(stmt) > 0) {
      if (!ReadResultSet(c, stmt, kept ? nullptr : &rows_)) return false;
      // Set even when the first set had no rows, so a later set never takes its place.
      kept = true;
    }
    const int rc = mysql_stmt_next_result(stmt);
    if (rc == -1) break;
    if (rc > 0) {
      FailFromStatement(c, stmt);
      return false;
    }
  }
  return true;
}

bool TDatabaseQuery::nextRow() {
  if (next_ >= rows_.size()) return false;
  // next_ counts the rows handed out, so the current row is at next_ - 1: after the first call it
  // is 1 and rowRecord gives rows_[0]. At the end it stays put, and rowRecord keeps giving the
  // last row.
  ++next_;
  return true;
}

std::shared_ptr<TDatabaseRow> TDatabaseQuery::rowRecord() const {
  if (next_ == 0 || next_ > rows_.size()) return nullptr;
  return rows_[next_ - 1];
}

bool TDBConnection::isOpen() const { return state_->open; }
bool TDBConnection::hasError() const { return state_->error_code != 0; }
std::string TDBConnection::error() const { return state_->error_text; }
int TDBConnection::errorCode() const { return state_->error_code; }
void TDBConnection::close() { state_->Close(); }

std::shared_ptr<TDatabaseQuery> TDBConnection::executeQuery(const std::string& sql) {
  // The query is returned even when execute fails, so a failure shows in hasError and not as a
  // null pointer.
  auto q = std::make_shared<TDatabaseQuery>(TDatabaseQuery::Key{}, state_);
  q->execute(sql);
  return q;
}

void ModuleInit_DatabaseMySQL() {
  static bool done = false;
  if (done) return;
  done = true;
  mysql_library_init(0, nullptr, nullptr);
}

std::shared_ptr<TDBConnection> LoadDatabase(const std::string& type, const std::string& database,
                                            const std::string& host, int port, const std::string& user,
                                            const std::string& password, const std::string&,
                                            const std::string&, const DatabaseOptions& how) {
  // Null means only an unsupported type; a failed connection comes back as an object that is not
  // open and carries the error.
  if (type != "MYSQL") return nullptr;
  ModuleInit_DatabaseMySQL();
  auto state = std::make_shared<ConnectionState>();
  auto conn = std::make_shared<TDBConnection>(state);
  state->handle = mysql_init(nullptr);
  if (!state->handle) {
    state->error_code = kErrLocal;
    state->error_text = "Out of memory";
    return conn;
  }
  MYSQL* h = state->handle;
  const unsigned connect_s = how.connect_s, read_s = how.read_s, write_s = how.write_s;
  const unsigned local_infile = 0;
  const my_bool no_reconnect = 0;
  // Options apply to the connection made later, so all of them come before mysql_real_connect. The
  // three limits are in seconds.
  mysql_options(h, MYSQL_OPT_CONNECT_TIMEOUT, &connect_s);
  mysql_options(h, MYSQL_OPT_READ_TIMEOUT, &read_s);
  mysql_options(h, MYSQL_OPT_WRITE_TIMEOUT, &write_s);
  mysql_options(h, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  // The server never gets to read files of this machine, and a lost connection stays lost.
  mysql_options(h, MYSQL_OPT_LOCAL_INFILE, &local_infile);
  mysql_options(h, MYSQL_OPT_RECONNECT, &no_reconnect);
  if (!how.tls_ca.empty()) {
    const my_bool yes = 1;
    mysql_options(h, MYSQL_OPT_SSL_CA, how.tls_ca.c_str());
    mysql_options(h, MYSQL_OPT_SSL_ENFORCE, &yes);
    mysql_options(h, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &yes);
  }
  // CLIENT_MULTI_RESULTS lets a procedure call return several results, which the loop in execute
  // reads.
  if (!mysql_real_connect(h, host.c_str(), user.c_str(), password.c_str(), database.c_str(),
                          static_cast<unsigned>(port), nullptr, CLIENT_MULTI_RESULTS)) {
    state->error_code = static_cast<int>(mysql_errno(h));
    state->error_text = mysql_error(h);
    // hasError tests for a non-zero code, so a failure without a number still has to get one.
    if (state->error_code == 0) state->error_code = kErrLocal;
    state->Close();
    return conn;
  }
  state->open = true;
  return conn;
}

#else  // built without the client library: no driver

// Holds just what the stub accessors read; nothing in this branch sets an error, so errorCode
// stays 0.
struct ConnectionState {
  bool open = false;
  int error_code = 0;
  std::string error_text;
};
struct StatementState {};

TDatabaseQuery::TDatabaseQuery(Key, std::shared_ptr<ConnectionState> conn) : conn_(std::move(conn)) {}
TDatabaseQuery::~TDatabaseQuery() = default;
std::shared_ptr<TDatabaseQuery> TDatabaseQuery::Create(const std::shared_ptr<TDBConnection>& db) {
  return db ? std::make_shared<TDatabaseQuery>(Key{}, db->state_) : nullptr;
}
bool TDatabaseQuery::prepare(const std::string&) { return false; }
void TDatabaseQuery::addString(const std::string&) {}
void TDatabaseQuery::addInt(int) {}
bool TDatabaseQuery::execute(const std::string&) { return false; }
bool TDatabaseQuery::nextRow() { return false; }
std::shared_ptr<TDatabaseRow> TDatabaseQuery::rowRecord() const { return nullptr; }
bool TDBConnection::isOpen() const { return false; }
bool TDBConnection::hasError() const { return state_->error_code != 0; }
std::string TDBConnection::error() const { return state_->error_text; }
int TDBConnection::errorCode() const { return state_->error_code; }
void TDBConnection::close() {}
std::shared_ptr<TDatabaseQuery> TDBConnection::executeQuery(const std::string&) { return nullptr; }
void ModuleInit_DatabaseMySQL() {}
std::shared_ptr<TDBConnection> LoadDatabase(const std::string&, const std::string&, const std::string&, int,
                                            const std::string&, const std::string&, const std::string&,
                                            const std::string&, const DatabaseOptions&) {
  return nullptr;
}

#endif

}  // namespace plat
