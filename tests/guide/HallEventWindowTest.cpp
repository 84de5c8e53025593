// The events window reached from the real hall against the loopback game
// server: the tab list rebuilt from each "11201" reply, the time ranges, the
// three event pages and their detail requests, the reward rows and their
// receive requests, and the share panel with the desktop Java layer's share
// object.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <variant>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/CollectionViewCommonItem.h"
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
#include "HallScreenTeardown.h"
#include "support/HallHarness.h"
#include "support/HallScenario.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallEvent/HallEventItem.h"
#include "ui/Panels/hallUI/HallEvent/HallEventPrizeCell.h"
#include "ui/Panels/hallUI/HallEvent/HallEventUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatListData.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"

namespace {

using testsupport::find;
using testsupport::tap;

// The window declares its dot in its own constant; the cast gives it the type RedPointInfo
// expects, so the tests can open the dot and read it back.
constexpr auto kEventsDot = static_cast<RedPointInfo::PointType>(HallEventUI::kEventsRedPoint);

// Expected texts are looked up by key instead of being spelled out here, so rewording an entry in
// the language table breaks no test, while a different key or different values still do.
std::string lang(const char* key, const std::vector<std::string>& values = {}) {
  return LanguageManager::instance(true)->getLanguage(key, values);
}

// An "11201" list of events of these kinds and attention counts.
std::string eventList(const std::vector<std::pair<int, int>>& kindsAndDots) {
  // The index goes into both the title and the number: {{3, 1}, {1, 0}} gives "event 0" with
  // number 20 and "event 1" with number 21. The titles let a test tell which list entry a tab was
  // built from. An empty vector gives {"L":[]}.
  std::string list = R"({"L":[)";
  for (size_t i = 0; i < kindsAndDots.size(); ++i) {
    // The comma goes before each entry but the first, since JSON allows none after the last.
    if (i) list += ",";
    list += R"({"TP":)" + std::to_string(kindsAndDots[i].first) + R"(,"T":"event )" + std::to_string(i) +
            R"(","ST":"0","ET":"0","N":)" + std::to_string(kindsAndDots[i].second) + R"(,"NO":)" +
            std::to_string(20 + i) + "}";
  }
  return list + "]}";
}

