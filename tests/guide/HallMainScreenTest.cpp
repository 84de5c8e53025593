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
#include "HallScreenTeardown.h"
#include "support/HallHarness.h"
#include "support/HallScenario.h"
#include "support/RichTextShown.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBackPackUI/HallBackPackUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallPlayInfoBar.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallUI.h"
#include "info/RedPointInfo.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatCell.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatList.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatListData.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatMainUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionMatchUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSelectBattleUI.h"
#include "ui/Panels/hallUI/HallEvent/HallEventUI.h"
#include "Common/component/TabView.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/HallGrowUpUI.h"
#include "ui/Panels/hallUI/MatchScreens.h"
#include "app/GameController.h"
#include "engine/events/EventDispatcher.h"
#include "engine/base/Director.h"
#include "engine/base/View.h"
#include "engine/widgets/ControlButton.h"
#include "network/NetManager.h"
#include "network/Model.h"
#include "support/LoopbackGameServer.h"

namespace {

using testsupport::find;
using testsupport::tap;

// Each test starts in a freshly opened hall with only the main view, id 4, on the stack. The
// checks mostly compare the whole stack, so a screen that opens too often or stays behind shows up
// as well.
class HallMainScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    // The hall data of the tour's player: multiplayer battles and the competition are open.
    harness_.reply("10002", testsupport::hallDataJson(1767225600LL));
    harness_.openHall();
    main_ = harness_.top<HallMainUI>();
    ASSERT_NE(main_, nullptr) << "the hall shows no main view";
  }
  void TearDown() override {
    // Leaves the hall while the harness still exists, since members are destroyed only after
    // TearDown.
    leaveHall(harness_);
  }
  // Lists the view ids in the order the manager holds them, which puts the main view first and the
  // newest last. A panel without a base view counts as -1, so it is seen in a comparison instead
  // of being dropped.
  static std::vector<int> stackIds() {
    std::vector<int> ids;
    for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
      ids.push_back(panel->getBaseView() ? panel->getBaseView()->getViewID() : -1);
    }
    return ids;
  }

  // Pops the views above the hall main view, as their return buttons would.
  void backToMain() {
    // Popped without animation, then half a second is played so the main view is settled before
    // the next tap.
    PopUpViewManager::instance(true)->popBackViewTillMatchID(HallMainUI::kViewId, PopUpAnimate_None);
    harness_.step(0.5);
  }
  // Index 0 is the single-player group, 1 multiplayer and 2 the competition. The node is looked up
  // on each call, so no pointer is kept between taps.
  engine::Node* feature(int index) const {
    return find(main_->getBattleTab(), "m_featuresButtonNode" + std::to_string(index));
  }
  // The room types the hall server was asked a match server for (10301).
  std::vector<int16_t> matchRequests() {
    // Reads the type from the last two bytes of each payload by comparing them with the encoded
    // forms of 101, 102 and 103. A payload ending in the bytes for 103 adds 103; one shorter than
    // two bytes or with another ending is left out. The order of the requests is kept.
    std::vector<int16_t> types;
    for (const std::string& payload : harness_.hallServer().requestsWithId(10301)) {
      if (payload.size() < 2) continue;
      const std::string tail = payload.substr(payload.size() - 2);
      for (int16_t type : {101, 102, 103}) {
        if (tail == testsupport::LoopbackGameServer::int16(type)) types.push_back(type);
      }
    }
    return types;
  }

  testsupport::HallHarness harness_;
  HallMainUI* main_ = nullptr;
};

TEST_F(HallMainScreenTest, TheEntryShowsTheLayoutWithTheTabTheButtonsAndTheStrip) {
  EXPECT_EQ(stackIds(), std::vector<int>{HallMainUI::kViewId});
  engine::Node* centre = find(main_, "m_pCenterNode");
  ASSERT_NE(centre, nullptr);
  // Passes only if no node named HallBattleUI is found under the centre node and the main view
  // still hands out its battle tab. The tab is therefore reached through the getter, not by name.
  EXPECT_NE(find<HallBattleUI>(centre, "HallBattleUI") ? nullptr : main_->getBattleTab(), nullptr);
  EXPECT_EQ(main_->getBattleTab()->getParent(), centre);
  EXPECT_NE(find(main_, "guide_hall_soldierUI_btn"), nullptr);
  // The tutorial finds this button by its name and the other tests by index 0, so both must lead
  // to the same node.
  EXPECT_EQ(find(main_, "guide_hall_soldierUI_btn"), main_->getBottomButton(0));
  EXPECT_NE(find(main_, "guide_hall_leisure_btn"), nullptr);
  for (int i = 0; i < HallMainUI::kBottomCount; ++i) EXPECT_NE(main_->getBottomButton(i), nullptr) << i;
  ASSERT_NE(main_->getChatStrip(), nullptr);
  EXPECT_EQ(main_->getChatStrip()->getParent(), find(main_, "m_chatNode"));
}

