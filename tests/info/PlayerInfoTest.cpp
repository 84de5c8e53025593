/*
 * Checks how the player object stores the data versions of each game server and how it returns to
 * its defaults. The server address is a static and the server id a field; together they form a
 * key, and the three version numbers are kept in the settings store under that key with a suffix
 * each. The fixture points the store at a temporary folder, so tests can drop the store and read
 * the same file again. Without a usable key, reads give -1 and writes are dropped.
 */
#include "info/PlayerInfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/Md5.h"
#include "support/TempDir.h"

namespace {

// A fresh account and a settings store in a temporary writable folder.
class PlayerInfoTest : public ::testing::Test {
 protected:
  // The store is dropped before the path changes, so the next one is created over the temporary
  // folder. The server address is static and is not part of the player object, so clearing the
  // singleton would leave it; it is emptied by hand.
  void SetUp() override {
    engine::SettingsStore::destroyInstance();
    savedWritablePath_ = engine::FileUtils::getInstance().getWritablePath();
    engine::FileUtils::getInstance().setWritablePath(writable_.path());
    Singleton<PlayerInfo>::singletonClearFunc();
    PlayerInfo::g_serverUrl.clear();
    player_ = Singleton<PlayerInfo>::instance(true);
  }
  // The store goes before the path is restored, so no instance made over the temporary folder
  // reaches the next test.
  void TearDown() override {
    Singleton<PlayerInfo>::singletonClearFunc();
    PlayerInfo::g_serverUrl.clear();
    engine::SettingsStore::destroyInstance();
    engine::FileUtils::getInstance().setWritablePath(savedWritablePath_);
  }

  void useServer(const std::string& url, int32_t serverId) {
    PlayerInfo::g_serverUrl = url;
    player_->setServerId(serverId);
  }

  testsupport::TempDir writable_;
  PlayerInfo* player_ = nullptr;