// Every test gets its own harness with the hall already open and the event replies in place. A
// test changes the replies it cares about, acts through taps or dispatched events, and calls
// settle() before looking at the result.
class HallEventWindowTest : public ::testing::Test {
 protected:
  // The replies and the Java share object are set up before openHall(), so that whatever the hall
  // asks for while opening finds them there.
  void SetUp() override {
    GameInstallation::install();
    harness_.reply("10002", testsupport::hallDataJson(1767225600LL));
    testsupport::events::answerEvents(harness_.game());
    // The share object is registered for every test; the share panel test later erases its entry
    // from JNICallManager's map to cover sharing without it.
    harness_.java().saveObjectToNative(desktop::DesktopJavaLayer::kSDKPlusRealizationClass,
                                       desktop::DesktopJavaLayer::kSDKPlusRealizationClass);
    harness_.openHall();
    main_ = harness_.top<HallMainUI>();
    // openEvents() dereferences main_. A fatal failure in SetUp makes googletest skip the test
    // body, while TearDown still runs.
    ASSERT_NE(main_, nullptr);
  }
  void TearDown() override {
    leaveHall(harness_);
    // The red points live in a singleton that outlasts the fixture, so a dot opened or closed by
    // one test would otherwise still be so in the next.
    Singleton<RedPointInfo>::singletonClearFunc();
  }
  // Runs engine time first so that taps and transitions can send their requests, then waits for
  // the HTTP traffic, then draws one more frame for what the replies changed. A reply may set off
  // a further request, so callers that expect such a chain call this twice. The ASSERT leaves only
  // this helper: the calling test goes on.
  void settle() {
    harness_.step(0.5);
    ASSERT_TRUE(harness_.settleHttp());
    harness_.frame();
  }
  // The events window as the battle tab's shortcut with tag 3 opens it, its list and first page answered.
  HallEventUI* openEvents() {
    // EXPECT is used because the ASSERT macros need a function returning void. If the tap fails,
    // the caller's own null check on the returned window stops the test.
    EXPECT_TRUE(tap(find(main_->getBattleTab(), "m_shortcutBtn2")));
    settle();
    settle();
    // top<T>() gives null when the view on top is of another type, which later tests also use to
    // show that no message box came up.
    return harness_.top<HallEventUI>();
  }
  // Tests that open the window once per case close it this way, so that the next openEvents()
  // finds the hall's shortcut button within reach again.
  void closeEvents(HallEventUI* window) {
    ASSERT_TRUE(tap(find(window, "m_rtnButton")));
    settle();
  }
  // Probes ids 0 to 7 and keeps those that have a button, in ascending order. Comparing the result
  // with an expected list therefore also shows that no further tab exists in that range. A test
  // with more than eight events would need a higher bound.
  static std::vector<int32_t> tabIds(HallEventUI* window) {
    std::vector<int32_t> ids;
    for (int32_t id = 0; id < 8; ++id) {
      if (window->getTabView()->getButton(id)) ids.push_back(id);
    }
    return ids;
  }
  // Taps the tab's button and returns the page it shows, its details answered.
  template <typename Page>
  Page* openTab(HallEventUI* window, int32_t tab) {
    // The tap comes before the page lookup because page() reads the tab chosen at that moment.
    EXPECT_TRUE(tap(window->getTabView()->getButton(tab)));
    settle();
    return page<Page>(window);
  }
  // Gives null when the chosen tab shows a page of another type, so the null checks in the tests
  // also verify which page a kind of event gets. A list reload rebuilds the pages: after one,
  // fetch the page again and don't use the old pointer.
  template <typename Page>
  static Page* page(HallEventUI* window) {
    return dynamic_cast<Page*>(window->getTabView()->getPage(window->getTabView()->getCurrTabSeleteId()));
  }
  // Stands in for the rest of the game telling the window that the events changed. The first
  // settle() covers the new list, the second the details asked for by the page that is then shown.
  void announceChange() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HallEventUI::kEventsChanged, nullptr);
    settle();
    settle();
  }
  // Lets the toasts on show and in the queue run out.
  void dropToasts() {
    // Stops as soon as no toast is left. The bound of ten rounds, 25 seconds of engine time, keeps
    // a toast that never goes away from hanging the test.
    for (int i = 0; i < 10 && !testsupport::toastTexts().empty(); ++i) harness_.step(2.5);
  }
  // The count keeps growing through a test, so most checks take a value before the action and
  // compare with that value plus the requests expected.
  size_t calls(const char* func) const { return harness_.callsOf(func).size(); }

  testsupport::HallHarness harness_;
  HallMainUI* main_ = nullptr;
};

TEST_F(HallEventWindowTest, EachListReplyRebuildsTheTabsAndChoosesOne) {
  // A tab's id is its event's place in the list. Kind 2 gets no tab but still uses up its place,
  // so kinds 2, 1, 4 leave tabs 1 and 2. On the first reply an event with attention counts is
  // preferred: counts 1, 0, 2 choose tab 2. With no counts the first existing tab is chosen. On a
  // rebuild the tab the player opened wins, even when other events now have counts.
  const struct {
    const char* name;
    std::string first;     // the reply the window opens with
    int32_t tapTab;        // a tab the player then opens (-1: none)
    std::string second;    // the reply after "event_hall_event" ("": none)
    std::vector<int32_t> ids;
    // The chosen tab after the last reply; -1 when the list left no tab to choose.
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
    // Opened again for each case, so that a closed dot at the end is the doing of this window and
    // not left over from the case before.
    RedPointInfo::instance(true)->openRedPoint(kEventsDot);
    // Must be set before the window opens, because opening it sends the first list request.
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
      // Counted after the tab tap has settled, so only the request caused by the announced change
      // can add to it.
      const size_t before = calls("11201");
      announceChange();
      EXPECT_EQ(calls("11201"), before + 1);
    }
    EXPECT_EQ(tabIds(window), c.ids);
    // Because ids are list places, tab 1 must read "event 1" even when place 0 has no tab.
    for (int32_t id : c.ids) {
      EXPECT_EQ(window->getTabView()->getButton(id)->getLabel()->getString(), "event " + std::to_string(id));
    }
    EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), c.selected);
    EXPECT_EQ(window->getListNullTip()->isVisible(), c.tipShown);
    EXPECT_EQ(RedPointInfo::instance(true)->getInfo(kEventsDot) != 0, c.dotOpen);
    closeEvents(window);
  }
}

