// The events window reached from the real hall against the loopback game
// server: the tab list rebuilt from each "11201" reply, the time ranges, the
// three event pages and their detail requests, the reward rows and their
// receive requests, and the share panel with the desktop Java layer's share
// object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "app/AppDelegate.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "guide/GameInstallation.h"
#include "guide/GuideManage.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "info/SettingInfo.h"
#include "network/JNICallManager.h"
#include "platform/desktop/DesktopJavaLayer.h"
#include "support/EventScenario.h"
#include "support/HallHarness.h"
#include "support/HallScenario.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallEvent/HallEventItem.h"
#include "ui/Panels/hallUI/HallEvent/HallEventPrizeCell.h"
#include "ui/Panels/hallUI/HallEvent/HallEventUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatListData.h"
#include "ui/Panels/hallUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"

namespace {

using testsupport::find;
using testsupport::tap;

constexpr auto kEventsDot = static_cast<RedPointInfo::PointType>(HallEventUI::kEventsRedPoint);

std::string lang(const char* key, const std::vector<std::string>& values = {}) {
  return LanguageManager::instance(true)->getLanguage(key, values);
}

// An "11201" list of events of these kinds and attention counts.
std::string eventList(const std::vector<std::pair<int, int>>& kindsAndDots) {
  std::string list = R"({"L":[)";
  for (size_t i = 0; i < kindsAndDots.size(); ++i) {
    if (i) list += ",";
    list += R"({"TP":)" + std::to_string(kindsAndDots[i].first) + R"(,"T":"event )" + std::to_string(i) +
            R"(","ST":"0","ET":"0","N":)" + std::to_string(kindsAndDots[i].second) + R"(,"NO":)" +
            std::to_string(20 + i) + "}";
  }
  return list + "]}";
}

class HallEventWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    harness_.reply("10002", testsupport::hallDataJson(1767225600LL));
    testsupport::events::answerEvents(harness_.game());
    harness_.java().saveObjectToNative(desktop::DesktopJavaLayer::kSDKPlusRealizationClass,
                                       desktop::DesktopJavaLayer::kSDKPlusRealizationClass);
    harness_.openHall();
    main_ = harness_.top<HallMainUI>();
    ASSERT_NE(main_, nullptr);
  }
  void TearDown() override {
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    harness_.director().reset();
    Singleton<HallNetWork>::singletonClearFunc();
    Singleton<ChatWorldListener>::singletonClearFunc();
    Singleton<ChatPlayerListener>::singletonClearFunc();
    Singleton<HallMiniChatListData>::singletonClearFunc();
    Singleton<GuideManage>::singletonClearFunc();
    Singleton<RedPointInfo>::singletonClearFunc();
  }
  void settle() {
    harness_.step(0.5);
    ASSERT_TRUE(harness_.settleHttp());
    harness_.frame();
  }
  // The events window as the battle tab's shortcut with tag 3 opens it, its list and first page answered.
  HallEventUI* openEvents() {
    EXPECT_TRUE(tap(find(main_->getBattleTab(), "m_shortcutBtn2")));
    settle();
    settle();
    return harness_.top<HallEventUI>();
  }
  void closeEvents(HallEventUI* window) {
    ASSERT_TRUE(tap(find(window, "m_rtnButton")));
    settle();
  }
  static std::vector<int32_t> tabIds(HallEventUI* window) {
    std::vector<int32_t> ids;
    for (int32_t id = 0; id < 8; ++id) {
      if (window->getTabView()->getButton(id)) ids.push_back(id);
    }
    return ids;
  }
  template <typename Page>
  static Page* page(HallEventUI* window) {
    return dynamic_cast<Page*>(window->getTabView()->getPage(window->getTabView()->getCurrTabSeleteId()));
  }
  void announceChange() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HallEventUI::kEventsChanged, nullptr);
    settle();
    settle();
  }
  size_t calls(const char* func) const { return harness_.callsOf(func).size(); }

  testsupport::HallHarness harness_;
  HallMainUI* main_ = nullptr;
};

TEST_F(HallEventWindowTest, EachListReplyRebuildsTheTabsAndChoosesOne) {
  const struct {
    const char* name;
    std::string first;     // the reply the window opens with
    int32_t tapTab;        // a tab the player then opens (-1: none)
    std::string second;    // the reply after "event_hall_event" ("": none)
    std::vector<int32_t> ids;
    int32_t selected;
    bool tipShown;
    bool dotOpen;
  } cases[] = {
      {"kinds 2, 1, 4: tabs 1 and 2", eventList({{2, 0}, {1, 0}, {4, 0}}), -1, "", {1, 2}, 1, false, false},
      {"first reply, dots on 0 and 2: tab 2", eventList({{3, 1}, {3, 0}, {3, 2}}), -1, "", {0, 1, 2}, 2, false, true},
      {"no dot: tab 0, dot closed", eventList({{3, 0}, {1, 0}, {4, 0}}), -1, "", {0, 1, 2}, 0, false, false},
      {"empty list: the tip", R"({"L":[]})", -1, "", {}, -1, true, false},
      {"data not an object: the tip", R"("none")", -1, "", {}, -1, true, false},
      // The window closed the dot on the first reply and never opens it again.
      {"a rebuild keeps the tab opened", eventList({{3, 0}, {1, 0}, {4, 0}}), 1, eventList({{3, 1}, {1, 0}, {4, 1}}),
       {0, 1, 2}, 1, false, false},
      {"a rebuild without that tab opens the first", eventList({{3, 0}, {1, 0}, {4, 0}}), 2,
       eventList({{4, 0}, {3, 0}}), {0, 1}, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RedPointInfo::instance(true)->openRedPoint(kEventsDot);
    harness_.reply("11201", c.first);
    HallEventUI* window = openEvents();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getViewID(), HallEventUI::kViewId);
    if (c.tapTab >= 0) {
      ASSERT_TRUE(tap(window->getTabView()->getButton(c.tapTab)));
      settle();
      ASSERT_EQ(window->getTabView()->getCurrTabSeleteId(), c.tapTab);
    }
    if (!c.second.empty()) {
      harness_.reply("11201", c.second);
      const size_t before = calls("11201");
      announceChange();
      EXPECT_EQ(calls("11201"), before + 1);
    }
    EXPECT_EQ(tabIds(window), c.ids);
    EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), c.selected);
    EXPECT_EQ(window->getListNullTip()->isVisible(), c.tipShown);
    EXPECT_EQ(RedPointInfo::instance(true)->getInfo(kEventsDot) != 0, c.dotOpen);
    closeEvents(window);
  }
}

}  // namespace
