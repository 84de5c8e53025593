// The toast queue as the answer to the data store's error tips: a battle gate
// refused over a running scene queues its error toast; with no scene running
// nothing is queued.
#include <gtest/gtest.h>

#include "Common/MessageTip.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/LanguageManager.h"
#include "info/ErrorTips.h"
#include "info/PlayerInfo.h"

namespace {

class MessageTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    Singleton<MessageTip>::singletonClearFunc();
    Singleton<PlayerInfo>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
    LanguageManager::instance(true)->loadPackText("MatchUI_matchTip,matching,\n");
    MessageTip::installAsErrorTips();
  }
  void TearDown() override {
    ErrorTips::install(nullptr);
    Singleton<MessageTip>::singletonClearFunc();
    Singleton<PlayerInfo>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
    engine::Director::getInstance()->reset();
  }
};

TEST_F(MessageTipTest, TheDataStoresErrorTipsBecomeErrorToasts) {
  PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagMatch);
  EXPECT_FALSE(PlayerInfo::instance(true)->canOpenBattle(true));
  EXPECT_TRUE(MessageTip::instance(true)->queuedTips().empty()) << "no scene is running";

  engine::Director::getInstance()->runWithScene(engine::Scene::create());
  engine::Director::getInstance()->step(0.0f);
  EXPECT_FALSE(PlayerInfo::instance(true)->canOpenBattle(true));
  const auto& queued = MessageTip::instance(true)->queuedTips();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].kind, MessageTip::Kind::Error);
  EXPECT_EQ(queued[0].text, "matching");
  EXPECT_EQ(queued[0].order, 1);
  EXPECT_FLOAT_EQ(queued[0].duration, 2.0f);
}

}  // namespace