TEST_F(HallMainScreenTest, EachBottomButtonPushesItsScreenAndTheChatButtonTheChatOnce) {
  // Pairs each bottom button with the view it should open. The loop returns to the main view after
  // each one, so every tap starts from the same stack.
  const struct {
    int button;
    int viewId;
  } cases[] = {{0, SoldierUI::kViewId}, {1, HallBackPackUI::kViewId}, {2, HallSocialContactUI::kViewId},
               {3, HallMallUI::kViewId}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(tap(main_->getBottomButton(c.button)));
    harness_.step(0.5);
    // The mall asks for its goods under the waiting cover: the reply lifts it.
    ASSERT_TRUE(harness_.settleHttp());
    BaseView* top = harness_.top<BaseView>();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getViewID(), c.viewId);
    // The main view's own record for this button must be the very object on top of the stack, not
    // just a view with the same id.
    EXPECT_EQ(main_->getBottomScreen(c.button), top);
    EXPECT_TRUE(top->getHideBelow());
    EXPECT_FALSE(top->getDarkenBelow());
    EXPECT_EQ(top->getAnimated(), PopUpAnimate_Slide);
    EXPECT_TRUE(top->getBackClickToClose());
    backToMain();
    EXPECT_EQ(stackIds(), std::vector<int>{HallMainUI::kViewId});
  }
  ASSERT_TRUE(tap(find(main_, "m_chatBtn")));
  harness_.step(0.5);
  // The exact stack shows that one tap opened one chat window, directly above the main view.
  EXPECT_EQ(stackIds(), (std::vector<int>{HallMainUI::kViewId, HallChatMainUI::kViewId}));
}