TEST_F(HallEventWindowTest, TimeRangesAreShownInTheServerTimeZoneOrAsForever) {
  // 2027-01-01 09:30:00 and 12:00:00 UTC.
  const struct {
    const char* name;
    int32_t zone;
    const char* start;
    const char* end;
    std::string range;
  } cases[] = {
      {"UTC", 0, "1798795800", "1798804800", "09:30:00 - 12:00:00"},
      {"UTC+8", 28800, "1798795800", "1798804800", "17:30:00 - 20:00:00"},
      {"no start", 28800, "0", "1798804800", lang("hallEvent_time_forever")},
      {"no end", 0, "1798795800", "0", lang("hallEvent_time_forever")},
  };
  // The zone is an offset in seconds added to the server time: 09:30:00 UTC with 28800 reads
  // 17:30:00. A bound of "0" at either end replaces the whole range with the "forever" text,
  // whatever the zone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the window opens, since the page's time label is filled while it is being built.
    Singleton<SettingInfo>::instance(true)->setTimeZone(c.zone);
    // The times are quoted because the list carries them as strings, unlike the numeric "TP", "N"
    // and "NO". The one event of kind 3 takes tab 0 and shows a HallEventItem2 page.
    harness_.reply("11201", std::string(R"({"L":[{"TP":3,"T":"drill","ST":")") + c.start + R"(","ET":")" + c.end +
                                R"(","N":0,"NO":11}]})");
    HallEventUI* window = openEvents();
    ASSERT_NE(window, nullptr);
    auto* shown = page<HallEventItem2>(window);
    ASSERT_NE(shown, nullptr);
    // The page puts the range inside a longer phrase, while the list row below shows the bare
    // range.
    EXPECT_EQ(shown->getTimeLabel()->getString(), lang("hallEvent_tile_time", {c.range}));
    // The list row of the same record shows the same range.
    HallEventCell* cell = HallEventCell::showUI();
    ASSERT_NE(cell, nullptr);
    cell->setData(shown->getInfo(), true);
    EXPECT_EQ(cell->getTimeLabel()->getString(), c.range);
    EXPECT_EQ(cell->getNameLabel()->getString(), "drill");
    // The event's "N" is 0, so its row has no dot.
    EXPECT_FALSE(cell->getRedPoint()->isVisible());
    closeEvents(window);
  }
}

