#pragma once
// One SQLite file of the player's local data (the notification dots, the chat
// history), and the rules every such file follows:
// - Values reach SQL only as bound parameters; statements are prepared once
//   per connection and kept until it closes.
// - The journal is a write-ahead log with synchronous=FULL, so a commit that
//   returned survives a kill of the process (and a power cut), and a kill at
//   any moment leaves a file that opens. A busy time-out waits for another
//   connection's write instead of failing at once.
// - The schema version lives in SQLite's user_version. It is read before
//   anything writes (switching to the write-ahead log rewrites the header): a
//   file of an earlier build (version 0) keeps its rows and is brought up to
//   the build's version; a file of a newer build is left as it is and stays
//   closed, so an older build never damages it.
// - Failures are a false or empty result and one log line that names the
//   file; the same failure is not logged again until the file has opened.
// - A file that failed to open is tried again only a minute (of the wall
//   clock) after that failure: until then open() fails at once, so a store
//   that opens on every call touches a full disk once a minute, not on every
//   read. The first failed open logs its lines; the later ones are counted
//   without a line, and the open that succeeds logs their count.
//
// Texts are read with their byte length, so a text returns byte for byte.
// Main thread only; one connection per object.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class LocalDatabase {
 public:
  struct Schema {
    // The version the statements build; 1 or more.
    int32_t version = 1;
    // Table creations ("create table if not exists ..."), run in order in one
    // transaction on every open.
    std::vector<std::string> createStatements;
  };

  static constexpr int kBusyTimeoutMilliseconds = 2000;
  static constexpr int64_t kReopenIntervalMilliseconds = 60000;

  // A prepared statement borrowed from its database: values are bound in
  // order, one bind per "?", then the statement is stepped. Leaving scope
  // resets it and clears its values, ready for the next use.
  class Statement {
   public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // False when the database is closed or the statement did not prepare;
    // binds and steps of such a statement do nothing and fail.
    bool valid() const { return statement_ != nullptr; }

    Statement& bind(int64_t value);
    Statement& bind(int32_t value);
    Statement& bind(std::string_view text);

    // Steps once: true while a row is there to read; false at the end and on a
    // failure (logged).
    bool step();
    // A bind or a step failed (or the statement is not valid).
    bool failed() const { return statement_ == nullptr || failed_; }
    // Steps to the end: true when the statement ran to completion.
    bool run();

    // Columns of the current row, counted from 0.
    int64_t int64At(int column) const;
    int32_t int32At(int column) const;
    std::string textAt(int column) const;

   private:
    friend class LocalDatabase;
    Statement(LocalDatabase* database, sqlite3_stmt* statement);

    LocalDatabase* database_;
    sqlite3_stmt* statement_;
    int nextParameter_ = 1;
    bool failed_ = false;
  };

  // Groups writes into one commit. Without commit() the writes are rolled back
  // when it leaves scope. Transactions do not nest.
  class Transaction {
   public:
    explicit Transaction(LocalDatabase& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when BEGIN failed (the database is closed or stayed busy).
    bool began() const { return open_; }
    // False (and rolled back) when the commit failed or the transaction never began.
    bool commit();

   private:
    LocalDatabase& database_;
    bool open_ = false;
  };

  LocalDatabase() = default;
  ~LocalDatabase();
  LocalDatabase(const LocalDatabase&) = delete;
  LocalDatabase& operator=(const LocalDatabase&) = delete;

  // Opens the file at `path`, creating it and its folder when absent, and
  // readies it as above. Does nothing when a file is open already. False
  // leaves it closed; within a minute of a failed open of the same path it
  // is false without a try.
  bool open(const std::string& path, const Schema& schema);
  void close();
  bool isOpen() const { return connection_ != nullptr; }
  // The file last asked for.
  const std::string& path() const { return path_; }

  // The statement of `sql`, prepared on its first use since the file opened.
  // One statement of a text may be in use at a time.
  Statement statement(const std::string& sql);

  // The version stored in the file at `path`, without writing to it; -1 when
  // it cannot be read. Also for tests and tools.
  static int32_t readVersion(const std::string& path);

 private:
  bool execute(const char* sql);
  bool openFile(const Schema& schema);
  bool prepareFile(const Schema& schema);
  // Logs a failure of this file once until the file has opened again.
  void fail(const std::string& what);
  void failStatement(const char* action, sqlite3_stmt* statement);

  sqlite3* connection_ = nullptr;
  std::string path_;
  std::map<std::string, sqlite3_stmt*, std::less<>> prepared_;
  std::string lastFailure_;
  // Failed opens of path_ since it last opened (0: none), the latest at
  // lastFailedOpenMs_ of the wall clock.
  unsigned failedOpens_ = 0;
  int64_t lastFailedOpenMs_ = 0;
  // An open after the first failed one: its failures are counted, not logged.
  bool quietOpen_ = false;
};