TEST_F(HallMainScreenTest, TabRequestsOfTheHallOpenTheScreenAndHandOnTheRest) {
  // The first number picks the target and the rest is passed on to it. {3, 2} opens the mall and
  // gives it {2}; {5, 2} takes the battle tab's grow-up shortcut and gives that window {2}. An
  // empty or negative request leaves only the main view.
  const struct {
    const char* name;
    std::vector<int> tabs;
    std::vector<int> stack;
    std::vector<int> handedOn;
  } cases[] = {
      {"mall on tab 2", {3, 2}, {4, HallMallUI::kViewId}, {2}},
      {"chat with nothing", {4}, {4, HallChatMainUI::kViewId}, {}},
      // The events window opens at no given tab: the rest selects nothing there.
      {"battle tab: events shortcut, then tab 1", {7, 1}, {4, HallEventUI::kViewId}, {}},
      {"battle tab: events shortcut, then tab 3", {7, 3}, {4, HallEventUI::kViewId}, {}},
      {"battle tab: grow-up shortcut, then the achievements", {5, 2}, {4, HallGrowUpUI::kViewId}, {2}},
      {"chat with the rest", {4, 2}, {4, HallChatMainUI::kViewId}, {2}},
      {"empty", {}, {4}, {}},
      {"negative", {-1, 2}, {4}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case goes through the manager, the way other screens ask for the hall, and not by
    // calling the main view directly.
    PopUpViewManager::instance(true)->backToMainHallWithID(c.tabs, nullptr, 0, {});
    harness_.step(0.5);
    EXPECT_EQ(stackIds(), c.stack);
    BaseView* top = harness_.top<BaseView>();
    // The casts choose the check that fits the screen on top. When nothing was opened the top is
    // the main view, none of them matches, and the stack comparison alone decides.
    if (auto* mall = dynamic_cast<HallMallUI*>(top)) {
      EXPECT_EQ(mall->getSelectedTabs(), c.handedOn);
    }
    if (auto* chat = dynamic_cast<HallChatMainUI*>(top)) {
      // With nothing handed on the chat starts on tab 0; with {2} it starts on tab 2.
      EXPECT_EQ(chat->getTabView()->getCurrTabSeleteId(), c.handedOn.empty() ? 0 : c.handedOn.at(0));
    }
    if (auto* events = dynamic_cast<HallEventUI*>(top)) {
      // A value of -1 means no tab is selected, although the request carried a 1 or a 3 after the
      // shortcut.
      EXPECT_EQ(events->getTabView()->getCurrTabSeleteId(), -1);
    }
    if (auto* growUp = dynamic_cast<HallGrowUpUI*>(top)) {
      EXPECT_EQ(growUp->getTabView()->getCurrTabSeleteId(), c.handedOn.at(0));
    }
    backToMain();
  }
  // On the battle tab itself: 4 and [] do nothing; 12 is a competition press.
  for (const std::vector<int>& nothing : {std::vector<int>{4}, std::vector<int>{}}) {
    main_->getBattleTab()->selectMenuWithTabs(nothing, nullptr);
    EXPECT_EQ(stackIds(), std::vector<int>{4});
  }
  // Stage 2001 is one short of the 2002 that opens the competition, so this press gives the tip
  // and not the screen.
  PlayerInfo::instance(true)->setClearanceCampaign(2001);
  main_->getBattleTab()->selectMenuWithTabs({12}, nullptr);
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:通关突破防线后开放多人对战"});
}

TEST_F(HallMainScreenTest, FeaturePressesFollowTheEngagementTheTutorialAndTheOpenings) {
  PlayerInfo* player = PlayerInfo::instance(true);
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  int removals = 0;
  // The listener counts into a local variable by reference, so it has to be removed before the
  // test returns.
  engine::EventListenerCustom* listener = events->addCustomEventListener(
      GameController::kRemoveDriftMatchingEvent, [&removals](engine::CustomEvent*) { ++removals; });
  GameController& controller = harness_.controller();
  // Points the match link at the loopback server, so that the reconnects below have something to
  // connect to.
  controller.setMatchSocketHostAndPost(harness_.matchServer().host(), harness_.matchServer().port());

  // A kept custom room: back into it, whatever was pressed, and no screen.
  player->setReconnectFlag(static_cast<PlayerInfo::ReconnectFlag>(5));
  ASSERT_TRUE(tap(feature(1)));
  // The kept room is used up by the press: the flag is back to 0 and the matching event was sent
  // exactly once.
  EXPECT_EQ(player->getReconnectFlag(), 0);
  EXPECT_EQ(removals, 1);
  EXPECT_TRUE(g_SocketMatch.isRunning());
  EXPECT_EQ(stackIds(), std::vector<int>{4});
  // Stops the link again. Otherwise the later isRunning() check could pass on this old connection.
  controller.closeMatchSocket(true);

  // Multiplayer locked: one tip per click, no menu.
  player->setClearanceCampaign(0);
  for (int click = 0; click < 2; ++click) {
    ASSERT_TRUE(tap(feature(1)));
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:通关前哨阵地后开放多人对战"});
    // Three seconds let the first tip disappear, so the single tip seen after the second click
    // belongs to that click.
    harness_.step(3.0);
  }
  EXPECT_EQ(stackIds(), std::vector<int>{4});

  // Competition while in ranked team matching: only the reconnect.
  player->setReconnectFlag(PlayerInfo::ReconnectFlagRankMatch);
  ASSERT_TRUE(tap(feature(2)));
  EXPECT_TRUE(g_SocketMatch.isRunning());
  EXPECT_TRUE(testsupport::toastTexts().empty());
  EXPECT_EQ(stackIds(), std::vector<int>{4});
  controller.closeMatchSocket(true);

  // Competition open from stage 2002.
  player->setReconnectFlag(PlayerInfo::ReconnectFlagNone);
  // With no engagement left, the opening decides: at 2002 the same button now pushes the
  // competition view.
  player->setClearanceCampaign(2002);
  ASSERT_TRUE(tap(feature(2)));
  EXPECT_EQ(stackIds(), (std::vector<int>{4, CompetitionMatchUI::kViewId}));
  backToMain();

  // The tutorial's campaign starts the battle at once: the game server hears "10305".
  GuideManage::instance(true)->setNovice(1);
  ASSERT_TRUE(tap(feature(0)));
  // The call arrives over the network some time after the tap, so the test pumps until the server
  // has seen it.
  EXPECT_TRUE(harness_.pump([this] { return !harness_.callsOf("10305").empty(); }));
  events->removeEventListener(listener);
}

TEST_F(HallMainScreenTest, TheMenuOfEachGroupAndWhatItsButtonsDo) {
  PlayerInfo* player = PlayerInfo::instance(true);
  // Which buttons are enabled depends on the player's clearance, so the test first makes sure it
  // has the scenario's value.
  ASSERT_EQ(player->getClearanceCampaign(), testsupport::kHallScenarioClearance);
  ASSERT_TRUE(tap(feature(0)));
  harness_.step(0.5);
  auto* single = harness_.top<HallSelectBattleUI>();
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->getBattleClass(), 1);
  for (int i = 1; i <= 4; ++i) {
    ASSERT_NE(single->getButton(i), nullptr);
    EXPECT_EQ(single->getButton(i)->getTag(), i);
    // Buttons 1 to 3 can be used and button 4 cannot. Each button's tag is its own number here,
    // while the multiplayer menu below uses 100 plus the number.
    EXPECT_EQ(single->getButton(i)->getEnabled(), i != 4);
  }
  ASSERT_TRUE(tap(single->getButton(3)));
  EXPECT_EQ(stackIds(), (std::vector<int>{4, 72, 73}));
  // Goes back to the menu, view 72, and not to the main view, because the next tap needs the same
  // menu again.
  PopUpViewManager::instance(true)->popBackViewTillMatchID(72, PopUpAnimate_None);
  harness_.step(0.5);
  // The tap itself succeeds on the disabled button, but the stack stays as it was.
  ASSERT_TRUE(tap(single->getButton(4)));
  EXPECT_EQ(stackIds(), (std::vector<int>{4, 72}));
  // The top bar's return closes the menu.
  ASSERT_TRUE(tap(find(single, "m_rtnButton")));
  harness_.step(0.5);
  EXPECT_EQ(stackIds(), std::vector<int>{4});

  ASSERT_TRUE(tap(feature(1)));
  harness_.step(0.5);
  auto* multi = harness_.top<HallSelectBattleUI>();
  ASSERT_NE(multi, nullptr);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(multi->getButton(i)->getTag(), 100 + i);
  EXPECT_FALSE(multi->getButton(4)->getEnabled());
  // Touch-down and release outside do nothing; the second mode asks for 103.
  multi->getButton(1)->toControlButtonEvent(nullptr, MarkButton::kTouchDown);
  multi->getButton(1)->toControlButtonEvent(nullptr, MarkButton::kReleaseOutside);
  ASSERT_TRUE(tap(multi->getButton(1)));
  ASSERT_TRUE(tap(multi->getButton(2)));
  // The requests are counted only after they reach the server. The exact list then shows that the
  // touch-down and the release outside sent nothing: two taps gave 101 and 103.
  EXPECT_TRUE(harness_.pump([this] { return matchRequests().size() >= 2; }));
  EXPECT_EQ(matchRequests(), (std::vector<int16_t>{101, 103}));
  // An engaged player gets the notice once per click.
  player->setReconnectFlag(PlayerInfo::ReconnectFlagMatch);
  ASSERT_TRUE(tap(multi->getButton(1)));
  EXPECT_EQ(testsupport::toastTexts().size(), 1u);
  // The first notice has to be gone before the second click, or one remaining notice could be
  // taken for a new one.
  harness_.step(3.0);
  ASSERT_TRUE(tap(multi->getButton(1)));
  EXPECT_EQ(testsupport::toastTexts().size(), 1u);
  ASSERT_TRUE(tap(find(multi, "m_rtnButton")));
}

