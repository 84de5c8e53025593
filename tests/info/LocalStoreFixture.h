#pragma once
// Fixture of the local database tests: a temporary writable folder, a player
// signed in on a game server (so the files go under that server's folder),
// fresh notification-dot and chat stores, and a wall clock that moves only
// when the test moves it. Raw SQLite helpers read and
// write the files with a connection of their own, beside the stores.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "info/FriendChatInfo.h"
#include "info/MailRedPointCheck.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "support/TempDir.h"

extern "C" char** environ;

namespace localstore {

// Runs `sql` on the file with a connection of its own; false on any failure.
inline bool execute(const std::string& path, const std::string& sql) {
  sqlite3* connection = nullptr;
  bool done =
      sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  done = done && sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(connection);
  return done;
}

// The first column of the first row as text; `fallback` without a row or on a failure.
inline std::string queryText(const std::string& path, const std::string& sql, const std::string& fallback = "") {
  sqlite3* connection = nullptr;
  std::string answer = fallback;
  if (sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      answer.assign(bytes != nullptr ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(connection);
  return answer;
}

inline int64_t queryInteger(const std::string& path, const std::string& sql, int64_t fallback = -1) {
  const std::string text = queryText(path, sql, "");
  return text.empty() ? fallback : std::stoll(text);
}

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The local store writer (tests/info/writer) started with `arguments` after
// its program path, its standard output readable from the returned stream;
// null (and `child` 0) when it cannot be started.
inline FILE* startWriter(std::vector<std::string> arguments, pid_t& child) {
  child = 0;
  int channel[2];
  if (pipe(channel) != 0) return nullptr;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  posix_spawn_file_actions_addclose(&actions, channel[1]);
  arguments.insert(arguments.begin(), IRONVALE_LOCAL_STORE_WRITER);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&child, IRONVALE_LOCAL_STORE_WRITER, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(channel[1]);
  if (spawned != 0) {
    child = 0;
    close(channel[0]);
    return nullptr;
  }
  return fdopen(channel[0], "r");
}

// Counts the mail notices the dots hand over.
class CountingMailCheck : public MailRedPointCheck {
 public:
  void checkMailRedPoint() override { ++checks; }
  int checks = 0;
};

class LocalStoreTest : public ::testing::Test {
 protected:
  static constexpr int64_t kPlayer = 1001;
  static constexpr int32_t kServer = 3;
  static constexpr const char* kServerUrl = "http://127.0.0.1:9/game";

  void SetUp() override {
    engine::setWallClock(&clock_);
    engine::Director::getInstance()->reset();
    savedWritablePath_ = engine::FileUtils::getInstance().getWritablePath();
    engine::FileUtils::getInstance().setWritablePath(writable_.path());
    forgetStores();
    signIn(kPlayer, kServer);
  }
  void TearDown() override {
    forgetStores();
    MailRedPointCheck::install(nullptr);
    engine::Director::getInstance()->reset();
    engine::FileUtils::getInstance().setWritablePath(savedWritablePath_);
    engine::setWallClock(nullptr);
  }

  static void forgetStores() {
    Singleton<RedPointInfo>::singletonClearFunc();
    Singleton<FriendChatInfo>::singletonClearFunc();
    Singleton<PlayerInfo>::singletonClearFunc();
    PlayerInfo::g_serverUrl.clear();
  }

  static void signIn(int64_t player, int32_t server) {
    PlayerInfo::g_serverUrl = kServerUrl;
    PlayerInfo::instance(true)->setServerId(server);
    PlayerInfo::instance(true)->setPlayerId(player);
  }

  static RedPointInfo& dots() { return *RedPointInfo::instance(true); }
  static FriendChatInfo& chats() { return *FriendChatInfo::instance(true); }

  // The server's data folder and the two files of a player in it.
  std::string serverRoot() const {
    return writable_.path() + PlayerInfo::instance(true)->getUserDefaultServerKey() + "/";
  }
  std::string dotsFile(int64_t player) const {
    return serverRoot() + "db/redPointList/" + std::to_string(player) + ".db";
  }
  std::string chatFile(int64_t player) const { return serverRoot() + "db/chatList/" + std::to_string(player) + ".db"; }

  testsupport::TempDir writable_;
  engine::ManualClock clock_{1767225600LL * 1000000};

 private:
  std::string savedWritablePath_;
};

}  // namespace localstore
