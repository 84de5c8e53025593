// The hall main view as the player meets it: entered through the game
// controller into the real hall against the loopback servers, with the
// game's installation, and driven by taps through the shared screen harness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "app/VideoScene.h"
#include "guide/GameInstallation.h"
#include "guide/GuideManage.h"
#include "support/HallHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBackPackUI/HallBackPackUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallUI.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatList.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatListData.h"
#include "ui/Panels/hallUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatMainUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierUI.h"

namespace {

using testsupport::find;
using testsupport::tap;

class HallMainScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    harness_.openHall();
    main_ = harness_.top<HallMainUI>();
    ASSERT_NE(main_, nullptr) << "the hall shows no main view";
  }
  void TearDown() override {
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    harness_.director().reset();
    Singleton<HallNetWork>::singletonClearFunc();
    Singleton<ChatWorldListener>::singletonClearFunc();
    Singleton<ChatPlayerListener>::singletonClearFunc();
    Singleton<HallMiniChatListData>::singletonClearFunc();
    Singleton<GuideManage>::singletonClearFunc();
  }
  static std::vector<int> stackIds() {
    std::vector<int> ids;
    for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
      ids.push_back(panel->getBaseView() ? panel->getBaseView()->getViewID() : -1);
    }
    return ids;
  }

  testsupport::HallHarness harness_;
  HallMainUI* main_ = nullptr;
};

TEST_F(HallMainScreenTest, TheEntryShowsTheLayoutWithTheTabTheButtonsAndTheStrip) {
  EXPECT_EQ(stackIds(), std::vector<int>{HallMainUI::kViewId});
  engine::Node* centre = find(main_, "m_pCenterNode");
  ASSERT_NE(centre, nullptr);
  EXPECT_NE(find<HallBattleUI>(centre, "HallBattleUI") ? nullptr : main_->getBattleTab(), nullptr);
  EXPECT_EQ(main_->getBattleTab()->getParent(), centre);
  EXPECT_NE(find(main_, "guide_hall_soldierUI_btn"), nullptr);
  EXPECT_EQ(find(main_, "guide_hall_soldierUI_btn"), main_->getBottomButton(0));
  EXPECT_NE(find(main_, "guide_hall_leisure_btn"), nullptr);
  for (int i = 0; i < HallMainUI::kBottomCount; ++i) EXPECT_NE(main_->getBottomButton(i), nullptr) << i;
  ASSERT_NE(main_->getChatStrip(), nullptr);
  EXPECT_EQ(main_->getChatStrip()->getParent(), find(main_, "m_chatNode"));
}

}  // namespace
