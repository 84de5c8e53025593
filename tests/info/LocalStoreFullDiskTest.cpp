// The local stores on a full disk: every write that does not reach the file
// answers false to its caller, and the player is told once per store that
// the history (or the dots) are not kept on this device. In this process the
// disk is made full by a file size limit of 0 around the writes; a writer
// process under a limit of 48 KB shows the same with SQLite's own write-ahead
// log filling up, where a write may land or fail at any commit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LocalStoreFixture.h"
#include "foundation/LanguageManager.h"
#include "info/ErrorTips.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"

namespace {

using localstore::LocalStoreTest;

class RecordingTips : public ErrorTips {
 public:
  void addErrorTip(const std::string& text, float) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

class LocalStoreFullDiskTest : public LocalStoreTest {
 protected:
  void SetUp() override {
    LocalStoreTest::SetUp();
    LanguageManager::instance(true)->setLanguage(FriendChatInfo::kNotKeptKey, "chat not kept");
    LanguageManager::instance(true)->setLanguage(RedPointInfo::kNotKeptKey, "dots not kept");
    ErrorTips::install(&tips_);
  }
  void TearDown() override {
    ErrorTips::install(nullptr);
    LocalStoreTest::TearDown();
  }

  RecordingTips tips_;
};

TEST_F(LocalStoreFullDiskTest, EveryWriteThatIsNotKeptSaysSoAndThePlayerIsToldOncePerStore) {
  // What is there before the disk fills: a conversation, a card, a seen mark, dots.
  ASSERT_TRUE(chats().insertChat(500, 3, "before", 10, FriendChatInfo::Recv));
  ASSERT_TRUE(chats().insertNoneChat(501, 3));
  FriendInfo card;
  card.playerId = 500;
  card.name = "Bo";
  ASSERT_TRUE(chats().insertCachePlayerInfo(card));
  ASSERT_TRUE(dots().updateInfo(4, RedPointInfo::kOpen));
  ASSERT_TRUE(tips_.texts.empty());

  struct Write {
    const char* name;
    std::function<bool()> write;
  };
  card.name = "Bo the second";
  const Write writes[] = {
      {"a message to a known partner", [] { return chats().insertChat(500, 3, "lost", 20, FriendChatInfo::Recv); }},
      {"a message to a new partner", [] { return chats().insertChat(502, 3, "lost too", 21, FriendChatInfo::Req); }},
      {"a conversation opened", [] { return chats().insertNoneChat(503, 3); }},
      {"the seen mark", [] { return chats().insertLastSelectTime(500, 10); }},
      {"a card refreshed", [&card] { return chats().insertCachePlayerInfo(card); }},
      {"the placeholders dropped", [] { return chats().deleteNoneChat(); }},
      {"a dot closed", [] { return dots().updateInfo(4, RedPointInfo::kClosed); }},
      {"a dot of a new type opened", [] { return dots().openRedPoint(9); }},
  };
  {
    testsupport::FileSizeLimit full(0);
    ASSERT_TRUE(full.applied());
    for (const Write& write : writes) EXPECT_FALSE(write.write()) << write.name;
    // Reads still answer from the file.
    ASSERT_EQ(chats().getChat(500, 0).size(), 1u);
    EXPECT_EQ(dots().getInfo(4), RedPointInfo::kOpen);
  }
  EXPECT_EQ(tips_.texts, (std::vector<std::string>{"chat not kept", "dots not kept"}));

  // None of it is in the files.
  const std::string chat = chatFile(kPlayer);
  EXPECT_EQ(localstore::queryInteger(chat, "select count(*) from chatList"), 1);
  EXPECT_EQ(localstore::queryText(chat, "select msg from chatList"), "before");
  EXPECT_EQ(localstore::queryInteger(chat, "select count(*) from timeList"), 2) << "no new partner";
  EXPECT_EQ(localstore::queryInteger(chat, "select selectTime from timeList where playerId = 500"), 0);
  EXPECT_EQ(localstore::queryText(chat, "select name from cacheList"), "Bo");
  EXPECT_EQ(localstore::queryInteger(dotsFile(kPlayer), "select state from redPointList where type = 4"), 1);
  EXPECT_EQ(localstore::queryInteger(dotsFile(kPlayer), "select count(*) from redPointList where type = 9"), 0);

  // With room again the writes land, and nobody is told a second time.
  EXPECT_TRUE(chats().insertChat(500, 3, "after", 30, FriendChatInfo::Recv));
  EXPECT_TRUE(dots().openRedPoint(9));
  EXPECT_EQ(dots().getInfo(9), RedPointInfo::kOpen);
  EXPECT_EQ(chats().getChat(500, 0).size(), 2u);
  EXPECT_EQ(tips_.texts.size(), 2u);
}

TEST_F(LocalStoreFullDiskTest, AStoreWhoseFileCannotBeOpenedKeepsNothingAndSaysSo) {
  // The chat folder's place is taken by a file, so the database cannot be made.
  ASSERT_TRUE(engine::FileUtils::getInstance().createDirectory(serverRoot() + "db"));
  ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile("", serverRoot() + "db/chatList"));
  EXPECT_FALSE(chats().insertChat(500, 3, "lost", 20, FriendChatInfo::Recv));
  EXPECT_FALSE(chats().insertNoneChat(501, 3));
  EXPECT_FALSE(chats().insertLastSelectTime(500, 20));
  EXPECT_EQ(tips_.texts, std::vector<std::string>{"chat not kept"});
}

// A full disk from the start: the dots file is made but cannot be readied
// (its first write fails). Reads and writes, one a second for three minutes,
// try to open it again once a minute only; the first failed open logs its
// lines, the later ones are counted, and the open that succeeds in the end
// says how many failed.
TEST_F(LocalStoreFullDiskTest, ADotsFileThatCannotBeOpenedIsTriedAgainOnceAMinute) {
  forgetStores();
  signIn(kPlayer, kServer);
  testsupport::LogCapture log;
  const auto storeLines = [&log] {
    size_t lines = 0;
    for (const testsupport::LogCapture::Line& line : log.lines()) {
      if (line.tag == "LocalDatabase" || line.tag == "RedPointInfo") ++lines;
    }
    return lines;
  };
  size_t firstOpenLines = 0;
  {
    testsupport::FileSizeLimit full(0);
    ASSERT_TRUE(full.applied());
    EXPECT_EQ(dots().getInfo(4), -1);
    firstOpenLines = storeLines();
    EXPECT_TRUE(log.contains(dotsFile(kPlayer))) << "the first failed open names the file";
    for (int second = 1; second < 180; ++second) {
      clock_.advanceMilliseconds(1000);
      EXPECT_EQ(dots().getInfo(4), -1) << second;
      EXPECT_FALSE(dots().openRedPoint(second % 7)) << second;
    }
  }
  // The lost writes' own line, once.
  EXPECT_EQ(storeLines(), firstOpenLines + 1);
  EXPECT_EQ(log.count("cannot be read"), 1u);

  // With room again (at 179 s) the file waits for its minute: the last try was at 120 s.
  EXPECT_EQ(dots().getInfo(4), -1);
  clock_.advanceMilliseconds(1000);
  EXPECT_EQ(dots().getInfo(4), RedPointInfo::kClosed);
  EXPECT_TRUE(dots().openRedPoint(4));
  EXPECT_EQ(log.count(dotsFile(kPlayer) + ": opens after 3 failed opens (from the second on not logged)"), 1u);
  EXPECT_EQ(storeLines(), firstOpenLines + 2);
}

// The writer process under a 48 KB file size limit: it writes until 30 of
// its message writes and 30 of its dot writes were refused, printing each
// write as kept ("m"/"d") or not kept ("M"/"D").
struct WriterReports {
  std::set<long> keptMessages;
  std::set<long> lostMessages;
  // By dot type: the index of the last kept write, and of each lost one.
  std::map<int, long> lastKeptDot;
  std::map<int, std::vector<long>> lostDots;
  int exitStatus = -1;
};

constexpr int kTypes = 101;
int dotStateOf(long index) { return (index / 101) % 2 == 0 ? 1 : 0; }

WriterReports runWriterOnAFullDisk(const std::string& writable, const std::string& serverUrl, int32_t server,
                                   int64_t player, long first) {
  WriterReports reports;
  pid_t child = 0;
  FILE* lines = localstore::startWriter({writable, serverUrl, std::to_string(server), std::to_string(player),
                                         std::to_string(first), std::to_string(48 * 1024), "30"},
                                        child);
  if (lines == nullptr) return reports;
  char kind = 0;
  long index = 0;
  while (std::fscanf(lines, " %c %ld", &kind, &index) == 2) {
    const int type = static_cast<int>(index % kTypes);
    if (kind == 'm') reports.keptMessages.insert(index);
    if (kind == 'M') reports.lostMessages.insert(index);
    if (kind == 'd') reports.lastKeptDot[type] = index;
    if (kind == 'D') reports.lostDots[type].push_back(index);
  }
  fclose(lines);
  int status = 0;
  waitpid(child, &status, 0);
  reports.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return reports;
}

TEST_F(LocalStoreFullDiskTest, AWriterOnAFullDiskReportsExactlyTheWritesThatAreInTheFile) {
  forgetStores();
  long first = 0;
  std::set<long> kept;
  std::map<int, long> lastKeptDot;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const WriterReports reports = runWriterOnAFullDisk(writable_.path(), kServerUrl, kServer, kPlayer, first);
    ASSERT_EQ(reports.exitStatus, 0) << "the writer stops by itself after its refused writes";
    EXPECT_GE(reports.lostMessages.size(), 30u);
    kept.insert(reports.keptMessages.begin(), reports.keptMessages.end());
    for (const auto& dot : reports.lastKeptDot) lastKeptDot[dot.first] = dot.second;
    // Without the limit, a reader finds every kept message and none of the lost ones.
    signIn(kPlayer, kServer);
    const std::string chat = chatFile(kPlayer);
    EXPECT_EQ(localstore::queryText(chat, "PRAGMA integrity_check"), "ok");
    for (const long index : kept) {
      EXPECT_EQ(localstore::queryInteger(chat, "select count(*) from chatList where time = " + std::to_string(index)),
                1)
          << "kept message " << index;
    }
    for (const long index : reports.lostMessages) {
      EXPECT_EQ(localstore::queryInteger(chat, "select count(*) from chatList where time = " + std::to_string(index)),
                0)
          << "message " << index << " was reported lost but is there";
    }
    EXPECT_EQ(localstore::queryInteger(chat, "select count(*) from chatList"), static_cast<int64_t>(kept.size()));
    // Each dot holds its last kept state: a lost write after it changed nothing.
    for (int type = 0; type < kTypes; ++type) {
      const auto last = lastKeptDot.find(type);
      const int64_t expected = last == lastKeptDot.end() ? 0 : dotStateOf(last->second);
      const int64_t state = localstore::queryInteger(
          dotsFile(kPlayer), "select state from redPointList where type = " + std::to_string(type), 0);
      EXPECT_EQ(state, expected) << "dot " << type;
    }
    forgetStores();
    first += 1000;
  }
  EXPECT_FALSE(kept.empty()) << "some writes fit before the limit";
}

}  // namespace