TEST_F(HallEventWindowTest, PagesAskForTheirDetailsAndStackTheirRows) {
  // The default replies hold three events: number 11 on tab 0, 12 on tab 1 and 13 on tab 2. Tabs 0
  // and 2 ask with "11202", tab 1 with "11401".
  HallEventUI* window = openEvents();
  ASSERT_NE(window, nullptr);
  // The progress event has the dot: its page opened and asked for event 11.
  auto* progress = page<HallEventItem2>(window);
  ASSERT_NE(progress, nullptr);
  ASSERT_EQ(harness_.callsOf("11202").size(), 1u);
  EXPECT_EQ(harness_.callsOf("11202")[0].param, R"({"NO":11})");
  EXPECT_EQ(progress->getDescriptionLabel()->getString(), "Win battles this week.");
  ASSERT_EQ(progress->getRows().size(), 3u);
  const float top = progress->getPrizeNode()->getContentSize().height;
  // Rows of different heights stand edge to edge from the top.
  const float heights[] = {154.0f, 200.0f, 120.0f};
  // The sizes are changed by hand so that a layout with one fixed row height could not pass.
  for (size_t i = 0; i < 3; ++i) {
    progress->getRows()[i]->setContentSize(engine::Size(progress->getRows()[i]->getContentSize().width, heights[i]));
  }
  // Resizing a row does not move the others; the page has to lay them out again.
  progress->updateView();
  // A row's y position is its lower edge, and y grows upwards. The lower edges should come to top
  // - 154, top - 354 and top - 474, each being the upper edge of the next row.
  float edge = top;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    HallEventPrizeRow* row = progress->getRows()[i];
    EXPECT_FLOAT_EQ(row->getPositionY() + row->getContentSize().height, edge);
    edge = row->getPositionY();
  }
  EXPECT_FLOAT_EQ(edge, top - 474.0f);

  // The daily supply: "11401" for event 12, one row at the top.
  ASSERT_TRUE(tap(window->getTabView()->getButton(1)));
  settle();
  auto* daily = page<HallEventItem1>(window);
  ASSERT_NE(daily, nullptr);
  ASSERT_EQ(harness_.callsOf("11401").size(), 1u);
  EXPECT_EQ(harness_.callsOf("11401")[0].param, R"({"NO":12})");
  EXPECT_EQ(daily->getDescriptionLabel()->getString(), "Supplies at noon.");
  // Fatal on failure, because front() on an empty child list is undefined behaviour.
  ASSERT_EQ(daily->getPrizeNode()->getChildrenCount(), 1u);
  auto* hourRow = dynamic_cast<HallEventPrizeCell*>(daily->getPrizeNode()->getChildren().front());
  ASSERT_NE(hourRow, nullptr);
  EXPECT_FLOAT_EQ(hourRow->getPositionY(), daily->getPrizeNode()->getContentSize().height - 154.0f);
  EXPECT_EQ(daily->getTimeLabel()->getString(), lang("hallEvent_tile_time", {lang("hallEvent_time_forever")}));

  // Back to the progress tab: its details are asked for again.
  ASSERT_TRUE(tap(window->getTabView()->getButton(0)));
  settle();
  // Details are not kept between visits: coming back to a tab sends a second request for the same
  // event.
  EXPECT_EQ(harness_.callsOf("11202").size(), 2u);

  // A reply without "C" shows no description; one with an empty "L" no rows.
  harness_.reply("11202", R"({"L":[]})");
  ASSERT_TRUE(tap(window->getTabView()->getButton(2)));
  settle();
  auto* share = page<HallEventItem3>(window);
  ASSERT_NE(share, nullptr);
  // The last call is the one to look at, as the two earlier "11202" requests were for event 11.
  EXPECT_EQ(harness_.callsOf("11202").back().param, R"({"NO":13})");
  EXPECT_EQ(share->getDescriptionLabel()->getString(), "");
  EXPECT_TRUE(share->getRows().empty());
  EXPECT_EQ(share->getPrizeNode()->getChildrenCount(), 0u);
}

TEST_F(HallEventWindowTest, ARefusedDetailReplyReloadsTheList) {
  const struct {
    const char* name;
    const char* func;
    int32_t tab;
  } cases[] = {
      {"progress details", "11202", 0},
      {"hour reward details", "11401", 1},
  };
  HallEventUI* window = openEvents();
  ASSERT_NE(window, nullptr);
  // Both cases run in the same window. The second shows that the stop on repeated reloads ends
  // with the next press of a tab, which may cause one reload again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    harness_.replyBody(c.func, R"({"status":{"flag":2,"content":"event over"},"data":{}})");
    // Clears the toast of the case before, so that the check at the end sees only this case's.
    dropToasts();
    const size_t lists = calls("11201");
    const size_t details = calls(c.func);
    // In the first case tab 0 is already the chosen one; pressing it still asks for the details
    // again.
    ASSERT_TRUE(tap(window->getTabView()->getButton(c.tab)));
    // The chain to wait for is details refused, list reloaded, details refused once more. That
    // makes one list request and two detail requests, yet a single toast.
    settle();
    settle();
    // The reloaded page is refused again: that refusal reloads no more.
    EXPECT_EQ(calls("11201"), lists + 1) << "the refusal made the window reload once";
    EXPECT_EQ(calls(c.func), details + 2);
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:event over"});
  }
}