TEST_F(HallMainScreenTest, TheMenuAnnouncesAPendingUpdateAndRestarts) {
  // The address is a static value shared by all tests, so it is set here and cleared at the end.
  // The update check is sent to the loopback HTTP server.
  PlayerInfo::g_updateSeverUrl = harness_.http().url("/update");
  PlayerInfo::instance(true)->setUpdateKey("update#key");
  // No update: the menu stays and says nothing.
  harness_.reply("101001", "{}");
  ASSERT_TRUE(tap(feature(0)));
  harness_.step(0.5);
  ASSERT_TRUE(harness_.settleHttp());
  // The menu asks once each time it opens: one call here, and two after it is opened again below.
  EXPECT_EQ(harness_.callsOf("101001").size(), 1u);
  EXPECT_TRUE(testsupport::toastTexts().empty());
  EXPECT_EQ(stackIds(), (std::vector<int>{4, 72}));
  ASSERT_TRUE(tap(find(harness_.top<BaseView>(), "m_rtnButton")));
  harness_.step(0.5);
  // Pending tables: the tip, then the soft restart (which also empties the toast queue).
  harness_.reply("101001", R"({"CVer":[3],"CS":100})");
  ASSERT_TRUE(tap(feature(0)));
  harness_.step(0.5);
  ASSERT_TRUE(harness_.settleHttp());
  EXPECT_EQ(harness_.callsOf("101001").size(), 2u);
  harness_.step(0.5);
  EXPECT_EQ(dynamic_cast<HallScene*>(harness_.scene()), nullptr) << "the soft restart left the hall";
  PlayerInfo::g_updateSeverUrl.clear();
}

