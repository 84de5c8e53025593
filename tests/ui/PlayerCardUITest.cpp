// The player card window and its pages driven through the shared screen
// harness against the loopback game server: the title by whose card it is,
// the tab it opens on, the renewed hall login on closing after a profile
// change, and the battle statistics with their win rates and rings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/TabView.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/PlayerCardUI/HallBattleInfoUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

namespace {

constexpr long long kOwnId = 7000000001LL;
constexpr int kOwnServer = 7;
constexpr const char* kRenewLogin = "10003";

std::string labelText(engine::Node* root, const char* name) {
  auto* label = testsupport::find<engine::Label>(root, name);
  return label ? label->getString() : std::string("<no label ") + name + ">";
}

class PlayerCardUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    HallTopBar::installLoader();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    PlayerInfo::instance(true)->setPlayerId(kOwnId);
    harness_.openScreenScene();
    harness_.serveGame();
    harness_.reply(HallBattleInfoUI::kRequest, "{}");
    harness_.reply(BattleRecordUI::kListRequest, R"({"List":[]})");
    harness_.reply(kRenewLogin, "{}");
  }
  void TearDown() override {
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
  void settle() {
    harness_.step(0.5);
    EXPECT_TRUE(harness_.settleHttp());
    harness_.frame();
  }
  PlayerCardUIMenu* open(long long playerId, int serverId, short tab) {
    PlayerCardUIMenu* card = PlayerCardUIMenu::showUI(playerId, serverId, tab);
    EXPECT_NE(card, nullptr);
    if (!card) return nullptr;
    card->pushSelfToViewStack();
    settle();
    return card;
  }
  void tapTab(PlayerCardUIMenu* card, int tab) {
    ASSERT_NE(card->getTabButton(tab), nullptr);
    ASSERT_TRUE(testsupport::tap(card->getTabButton(tab)->getControlButton()));
    settle();
  }
  void close(PlayerCardUIMenu* card) {
    ASSERT_TRUE(testsupport::tap(testsupport::find(card->getTopBar(), "m_rtnButton")));
    settle();
    harness_.step(1.0);
    EXPECT_TRUE(harness_.settleHttp());
  }

  testsupport::ScreenHarness harness_;
};

TEST_F(PlayerCardUITest, TheTitleFollowsThePlayerIdAlone) {
  struct Row {
    const char* name;
    long long playerId;
    int serverId;
    const char* title;
  };
  const Row rows[] = {
      {"own card", kOwnId, kOwnServer, PlayerCardUIMenu::kOwnTitle},
      {"own id on another server", kOwnId, kOwnServer + 1, PlayerCardUIMenu::kOwnTitle},
      {"another player", 8000000002LL, kOwnServer, PlayerCardUIMenu::kOtherTitle},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlayerCardUIMenu* card = open(row.playerId, row.serverId, PlayerCardUIMenu::kBattleRecordTab);
    ASSERT_NE(card, nullptr);
    auto* image = testsupport::find<engine::Sprite>(card->getTopBar(), "m_imgTile");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isVisible());
    engine::SpriteFrame* expected = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(row.title);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(image->getSpriteFrame(), expected);
    EXPECT_EQ(card->getPlayerId(), row.playerId);
    EXPECT_EQ(card->getServerId(), row.serverId);
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
}

TEST_F(PlayerCardUITest, OpeningOnTheHistoryBuildsOnlyThatPageAndTabRoutesAreIgnored) {
  PlayerCardUIMenu* card = open(8000000002LL, 3, PlayerCardUIMenu::kBattleRecordTab);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->getBattleRecords(), nullptr);
  EXPECT_EQ(card->getBattleInfo(), nullptr);
  EXPECT_EQ(harness_.callsOf(BattleRecordUI::kListRequest).size(), 1u);
  EXPECT_TRUE(harness_.callsOf(HallBattleInfoUI::kRequest).empty());
  card->selectMenuWithTabs({PlayerCardUIMenu::kBattleInfoTab}, nullptr);
  settle();
  EXPECT_EQ(card->getBattleInfo(), nullptr);
  EXPECT_EQ(card->getTabView()->getCurrTabSeleteId(), PlayerCardUIMenu::kBattleRecordTab);
  // The history tab reloads on each selection.
  tapTab(card, PlayerCardUIMenu::kBattleInfoTab);
  tapTab(card, PlayerCardUIMenu::kBattleRecordTab);
  EXPECT_EQ(harness_.callsOf(BattleRecordUI::kListRequest).size(), 2u);
}