TEST_F(HallEventWindowTest, RowsShowTheServersStateAndCondition) {
  HallEventUI* window = openEvents();
  ASSERT_NE(window, nullptr);
  auto* progress = page<HallEventItem2>(window);
  ASSERT_NE(progress, nullptr);
  ASSERT_EQ(progress->getRows().size(), 3u);
  // The three rows of the default progress event come in states 1, 0 and 2, in that order, so the
  // index into this table is also the row's place on the page.
  const struct {
    const char* name;
    bool hasShown;
    bool hadShown;
    bool enabled;
    std::string condition;
  } states[] = {
      {"state 1: ready", true, false, true, lang("hallEvent_item2_new_limit", {"3", "3"})},
      {"state 0: greyed and disabled", true, false, false, lang("hallEvent_item2_new_limit", {"3", "10"})},
      {"state 2: the received mark", false, true, false, lang("hallEvent_item2_new_limit", {"1", "1"})},
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(states[i].name);
    auto* row = dynamic_cast<HallEventPrizeCell2*>(progress->getRows()[i]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getHasNode()->isVisible(), states[i].hasShown);
    EXPECT_EQ(row->getHadNode()->isVisible(), states[i].hadShown);
    // In state 2 the part holding the button is hidden, so whether the button is enabled is of no
    // interest.
    if (states[i].hasShown) {
      EXPECT_EQ(row->getGetButton()->isEnabled(), states[i].enabled);
    }
    EXPECT_EQ(row->getConditionLabel()->getString(), states[i].condition);
  }
  EXPECT_EQ(progress->getRows()[0]->getIcons().size(), 2u);
  // Fatal on failure, because the item at index 1 is tapped next.
  ASSERT_EQ(progress->getRows()[0]->getStrip()->getItemsInUse().size(), 2u);
  // Touching an icon opens the item tip of its item.
  ASSERT_TRUE(tap(progress->getRows()[0]->getStrip()->itemAtIndex(1)));
  settle();
  auto* tip = harness_.top<TabTip>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getTipType(), TabTip::TipType_Item);
  tip->popSelfFromViewStack();
  settle();
  // The tip has to be off the stack, with the same window on top, before the taps that follow can
  // reach the tabs.
  ASSERT_EQ(harness_.top<HallEventUI>(), window);

  // The share page's rows: a share reward, one with both keys (the share
  // text wins), a download reward and one with neither (no text).
  harness_.reply("11202", R"({"C":"Share it.","L":[)"
                          R"({"ID":"1","ST":1,"AT":[],"NOW":1,"MAX":2,"AD":{"SNUM":2}},)"
                          R"({"ID":"2","ST":1,"AT":[{"T":2}],"AD":{"SNUM":1,"DNUM":1}},)"
                          R"({"ID":"3","ST":0,"AT":[],"NOW":0,"MAX":1,"AD":{"DNUM":1}},)"
                          R"({"ID":"4","ST":5,"AT":[],"AD":{}}]})");
  ASSERT_TRUE(tap(window->getTabView()->getButton(2)));
  settle();
  auto* share = page<HallEventItem3>(window);
  ASSERT_NE(share, nullptr);
  ASSERT_EQ(share->getRows().size(), 4u);
  // The numbers come from "NOW" and "MAX", not from "SNUM" or "DNUM", which only choose the text.
  // Row 1 shows 1 and 2; row 2 has "SNUM" 1 but neither "NOW" nor "MAX", so it shows 0 and 0.
  const std::string conditions[] = {lang("hallEvent_item3_share_title", {"1", "2"}),
                                    lang("hallEvent_item3_share_title", {"0", "0"}),
                                    lang("hallEvent_item3_download_title", {"0", "1"}), ""};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The reply gives the ids as strings "1" to "4"; the rows hold them as numbers.
    EXPECT_EQ(share->getRows()[i]->getRewardId(), static_cast<int32_t>(i) + 1);
    EXPECT_EQ(share->getRows()[i]->getConditionLabel()->getString(), conditions[i]);
  }
  // An award without "ID" and "N" is an icon of id 0 and count 0.
  ASSERT_EQ(share->getRows()[1]->getIcons().size(), 1u);
  EXPECT_EQ(share->getRows()[1]->getIcons()[0].id, 0);
  EXPECT_EQ(share->getRows()[1]->getIcons()[0].count, 0);
  // A state the table does not know leaves the parts as laid out.
  EXPECT_TRUE(share->getRows()[3]->getHasNode()->isVisible());
  EXPECT_FALSE(share->getRows()[3]->getHadNode()->isVisible());

  // The hour-window row: its hours in its condition text.
  ASSERT_TRUE(tap(window->getTabView()->getButton(1)));
  settle();
  auto* daily = page<HallEventItem1>(window);
  ASSERT_NE(daily, nullptr);
  auto* hourRow = dynamic_cast<HallEventPrizeCell*>(daily->getPrizeNode()->getChildren().front());
  ASSERT_NE(hourRow, nullptr);
  EXPECT_EQ(hourRow->getConditionLabel()->getString(), lang("hallEvent_item1_time", {"12", "14"}));
  EXPECT_TRUE(hourRow->getGetButton()->isEnabled());
}

