#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// A small database layer over the MySQL client library. Every statement goes through the server's
// prepared-statement protocol, so values travel only as bound parameters. Text in and out is Latin-1;
// the wire speaks utf8mb4. Every call blocks, bounded by the connection's timeouts.
namespace plat {

class TDBConnection;
struct ConnectionState;
struct StatementState;

// One column of one result row.
class TDatabaseValue {
 public:
  TDatabaseValue() = default;
  explicit TDatabaseValue(std::optional<std::string> text) : text_(std::move(text)) {}
  bool isNull() const { return !text_; }
  std::string getString() const;                 // Latin-1; "" when NULL
  std::optional<std::int32_t> getInt() const;    // nullopt when NULL, not a whole number or out of range
  std::optional<std::int64_t> getLong() const;

 private:
  std::optional<std::string> text_;  // as the server sent it (UTF-8)
};

class TDatabaseRow {
 public:
  explicit TDatabaseRow(std::vector<TDatabaseValue> values) : values_(std::move(values)) {}
  int count() const { return static_cast<int>(values_.size()); }
  // A column out of range reads as NULL.
  TDatabaseValue value(int column) const;

 private:
  std::vector<TDatabaseValue> values_;
};

class TDatabaseQuery {
  struct Key {
    explicit Key() = default;
  };

 public:
  TDatabaseQuery(Key, std::shared_ptr<ConnectionState> conn);
  static std::shared_ptr<TDatabaseQuery> Create(const std::shared_ptr<TDBConnection>& db);
  ~TDatabaseQuery();
  TDatabaseQuery(const TDatabaseQuery&) = delete;
  TDatabaseQuery& operator=(const TDatabaseQuery&) = delete;

  // Prepares a statement with '?' placeholders; clears the bound parameters. False on error (the
  // connection's hasError/error tell why).
  bool prepare(const std::string& sql);
  // Parameters in placeholder order.
  void addString(const std::string& latin1);
  void addInt(int value);
  // Runs the prepared statement (or prepares `sql` first when it is not empty) and reads every result
  // set it returns, so the connection is ready for the next statement.
  bool execute(const std::string& sql = "");
  // 1 while a further row is there; rowRecord() is then that row.
  bool nextRow();
  std::shared_ptr<TDatabaseRow> rowRecord() const;

 private:
  friend class TDBConnection;
  std::shared_ptr<ConnectionState> conn_;
  std::unique_ptr<StatementState> stmt_;
  std::vector<std::variant<std::string, std::int32_t>> params_;
  std::vector<std::shared_ptr<TDatabaseRow>> rows_;
  std::size_t next_ = 0;
};

// How a connection is made: what it waits for at most, in seconds, for each of connect, read and
// write; and, when a CA file is given, TLS that must verify the server's certificate and host name.
struct DatabaseOptions {
  unsigned connect_s = 5;
  unsigned read_s = 5;
  unsigned write_s = 5;
  std::string tls_ca;
};

class TDBConnection {
 public:
  explicit TDBConnection(std::shared_ptr<ConnectionState> state) : state_(std::move(state)) {}
  // Connected and not closed. A connection the server dropped counts as closed from the failing call on.
  bool isOpen() const;
  bool hasError() const;
  std::string error() const;  // the last error's text, "" when none
  int errorCode() const;      // the client library's error number, 0 when none
  void close();
  // Runs one statement without parameters; the query holds its rows. Null only when no query object
  // could be made; check hasError for the statement's own failure.
  std::shared_ptr<TDatabaseQuery> executeQuery(const std::string& sql);

 private:
  friend class TDatabaseQuery;
  std::shared_ptr<ConnectionState> state_;
};

// Runs the client library's one-time set-up.
void ModuleInit_DatabaseMySQL();

// Connects. Null when `type` has no driver (only "MYSQL" has one); otherwise a connection object that
// may have failed (check isOpen and hasError). `server` and `options` are kept for the driver's
// signature and unused by MySQL.
std::shared_ptr<TDBConnection> LoadDatabase(const std::string& type, const std::string& database,
                                            const std::string& host, int port, const std::string& user,
                                            const std::string& password, const std::string& server,
                                            const std::string& options, const DatabaseOptions& how = {});

}  // namespace plat
