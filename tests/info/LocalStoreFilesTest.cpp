// Where the two local databases live, what they answer when their file cannot
// be used, and how they treat files of other builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LocalStoreFixture.h"
#include "foundation/SingletonClear.h"
#include "info/LocalDatabase.h"
#include "support/LogCapture.h"

namespace {

using localstore::LocalStoreTest;

// The player id and server both change between sign-ins, and each store is checked through its own
// answers and through a separate SQLite connection on the file. dotsFile() and chatFile() build
// their folder from the server signed in at that moment, so a path must be asked for while its
// server is current.
TEST_F(LocalStoreTest, FilesArePerPlayerAndServer) {
  dots().openRedPoint(4);
  chats().insertChat(7, 3, "hello", 10, FriendChatInfo::Recv);
  EXPECT_EQ(chats().getUserDefaultListKey(), "1001");
  EXPECT_EQ(chats().getUserDefaultListPath(), chatFile(kPlayer));
  EXPECT_EQ(localstore::queryInteger(dotsFile(kPlayer), "select state from redPointList where type = 4"), 1);
  EXPECT_EQ(localstore::queryInteger(chatFile(kPlayer), "select count(*) from chatList"), 1);

  // A relogin runs the clear list; another player signs in on another server.
  SingletonClear::singleton_clear_funs.run();
  signIn(2002, 8);
  // 0 is the answer for a dot without a row in a readable file; a file that cannot be used answers
  // -1, so this also shows that the second player's database opened.
  EXPECT_EQ(dots().getInfo(4), 0);
  EXPECT_EQ(chats().getLastChatTime(7), -1);
  chats().insertChat(7, 3, "hi", 20, FriendChatInfo::Recv);
  EXPECT_TRUE(std::filesystem::exists(dotsFile(2002)));
  // The two players' rows for partner 7 differ in time, 10 against 20, so reading the wrong file
  // would show here.
  EXPECT_EQ(localstore::queryInteger(chatFile(2002), "select time from chatList"), 20);

  SingletonClear::singleton_clear_funs.run();
  signIn(kPlayer, kServer);
  // The stores were cleared twice since this dot was opened, so the 1 has to come from disk.
  EXPECT_EQ(dots().getInfo(4), 1) << "the first player's own file again";
  EXPECT_EQ(chats().getLastChatTime(7), 10);
}

// One way to make a store's file unusable. breakIt has to run before the store first touches the
// file, and mend has to clear the path so that the store can create a new database there.
struct BrokenFileCase {
  const char* name;
  // Breaks the store's file or folder (given the file's path), and mends it.
  std::function<void(const std::string& file)> breakIt;
  std::function<void(const std::string& file)> mend;
  // Part of the log line expected for this failure; it differs per row, so a test also proves at
  // which stage the open failed.
  const char* log;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const BrokenFileCase& row, std::ostream* out) { *out << row.name; }

// Creates the missing parent folders, then replaces the file's content. The temporary stream
// closes at the end of its statement, so the bytes are written out before a store looks at them.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The 'z' bytes lack SQLite's header, which SQLite checks on the first read and not on open, hence
// a message other than "cannot be opened". The folder case needs remove_all, because remove
// refuses a folder that still holds "inside".
const std::vector<BrokenFileCase> kBrokenFiles = {
    {"folder_is_a_file",
     [](const std::string& file) { writeBytes(std::filesystem::path(file).parent_path().string(), "a file"); },
     [](const std::string& file) { std::filesystem::remove(std::filesystem::path(file).parent_path()); },
     "folder cannot be created"},
    {"file_is_not_a_database", [](const std::string& file) { writeBytes(file, std::string(4096, 'z')); },
     [](const std::string& file) { std::filesystem::remove(file); }, "is not a readable database"},
    {"file_is_a_folder", [](const std::string& file) { std::filesystem::create_directories(file + "/inside"); },
     [](const std::string& file) { std::filesystem::remove_all(file); }, "cannot be opened"},
};

// WithParamInterface adds only GetParam(); TestWithParam would bring in a second ::testing::Test
// base beside the one from LocalStoreTest.
class BrokenFileTest : public LocalStoreTest, public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(BrokenFileTest, DotsAnswerAsClosedAndRecover) {
  const BrokenFileCase& row = GetParam();
  row.breakIt(dotsFile(kPlayer));
  testsupport::LogCapture log;
  int told = 0;
  // No object lives at 0x10, so the test depends on the binding using the pointer as a key without
  // dereferencing it.
  dots().addToControl(reinterpret_cast<engine::Object*>(0x10), {{3}, [&told](bool) { ++told; }});
  EXPECT_EQ(dots().getInfo(3), -1);
  dots().openRedPoint(3);
  // The failed openRedPoint must not call the callback, while a refresh does so even with the file
  // closed; that makes told 1.
  dots().refreshLine();
  EXPECT_EQ(told, 1) << "the explicit refresh only";
  EXPECT_TRUE(log.contains(row.log)) << row.log;
  EXPECT_TRUE(log.contains(dotsFile(kPlayer))) << "the log names the file";
  EXPECT_EQ(log.count(row.log), 1u) << "the same failure is logged once";