TEST_F(HallEventWindowTest, ReceivingShowsTheAwardsAndReloads) {
  HallEventUI* window = openEvents();
  ASSERT_NE(window, nullptr);
  auto* progress = page<HallEventItem2>(window);
  ASSERT_NE(progress, nullptr);
  const size_t lists = calls("11201");
  ASSERT_TRUE(tap(find(progress->getRows()[0], "m_pGetBtn")));
  // The first settle() covers the receive request, the second the list reload that follows it.
  settle();
  settle();
  ASSERT_EQ(harness_.callsOf("11203").size(), 1u);
  EXPECT_EQ(harness_.callsOf("11203")[0].param, R"({"ID":7})");
  auto* box = harness_.top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getMsgType(), 5);
  // The container may hold other children than item cells; the cast passes over those, so only the
  // awards' counts are collected, in child order.
  std::vector<std::string> counts;
  for (engine::Node* child : box->getItemScrollView()->getContainer()->getChildren()) {
    if (auto* cell = dynamic_cast<CollectionViewCommonItem*>(child)) counts.push_back(cell->getCountLabel()->getString());
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"50", "1"}));
  // The reload has already happened while the box is still open; it does not wait for the box to
  // be closed.
  EXPECT_EQ(calls("11201"), lists + 1);
  // The rebuilt page shows the reward received.
  box->popSelfFromViewStack();
  settle();
  // The reload has replaced the page, so the pointer from before the receipt must not be used any
  // more.
  progress = page<HallEventItem2>(window);
  ASSERT_NE(progress, nullptr);
  ASSERT_EQ(progress->getRows().size(), 3u);
  // State 2 is the one in which a row shows its received mark in place of the button.
  EXPECT_EQ(progress->getRows()[0]->getState(), 2);

  // The daily row sends "11402"; a refusal shows no box and reloads.
  ASSERT_TRUE(tap(window->getTabView()->getButton(1)));
  settle();
  auto* daily = page<HallEventItem1>(window);
  ASSERT_NE(daily, nullptr);
  harness_.replyBody("11402", R"({"status":{"flag":2,"content":"not yet"},"data":{}})");
  const size_t before = calls("11201");
  ASSERT_TRUE(tap(find(daily->getPrizeNode(), "m_pGetBtn")));
  settle();
  settle();
  ASSERT_EQ(harness_.callsOf("11402").size(), 1u);
  EXPECT_EQ(harness_.callsOf("11402")[0].param, R"({"ID":1})");
  EXPECT_EQ(harness_.top<CommonMessageBoxUI>(), nullptr);
  // A refused receipt reloads the list just as a granted one does, which brings the rows back in
  // line with the server.
  EXPECT_EQ(calls("11201"), before + 1);
}

