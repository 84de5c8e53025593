// The player card in a real hall against the loopback servers: the own card
// from the head of the hall's information bar (the own title, the card's
// request for the signed-in player and the own buttons), and another
// player's chat button, which leaves the card for their conversation.
#include <gtest/gtest.h>

#include <string>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "HallScreenTeardown.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "guide/GameInstallation.h"
#include "info/FriendChatInfo.h"
#include "info/PlayerInfo.h"
#include "support/HallHarness.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatMainUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

namespace {

using testsupport::HallHarness;

TEST(PlayerCardFromHall, TheInformationBarsHeadOpensTheOwnCard) {
  HallHarness harness;
  GameInstallation::install();
  ASSERT_NE(harness.openHall(), nullptr);
  harness.reply(PlayerCardUI::kCardRequest, R"({"IFO":{"PID":"7000000001","SID":7,"NN":"me","RN":1}})");
  engine::Node* head = harness.find("head_hitarea");
  ASSERT_NE(head, nullptr);
  ASSERT_TRUE(testsupport::tap(head));
  harness.step(0.5);
  ASSERT_TRUE(harness.settleHttp());
  harness.frame();
  PlayerCardUIMenu* card = harness.top<PlayerCardUIMenu>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getPlayerId(), HallHarness::kPlayerId);
  auto* image = testsupport::find<engine::Sprite>(card->getTopBar(), "m_imgTile");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getSpriteFrame(),
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(PlayerCardUIMenu::kOwnTitle));
  const auto calls = harness.callsOf(PlayerCardUI::kCardRequest);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].param, "{\"PID\":" + std::to_string(HallHarness::kPlayerId) + ",\"SID\":" +
                                std::to_string(PlayerInfo::instance(true)->getServerId()) + "}");
  PlayerCardUI* page = card->getCardPage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->getHeadButton()->isVisible());
  EXPECT_EQ(page->getHeadButton()->getPositionY(), 0.0f);
  EXPECT_FALSE(testsupport::find(page, "fun_node")->isVisible());
  leaveHall(harness);
}

TEST(PlayerCardFromHall, AnotherPlayersChatButtonOpensTheirConversationAndClosesTheCard) {
  HallHarness harness;
  GameInstallation::install();
  ASSERT_NE(harness.openHall(), nullptr);
  constexpr int64_t kOther = 7000000004LL;
  harness.reply(PlayerCardUI::kCardRequest, R"({"IFO":{"PID":"7000000004","SID":1,"NN":"Iron","RN":1}})");
  PlayerCardUIMenu* card = PlayerCardUIMenu::showUI(kOther, 1, PlayerCardUIMenu::kCardTab);
  ASSERT_NE(card, nullptr);
  card->pushSelfToViewStack();
  harness.step(0.5);
  ASSERT_TRUE(harness.settleHttp());
  harness.frame();
  ASSERT_EQ(harness.top<PlayerCardUIMenu>(), card);
  PlayerCardUI* page = card->getCardPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(testsupport::tap(page->getChatButton()));
  harness.step(0.5);
  harness.frame();
  // Back to the hall's main view, which opens the chat window on its private tab.
  EXPECT_EQ(harness.top<PlayerCardUIMenu>(), nullptr);
  HallChatMainUI* chat = harness.top<HallChatMainUI>();
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->getTabView()->getCurrTabSeleteId(), HallChatMainUI::kPrivateTab);
  EXPECT_GE(FriendChatInfo::instance(true)->getLastChatTime(kOther), 0) << "a conversation with them is open";
  leaveHall(harness);
}

}  // namespace
