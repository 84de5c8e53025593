// The alliance officer popups, opened from the member's screen of the social
// window and driven through the shared screen harness against the loopback
// message server's alliance, which holds the alliance's state and refuses
// what the signed-in player's job does not allow: the profile with its join
// rules and lowest rank, the emblem picker, jobs and dismissal, and giving
// warehouse items.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/CheckBox.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/FilterDropList.h"
#include "Common/component/TableView_FilterList.h"
#include "Common/viewCorrelation/CheckBoxWithLabel.h"
#include "engine/base/Integer.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/CFGPhase.h"
#include "foundation/LanguageManager.h"
#include "info/BattleUnionInfo.h"
#include "info/PlayerInfo.h"
#include "support/AllianceServer.h"
#include "support/ScenarioTables.h"
#include "support/ScreenHarness.h"
#include "support/SocialWindow.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/FloatMenu/FloatMenu.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionDistributeUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionEditNameUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionEmblemUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionEmpowerUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionProfileUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"

namespace {

using testsupport::tap;
using testsupport::alliance::AllianceServer;
using testsupport::alliance::Member;
using testsupport::alliance::State;
using testsupport::alliance::StockItem;

// Larger than 32 bits can hold, so an id narrowed to int on its way would no longer match the
// signed-in member.
constexpr int64_t kOwnPlayerId = 7000000001LL;
const std::string kOwnId = std::to_string(kOwnPlayerId);
// Recorded toasts carry a prefix: "E:" on the refusals and error tips expected here, "N:" on the
// success messages.
const std::string kNoRightToast = std::string("E:") + AllianceServer::kNoRight;

// Expected texts are looked up by key in the loaded language, so the tests do not depend on the
// wording of the table.
std::string text(const char* key, std::vector<std::string> args = {}) {
  return LanguageManager::instance(true)->getLanguage(key, args);
}

// The packaged rank table (ranks 1 to 4 from 0, 1000, 2500 and 5000 points,
// the ranked levels 1001 to 1007, 2003 and 4000 from 9000 on) with ranks 5
// and 7 added; 6 has no row.
void rankRows() {
  // The table is static and filled again before each test, so it is emptied first; otherwise ranks
  // 5 and 7 would be appended to rows left from an earlier fill.
  CFGPhase::array.clear();
  CFGPhase::loaded = false;
  CFGPhase::load(false);
  for (const auto& row : {std::pair<int, int>{5, 10000}, std::pair<int, int>{7, 30000}}) {
    CFGPhase phase;
    phase.id = row.first;
    phase.beginPoints = row.second;
    phase.upgradePoints = row.second + 1;
    CFGPhase::array.push_back(phase);
  }
}

// The server's starting state: the signed-in player with the given job and a score of 50, followed
// by the other members. The rank points repeat the start points that rankRows() gives ranks 1 to 5
// and 7, so that server and client turn a rank id into the same number, such as 5 into 10000.
State alliance(int ownJob, std::vector<Member> others) {
  State state;
  state.ownId = kOwnId;
  state.members.push_back({kOwnId, ownJob, 50, "me"});
  for (Member& member : others) state.members.push_back(member);
  state.rankPoints = {{1, 0}, {2, 1000}, {3, 2500}, {4, 5000}, {5, 10000}, {7, 30000}};
  return state;
}

// "event_battleUnionc" as heard: its integer, or -1 without one.
class AllianceEvents {
 public:
  // Listening starts with construction, so a test creates this object just before the action it
  // watches; what opening the window announced earlier is then not in the list.
  AllianceEvents() {
    listener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        BattleUnionUI::kAllianceEvent, [this](engine::CustomEvent* event) {
          // The user data is an untyped pointer, and dynamic_cast cannot start from one, hence the
          // static_cast to Object first. A null or another type ends as -1.
          auto* value = dynamic_cast<engine::Integer*>(static_cast<engine::Object*>(event->getUserData()));
          heard.push_back(value ? value->getValue() : -1);
        });
  }
  // The callback holds a pointer to this object, so the listener has to go before the object does.
  ~AllianceEvents() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_); }
  std::vector<int> heard;

 private:
  engine::EventListenerCustom* listener_ = nullptr;
};

class BattleUnionOfficerTest : public ::testing::Test {
 protected:
  // The player id set here is the one alliance() gives the own member, which is how the client
  // finds itself in the list. The alliance id 77 comes back later in the warehouse request.
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    HallTopBar::installLoader();
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setPlayerId(kOwnPlayerId);
    player->setCbId(77);
    rankRows();
    harness_.openScreenScene();
    harness_.serveGame();
  }
  void TearDown() override {
    // Asking exists() first avoids creating a manager merely to empty it. The views go before the
    // alliance store is cleared, since the popups work on that store.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    Singleton<BattleUnionInfo>::singletonClearFunc();
    // PlayerInfo is not cleared like the alliance store, so the alliance id is taken back by hand.
    PlayerInfo::instance(true)->setCbId(0);
  }

  // The social window on its alliance tab, read from the alliance server.
  BattleUnionUI* open(State state) {
    server_ = std::make_unique<AllianceServer>(std::move(state));
    server_->install(harness_.game());
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    Singleton<BattleUnionInfo>::singletonClearFunc();
    page_ = testsupport::openSocialTab<BattleUnionUI>(harness_, HallSocialContactUI::kAllianceTab, window_);
    return page_;
  }
  void settle() { harness_.settle(); }
  // The calls add up over the whole test, also across a second open(). A test with several cases
  // therefore compares counts before and after, or looks at the last call.
  std::vector<std::string> bodiesOf(const char* func) const { return harness_.paramsOf(func); }
  // The quick menu of the member's row, and its entry.
  void choose(const std::string& playerId, int entry) {
    // The position in the stored list is used as the row number in the table, so this relies on
    // the table showing the members in the order of the store.
    const auto records = BattleUnionInfo::instance(true)->getBattleUnionList();
    for (size_t i = 0; i < records.size(); ++i) {
      if (records[i].playerId != playerId) continue;
      engine::TableViewCell* cell = page_->getList()->getMainTableView()->cellAtIndex(static_cast<ssize_t>(i));
      // A failed ASSERT leaves just this helper, not the test that called it. Callers therefore
      // check the popup they expect on top before using it.
      ASSERT_NE(cell, nullptr);
      tap(cell->getChildByTag(BattleUnionList::kRowTag));
      settle();
      bool found = false;
      // The menu's buttons are told apart by their tag, which is the entry number, and not by
      // position, because the entries offered can differ.
      for (engine::ControlButton* button : page_->getMenu()->getMenuBtns()) {
        if (button->getTag() == entry) {
          tap(button);
          found = true;
        }
      }
      ASSERT_TRUE(found) << "the menu offers entry " << entry;
      settle();
      return;
    }
    FAIL() << "no row of " << playerId;
  }
  // The top view's message box: confirmed or cancelled.
  void answerBox(bool confirm) {
    BaseView* box = harness_.top<BaseView>();
    ASSERT_NE(box, nullptr);
    tap(testsupport::find(box, confirm ? "m_okBtn" : "m_cancelBtn"));
    settle();
  }
  template <class T>
  T* member(engine::Node* root, const char* name) const {
    return testsupport::find<T>(root, name);
  }

  // Declared first, so it is built before SetUp() changes the rank table and destroyed last, after
  // the harness and the server.
  testsupport::HeldTable<CFGPhase> heldRanks_;
  testsupport::ScreenHarness harness_;
  std::unique_ptr<AllianceServer> server_;
  // Both pointers are set by open() and belong to the latest window; they are null before the
  // first call.
  HallSocialContactUI* window_ = nullptr;
  BattleUnionUI* page_ = nullptr;
};