TEST_F(HallEventWindowTest, TwoQuickPressesSendOneRequestAndALateReplyReachesNoRow) {
  HallEventUI* window = openEvents();
  ASSERT_NE(window, nullptr);
  auto* progress = page<HallEventItem2>(window);
  ASSERT_NE(progress, nullptr);
  // The receive reply is held until the test lets it go.
  const testsupport::HttpTestServer::Responder inner = harness_.game().responder();
  // The wrapped responder still builds its reply at once; only the delivery is held back. The
  // lambda keeps its own copy of the inner responder, and requests whose body does not contain
  // "11203" are answered as before.
  harness_.http().setResponder([inner](const testsupport::HttpTestServer::Request& request) {
    testsupport::HttpTestServer::Reply reply = inner(request);
    if (request.body.find("11203") != std::string::npos) reply.delay = std::chrono::milliseconds(5000);
    return reply;
  });
  engine::Node* button = find(progress->getRows()[0], "m_pGetBtn");
  ASSERT_TRUE(tap(button));
  // No frame runs between the two taps, so the second press is certain to come before any answer
  // to the first.
  ASSERT_TRUE(tap(button));
  // settle() would wait for the held reply, so the test pumps only until the request has arrived
  // at the server.
  ASSERT_TRUE(harness_.pump([this] { return harness_.callsOf("11203").size() == 1u; }));
  harness_.step(0.5);
  EXPECT_EQ(harness_.callsOf("11203").size(), 1u) << "the second press came while the first was on its way";
  const size_t lists = calls("11201");
  // The window closes before the reply comes: it reaches nothing.
  ASSERT_TRUE(tap(find(window, "m_rtnButton")));
  // closeEvents() is avoided for the same reason: it settles, and the reply is meant to be still
  // on its way when the window goes.
  harness_.step(1.0);
  EXPECT_EQ(harness_.top<HallMainUI>(), main_);
  // Delivers the held reply now instead of after its five seconds.
  harness_.http().releaseHeld();
  settle();
  EXPECT_EQ(harness_.top<CommonMessageBoxUI>(), nullptr);
  // A receipt normally reloads the list; with the window gone, the late reply must not.
  EXPECT_EQ(calls("11201"), lists);
}