TEST_F(HallMainScreenTest, TheHiddenButtonOpensTheViewerOnTheFifteenthPress) {
  engine::Node* hidden = find(main_, HallMainUI::kHiddenButtonName);
  ASSERT_NE(hidden, nullptr);
  // The button is almost fully transparent but still in the tree, and it can be tapped like the
  // others.
  EXPECT_EQ(hidden->getOpacity(), 1);
  // Stops one press short of the limit, to show that 14 presses only count up and leave the scene
  // alone.
  for (int press = 1; press <= 14; ++press) ASSERT_TRUE(tap(hidden));
  EXPECT_EQ(main_->getHiddenPresses(), 14);
  EXPECT_EQ(dynamic_cast<VideoScene*>(harness_.scene()), nullptr);
  ASSERT_TRUE(tap(hidden));
  // The fifteenth press sets the counter back to 0, so a new round would start from the beginning.
  // The new scene is looked for only after a short step of the clock.
  EXPECT_EQ(main_->getHiddenPresses(), 0);
  harness_.step(0.1);
  EXPECT_NE(dynamic_cast<VideoScene*>(harness_.scene()), nullptr);
}

TEST_F(HallMainScreenTest, BackOnTheMainViewTheMatchLinkEndsUnlessTheRoomIsKept) {
  GameController& controller = harness_.controller();
  // The client has seen the link made (its login reached the server): a room
  // kept before that would be forgotten by the connection's own start.
  ASSERT_TRUE(harness_.connectMatchLink());
  ASSERT_TRUE(g_SocketMatch.isRunning());
  controller.setKeepConnectMatch(true);
  // Opening any screen and coming back is what makes the main view decide about the link. The same
  // trip is made twice, and only the keep flag differs.
  ASSERT_TRUE(tap(main_->getBottomButton(0)));
  harness_.step(0.5);
  backToMain();
  EXPECT_TRUE(g_SocketMatch.isRunning()) << "the kept room keeps its link";
  controller.setKeepConnectMatch(false);
  ASSERT_TRUE(tap(main_->getBottomButton(0)));
  harness_.step(0.5);
  backToMain();
  EXPECT_FALSE(g_SocketMatch.isRunning());
  // The client stops first, and the server notices the closed connection a little later, so this
  // is waited for.
  EXPECT_TRUE(harness_.pump([this] { return !harness_.matchServer().connected(); }));
}

TEST_F(HallMainScreenTest, TheInformationBarsDiamondShortcutReturnsToTheMainViewFirst) {
  // The recharge has to be open for the diamond shortcut used below.
  PlayerInfo::instance(true)->setOpenRecharge(true);
  ASSERT_TRUE(tap(main_->getBottomButton(3)));
  harness_.step(0.5);
  BaseView* firstMall = harness_.top<HallMallUI>();
  ASSERT_NE(firstMall, nullptr);
  auto* diamond = find<engine::ControlButton>(main_->getPlayInfoBar(), "m_pDiamondAddBtn");
  ASSERT_NE(diamond, nullptr);
  // The event is sent to the button directly instead of through a tap, while the mall is still
  // open above the main view.
  diamond->sendActionsForControlEvents(32);
  harness_.step(0.5);
  auto* mall = harness_.top<HallMallUI>();
  ASSERT_NE(mall, nullptr);
  EXPECT_NE(mall, firstMall) << "the open mall was closed and a new one opened from the main view";
  EXPECT_EQ(stackIds(), (std::vector<int>{4, HallMallUI::kViewId}));
  // The shortcut asks for tab 2, while the first mall was opened by its bottom button.
  EXPECT_EQ(mall->getSelectedTabs(), std::vector<int>{2});
}

