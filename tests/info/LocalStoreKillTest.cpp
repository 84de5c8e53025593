// A writer process is killed with SIGKILL at seeded random moments while it
// writes messages and dot changes; after each kill both files open, pass
// SQLite's integrity check and hold every change the writer reported as
// committed. At most the one change in flight at the kill may be there
// unreported.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LocalStoreFixture.h"

namespace {

using localstore::LocalStoreTest;

constexpr int kTypes = 101;
int dotStateOf(long index) { return (index / 101) % 2 == 0 ? 1 : 0; }

// What the writers reported, over every round.
struct Reports {
  std::set<long> messages;
  // Dot changes reported, by type: the index of the latest.
  std::map<int, long> latestDot;
  // Changes that may or may not have landed: the one after the last report
  // of each round.
  std::set<long> messagesInFlight;
  std::set<long> dotsInFlight;
  long last = -1;
};

class LocalStoreKillTest : public LocalStoreTest {
 protected:
  // Starts a writer from `first`, kills it after `reportsBeforeKill` reports
  // and `delay`, and collects everything it reported before it died.
  void runWriterRound(long first, int reportsBeforeKill, std::chrono::microseconds delay, Reports& reports) {
    pid_t child = 0;
    FILE* lines = localstore::startWriter(
        {writable_.path(), kServerUrl, std::to_string(kServer), std::to_string(kPlayer), std::to_string(first)}, child);
    ASSERT_NE(lines, nullptr) << "cannot start " << IRONVALE_LOCAL_STORE_WRITER;
    char kind = 0;
    long index = 0;
    int seen = 0;
    bool killed = false;
    while (std::fscanf(lines, " %c %ld", &kind, &index) == 2) {
      // A write not kept ("M", "D") is not a report of a commit.
      if (kind == 'm') {
        reports.messages.insert(index);
      } else if (kind == 'd') {
        reports.latestDot[static_cast<int>(index % kTypes)] = index;
      }
      reports.last = index;
      // After the kill the pipe still holds what was reported before death.
      if (!killed && ++seen == reportsBeforeKill) {
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        killed = true;
      }
    }
    fclose(lines);
    if (!killed) kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own: " << status;
    // The writer writes message i, then dot change i: whatever follows the last report was in flight.
    if (kind == 'm') {
      reports.dotsInFlight.insert(reports.last);
    } else {
      reports.messagesInFlight.insert(reports.last + 1);
    }
  }

  void expectEveryReportedChange(const Reports& reports) {
    const std::string chat = chatFile(kPlayer);
    const std::string dots = dotsFile(kPlayer);
    for (const std::string& file : {chat, dots}) {
      EXPECT_EQ(localstore::queryText(file, "PRAGMA integrity_check"), "ok") << file;
    }
    const std::set<long> stored = storedMessages(chat);
    for (const long index : reports.messages) {
      EXPECT_EQ(stored.count(index), 1u) << "reported message " << index << " is lost";
    }
    for (const long index : stored) {
      EXPECT_TRUE(reports.messages.count(index) == 1 || reports.messagesInFlight.count(index) == 1)
          << "message " << index << " was never written";
    }
    EXPECT_EQ(localstore::queryInteger(chat, "select count(*) from chatList"), static_cast<int64_t>(stored.size()))
        << "a message is stored twice";
    for (int type = 0; type < kTypes; ++type) {
      std::set<int> allowed;
      const auto latest = reports.latestDot.find(type);
      allowed.insert(latest != reports.latestDot.end() ? dotStateOf(latest->second) : 0);
      for (const long index : reports.dotsInFlight) {
        if (index % kTypes == type && (latest == reports.latestDot.end() || index > latest->second)) {
          allowed.insert(dotStateOf(index));
        }
      }
      const int state = static_cast<int>(
          localstore::queryInteger(dots, "select state from redPointList where type = " + std::to_string(type), 0));
      EXPECT_EQ(allowed.count(state), 1u) << "dot " << type << " reads " << state;
    }
  }

  static std::set<long> storedMessages(const std::string& file) {
    std::set<long> stored;
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(connection, "select time, msg, playerId from chatList", -1, &statement, nullptr);
      while (sqlite3_step(statement) == SQLITE_ROW) {
        const long index = sqlite3_column_int(statement, 0);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        EXPECT_EQ(std::string(text != nullptr ? text : ""), "message " + std::to_string(index));
        EXPECT_EQ(sqlite3_column_int64(statement, 2), 500 + index % 7);
        stored.insert(index);
      }
      sqlite3_finalize(statement);
    }
    sqlite3_close(connection);
    return stored;
  }
};

TEST_F(LocalStoreKillTest, KilledWriterLosesNoReportedCommit) {
  const unsigned seed = 20261231;
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> reportsBeforeKill(1, 160);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
  Reports reports;
  long first = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
    const int reportsWanted = reportsBeforeKill(random);
    const std::chrono::microseconds delay(delayMicroseconds(random));
    runWriterRound(first, reportsWanted, delay, reports);
    if (HasFatalFailure()) return;
    ASSERT_GE(reports.last, first) << "the writer reported nothing";
    expectEveryReportedChange(reports);
    // The change in flight may have landed: the next writer starts past it.
    first = reports.last + 2;
  }
  // The stores of this process read the files the writers left.
  EXPECT_EQ(chats().getChat(500, 0).size(),
            static_cast<size_t>(
                localstore::queryInteger(chatFile(kPlayer), "select count(*) from chatList where playerId = 500")));
}

}  // namespace