TEST_F(PlayerCardUITest, ClosingRenewsTheHallLoginOnlyAfterAProfileChange) {
  struct Row {
    const char* name;
    int events;
    size_t renewals;
  };
  const Row rows[] = {
      {"no profile change", 0, 0},
      {"one profile change", 1, 1},
      {"two profile changes", 2, 1},
  };
  size_t before = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlayerCardUIMenu* card = open(kOwnId, kOwnServer, PlayerCardUIMenu::kBattleRecordTab);
    ASSERT_NE(card, nullptr);
    for (int i = 0; i < row.events; ++i) {
      engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Model::kPlayerInfoEvent);
    }
    EXPECT_EQ(card->getProfileChanged(), row.events > 0);
    EXPECT_EQ(harness_.callsOf(kRenewLogin).size(), before);
    close(card);
    EXPECT_EQ(harness_.top<PlayerCardUIMenu>(), nullptr);
    EXPECT_EQ(harness_.callsOf(kRenewLogin).size(), before + row.renewals);
    before = harness_.callsOf(kRenewLogin).size();
  }
}

TEST_F(PlayerCardUITest, TheStatisticsShowIntegerWinRatesAndOneRing) {
  struct Row {
    const char* name;
    const char* classes;  // the "L" member of the reply
    const char* rate10;
    const char* wins10;
    const char* rate30;
  };
  const Row rows[] = {
      {"forty per cent", R"({"10":[10,4,1],"30":[3,2,0]})", "40%", "4", "66%"},
      {"no battles", R"({"10":[0,0,0],"30":[-1,5,0]})", "0%", "0", "0%"},
      {"a short array reads zeros", R"({"10":[2],"30":[]})", "0%", "0", "0%"},
  };
  PlayerCardUIMenu* card = open(8000000002LL, 3, PlayerCardUIMenu::kBattleInfoTab);
  ASSERT_NE(card, nullptr);
  HallBattleInfoUI* page = card->getBattleInfo();
  ASSERT_NE(page, nullptr);
  size_t requests = harness_.callsOf(HallBattleInfoUI::kRequest).size();
  EXPECT_EQ(requests, 1u);
  EXPECT_EQ(harness_.callsOf(HallBattleInfoUI::kRequest)[0].param, R"({"PID":8000000002,"SID":3})");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    harness_.reply(HallBattleInfoUI::kRequest, std::string(R"({"T":13,"W":6,"L":)") + row.classes + "}");
    tapTab(card, PlayerCardUIMenu::kBattleRecordTab);
    tapTab(card, PlayerCardUIMenu::kBattleInfoTab);
    EXPECT_EQ(harness_.callsOf(HallBattleInfoUI::kRequest).size(), ++requests);
    EXPECT_EQ(labelText(page, "m_battleTimesValue"), "13");
    EXPECT_EQ(labelText(page, "m_winTimesValue"), "6");
    HallBattleInfoCell* left = page->getPanel(E_ROOM_CLASS_10);
    HallBattleInfoCell* right = page->getPanel(E_ROOM_CLASS_30);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(labelText(left, "m_winningRate"), row.rate10);
    EXPECT_EQ(labelText(right, "m_winningRate"), row.rate30);
    EXPECT_EQ(labelText(left, "m_battleTimes"),
              LanguageManager::instance(true)->getLanguage("playerCardUI_battleInfo_session", row.wins10));
    EXPECT_EQ(labelText(left, "m_battleName"), LanguageManager::instance(true)->getRoomTypeNameByRoomClass(E_ROOM_CLASS_10));
    ASSERT_EQ(left->getApertureNode()->getChildrenCount(), 1u);
    auto* ring = dynamic_cast<engine::ProgressTimer*>(left->getApertureNode()->getChildren().at(0));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(std::to_string(static_cast<int>(ring->getPercentage())) + "%", row.rate10);
    EXPECT_EQ(right->getApertureNode()->getChildrenCount(), 1u);
  }
  // A reply without "L" changes the totals and keeps the panels.
  harness_.reply(HallBattleInfoUI::kRequest, R"({"T":20})");
  tapTab(card, PlayerCardUIMenu::kBattleRecordTab);
  tapTab(card, PlayerCardUIMenu::kBattleInfoTab);
  EXPECT_EQ(labelText(page, "m_battleTimesValue"), "20");
  EXPECT_EQ(labelText(page, "m_winTimesValue"), "0");
  EXPECT_EQ(labelText(page->getPanel(E_ROOM_CLASS_10), "m_winningRate"), "0%");
}

}  // namespace