  row.mend(dotsFile(kPlayer));
  EXPECT_EQ(dots().getInfo(3), -1) << "the file is tried again a minute after it failed, not before";
  // Advancing by exactly the interval is enough, so the limit is inclusive. The clock is manual,
  // which keeps the -1 above independent of how long the test runs.
  clock_.advanceMilliseconds(LocalDatabase::kReopenIntervalMilliseconds);
  dots().openRedPoint(3);
  EXPECT_EQ(dots().getInfo(3), 1);
  EXPECT_EQ(told, 2) << "the binding survived the failures";
}

TEST_P(BrokenFileTest, ChatsAnswerAsClosedAndRecover) {
  const BrokenFileCase& row = GetParam();
  row.breakIt(chatFile(kPlayer));
  testsupport::LogCapture log;
  // The same store object is used to the end, so recovery has to happen inside it, without a clear
  // or a new sign-in.
  FriendChatInfo& store = chats();
  store.insertChat(7, 3, "lost", 10, FriendChatInfo::Recv);
  store.insertNoneChat(8, 3);
  store.insertLastSelectTime(7, 10);
  FriendInfo card;
  card.playerId = 7;
  store.insertCachePlayerInfo(card);
  store.deleteNoneChat();
  EXPECT_EQ(store.getLastChatTime(7), -1);
  EXPECT_EQ(store.getLastSelectTime(7), -1);
  EXPECT_TRUE(store.getChatedPlayerIds().empty());
  EXPECT_TRUE(store.getChat(7, 0).empty());
  // A card that cannot be read comes back with zeroed fields, so callers can tell it by playerId
  // 0.
  const FriendInfo blank = store.getCachePlayerInfo(7);
  EXPECT_EQ(blank.playerId, 0);
  EXPECT_EQ(blank.headIcon, 0);
  EXPECT_EQ(blank.lv, 0);
  EXPECT_TRUE(log.contains(row.log)) << row.log;

  row.mend(chatFile(kPlayer));
  EXPECT_FALSE(store.insertChat(7, 3, "early", 15, FriendChatInfo::Recv)) << "tried again a minute after it failed";
  clock_.advanceMilliseconds(LocalDatabase::kReopenIntervalMilliseconds);
  store.insertChat(7, 3, "kept", 20, FriendChatInfo::Recv);
  EXPECT_EQ(store.getLastChatTime(7), 20);
  // Size 1 also shows that "lost" and "early" were dropped, not queued for the reopened file.
  // ASSERT stops the test before [0] could index an empty list.
  ASSERT_EQ(store.getChat(7, 0).size(), 1u);
  EXPECT_EQ(store.getChat(7, 0)[0].msg, "kept");
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const ::testing::TestParamInfo<BrokenFileCase>& info) {
                           // Becomes the last part of the test's name, so each row's name must be
                           // unique and use only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// Files of other builds.

TEST_F(LocalStoreTest, FreshFilesGetVersionOneAndAWriteAheadLog) {
  // A read alone is enough to create and set up each file.
  dots().getInfo(1);
  chats().getLastChatTime(1);
  for (const std::string& file : {dotsFile(kPlayer), chatFile(kPlayer)}) {
    EXPECT_EQ(LocalDatabase::readVersion(file), 1) << file;
    // WAL mode is recorded in the database file itself, so this separate connection sees it too.
    EXPECT_EQ(localstore::queryText(file, "PRAGMA journal_mode"), "wal") << file;
  }
}

TEST_F(LocalStoreTest, EarlierBuildsFilesKeepTheirRows) {
  // An earlier build's files: the same tables, no version.
  std::filesystem::create_directories(std::filesystem::path(chatFile(kPlayer)).parent_path());
  std::filesystem::create_directories(std::filesystem::path(dotsFile(kPlayer)).parent_path());
  // execute() creates a missing file but not its folders, hence the two calls above. cacheList is
  // left out on purpose, for the card check below.
  ASSERT_TRUE(localstore::execute(
      chatFile(kPlayer),
      "create table chatList (playerId INTEGER NOT NULL, time INTEGER NOT NULL, reqOrRecv INTEGER NOT NULL, msg "
      "TEXT);"
      "create table timeList (playerId INTEGER NOT NULL, playerSId INTEGER NOT NULL, time INTEGER NOT NULL, "
      "selectTime INTEGER NOT NULL);"
      "insert into chatList values(7, 40, 1, 'from before');"
      "insert into timeList values(7, 3, 40, 30);"));
  ASSERT_TRUE(localstore::execute(dotsFile(kPlayer),
                                  "create table redPointList (type INTEGER NOT NULL, state INTEGER NOT NULL);"
                                  "insert into redPointList values(4, 1);"));
  // 0 is what SQLite reports for user_version when it was never set.
  ASSERT_EQ(LocalDatabase::readVersion(chatFile(kPlayer)), 0);

  EXPECT_EQ(dots().getInfo(4), 1);
  // The row is (7, 3, 40, 30): the seen mark is the last column, 30, not the message time 40.
  EXPECT_EQ(chats().getLastSelectTime(7), 30);
  ASSERT_EQ(chats().getChat(7, 0).size(), 1u);
  EXPECT_EQ(chats().getChat(7, 0)[0].msg, "from before");
  EXPECT_EQ(chats().getCachePlayerInfo(7).playerId, 0) << "the missing table was created";
  EXPECT_EQ(LocalDatabase::readVersion(chatFile(kPlayer)), 1);
  EXPECT_EQ(LocalDatabase::readVersion(dotsFile(kPlayer)), 1);
}

// Compares the files byte for byte around a series of reads and writes, once with a rollback
// journal and once with committed rows still in the write-ahead log.
TEST_F(LocalStoreTest, NewerBuildsFilesAreLeftUntouched) {
  struct NewerFile {
    const char* name;
    std::string path;
    const char* sql;
  };
  const std::vector<NewerFile> files = {
      {"dots, rollback journal", dotsFile(kPlayer),
       "create table redPointList (type INTEGER, state INTEGER, since INTEGER); insert into redPointList "
       "values(4, 1, 9); PRAGMA user_version=2;"},
      {"chats, rows waiting in the write-ahead log", chatFile(kPlayer),
       "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; create table chatList (playerId INTEGER, body BLOB);"
       "insert into chatList values(7, x'00ff'); PRAGMA user_version=5;"},
  };
  for (const NewerFile& file : files) {
    std::filesystem::create_directories(std::filesystem::path(file.path).parent_path());
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(file.path.c_str(), &writer), SQLITE_OK);
    // Leaves the log unfolded, as a newer build killed before a checkpoint would.
    sqlite3_db_config(writer, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(writer, file.sql, nullptr, nullptr, nullptr), SQLITE_OK) << file.name;
    sqlite3_close(writer);
  }
  const std::string dotsBefore = localstore::fileBytes(dotsFile(kPlayer));
  const std::string chatsBefore = localstore::fileBytes(chatFile(kPlayer));
  const std::string logBefore = localstore::fileBytes(chatFile(kPlayer) + "-wal");
  // fileBytes() also returns an empty string for a missing file, so without this check the later
  // comparison could pass with no log at all.
  ASSERT_FALSE(logBefore.empty());

  testsupport::LogCapture log;
  EXPECT_EQ(dots().getInfo(4), -1);
  // Any number of writes to the closed store: one line for all of them.
  for (int write = 0; write < 500; ++write) {
    // write % 7 runs through types 0 to 6, so type 4, which has a row in the file, is among them.
    dots().openRedPoint(write % 7);
    dots().closeRedPoint(write % 7);
  }
  chats().insertChat(7, 3, "never written", 10, FriendChatInfo::Recv);
  EXPECT_EQ(chats().getLastChatTime(7), -1);
  // The stores are cleared before the bytes are compared, because closing the last connection is
  // when SQLite normally folds the log into the database and deletes it.
  Singleton<FriendChatInfo>::singletonClearFunc();
  Singleton<RedPointInfo>::singletonClearFunc();

  EXPECT_EQ(localstore::fileBytes(dotsFile(kPlayer)), dotsBefore);
  EXPECT_EQ(localstore::fileBytes(chatFile(kPlayer)), chatsBefore);
  EXPECT_EQ(localstore::fileBytes(chatFile(kPlayer) + "-wal"), logBefore);
  EXPECT_EQ(log.count("has schema version 2, newer than this build's 1; left untouched"), 1u);
  EXPECT_EQ(log.count("the notification dots cannot be read"), 1u);
  // The 5 was committed with checkpoints off and so stands only in the "-wal" file; the version
  // has to be read through the log, not from the main file's header.
  EXPECT_TRUE(log.contains("has schema version 5"));
}

}  // namespace