TEST_F(BattleUnionOfficerTest, EachPopupOpensFromTheMemberScreenAsItsFixedView) {
  ASSERT_NE(open(alliance(1, {{"500", 4, 40}})), nullptr);
  // The order of the rows matters, because each step starts where the one before ended. The emblem
  // picker opens from the profile; it is popped again to reach the rename button; the rename popup
  // and the profile are then popped down to the window before a member's menu can be used.
  const struct {
    const char* name;
    int viewId;
    std::string title;
  } expected[] = {
      {"settings button", BattleUnionProfileUI::kViewId, BattleUnionProfileUI::kTitle},
      {"the profile's emblem button", BattleUnionEmblemUI::kViewId, BattleUnionEmblemUI::kTitle},
      {"the profile's rename button", BattleUnionEditNameUI::kViewId, ""},
      {"menu entry 4", BattleUnionEmpowerUI::kViewId, BattleUnionEmpowerUI::kTitle},
      {"menu entry 3", BattleUnionDistributeUI::kViewId, BattleUnionDistributeUI::kTitle},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    if (e.viewId == BattleUnionProfileUI::kViewId) {
      tap(member<engine::Node>(page_, "m_pSettingBtn"));
      settle();
    } else if (e.viewId == BattleUnionEmblemUI::kViewId) {
      tap(member<engine::Node>(harness_.top<BaseView>(), "m_pBadgeBtn"));
      settle();
    } else if (e.viewId == BattleUnionEditNameUI::kViewId) {
      // The rename popup is the founding screens' own: only that it opens here.
      harness_.top<BaseView>()->popSelfFromViewStack();
      settle();
      tap(member<engine::Node>(harness_.top<BaseView>(), "m_pEditNameBtn"));
      settle();
      ASSERT_NE(harness_.top<BattleUnionEditNameUI>(), nullptr);
      // Skips the checks of view id, title and size below; the empty title in this row is
      // therefore not compared.
      continue;
    } else {
      while (harness_.top<BaseView>() != window_) harness_.top<BaseView>()->popSelfFromViewStack();
      choose("500", e.viewId == BattleUnionEmpowerUI::kViewId ? BattleUnionUI::kMenuEmpower
                                                              : BattleUnionUI::kMenuDistribute);
    }
    BaseView* top = harness_.top<BaseView>();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getViewID(), e.viewId);
    EXPECT_EQ(top->getTitle(), e.title);
    EXPECT_TRUE(top->getTitleIsImg());
    EXPECT_TRUE(top->getShowCloseBtn());
    // The four popups checked here share one design size.
    EXPECT_FLOAT_EQ(top->getDesignSize().width, 1171.0f);
    EXPECT_FLOAT_EQ(top->getDesignSize().height, 634.0f);
  }
}

// --- The profile ---