 private:
  std::string savedWritablePath_;
};

// Only an empty address or the id 0 means that there is no server. A negative id is an ordinary
// one and appears in the key with its sign, as in "_-3".
TEST_F(PlayerInfoTest, ServerKeyIsTheAddressDigestAndTheServerId) {
  useServer("http://127.0.0.1:8080/game/", 7);
  EXPECT_EQ(player_->getUserDefaultServerKey(), getStrMD5("http://127.0.0.1:8080/game/") + "_7");
  useServer("http://127.0.0.1:8080/game/", -3);
  EXPECT_EQ(player_->getUserDefaultServerKey(), getStrMD5("http://127.0.0.1:8080/game/") + "_-3");
  useServer("", 7);
  EXPECT_EQ(player_->getUserDefaultServerKey(), "");
  useServer("http://127.0.0.1:8080/game/", 0);
  EXPECT_EQ(player_->getUserDefaultServerKey(), "");
}

TEST_F(PlayerInfoTest, VersionsAreKeptUnderTheServerKey) {
  useServer("http://127.0.0.1:8080/game/", 7);
  EXPECT_EQ(player_->getCsvVersion(), -1) << "unknown before the first update";
  player_->setCsvVersion(11);
  player_->setCfgVersion(12);
  player_->setResVersion(13);
  const std::string key = getStrMD5("http://127.0.0.1:8080/game/") + "_7";
  // Reads past the player object, straight from the store, to fix the exact key names; changing a
  // suffix would make the versions saved by players unreadable.
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  EXPECT_EQ(store.getIntegerForKey(key + "_CSV_VERSION", 0), 11);
  EXPECT_EQ(store.getIntegerForKey(key + "_CFG_VERSION", 0), 12);
  EXPECT_EQ(store.getIntegerForKey(key + "_RES_VERSION", 0), 13);
  EXPECT_FALSE(store.hasPendingChanges()) << "every write is flushed";

  // Written to the file: a new store (the next run) reads them back.
  engine::SettingsStore::destroyInstance();
  EXPECT_EQ(player_->getCsvVersion(), 11);
  EXPECT_EQ(player_->getCfgVersion(), 12);
  EXPECT_EQ(player_->getResVersion(), 13);
}

struct ServerChoice {
  std::string url;
  int32_t id;
};

TEST_F(PlayerInfoTest, EachAddressAndIdKeepsItsOwnVersions) {
  const std::vector<ServerChoice> servers = {
      {"http://127.0.0.1:8080/a/", 1},
      {"http://127.0.0.1:8080/a/", 2},
      {"http://127.0.0.1:8080/b/", 1},
  };
  // All servers are written before any is read. If the key ignored the address, the first and
  // third server would share it, and the first would read 102 instead of 100.
  for (size_t i = 0; i < servers.size(); ++i) {
    useServer(servers[i].url, servers[i].id);
    player_->setCsvVersion(100 + static_cast<int>(i));
    player_->setResVersion(200 + static_cast<int>(i));
  }
  for (size_t i = 0; i < servers.size(); ++i) {
    SCOPED_TRACE(servers[i].url + " " + std::to_string(servers[i].id));
    useServer(servers[i].url, servers[i].id);
    EXPECT_EQ(player_->getCsvVersion(), 100 + static_cast<int>(i));
    EXPECT_EQ(player_->getResVersion(), 200 + static_cast<int>(i));
    // Never written for these servers, so it must stay unknown although the other two versions
    // exist under the same key.
    EXPECT_EQ(player_->getCfgVersion(), -1);
  }
}

TEST_F(PlayerInfoTest, WithoutServerKeyVersionsReadUnknownAndWritesAreDropped) {
  const std::vector<ServerChoice> keyless = {{"", 5}, {"http://127.0.0.1:8080/a/", 0}, {"", 0}};
  for (const ServerChoice& server : keyless) {
    SCOPED_TRACE(server.url + " " + std::to_string(server.id));
    useServer(server.url, server.id);
    player_->setCsvVersion(9);
    player_->setCfgVersion(9);
    player_->setResVersion(9);
    EXPECT_EQ(player_->getCsvVersion(), -1);
    EXPECT_EQ(player_->getCfgVersion(), -1);
    EXPECT_EQ(player_->getResVersion(), -1);
  }
  // The names that would appear if a version were written with an empty key, or with the server id
  // alone. Their absence shows that the write was dropped and not misplaced.
  EXPECT_FALSE(engine::SettingsStore::getInstance().hasKey("_CSV_VERSION"));
  EXPECT_FALSE(engine::SettingsStore::getInstance().hasKey("_5_CSV_VERSION"));
  EXPECT_FALSE(engine::SettingsStore::getInstance().hasPendingChanges());
}

TEST_F(PlayerInfoTest, FieldsStartFromTheirDefaultsAfterAClear) {
  EXPECT_EQ(player_->getHead(), 1);
  EXPECT_EQ(player_->getHeadWindow(), 1);
  EXPECT_EQ(player_->getChangeNickSum(), 1);
  EXPECT_EQ(player_->getAwardCoinLimit(), 2500);
  EXPECT_EQ(player_->getReconnectFlag(), PlayerInfo::ReconnectFlagNone);
  EXPECT_EQ(player_->getPKey(), "");
  EXPECT_FALSE(player_->getOpenRecharge());

  player_->setPKey("key");
  player_->setGold(500);
  player_->setHead(9);
  // Too large for 32 bits, so a narrower field would not return it unchanged.
  player_->setPlayerId(1234567890123LL);
  EXPECT_EQ(player_->getPlayerId(), 1234567890123LL);
  // Runs the whole list of registered clear functions instead of the player's own, which shows
  // that PlayerInfo is registered there.
  SingletonClear::singleton_clear_funs.run();
  PlayerInfo* fresh = Singleton<PlayerInfo>::instance(true);
  EXPECT_EQ(fresh->getPKey(), "");
  EXPECT_EQ(fresh->getGold(), 0);
  EXPECT_EQ(fresh->getHead(), 1);
  // The fixture's pointer still refers to the cleared instance, so it is moved to the new one.
  player_ = fresh;
}

}  // namespace
