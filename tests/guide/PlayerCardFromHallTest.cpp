// The own player card opened from the head of the hall's information bar in
// a real hall against the loopback servers: the own title, the card's
// request for the signed-in player and the own buttons.
#include <gtest/gtest.h>

#include <string>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "HallScreenTeardown.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "guide/GameInstallation.h"
#include "info/PlayerInfo.h"
#include "support/HallHarness.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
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

}  // namespace