TEST_F(BattleUnionOfficerTest, TheJoinRuleFollowsTheCheckBoxesAndAnUnchangedConfirmSendsNothing) {
  enum Tap { kApply, kApprove };
  // Rule 1 is apply ticked alone, 2 is apply and approval both ticked, and 3 is apply unticked,
  // whatever approval shows. Starting from 3, ticking approval changes nothing yet, and ticking
  // apply then gives 2. Unticking apply from 2 clears approval too, but approval can be ticked
  // again afterwards and the rule is still 3. In the request JS is this rule and JP the rank id,
  // which stays 1 here.
  const struct {
    const char* name;
    int storedRule;
    std::vector<Tap> taps;
    std::string sent;  // "" when confirm closes without a request
    bool approveShown;
  } cases[] = {
      {"nothing touched", 1, {}, "", false},
      {"unticking apply unticks approval", 2, {kApply}, R"({"JS":3,"JP":1})", false},
      {"approval ticked while apply is unticked still saves 3", 1, {kApply, kApprove}, R"({"JS":3,"JP":1})", true},
      {"apply ticked with approval already ticked gives 2", 3, {kApprove, kApply}, R"({"JS":2,"JP":1})", true},
      {"approval alone on an open alliance", 1, {kApprove}, R"({"JS":2,"JP":1})", true},
      {"apply unticked and ticked again", 1, {kApply, kApply}, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State state = alliance(1, {});
    state.joinRule = c.storedRule;
    ASSERT_NE(open(state), nullptr);
    tap(member<engine::Node>(page_, "m_pSettingBtn"));
    settle();
    auto* profile = harness_.top<BattleUnionProfileUI>();
    ASSERT_NE(profile, nullptr);
    for (Tap touched : c.taps) {
      tap(touched == kApply ? profile->getApplyBox() : profile->getApproveBox());
      harness_.frame();
    }
    EXPECT_EQ(profile->getApproveBox()->getIsSelect(), c.approveShown);
    // Counted before the confirm, because earlier cases have left their own requests in the
    // record.
    const size_t sent = harness_.callsOf("1104").size();
    AllianceEvents events;
    tap(member<engine::Node>(profile, "m_confirmButton"));
    settle();
    if (c.sent.empty()) {
      EXPECT_EQ(harness_.callsOf("1104").size(), sent);
    } else {
      ASSERT_EQ(harness_.callsOf("1104").size(), sent + 1);
      EXPECT_EQ(harness_.callsOf("1104").back().param, c.sent);
      EXPECT_EQ(events.heard.front(), 1);
      // Server and client must hold the same rule after a save, so neither side is checked alone.
      EXPECT_EQ(server_->state().joinRule, BattleUnionInfo::instance(true)->getJoinConditionCode());
    }
    EXPECT_NE(harness_.top<BattleUnionProfileUI>(), profile) << "the popup closed";
  }
}

// The ids step from Min by the rate while they are below Max, and Max is added at the end; ids
// without a row in the rank table are dropped. From 1 to 7 by 5 the steps are 1 and 6, 6 has no
// row, and Max adds 7.
TEST_F(BattleUnionOfficerTest, RankOptionsRunFromMinByRateBelowMaxThenMax) {
  // A step of 0 or less could never reach Max, so just Min and Max remain. Adding INT_MAX to 1
  // would overflow an int, and the widest range has about 4.3 billion ids, so the stepping must
  // neither wrap nor visit them one by one. With Max below Min no id lies below Max, and Max alone
  // is left.
  const struct {
    const char* name;
    int min, max, rate;
    std::vector<int> ids;
  } cases[] = {
      {"1 to 5 by 2", 1, 5, 2, {1, 3, 5}},
      {"1 to 4 by 2: Max once more", 1, 4, 2, {1, 3, 4}},
      {"Min equal to Max", 3, 3, 2, {3}},
      {"a step of 0", 1, 5, 0, {1, 5}},
      {"a negative step", 1, 5, -1, {1, 5}},
      {"an id without a rank row is left out", 1, 7, 5, {1, 7}},
      {"a step as large as int", 1, 5, INT_MAX, {1, 5}},
      {"a range as wide as int", INT_MIN, INT_MAX, 1,
       {1, 2, 3, 4, 5, 7, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 2003, 4000}},
      {"Max below Min", 5, 2, 1, {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> ids;
    for (const auto& option : BattleUnionProfileUI::rankOptions(c.min, c.max, c.rate)) ids.push_back(option.rankId);
    EXPECT_EQ(ids, c.ids);
  }
}

// The two sides use different units: the request carries the rank id, while the store and the
// server keep the points at which that rank begins. Points 2500 are shown as rank 3, and choosing
// rank 5 sends 5 but stores 10000.
TEST_F(BattleUnionOfficerTest, TheProfileShowsTheStoredRankAndSavesAChosenOneAsItsPoints) {
  State state = alliance(2, {});
  state.joinPoints = 2500;  // rank 3
  ASSERT_NE(open(state), nullptr);
  tap(member<engine::Node>(page_, "m_pSettingBtn"));
  settle();
  auto* profile = harness_.top<BattleUnionProfileUI>();
  ASSERT_NE(profile, nullptr);
  // The options 1, 3 and 5 are what rankOptions() gives for 1 to 5 by 2.
  std::vector<int> ids;
  for (const auto& option : profile->getRankOptions()) ids.push_back(option.rankId);
  EXPECT_EQ(ids, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(profile->getLowestRank(), 3);
  auto* face = dynamic_cast<engine::Label*>(
      profile->getRankList()->getFaceButton()->getChildByTag(FilterDropList::kTitleTag));
  ASSERT_NE(face, nullptr);
  // Rank 3 is the second option, so the closed list must show the name at index 1.
  EXPECT_EQ(face->getString(), profile->getRankOptions()[1].name);
  EXPECT_EQ(member<engine::Label>(profile, "m_unionNameLabel")->getString(), "Iron");
  // The drop list opened and its last row picked, as a finger would.
  FilterDropList* list = profile->getRankList();
  tap(list->getFaceButton());
  settle();
  // Checked before a row is fetched, since the rows are tapped in the opened list.
  ASSERT_TRUE(list->isOpen());
  // Row 2 is the third option, rank 5; the row number is not the rank id.
  engine::TableViewCell* last = list->getTable()->getMainTableView()->cellAtIndex(2);
  ASSERT_NE(last, nullptr);
  tap(last);
  settle();
  EXPECT_EQ(profile->getLowestRank(), 5);
  tap(member<engine::Node>(profile, "m_confirmButton"));
  settle();
  // The join rule was left alone and is still sent as 1, because one request carries both
  // settings.
  EXPECT_EQ(bodiesOf("1104"), (std::vector<std::string>{R"({"JS":1,"JP":5})"}));
  EXPECT_EQ(BattleUnionInfo::instance(true)->getJoinPoints(), 10000) << "the rank's points are stored";
  EXPECT_EQ(server_->state().joinPoints, 10000);
}

// Rank 2 exists in the rank table but not among the options, so the profile still knows it as the
// lowest rank while the list has no row to mark. Confirm cannot send a rank that is not offered,
// even when something else was changed.
TEST_F(BattleUnionOfficerTest, AStoredRankOutsideTheOptionsIsNotShownAndConfirmThenSendsNothing) {
  State state = alliance(1, {});
  state.joinPoints = 1000;  // rank 2: not among 1, 3 and 5
  ASSERT_NE(open(state), nullptr);
  tap(member<engine::Node>(page_, "m_pSettingBtn"));
  settle();
  auto* profile = harness_.top<BattleUnionProfileUI>();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->getLowestRank(), 2);
  auto* face = dynamic_cast<engine::Label*>(
      profile->getRankList()->getFaceButton()->getChildByTag(FilterDropList::kTitleTag));
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->getString(), "") << "no option is shown chosen";
  // Changes the rule from 1 to 3, so that the missing request cannot be put down to an unchanged
  // form.
  tap(profile->getApplyBox());
  tap(member<engine::Node>(profile, "m_confirmButton"));
  settle();
  EXPECT_TRUE(harness_.callsOf("1104").empty());
  EXPECT_EQ(harness_.top<BattleUnionProfileUI>(), profile) << "the popup stays open";
}

// A saved emblem makes the open profile below read the stored alliance again, which discards
// choices not yet confirmed there. Anyone adding a field to the profile must expect it to be reset
// in the same way.
TEST_F(BattleUnionOfficerTest, TheProfileReadsTheStoreAgainWhenAnEmblemIsSavedOverIt) {
  ASSERT_NE(open(alliance(1, {})), nullptr);
  tap(member<engine::Node>(page_, "m_pSettingBtn"));
  settle();
  auto* profile = harness_.top<BattleUnionProfileUI>();
  ASSERT_NE(profile, nullptr);
  tap(profile->getApplyBox());
  // Shows that the tap took effect, without which the ticked box at the end would prove nothing.
  EXPECT_FALSE(profile->getApplyBox()->getIsSelect());
  tap(member<engine::Node>(profile, "m_pBadgeBtn"));
  settle();
  auto* picker = harness_.top<BattleUnionEmblemUI>();
  ASSERT_NE(picker, nullptr);
  // Emblems count from 1 and grid items from 0, so item 5 is sent as emblem 6. The request repeats
  // the alliance's name beside it.
  tap(picker->getGrid()->itemAtIndex(5));
  tap(member<engine::Node>(picker, "m_confirmButton"));
  settle();
  EXPECT_EQ(bodiesOf("1105"), (std::vector<std::string>{R"({"CNN":"Iron","CPT":6})"}));
  EXPECT_EQ(harness_.top<BattleUnionProfileUI>(), profile);
  EXPECT_TRUE(profile->getApplyBox()->getIsSelect()) << "the unsaved untick is overwritten by the stored rule";
  EXPECT_EQ(profile->getJoinRule(), 1);
  EXPECT_EQ(server_->state().emblem, 6);
}

TEST_F(BattleUnionOfficerTest, AJobThreeMemberIsRefusedByTheServerAndNothingIsStored) {
  ASSERT_NE(open(alliance(3, {{"500", 1, 40}})), nullptr);
  // The member screen offers job 3 no settings button; the popup is reached all the same.
  EXPECT_FALSE(testsupport::isShown(member<engine::Node>(page_, "m_pSettingBtn")));
  // Created and pushed directly, since the button that normally leads here is hidden for this job.
  // The refusal must then come from the server, as the request does go out.
  BattleUnionProfileUI* profile = BattleUnionProfileUI::createWithCCB();
  ASSERT_NE(profile, nullptr);
  profile->pushSelfToViewStack();
  settle();
  tap(profile->getApplyBox());
  tap(member<engine::Node>(profile, "m_confirmButton"));
  settle();
  EXPECT_EQ(bodiesOf("1104"), (std::vector<std::string>{R"({"JS":3,"JP":1})"}));
  EXPECT_EQ(testsupport::toastTexts().back(), kNoRightToast);
  // The client's store takes over the new rule after the server's agreement, not when the request
  // is sent; a refusal leaves it at 1.
  EXPECT_EQ(BattleUnionInfo::instance(true)->getJoinConditionCode(), 1);
  EXPECT_EQ(server_->state().joinRule, 1);
  EXPECT_EQ(harness_.top<BattleUnionProfileUI>(), profile) << "the popup stays with the player's choice";
  EXPECT_FALSE(profile->isRequestPending()) << "the refusal frees the popup for another try";
}

// --- The emblem ---

TEST_F(BattleUnionOfficerTest, TheEmblemPickerSavesAChosenEmblemAndClosesUnchanged) {
  // Emblem 9 has no item in the grid, so nothing is selected and confirming closes without a
  // request, as does confirming the current one. For job 3 the request is sent and refused, and
  // the stored emblem stays 2.
  const struct {
    const char* name;
    int current;
    int ownJob;
    int picked;  // 0: none picked
    std::string sent;
    int stored;
    std::string toast;
  } cases[] = {
      {"current outside 1 to 8", 9, 1, 0, "", 9, ""},
      {"the current one confirmed", 2, 1, 2, "", 2, ""},
      {"another one", 2, 1, 4, R"({"CNN":"Iron","CPT":4})", 4, ""},
      {"job 3 refused", 2, 3, 4, R"({"CNN":"Iron","CPT":4})", 2, kNoRightToast},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State state = alliance(c.ownJob, {});
    state.emblem = c.current;
    ASSERT_NE(open(state), nullptr);
    const size_t sent = harness_.callsOf("1105").size();
    BattleUnionEmblemUI* picker = BattleUnionEmblemUI::createWithCCB();
    ASSERT_NE(picker, nullptr);
    picker->pushSelfToViewStack();
    settle();
    // Emblem 2 selects item 1; a stored emblem outside 1 to 8 gives -1 for no selection.
    EXPECT_EQ(picker->getSelectedIndex(), c.current >= 1 && c.current <= 8 ? c.current - 1 : -1);
    if (c.picked > 0) {
      tap(picker->getGrid()->itemAtIndex(c.picked - 1));
      settle();
      // The item is fetched again after the tap rather than kept from before, and both its flag
      // and its visible highlight are checked, since either could be updated without the other.
      auto* item = dynamic_cast<BattleUnionEmblemItem*>(picker->getGrid()->itemAtIndex(c.picked - 1));
      ASSERT_NE(item, nullptr);
      EXPECT_TRUE(item->getSelected());
      EXPECT_TRUE(testsupport::isShown(member<engine::Node>(item, "m_highlightedSprite")));
    }
    AllianceEvents events;
    tap(member<engine::Node>(picker, "m_confirmButton"));
    settle();
    const auto calls = harness_.callsOf("1105");
    if (c.sent.empty()) {
      EXPECT_EQ(calls.size(), sent);
    } else {
      ASSERT_EQ(calls.size(), sent + 1);
      EXPECT_EQ(calls.back().param, c.sent);
    }
    EXPECT_EQ(BattleUnionInfo::instance(true)->getEmblem(), c.stored);
    // An expected toast stands for a refusal: the picker stays open and nothing is announced.
    // Without one the popup has closed, and the event 1 is heard once if something was saved.
    if (c.toast.empty()) {
      EXPECT_NE(harness_.top<BattleUnionEmblemUI>(), picker);
      EXPECT_EQ(events.heard, c.sent.empty() ? std::vector<int>{} : std::vector<int>{1});
    } else {
      EXPECT_EQ(testsupport::toastTexts().back(), c.toast);
      EXPECT_EQ(harness_.top<BattleUnionEmblemUI>(), picker);
      EXPECT_TRUE(events.heard.empty());
    }
  }
}

// --- Jobs and dismissal ---

TEST_F(BattleUnionOfficerTest, JobOptionsFollowTheViewersJobWithFullJobsDisabledButTheLeaders) {
  const std::string full = text("BattleUnionJobTitle_2") + "(2/2)";
  // A label is the job's title with its holders and places. Both cases give one holder of job 1,
  // two of job 2, one of job 3 and one of job 4. Job 1 is full at 1/1 but stays enabled for the
  // leader, because choosing it swaps two members and adds none; job 2 is full at 2/2 and is
  // disabled. A viewer of job 2 is offered just jobs 3 and 4.
  const struct {
    const char* name;
    int viewerJob;
    std::vector<std::string> labels;
    std::vector<bool> enabled;
  } cases[] = {
      {"leader", 1,
       {text("BattleUnionJobTitle_1") + "(1/1)", full, text("BattleUnionJobTitle_3") + "(1/4)",
        text("BattleUnionJobTitle_4") + "(1/26)"},
       {true, false, true, true}},
      {"job 2", 2, {text("BattleUnionJobTitle_3") + "(1/4)", text("BattleUnionJobTitle_4") + "(1/26)"}, {true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Member 501 takes whichever of jobs 1 and 2 the viewer does not hold, which keeps the counts
    // the same in both cases.
    const int other = c.viewerJob == 1 ? 2 : 1;
    ASSERT_NE(open(alliance(c.viewerJob, {{"500", 4, 40}, {"501", other, 40}, {"502", 2, 40}, {"503", 3, 40}})),
              nullptr);
    choose("500", BattleUnionUI::kMenuEmpower);
    auto* jobs = harness_.top<BattleUnionEmpowerUI>();
    ASSERT_NE(jobs, nullptr);
    std::vector<std::string> labels;
    std::vector<bool> enabled;
    for (size_t i = 0; i < jobs->getOptions().size(); ++i) {
      // Options and check boxes are matched by index, so the list must show the options in their
      // own order.
      auto* box = dynamic_cast<CheckBoxWithLabel*>(jobs->getJobList()->itemAtIndex(static_cast<int>(i)));
      ASSERT_NE(box, nullptr);
      labels.push_back(box->getString());
      enabled.push_back(box->getEnable());
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(jobs->getOptions()[static_cast<size_t>(jobs->getSelectedIndex())].job, 4) << "the member's job";
    // A full job cannot be chosen.
    if (c.viewerJob == 1) {
      tap(jobs->getJobList()->itemAtIndex(1));
      settle();
      // Index 3 is job 4, the member's present job, in the leader's four options; the tap on the
      // full job at index 1 has not moved it.
      EXPECT_EQ(jobs->getSelectedIndex(), 3);
    }
    // The member's own job confirmed closes without a request.
    tap(member<engine::Node>(jobs, "m_confirmButton"));
    settle();
    EXPECT_TRUE(harness_.callsOf("1205").empty());
    EXPECT_NE(harness_.top<BattleUnionEmpowerUI>(), jobs);
  }
}

// Choosing job 1 for another member changes two records at once: the member becomes leader and the
// viewer takes the job the member had, here 3. That is why a box asks first, which a change to
// another job does not.
TEST_F(BattleUnionOfficerTest, HandingOverTheLeadershipAsksFirstAndSwapsTheJobs) {
  ASSERT_NE(open(alliance(1, {{"500", 3, 40}, {"501", 4, 40}})), nullptr);
  choose("500", BattleUnionUI::kMenuEmpower);
  auto* jobs = harness_.top<BattleUnionEmpowerUI>();
  ASSERT_NE(jobs, nullptr);
  // Index 0 is job 1 in the leader's options.
  tap(jobs->getJobList()->itemAtIndex(0));
  settle();
  tap(member<engine::Node>(jobs, "m_confirmButton"));
  settle();
  ASSERT_NE(harness_.top<BaseView>(), jobs) << "the hand-over box";
  EXPECT_EQ(member<engine::Label>(harness_.top<BaseView>(), "m_contentLabel")->getString(),
            text("BattleUnion_EmpowerDemiseAlert"));
  answerBox(false);
  EXPECT_TRUE(harness_.callsOf("1205").empty()) << "cancelling sends nothing";
  // The choice survives the cancel, so the second confirm below raises the box again without
  // another pick.
  ASSERT_EQ(harness_.top<BattleUnionEmpowerUI>(), jobs);

  AllianceEvents events;
  tap(member<engine::Node>(jobs, "m_confirmButton"));
  settle();
  answerBox(true);
  // Covers the whole test, so it also shows that the cancelled attempt sent nothing. The request
  // names the member and the new job; the viewer's own change is not part of it.
  EXPECT_EQ(bodiesOf("1205"), (std::vector<std::string>{R"({"PID":"500","CJ":1})"}));
  const BattleUnionInfo* info = BattleUnionInfo::instance(true);
  for (const auto& record : info->getBattleUnionList()) {
    if (record.playerId == kOwnId) {
      EXPECT_EQ(record.job, 3) << "the viewer takes the member's old job";
    }
    if (record.playerId == "500") {
      EXPECT_EQ(record.job, 1);
    }
  }
  // The viewer's own job is kept apart from the list and has to follow the swap as well.
  EXPECT_EQ(info->getJobTitle(), 3);
  EXPECT_EQ(events.heard, (std::vector<int>{2}));
  EXPECT_EQ(testsupport::toastTexts().back(), "N:" + text("BattleUnion_EmpowerSucceed"));
  EXPECT_EQ(harness_.top<BaseView>(), window_);
  EXPECT_EQ(server_->findIn(server_->state(), "500")->job, 1);
  EXPECT_EQ(server_->findIn(server_->state(), kOwnId)->job, 3);
}

// The popup counts as pending from the first confirm until the answer comes. The answer is held
// back here, so that the second press surely falls into that time.
TEST_F(BattleUnionOfficerTest, ASecondPressWhileAJobChangeIsOnItsWaySendsNothing) {
  ASSERT_NE(open(alliance(1, {{"500", 4, 40}})), nullptr);
  choose("500", BattleUnionUI::kMenuEmpower);
  auto* jobs = harness_.top<BattleUnionEmpowerUI>();
  ASSERT_NE(jobs, nullptr);
  tap(jobs->getJobList()->itemAtIndex(2));
  harness_.game().holdAnswers("1205", std::chrono::milliseconds(3000));
  tap(member<engine::Node>(jobs, "m_confirmButton"));
  // Waits until the first request has arrived; a second press before that would not test the
  // pending state reliably.
  ASSERT_TRUE(harness_.pump([this] { return harness_.callsOf("1205").size() == 1; }));
  EXPECT_TRUE(jobs->isRequestPending());
  tap(member<engine::Node>(jobs, "m_confirmButton"));
  // Gives a wrongly accepted second press the chance to send its request before the held answer is
  // released.
  harness_.frame();
  harness_.http().releaseHeld();
  settle();
  EXPECT_EQ(bodiesOf("1205"), (std::vector<std::string>{R"({"PID":"500","CJ":3})"}));
  EXPECT_EQ(server_->findIn(server_->state(), "500")->job, 3);
}

// Done by a viewer of job 2, who may dismiss members of job 4. The record has to leave the
// client's list too, which lowers the count of that job by one, from 2 to 1.
TEST_F(BattleUnionOfficerTest, DismissalRemovesTheMemberAndAnnouncesHeaderListAndAnyChange) {
  ASSERT_NE(open(alliance(2, {{"500", 4, 40}, {"501", 4, 40}})), nullptr);
  const int before = BattleUnionInfo::instance(true)->getPopulationWithUnionRank(4);
  choose("500", BattleUnionUI::kMenuEmpower);
  auto* jobs = harness_.top<BattleUnionEmpowerUI>();
  ASSERT_NE(jobs, nullptr);
  AllianceEvents events;
  tap(member<engine::Node>(jobs, "m_dismissButton"));
  settle();
  EXPECT_EQ(member<engine::Label>(harness_.top<BaseView>(), "m_contentLabel")->getString(),
            text("BattleUnion_EmpowerDismissAlert"));
  answerBox(true);
  EXPECT_EQ(bodiesOf("1206"), (std::vector<std::string>{R"({"PID":"500"})"}));
  for (const auto& record : BattleUnionInfo::instance(true)->getBattleUnionList()) {
    EXPECT_NE(record.playerId, "500");
  }
  EXPECT_EQ(BattleUnionInfo::instance(true)->getPopulationWithUnionRank(4), before - 1);
  // The order is part of the check: 1 for the header, 2 for the member list, and last an event
  // without a number, heard as -1, for listeners to any change.
  EXPECT_EQ(events.heard, (std::vector<int>{1, 2, -1}));
  EXPECT_EQ(testsupport::toastTexts().back(), "N:" + text("BattleUnion_EmpowerDismissSucceed"));
  EXPECT_EQ(server_->findIn(server_->state(), "500"), nullptr);
}

TEST_F(BattleUnionOfficerTest, TheServerRefusesJobsAndDismissalsBeyondTheViewersRight) {
  // The popup lets these requests go out and leaves the decision to the server, so each case
  // expects one request, the refusal's toast and no change. The job of the second case is 3
  // because that is the first option a viewer of job 2 gets.
  const struct {
    const char* name;
    int viewerJob;
    int memberJob;
    bool dismiss;
    std::string sent;
  } cases[] = {
      {"job 2 dismissing job 2", 2, 2, true, R"({"PID":"500"})"},
      {"job 2 giving a job-2 member job 3", 2, 2, false, R"({"PID":"500","CJ":3})"},
      {"job 4 dismissing", 4, 4, true, R"({"PID":"500"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(open(alliance(c.viewerJob, {{"500", c.memberJob, 40}, {"501", 1, 40}})), nullptr);
    const char* func = c.dismiss ? "1206" : "1205";
    const size_t sent = harness_.callsOf(func).size();
    // The popup needs the member's stored record, found here by id, since the way through the
    // quick menu is not taken.
    BattleUnionInfo::BattleUnionItem record;
    for (const auto& r : BattleUnionInfo::instance(true)->getBattleUnionList()) {
      if (r.playerId == "500") record = r;
    }
    // The popup for a member the quick menu would not offer.
    BattleUnionEmpowerUI* jobs = BattleUnionEmpowerUI::createWithPlayer(record);
    ASSERT_NE(jobs, nullptr);
    jobs->pushSelfToViewStack();
    settle();
    AllianceEvents events;
    if (c.dismiss) {
      tap(member<engine::Node>(jobs, "m_dismissButton"));
      settle();
      answerBox(true);
    } else {
      tap(jobs->getJobList()->itemAtIndex(0));
      tap(member<engine::Node>(jobs, "m_confirmButton"));
      settle();
    }
    ASSERT_EQ(harness_.callsOf(func).size(), sent + 1);
    EXPECT_EQ(harness_.callsOf(func).back().param, c.sent);
    EXPECT_EQ(testsupport::toastTexts().back(), kNoRightToast);
    EXPECT_TRUE(events.heard.empty());
    // A refusal leaves the popup open, unlike a change that succeeded.
    EXPECT_EQ(harness_.top<BattleUnionEmpowerUI>(), jobs);
    ASSERT_NE(server_->findIn(server_->state(), "500"), nullptr);
    EXPECT_EQ(server_->findIn(server_->state(), "500")->job, c.memberJob);
  }
}

// --- Giving warehouse items ---

class DistributionTest : public BattleUnionOfficerTest {
 protected:
  // Opens the gift popup for member 500, whose score pays for the items. The leader goes through
  // the quick menu; for another job the popup is built from the stored record and pushed directly.
  // The result is null when the alliance did not open or another view ended on top.
  BattleUnionDistributeUI* openFor(int score, std::vector<StockItem> stock, int viewerJob = 1) {
    State state = alliance(viewerJob, {{"500", 4, score}});
    state.warehouse = std::move(stock);
    if (!open(state)) return nullptr;
    if (viewerJob == 1) {
      choose("500", BattleUnionUI::kMenuDistribute);
    } else {
      BattleUnionInfo::BattleUnionItem record;
      for (const auto& r : BattleUnionInfo::instance(true)->getBattleUnionList()) {
        if (r.playerId == "500") record = r;
      }
      if (auto* view = BattleUnionDistributeUI::createWithPlayerInfo(record)) view->pushSelfToViewStack();
      settle();
    }
    return harness_.top<BattleUnionDistributeUI>();
  }
  void pick(BattleUnionDistributeUI* view, int index) {
    tap(view->getGrid()->itemAtIndex(index));
    settle();
  }
};

TEST_F(DistributionTest, TheCountStaysBetweenOneAndTheStock) {
  enum Step { kPlus, kMinus, kType };
  struct Action {
    Step step;
    std::string typed = "";
  };
  // The count starts at 1, so two presses of plus give 3 with a stock of 3, while with a stock of
  // 2 the second press stays at 2 and shows the tip. Typed text is cleaned first and clamped
  // after: "1.5" loses its point and becomes 15, which a stock of 9 lowers to 9 with the tip.
  // "12345" is cut to 123, and zero or nothing becomes 1 without a toast.
  const struct {
    const char* name;
    int stock;
    std::vector<Action> actions;
    std::string count;
    std::string toast;  // the last toast, "" for none
  } cases[] = {
      {"plus up to the stock", 3, {{kPlus}, {kPlus}}, "3", ""},
      {"plus at the stock", 2, {{kPlus}, {kPlus}}, "2", "E:" + text("BattleUnionDistributeUI_errorTip")},
      {"minus never below 1", 5, {{kMinus}, {kMinus}}, "1", ""},
      {"a point typed is removed", 20, {{kType, "1.5"}}, "15", ""},
      {"then clamped to the stock", 9, {{kType, "1.5"}}, "9", "E:" + text("BattleUnionDistributeUI_errorTip")},
      {"at most three characters", 2000, {{kType, "12345"}}, "123", ""},
      {"zero becomes 1", 9, {{kType, "0"}}, "1", ""},
      {"emptied becomes 1", 9, {{kType, ""}}, "1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A score of a million keeps the cost out of the way, and a price of one point makes the cost
    // equal to the count.
    BattleUnionDistributeUI* view = openFor(1000000, {{40001, c.stock, 1}});
    ASSERT_NE(view, nullptr);
    pick(view, 0);
    // Toasts of earlier cases stay in the record, so a case without one is recognised by an
    // unchanged number.
    const size_t toasts = testsupport::toastTexts().size();
    for (const Action& action : c.actions) {
      if (action.step == kType) {
        testsupport::typeInto(view->getCountBox(), action.typed);
      } else {
        tap(member<engine::Node>(view, action.step == kPlus ? "m_pAddBtn" : "m_pReductionBtn"));
      }
      harness_.frame();
    }
    EXPECT_EQ(view->getCountBox()->getText(), c.count);
    if (c.toast.empty()) {
      EXPECT_EQ(testsupport::toastTexts().size(), toasts);
    } else {
      ASSERT_GT(testsupport::toastTexts().size(), toasts);
      EXPECT_EQ(testsupport::toastTexts().back(), c.toast);
    }
    EXPECT_EQ(member<engine::Label>(view, "m_pIntimacy")->getString(), c.count) << "one point a unit";
  }
}

TEST_F(DistributionTest, TheCostIsComparedWithTheScoreWithoutWrapping) {
  // 999 units at 3,000,000 cost 2,997,000,000, above the largest int of 2,147,483,647. Wrapped to
  // 32 bits this would be -1,297,967,296, which would pass as cheaper than the score, so cost and
  // comparison need a wider type. A cost equal to the score is allowed, one point more is not.
  const struct {
    const char* name;
    int score;
    int points;
    std::string typed;
    std::string cost;
    bool sent;
  } cases[] = {
      {"cost equal to the score", 30, 10, "3", "30", true},
      {"one point more", 29, 10, "3", "30", false},
      {"999 at 3,000,000 against the largest score", INT_MAX, 3000000, "999", "2997000000", false},
      {"999 at 2,000,000 within it", INT_MAX, 2000000, "999", "1998000000", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The stock of 999 is the largest count three characters can hold, so the typed counts are not
    // clamped here.
    BattleUnionDistributeUI* view = openFor(c.score, {{40001, 999, c.points}});
    ASSERT_NE(view, nullptr);
    pick(view, 0);
    testsupport::typeInto(view->getCountBox(), c.typed);
    harness_.frame();
    EXPECT_EQ(member<engine::Label>(view, "m_pIntimacy")->getString(), c.cost);
    const size_t sent = harness_.callsOf("1401").size();
    tap(member<engine::Node>(view, "m_confirmButton"));
    settle();
    // An unaffordable gift is stopped in the popup itself, with a toast and no request.
    EXPECT_EQ(harness_.callsOf("1401").size(), sent + (c.sent ? 1 : 0));
    if (c.sent) {
      EXPECT_EQ(harness_.callsOf("1401").back().param, R"({"IID":40001,"IN":)" + c.typed + R"(,"PID":"500"})");
    } else {
      EXPECT_EQ(testsupport::toastTexts().back(), "E:" + text("BattleUnionDistributeUI_integralErrorTip"));
    }
  }
}

TEST_F(DistributionTest, AGiftLowersTheScoreAndAnnouncesListThenWarehouse) {
  // The second item is chosen below: one press of plus makes it 2 units at 20 points, so the score
  // falls from 100 to 60 and its stock from 3 to 1.
  BattleUnionDistributeUI* view = openFor(100, {{40001, 5, 7}, {40002, 3, 20}});
  ASSERT_NE(view, nullptr);
  // The warehouse is asked for by the alliance id set in SetUp().
  EXPECT_EQ(bodiesOf("1403").back(), R"({"CID":77})");
  ASSERT_EQ(view->getItems().size(), 2u);
  EXPECT_FALSE(testsupport::isShown(member<engine::Node>(view, "m_listNullTip")));
  pick(view, 1);
  tap(member<engine::Node>(view, "m_pAddBtn"));
  harness_.frame();
  AllianceEvents events;
  tap(member<engine::Node>(view, "m_confirmButton"));
  settle();
  EXPECT_EQ(bodiesOf("1401"), (std::vector<std::string>{R"({"IID":40002,"IN":2,"PID":"500"})"}));
  for (const auto& record : BattleUnionInfo::instance(true)->getBattleUnionList()) {
    if (record.playerId == "500") {
      EXPECT_EQ(record.valueMI, 60);
    }
  }
  // The member list is announced before the warehouse: 2 for the changed score, then 3 for the
  // changed stock.
  EXPECT_EQ(events.heard, (std::vector<int>{2, 3}));
  EXPECT_EQ(testsupport::toastTexts().back(), "N:" + text("BattleUnion_DistributeSucceed"));
  EXPECT_EQ(harness_.top<BaseView>(), window_);
  EXPECT_EQ(server_->findIn(server_->state(), "500")->score, 60);
  EXPECT_EQ(server_->state().warehouse[1].count, 1);
}

// With no item there is nothing to select, and plus, minus and confirm check for a selection
// before anything else, so they answer with the same tip.
TEST_F(DistributionTest, AnEmptyWarehouseShowsItsTipAndEveryButtonAsksForAnItem) {
  BattleUnionDistributeUI* view = openFor(100, {});
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(testsupport::isShown(member<engine::Node>(view, "m_listNullTip")));
  for (const char* button : {"m_pAddBtn", "m_pReductionBtn", "m_confirmButton"}) {
    SCOPED_TRACE(button);
    tap(member<engine::Node>(view, button));
    settle();
    EXPECT_EQ(testsupport::toastTexts().back(), "E:" + text("BattleUnionDistributeUI_selectTip"));
  }
  EXPECT_TRUE(harness_.callsOf("1401").empty());
}

// One unit at 7 points is well within the score of 100, so the popup raises no objection and the
// request reaches the server. After the refusal score and stock must both be as before.
TEST_F(DistributionTest, AnOfficerBelowTheLeaderIsRefusedByTheServer) {
  BattleUnionDistributeUI* view = openFor(100, {{40001, 5, 7}}, 2);
  ASSERT_NE(view, nullptr);
  pick(view, 0);
  AllianceEvents events;
  tap(member<engine::Node>(view, "m_confirmButton"));
  settle();
  EXPECT_EQ(harness_.callsOf("1401").size(), 1u);
  EXPECT_EQ(testsupport::toastTexts().back(), kNoRightToast);
  EXPECT_TRUE(events.heard.empty());
  for (const auto& record : BattleUnionInfo::instance(true)->getBattleUnionList()) {
    if (record.playerId == "500") {
      EXPECT_EQ(record.valueMI, 100);
    }
  }
  EXPECT_EQ(harness_.top<BattleUnionDistributeUI>(), view);
  EXPECT_EQ(server_->state().warehouse[0].count, 5);
}

TEST_F(BattleUnionOfficerTest, TheServerRefusesOpeningTheBoxToAPlayerNoLongerOfJobTwo) {
  // The job changes on the server alone, after the window has read it as 1. The client still lets
  // the box be touched, so a request goes out in each case and the server decides by the job it
  // holds now: 1 and 2 may open the box, 3 may not.
  const struct {
    const char* name;
    int jobNow;  // the job on the server when the box is touched
    std::string toast;
  } cases[] = {
      {"still the leader", 1, ""},
      {"job 2 now", 2, ""},
      {"job 3 now", 3, kNoRightToast},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State state = alliance(1, {{"500", 2, 40}});
    state.boxGathered = 250;
    ASSERT_NE(open(state), nullptr);
    // Has to come after open(), or the window would already show the new job.
    server_->changeJob(kOwnId, c.jobNow);
    const size_t sent = harness_.callsOf("1402").size();
    const size_t toasts = testsupport::toastTexts().size();
    tap(member<engine::Node>(page_, "m_pBoxBtn"));
    settle();
    EXPECT_EQ(harness_.callsOf("1402").size(), sent + 1);
    if (c.toast.empty()) {
      // A granted opening raises no toast, so the number must stay as it was before the tap.
      EXPECT_EQ(testsupport::toastTexts().size(), toasts);
    } else {
      EXPECT_EQ(testsupport::toastTexts().back(), c.toast);
    }
  }
}

}  // namespace