TEST_F(HallEventWindowTest, TheSharePanelPlacesThePlatformsTargetsAndSharesThroughJava) {
  // The visible targets stand 172 apart starting at 280, so four of them end at 280 + 3 * 172 =
  // 796. The panel's width follows the number of targets.
  const struct {
    const char* name;
    std::string platform;
    std::vector<float> xs;  // of the visible targets, in order
    float width;
  } cases[] = {
      {"platform 21451: four targets", "21451", {280.0f, 452.0f, 624.0f, 796.0f}, 896.0f},
      {"another platform: two", "10001", {280.0f, 452.0f}, 532.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The platform has to be known before the window opens, because the share page chooses and
    // places its targets when it is built. The configuration is handed to the native side again
    // after each change.
    harness_.java().setPlatformConfig({{1, c.platform}, {7, "0"}});
    harness_.java().saveObjectToNative(desktop::DesktopJavaLayer::kPlatformConfigClass,
                                       desktop::DesktopJavaLayer::kPlatformConfigClass);
    harness_.frame();
    HallEventUI* window = openEvents();
    ASSERT_NE(window, nullptr);
    auto* share = openTab<HallEventItem3>(window, 2);
    ASSERT_NE(share, nullptr);
    std::vector<float> xs;
    for (int k = 0; k < HallEventItem3::kTargets; ++k) {
      if (share->getTarget(k)->isVisible()) xs.push_back(share->getTarget(k)->getPositionX());
    }
    // Exact comparison of floats is fine here: the positions are small whole numbers, which a
    // float holds exactly.
    EXPECT_EQ(xs, c.xs);
    EXPECT_FLOAT_EQ(share->getShareBackground()->getPreferredSize().width, c.width);
    EXPECT_FLOAT_EQ(share->getShareNode()->getContentSize().width, c.width);
    EXPECT_TRUE(share->getShareButton()->isVisible());
    EXPECT_FALSE(share->getShareNode()->isVisible());
    closeEvents(window);
  }

  // These two addresses end up in the text handed to Java, which is checked in full below. The
  // platform of the last case stays in force for the rest of the test.
  PlayerInfo::instance(true)->setShareUrl("https://ironvale.example/invite?id=7");
  PlayerInfo::instance(true)->setShareImgUrl("https://ironvale.example/share.png");
  HallEventUI* window = openEvents();
  ASSERT_NE(window, nullptr);
  auto* share = openTab<HallEventItem3>(window, 2);
  ASSERT_NE(share, nullptr);
  // The share button opens the panel; a touch outside the targets closes it
  // and reaches nothing below (the rows' icons open no tip).
  ASSERT_TRUE(tap(share->getShareButton()));
  EXPECT_TRUE(share->getShareNode()->isVisible());
  ASSERT_TRUE(tap(share->getPrizeNode()));
  EXPECT_FALSE(share->getShareNode()->isVisible());
  EXPECT_EQ(harness_.top<HallEventUI>(), window);
  // Target 2 shares with type 3 and reports the share.
  harness_.java().clearCalls();
  // Taken before the share so that the reload it causes can be counted.
  const size_t lists = calls("11201");
  ASSERT_TRUE(tap(share->getShareButton()));
  ASSERT_TRUE(tap(share->getTarget(2)));
  EXPECT_FALSE(share->getShareNode()->isVisible());
  settle();
  const auto shares = harness_.java().callsOf("sendShare");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].className, desktop::DesktopJavaLayer::kSDKPlusRealizationClass);
  EXPECT_EQ(shares[0].signature, "(Ljava/lang/String;)V");
  ASSERT_EQ(shares[0].args.size(), 1u);
  // The text is compared whole, so the order of the keys and their spelling, "centent" included,
  // are part of what the Java side receives. Target 2 gives type 3: the type is not the target's
  // index.
  EXPECT_EQ(std::get<std::string>(shares[0].args[0]),
            R"({"type":3,"title":")" + lang("hallEvent_share_title") + R"(","centent":")" +
                lang("hallEvent_share_centent") +
                R"(","targetUrl":"https://ironvale.example/invite?id=7","imgUrl":"https://ironvale.example/share.png"})");
  ASSERT_EQ(harness_.callsOf("11205").size(), 1u);
  EXPECT_EQ(harness_.callsOf("11205")[0].param, "");
  // Waits for the list reload that the answer to "11205" sets off.
  settle();
  EXPECT_EQ(calls("11201"), lists + 1) << "the reported share reloads the list";

  // Without the Java share object nothing is shared, reported or shown.
  JNICallManager::m_jobjectMap.erase(HallEventItem3::kShareObject);
  harness_.java().clearCalls();
  dropToasts();
  // The reload after the share has rebuilt the page, so the panel has to be looked up anew.
  share = page<HallEventItem3>(window);
  ASSERT_NE(share, nullptr);
  ASSERT_TRUE(tap(share->getShareButton()));
  ASSERT_TRUE(tap(share->getTarget(3)));
  settle();
  EXPECT_FALSE(share->getShareNode()->isVisible());
  EXPECT_TRUE(harness_.java().callsOf("sendShare").empty());
  // Still the one report from the share before: clearing the Java calls does not clear the
  // requests recorded by the harness.
  EXPECT_EQ(harness_.callsOf("11205").size(), 1u);
  EXPECT_TRUE(testsupport::toastTexts().empty());
}

TEST_F(HallEventWindowTest, TheWindowReloadsOnReturningToTheFront) {
  HallEventUI* window = openEvents();
  ASSERT_NE(window, nullptr);
  const size_t lists = calls("11201");
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AppDelegate::kEnterForegroundEvent,
                                                                             nullptr);
  // The foreground event alone is enough to send a new list request; no tab is pressed.
  settle();
  EXPECT_EQ(calls("11201"), lists + 1);
  EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), 0);
  // From here on the window must no longer react to the event. A listener left in the dispatcher
  // would send another list request and raise the count checked at the end.
  closeEvents(window);
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AppDelegate::kEnterForegroundEvent,
                                                                             nullptr);
  settle();
  EXPECT_EQ(calls("11201"), lists + 1) << "a closed window asks nothing";
}

}  // namespace
