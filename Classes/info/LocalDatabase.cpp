/*
 * Keeps one SQLite connection with its prepared statements, brings the file to the wanted schema
 * on opening, and holds back both retries and repeated log lines after failures. Without a
 * connection, statement() hands out a Statement holding null, on which binds do nothing and step
 * and run answer false. Compiled statements belong to the cache in prepared_; a Statement only
 * borrows one and resets it when destroyed. Errors from opening, binding and running all end in
 * fail, which decides whether they are logged.
 */
#include "info/LocalDatabase.h"

#include <sqlite3.h>

#include <cassert>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr const char* kTag = "LocalDatabase";

// Opens without writing anything; the caller closes.
sqlite3* openConnection(const std::string& path, int flags, std::string* error) {
  sqlite3* connection = nullptr;
  // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use it at the
  // same time.
  const int result = sqlite3_open_v2(path.c_str(), &connection, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (result != SQLITE_OK) {
    *error = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(result);
    // A failed open usually still yields a handle that has to be closed. Its message is copied
    // first, since closing frees it.
    sqlite3_close(connection);
    return nullptr;
  }
  // A reader of a file it must not change never folds the write-ahead log
  // into it on close; a connection that may write turns this back on.
  sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(connection, LocalDatabase::kBusyTimeoutMilliseconds);
  return connection;
}

// The stored user_version; false when the file cannot be read as a database.
bool queryVersion(sqlite3* connection, int32_t* version, std::string* error) {
  // SQLite opens files lazily: one that is not a database can pass the open and fails here, at the
  // first read.
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(connection, "PRAGMA user_version", -1, &statement, nullptr);
  if (result == SQLITE_OK) result = sqlite3_step(statement);
  const bool read = result == SQLITE_ROW;
  if (read) {
    *version = sqlite3_column_int(statement, 0);
  } else {
    *error = sqlite3_errmsg(connection);
  }
  sqlite3_finalize(statement);
  return read;
}

}  // namespace

// Statements.

LocalDatabase::Statement::Statement(LocalDatabase* database, sqlite3_stmt* statement)
    : database_(database), statement_(statement) {}

LocalDatabase::Statement::Statement(Statement&& other) noexcept
    : database_(other.database_),
      statement_(other.statement_),
      nextParameter_(other.nextParameter_),
      failed_(other.failed_) {
  // Without this the moved-from object's destructor would reset the statement its new owner is
  // using.
  other.statement_ = nullptr;
}