TEST_F(HallMainScreenTest, TheRoleFigureFollowsTheHeadAndRisesOnATallWindow) {
  HallBattleUI* tab = main_->getBattleTab();
  // Looks the figure up again on each call, because a new head replaces the node and an old
  // pointer would not show that.
  auto role = [tab] { return tab->getRoleNode()->getChildByTag(HallBattleUI::kRoleTag); };
  ASSERT_NE(role(), nullptr);
  EXPECT_FLOAT_EQ(role()->getScale(), 0.8f) << "head 1 is odd";
  engine::Node* first = role();
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  events->dispatchCustomEvent(Model::kPlayerInfoEvent);
  EXPECT_EQ(role(), first) << "no head change, no new figure";
  // The head is changed before the event is sent, since the tab compares it with the figure it
  // shows. Head 2 is even and gives scale 0.9, where the odd head 1 gave 0.8.
  PlayerInfo::instance(true)->setHead(2);
  events->dispatchCustomEvent(Model::kPlayerInfoEvent);
  ASSERT_NE(role(), nullptr);
  EXPECT_NE(role(), first);
  EXPECT_FLOAT_EQ(role()->getScale(), 0.9f);

  const float at960 = tab->getRoleNode()->getPositionY();
  harness_.director().setView(engine::View::create("tall", engine::Size(1920, 1080)));
  // A second tab is made after the window has changed, so its layout starts from the new size. Its
  // figure must stand 168 higher than the one in the first tab.
  HallBattleUI* tall = HallBattleUI::showUI();
  ASSERT_NE(tall, nullptr);
  EXPECT_FLOAT_EQ(tall->getRoleNode()->getPositionY(), at960 + 168.0f);
}

TEST_F(HallMainScreenTest, TheStripShowsTheWorldAndPrivateLinesTheHallSocketPushes) {
  testsupport::LoopbackGameServer& hall = harness_.hallServer();
  ASSERT_TRUE(harness_.pump([&] { return !hall.requestsWithId(ChatWorldListener::kHistory).empty(); }))
      << "the world history is asked for after the hall login";
  HallMiniChatList* strip = main_->getChatStrip();
  // Gives the shown text of one row, or an empty string when the cell or its line is not there
  // yet. The waits below can therefore call it before anything has arrived.
  auto row = [strip](int index) {
    engine::Node* cell = find(strip, "miniChatRow" + std::to_string(index));
    auto* line = cell ? dynamic_cast<HallMiniChatCell*>(cell->getChildByTag(HallMiniChatList::kRowTag)) : nullptr;
    return line ? testsupport::shownText(line->getRichText()) : std::string();
  };
  hall.push(testsupport::LoopbackGameServer::worldLine("Ann", 9, 2, 100, "hello"));
  ASSERT_TRUE(harness_.pump([&] { return !row(0).empty(); }));
  EXPECT_EQ(row(0), "[世界] Ann：hello");

  // The private line is addressed to the player's own id, so it counts as a message received.
  const int64_t self = PlayerInfo::instance(true)->getPlayerId();
  hall.push(testsupport::LoopbackGameServer::privateLine("Bo", 8000000002LL, 7, self, 120, "hi there"));
  ASSERT_TRUE(harness_.pump([&] { return !row(1).empty(); }));
  // The earlier world line keeps row 0 and the private one goes below it, so new lines are added
  // at the end.
  EXPECT_EQ(row(0), "[世界] Ann：hello");
  EXPECT_EQ(row(1), "[私聊] Bo：hi there");
  // The private line does more than fill the strip: it also opens the dot for private chat.
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(ChatPlayerListener::kPrivateChatPoint), RedPointInfo::kOpen);
}

}  // namespace