LocalDatabase::Statement::~Statement() {
  if (statement_ == nullptr) return;
  // A stepped statement refuses new binds until it is reset, and a half-read one keeps its read
  // lock. Clearing the bindings keeps old values from reaching the next borrower.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

LocalDatabase::Statement& LocalDatabase::Statement::bind(int64_t value) {
  if (statement_ == nullptr || failed_) return *this;
  // Each bind takes the next parameter, so calls must follow the order of the parameters in the
  // SQL. After one failure the later binds are skipped and the statement does not run.
  if (sqlite3_bind_int64(statement_, nextParameter_++, value) != SQLITE_OK) {
    failed_ = true;
    database_->failStatement("bind a value of", statement_);
  }
  return *this;
}

LocalDatabase::Statement& LocalDatabase::Statement::bind(int32_t value) { return bind(static_cast<int64_t>(value)); }

LocalDatabase::Statement& LocalDatabase::Statement::bind(std::string_view text) {
  if (statement_ == nullptr || failed_) return *this;
  // A null pointer would bind SQL NULL; an empty text stays a text.
  const char* bytes = text.data() != nullptr ? text.data() : "";
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the viewed text need not outlive this call.
  if (sqlite3_bind_text64(statement_, nextParameter_++, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
      SQLITE_OK) {
    failed_ = true;
    database_->failStatement("bind a text of", statement_);
  }
  return *this;
}

// False means either the end of the rows or a failure; run() tells them apart by failed_.
bool LocalDatabase::Statement::step() {
  if (statement_ == nullptr || failed_) return false;
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result != SQLITE_DONE) {
    failed_ = true;
    database_->failStatement("run", statement_);
  }
  return false;
}

bool LocalDatabase::Statement::run() {
  if (statement_ == nullptr || failed_) return false;
  while (step()) {
  }
  return !failed_;
}

int64_t LocalDatabase::Statement::int64At(int column) const {
  return statement_ != nullptr ? sqlite3_column_int64(statement_, column) : 0;
}

int32_t LocalDatabase::Statement::int32At(int column) const {
  return statement_ != nullptr ? sqlite3_column_int(statement_, column) : 0;
}

std::string LocalDatabase::Statement::textAt(int column) const {
  if (statement_ == nullptr) return std::string();
  // The bytes first, then their count (the order SQLite asks for).
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return bytes != nullptr ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

// Transactions.

LocalDatabase::Transaction::Transaction(LocalDatabase& database) : database_(database) {
  // Immediate: the write lock is taken at the start (waiting out the busy
  // time-out), not halfway through.
  open_ = database_.execute("BEGIN IMMEDIATE");
}

LocalDatabase::Transaction::~Transaction() {
  if (open_) database_.execute("ROLLBACK");
}

bool LocalDatabase::Transaction::commit() {
  if (!open_) return false;
  // Cleared first so the destructor does not roll back again. A failed COMMIT can leave the
  // transaction open, hence the explicit ROLLBACK below.
  open_ = false;
  if (database_.execute("COMMIT")) return true;
  database_.execute("ROLLBACK");
  return false;
}

// The connection.

LocalDatabase::~LocalDatabase() { close(); }

bool LocalDatabase::open(const std::string& path, const Schema& schema) {
  assert(schema.version >= 1);
  // An open connection is kept whatever path is passed; changing files takes a close() first.
  if (connection_ != nullptr) return true;
  if (path != path_) {
    lastFailure_.clear();
    failedOpens_ = 0;
  }
  path_ = path;
  const int64_t now = engine::nowMilliseconds();
  // A clock set back does not hold the next try off.
  if (failedOpens_ > 0 && now >= lastFailedOpenMs_ && now - lastFailedOpenMs_ < kReopenIntervalMilliseconds) {
    return false;
  }
  // Only the first failure in a row is logged; later tries run with fail() silenced.
  quietOpen_ = failedOpens_ > 0;
  const bool opened = openFile(schema);
  quietOpen_ = false;
  if (!opened) {
    ++failedOpens_;
    lastFailedOpenMs_ = now;
    return false;
  }
  if (failedOpens_ > 0) {
    IV_LOGI(kTag, "%s: opens after %u failed opens (from the second on not logged)", path_.c_str(), failedOpens_);
  }
  failedOpens_ = 0;
  // Forgotten on success, so the same failure is logged again if it returns later.
  lastFailure_.clear();
  return true;
}

bool LocalDatabase::openFile(const Schema& schema) {
  const std::string& path = path_;
  const size_t slash = path.find_last_of('/');
  // "/data/a.db" asks for the folder "/data"; "a.db" and "/a.db" have no folder to create.
  if (slash != std::string::npos && slash > 0 &&
      !engine::FileUtils::getInstance().createDirectory(path.substr(0, slash))) {
    fail("its folder cannot be created");
    return false;
  }
  std::string error;
  connection_ = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &error);
  if (connection_ == nullptr) {
    fail("cannot be opened: " + error);
    return false;
  }
  if (!prepareFile(schema)) {
    // Leaves connection_ null, otherwise the next open() would take the half-prepared connection
    // for a working one.
    close();
    return false;
  }
  return true;
}

bool LocalDatabase::prepareFile(const Schema& schema) {
  // Read before anything writes: a newer file is left byte for byte as it is.
  int32_t version = 0;
  std::string error;
  if (!queryVersion(connection_, &version, &error)) {
    fail("is not a readable database: " + error);
    return false;
  }
  if (version > schema.version) {
    fail("has schema version " + std::to_string(version) + ", newer than this build's " +
         std::to_string(schema.version) + "; left untouched");
    return false;
  }
  std::string mode;
  {
    Statement journal = statement("PRAGMA journal_mode=WAL");
    if (journal.step()) mode = journal.textAt(0);
  }
  if (mode != "wal" && !quietOpen_) {
    // Still safe with synchronous=FULL, only slower; the file stays usable.
    IV_LOGW(kTag, "%s: no write-ahead log (journal mode \"%s\")", path_.c_str(), mode.c_str());
  }
  if (!execute("PRAGMA synchronous=FULL")) return false;
  // Set only after the version check, so closing a refused newer file still folds no log into it.
  sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  // Any early return below rolls back through the destructor, so tables and version number change
  // together or not at all.
  Transaction transaction(*this);
  // These run on every open, even at the current version, so each statement must accept that its
  // table already exists.
  for (const std::string& create : schema.createStatements) {
    if (!statement(create).run()) return false;
  }
  // The version is this build's own constant, never outside input; a pragma
  // takes no bound values.
  if (version < schema.version && !execute(("PRAGMA user_version=" + std::to_string(schema.version)).c_str())) {
    return false;
  }
  if (!transaction.commit()) return false;
  // Version 0 is a new or never stamped file, which is not reported as an upgrade.
  if (version != 0 && version < schema.version) {
    IV_LOGI(kTag, "%s: schema brought from version %d to %d", path_.c_str(), version, schema.version);
  }
  return true;
}

void LocalDatabase::close() {
  // sqlite3_close refuses a connection that still has statements, so they are finalized first. No
  // Statement may outlive this call, as its pointer would dangle.
  for (auto& entry : prepared_) sqlite3_finalize(entry.second);
  prepared_.clear();
  if (connection_ != nullptr) {
    const int result = sqlite3_close(connection_);
    assert(result == SQLITE_OK);
    (void)result;
    connection_ = nullptr;
  }
}

LocalDatabase::Statement LocalDatabase::statement(const std::string& sql) {
  if (connection_ == nullptr) return Statement(this, nullptr);
  const auto found = prepared_.find(sql);
  // Equal SQL shares one compiled statement, bindings and rows included, so an earlier Statement
  // of the same text must be gone before this one is used.
  if (found != prepared_.end()) return Statement(this, found->second);
  sqlite3_stmt* prepared = nullptr;
  if (sqlite3_prepare_v3(connection_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK) {
    fail("cannot prepare \"" + sql + "\": " + sqlite3_errmsg(connection_));
    sqlite3_finalize(prepared);
    return Statement(this, nullptr);
  }
  // The full text is the key and entries stay until close(), so changing values belong in binds;
  // spliced into the SQL, each would add an entry.
  prepared_.emplace(sql, prepared);
  return Statement(this, prepared);
}

bool LocalDatabase::execute(const char* sql) { return statement(sql).run(); }

// Answers -1 for a file that is absent or unreadable and 0 for one never stamped. The read-only
// open does not create a missing file.
int32_t LocalDatabase::readVersion(const std::string& path) {
  std::string error;
  sqlite3* connection = openConnection(path, SQLITE_OPEN_READONLY, &error);
  if (connection == nullptr) return -1;
  int32_t version = -1;
  if (!queryVersion(connection, &version, &error)) version = -1;
  sqlite3_close(connection);
  return version;
}

void LocalDatabase::fail(const std::string& what) {
  if (quietOpen_) return;
  const std::string line = path_ + ": " + what;
  // Only a direct repeat is dropped: failures A, A, B, A log A, B, A.
  if (line == lastFailure_) return;
  lastFailure_ = line;
  IV_LOGE(kTag, "%s", line.c_str());
}

void LocalDatabase::failStatement(const char* action, sqlite3_stmt* statement) {
  const char* sql = sqlite3_sql(statement);
  // sqlite3_errmsg describes the connection's latest call, so this must run before any other
  // SQLite call on it.
  fail(std::string("cannot ") + action + " \"" + (sql != nullptr ? sql : "") + "\": " + sqlite3_errmsg(connection_));
}
