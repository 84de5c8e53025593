// The alliance member's page in the social window, driven through the shared
// screen harness against the loopback message server: the member list read
// page by page, the box and its score bar, opening it, the warehouse, the
// quick menu on a member row, answering applications and quitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "network/NetManager.h"
#include "foundation/ItemTypes.h"
#include "Common/component/TabTipItemCell.h"
#include "Common/component/TabTip.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/TabView.h"
#include "engine/label/Label.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/LanguageManager.h"
#include "info/BattleUnionInfo.h"
#include "info/PlayerInfo.h"
#include "support/LoopbackGameServer.h"
#include "support/ScreenHarness.h"
#include "support/SocialWindow.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/FloatMenu/FloatMenu.h"
#include "ui/Panels/hallUI/HallBackPackUI/LuckDrawOpenAniUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "Common/component/EfRichText.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionArmsRecordUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionPages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionWarehousList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

namespace {

using testsupport::tap;

// Too large for 32 bits, hence the LL suffix. SetUp makes it the viewer's id, so a record carrying
// it counts as the viewer's own row.
constexpr int64_t kOwnPlayerId = 7000000001LL;
// Text form of the id, because member records carry PID as a quoted string.
const std::string kOwnId = std::to_string(kOwnPlayerId);

// Expected wording is looked up in the same language table under the same key, so the checks hold
// when a translation changes but fail when a wrong key or argument is used.
std::string text(const char* key, std::vector<std::string> args = {}) {
  return LanguageManager::instance(true)->getLanguage(key, args);
}

// Tests fill this by position, as in {"31", 4, 2, 41}, so the field order must stay. The defaults
// describe an ordinary member: job 4, status 1, no application. Status 2 together with an applyId
// marks a pending application.
struct Record {
  std::string pid;
  int job = 4;
  int status = 1;
  int applyId = 0;
  std::string name = "";
};

// An empty name becomes "p" plus the id, so PID 105 is called "p105". The name is pasted in
// without JSON escaping, so a quote or backslash in it would break the reply.
std::string recordJson(const Record& r) {
  const std::string name = r.name.empty() ? "p" + r.pid : r.name;
  return R"({"MID":1,"PID":")" + r.pid + R"(","SID":3,"MJ":)" + std::to_string(r.job) + R"(,"MS":)" +
         std::to_string(r.status) + R"(,"MI":12,"MON":0,"PNN":")" + name + R"(","PT":1,"PF":1,"PP":1200,"PSX":1,"AID":)" +
         std::to_string(r.applyId) + "}";
}

// Gives a bare "CJA" member without outer braces, to be spliced between other fields. The box's
// score is il minus usil measured against asil: box(130, 100, 100) means 30 of 100. The arguments
// come in a different order from the fields in the text.
std::string box(int il, int usil, int asil) {
  return R"("CJA":{"JS":1,"JP":0,"NN":"Iron","PT":2,"ILV":3,"ASIL":)" + std::to_string(asil) + R"(,"IL":)" +
         std::to_string(il) + R"(,"USIL":)" + std::to_string(usil) + R"(,"ILT":600,"CID":77})";
}

// A member-data reply: the records, and with `job` above 0 the alliance part.
std::string memberReply(const std::vector<Record>& records, int job = 0, const std::string& cja = box(0, 0, 100)) {
  std::string list;
  for (const Record& r : records) list += (list.empty() ? "" : ",") + recordJson(r);
  std::string data = R"({"LS":[)" + list + "]";
  // Later pages leave job at 0 and so carry nothing but the list. A first page needs a job above 0
  // to give the page the viewer's job, the head counts, the box and the limits.
  if (job > 0) {
    // The head counts add up to 1 + 1 + 1 + 9 = 12 and MaxM is 30, which is where the "12/30" in
    // the paging test comes from. They are fixed and do not follow the number of records passed
    // in.
    data += R"(,"MYCJ":)" + std::to_string(job) + R"(,"MBNUM":{"1":1,"2":1,"3":1,"4":9},)" + cja +
            R"(,"CFG":{"MaxL":2,"MaxE":4,"MaxM":30})";
  }
  return data + "}";
}

// Ids run upwards from first: members(100, 20) gives "100" to "119", all job 4 and status 1.
// Ranges used for different pages must not overlap unless a merge is wanted.
std::vector<Record> members(int first, int count) {
  std::vector<Record> made;
  for (int i = 0; i < count; ++i) made.push_back({std::to_string(first + i), 4, 1});
  return made;
}

// Tests call open first, since rowAt, scrollToEnd, member, menuIds and choose all go through
// page_. The two grid tests and the entry text test build what they need themselves and leave
// page_ null.
class BattleUnionUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    HallTopBar::installLoader();
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setPlayerId(kOwnPlayerId);
    // The same alliance id as the CID in box(), so the player and the server's replies agree on
    // 77.
    player->setCbId(77);
    harness_.openScreenScene();
    harness_.serveGame();
    // Opening the page also asks for the warehouse, so an empty one is the default. A test that
    // wants items replaces this reply before it calls open.
    harness_.reply("1403", R"({"IT":[]})");
    // Plain success replies for accepting an application (1203), refusing one (1204) and quitting
    // (1207).
    for (const char* func : {"1203", "1204", "1207"}) harness_.reply(func, "{}");
  }
  void TearDown() override {
    // These objects outlive the fixture. Views go first, while the member data they show still
    // exists; then the data and the alliance id are reset so that the next test starts without
    // this one's records.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    Singleton<BattleUnionInfo>::singletonClearFunc();
    PlayerInfo::instance(true)->setCbId(0);
  }

  // The social window opened on its alliance tab with the member data the server gives.
  BattleUnionUI* open(std::vector<std::string> pages) {
    // The bodies answer successive 1202 requests, one per page, so they must be queued before the
    // tab is opened. Tests that loop over cases call this again, and page_ and window_ then point
    // at the newest window.
    harness_.replyBodies("1202", wrap(std::move(pages)));
    page_ = testsupport::openSocialTab<BattleUnionUI>(harness_, HallSocialContactUI::kAllianceTab, window_);
    return page_;
  }
  // Puts the success envelope (flag 1) around each data part. The vector is taken by value, so the
  // caller's strings stay as they were.
  static std::vector<std::string> wrap(std::vector<std::string> datas) {
    for (std::string& data : datas) data = R"({"status":{"flag":1},"data":)" + data + "}";
    return datas;
  }
  void settle() { harness_.settle(); }
  std::vector<std::string> bodiesOf(const char* func) const { return harness_.paramsOf(func); }
  // Gives null when there is no table, when the table has no cell for that index, or when the cell
  // holds no BattleUnionCell under kRowTag. Fetch the row again after a list change instead of
  // keeping the pointer.
  BattleUnionCell* rowAt(int index) {
    auto* table = page_->getList()->getMainTableView();
    engine::TableViewCell* cell = table ? table->cellAtIndex(index) : nullptr;
    return cell ? dynamic_cast<BattleUnionCell*>(cell->getChildByTag(BattleUnionList::kRowTag)) : nullptr;
  }
  void scrollToEnd() {
    // Offset zero is the end of the list, not its start. Arriving there is what makes the page ask
    // for its next block of members.
    page_->getList()->getMainTableView()->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
    settle();
  }
  template <class T>
  T* member(const char* name) const {
    // The search starts at the alliance page, so nodes in a popup are out of its reach; the quit
    // test looks up the confirm button from the popup itself.
    return testsupport::find<T>(page_, name);
  }
  std::vector<int> menuIds() const {
    std::vector<int> ids;
    // A hidden menu counts as having no entries, whatever its item list still holds. The menu test
    // relies on this for the job that gets no menu on its own row.
    if (!page_->getMenu()->isShown()) return ids;
    for (const FloatMenu::MenuItem& entry : page_->getMenu()->getMenus()) ids.push_back(entry.id);
    return ids;
  }
  void touchRow(int index) {
    // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
    // checks.
    ASSERT_NE(rowAt(index), nullptr);
    tap(rowAt(index)->getName());
    settle();
  }
  void choose(int entry) {
    // Buttons are matched by tag, which holds the menu entry's id. If no button matches, nothing
    // is tapped, so the caller has to check the outcome.
    for (engine::ControlButton* button : page_->getMenu()->getMenuBtns()) {
      if (button->getTag() == entry) tap(button);
    }
    settle();
  }

  testsupport::ScreenHarness harness_;
  // Both are set by open and never deleted here.
  HallSocialContactUI* window_ = nullptr;
  BattleUnionUI* page_ = nullptr;
};

TEST_F(BattleUnionUITest, MembersArePagedByTwentyAndMergedByPlayerId) {
  // The second page has 18 new members plus 105 again, this time with job 3. That makes 19
  // records, one short of a full page, and 20 + 18 = 38 different players.
  std::vector<Record> second = members(200, 18);
  second.push_back({"105", 3, 1});  // listed on page 1 already
  ASSERT_NE(open({memberReply(members(100, 20), 1), memberReply(second)}), nullptr);
  EXPECT_EQ(BattleUnionInfo::instance(true)->getBattleUnionList().size(), 20u);
  EXPECT_EQ(member<engine::Label>("m_pName")->getString(), "Iron");
  EXPECT_EQ(member<engine::Label>("m_pNumber")->getString(), "12/30");
  EXPECT_EQ(bodiesOf("1403"), (std::vector<std::string>{R"({"CID":77})"}));
  scrollToEnd();
  EXPECT_EQ(BattleUnionInfo::instance(true)->getBattleUnionList().size(), 38u) << "one record merged by PID";
  // A second arrival at the end must not send a request for page 3, because the last reply was
  // shorter than 20.
  scrollToEnd();
  EXPECT_EQ(bodiesOf("1202"), (std::vector<std::string>{R"({"PG":1,"PC":20})", R"({"PG":2,"PC":20})"}))
      << "a page of 19 ends the paging";
}

TEST_F(BattleUnionUITest, TheBoxShowsItsShareAndRefusesWithoutRightOrScore) {
  // The share is (il - usil) / asil, capped at 100 %: 250 - 100 = 150 of 100 shows as 100/100, and
  // 130 - 100 = 30 shows as 30/100. The right is checked before the score, so job 3 at 30 % gets
  // the permission toast, not the one about lacking score. With asil 0 the box counts as ready,
  // but its section is hidden and a touch does nothing; "-" stands for that.
  const struct {
    const char* name;
    int il, usil, asil, job;
    int percent;
    bool ready;
    bool sectionShown;
    std::string teamBox;
    std::string integral;
    std::string toast;  // after a touch on the box; "" sends "1402"
  } cases[] = {
      {"full box", 250, 100, 100, 1, 100, true, true, text("BattleBox"), text("IntegralLabel", {"100", "100"}), ""},
      {"30 %, leader", 130, 100, 100, 1, 30, false, true, text("BattleBox"), text("IntegralLabel", {"30", "100"}),
       "E:" + text("BattleUnionUI_LackIntegralTip")},
      {"30 %, job 3", 130, 100, 100, 3, 30, false, true, text("BattleBox"), text("IntegralLabel", {"30", "100"}),
       "E:" + text("BattleUnionUI_PermissionsTip")},
      {"full box, job 4", 250, 100, 100, 4, 100, true, true, text("BattleBox"), text("IntegralLabel", {"100", "100"}),
       "E:" + text("BattleUnionUI_PermissionsTip")},
      {"no box at this level", 130, 100, 0, 1, 0, true, false, text("BattleBox2"), text("IntegralLabel2"), "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    harness_.reply("1402", R"({"IT":[]})");
    // The harness is shared by all cases, so requests are counted from here and not from zero. The
    // toast count further down works the same way.
    const size_t sent = harness_.callsOf("1402").size();
    ASSERT_NE(open({memberReply(members(100, 3), c.job, box(c.il, c.usil, c.asil))}), nullptr);
    EXPECT_EQ(page_->isBoxReady(), c.ready);
    EXPECT_EQ(member<engine::Label>("m_pTeamBox")->getString(), c.teamBox);
    EXPECT_EQ(member<engine::Label>("m_pIntegral")->getString(), c.integral);
    engine::Node* bar = member<engine::Node>("m_pProBarNode");
    EXPECT_EQ(testsupport::isShown(bar), c.sectionShown);
    // percent in the last case is a filler, as the bar is not shown there.
    if (c.sectionShown) {
      EXPECT_FLOAT_EQ(page_->getProgress()->getPercentage(), static_cast<float>(c.percent));
      auto* light = member<engine::Sprite>("m_progressLight");
      // The light sits at the filled end of the bar: at 30 % its x is 0.3 of the parent's width.
      EXPECT_FLOAT_EQ(light->getPositionX(), c.percent / 100.0f * light->getParent()->getContentSize().width);
    }
    const size_t toasts = testsupport::toastTexts().size();
    tap(member<engine::Node>("m_pBoxBtn"));
    settle();
    if (c.toast.empty()) {
      EXPECT_EQ(harness_.callsOf("1402").size(), sent + 1);
    } else {
      EXPECT_EQ(harness_.callsOf("1402").size(), sent);
      if (c.toast != "-") {
        ASSERT_FALSE(testsupport::toastTexts().empty());
        EXPECT_EQ(testsupport::toastTexts().back(), c.toast);
      } else {
        EXPECT_EQ(testsupport::toastTexts().size(), toasts) << "the touch is ignored";
      }
    }
  }
}

TEST_F(BattleUnionUITest, AnOpenedBoxRaisesHeldCountsPlaysTheRewardsAndReloadsTheWarehouse) {
  harness_.reply("1403", R"({"IT":[{"IID":40001,"IN":2,"AI":5}]})");
  // Three more of 40001 join the two already held, and 40002 is new. The box in the same reply has
  // 250 - 200 = 50 of 100 left, so it is no longer ready.
  harness_.reply("1402", R"({"IT":[{"IID":40001,"IN":3,"AI":5},{"IID":40002,"IN":1,"AI":0}],)" + box(250, 200, 100) +
                             "}");
  ASSERT_NE(open({memberReply(members(100, 3), 1, box(250, 100, 100))}), nullptr);
  ASSERT_EQ(page_->getWarehouseItems().size(), 1u);
  // Replaced after open, which has already used the first warehouse reply. The new one gives the
  // totals expected after the opening, 2 + 3 = 5 and 1, so the reload leaves the raised counts as
  // they are.
  harness_.reply("1403", R"({"IT":[{"IID":40001,"IN":5,"AI":5},{"IID":40002,"IN":1,"AI":0}]})");
  tap(member<engine::Node>("m_pBoxBtn"));
  // Stops as soon as the second warehouse request is out, so the animation is looked for before
  // settle lets the screen run on.
  ASSERT_TRUE(harness_.pump([this] { return harness_.callsOf("1403").size() == 2; }));
  LuckDrawOpenAniUI* animation = harness_.top<LuckDrawOpenAniUI>();
  ASSERT_NE(animation, nullptr) << "the box animation plays";
  settle();
  EXPECT_EQ(harness_.callsOf("1402").size(), 1u);
  const auto& items = page_->getWarehouseItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].first.count, 5) << "a held item's count is raised";
  EXPECT_EQ(items[1].first.id, 40002);
  EXPECT_FALSE(page_->isBoxReady()) << "the reply's box state is taken";
  EXPECT_EQ(member<engine::Label>("m_pIntegral")->getString(), text("IntegralLabel", {"50", "100"}));
}

TEST_F(BattleUnionUITest, TheServerRefusingAnOpeningShowsItsToastAndChangesNothing) {
  // The whole body is given here because the refusal lies in the status part: flag 2 with the text
  // to show.
  harness_.replyBody("1402", R"({"status":{"flag":2,"content":"no right"},"data":{}})");
  ASSERT_NE(open({memberReply(members(100, 3), 1, box(250, 100, 100))}), nullptr);
  tap(member<engine::Node>("m_pBoxBtn"));
  settle();
  // Job 1 with a full box passes the page's own checks, so the request does go out and the refusal
  // can only come from the server.
  EXPECT_EQ(harness_.callsOf("1402").size(), 1u);
  EXPECT_EQ(testsupport::toastTexts().back(), "E:no right");
  EXPECT_TRUE(page_->getWarehouseItems().empty());
  EXPECT_EQ(harness_.top<LuckDrawOpenAniUI>(), nullptr);
  // This single request is the one made on opening the page; a refused box causes no reload.
  EXPECT_EQ(harness_.callsOf("1403").size(), 1u);
}

TEST_F(BattleUnionUITest, TheQuickMenuFollowsTheViewersJobAndTheRow) {
  // Entries are compared in order as well as by id. In these cases 3 appears for the leader alone,
  // 5 on the own row of jobs 1 and 2, and 1 and 2 on other members' rows. Entry 4 needs a row
  // ranked below the viewer: job 2 gets it on a job-4 row but not on a job-2 row.
  const struct {
    const char* name;
    int viewerJob;
    bool ownRow;
    int rowJob;
    std::vector<int> entries;
  } cases[] = {
      {"leader on own row", 1, true, 1, {3, 5}},
      {"job 2 on own row", 2, true, 2, {5}},
      {"job 3 on own row", 3, true, 3, {}},
      {"job 2 on a job-2 row", 2, false, 2, {1, 2}},
      {"job 2 on a job-4 row", 2, false, 4, {4, 1, 2}},
      {"leader on another row", 1, false, 4, {3, 4, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Whether the row is the viewer's own is decided by the id, so kOwnId has to match the player
    // set in SetUp.
    const Record touched{c.ownRow ? kOwnId : "500", c.rowJob, 1};
    ASSERT_NE(open({memberReply({touched}, c.viewerJob)}), nullptr);
    touchRow(0);
    EXPECT_EQ(menuIds(), c.entries);
  }
}

TEST_F(BattleUnionUITest, APageArrivingBetweenTouchAndChoiceLeavesTheMenuOnTheTouchedMember) {
  // Page 2 brings a leader who sorts before the touched member and moves every row down.
  ASSERT_NE(open({memberReply(members(100, 20), 1), memberReply({{"900", 1, 1}})}), nullptr);
  // The menu stays open while page 2 is loaded, so the choice is made after the row numbers have
  // changed.
  touchRow(3);
  const std::string touched = page_->getMenuPlayerId();
  EXPECT_EQ(touched, BattleUnionInfo::instance(true)->getBattleUnionList()[3].playerId);
  scrollToEnd();
  // Guards the test itself: if the list had not shifted, a menu that remembered the row index
  // would pass too.
  ASSERT_NE(BattleUnionInfo::instance(true)->getBattleUnionList()[3].playerId, touched) << "the rows moved";
  choose(BattleUnionUI::kMenuCard);
  PlayerCardUIMenu* card = harness_.top<PlayerCardUIMenu>();
  ASSERT_NE(card, nullptr);
  // The card must belong to the player touched, not to whoever now stands in row 3.
  EXPECT_EQ(std::to_string(card->getPlayerId()), touched);
}

TEST_F(BattleUnionUITest, AcceptingKeepsTheRowInPlaceAndRefusingRemovesIt) {
  // 31 and 32 are applications with the ids 41 and 42; 33 is a leader already in the alliance.
  ASSERT_NE(open({memberReply({{"31", 4, 2, 41}, {"32", 4, 2, 42}, {"33", 1, 1}}, 1)}), nullptr);
  // Pending applications carry job 4 but are not counted in that rank, which is why accepting one
  // raises the figure by exactly one.
  const int before = BattleUnionInfo::instance(true)->getPopulationWithUnionRank(4);
  // The two applications sort first, in either order.
  const std::string accepted = BattleUnionInfo::instance(true)->getBattleUnionList()[0].playerId;
  const std::string refused = accepted == "31" ? "32" : "31";
  tap(rowAt(0)->getOkBtn());
  settle();
  // The request names the application id, not the player id, so accepting player 31 sends 41.
  EXPECT_EQ(bodiesOf("1203"), (std::vector<std::string>{accepted == "31" ? R"({"AID":41})" : R"({"AID":42})"}));
  auto records = BattleUnionInfo::instance(true)->getBattleUnionList();
  ASSERT_EQ(records.size(), 3u);
  // The list is not sorted again on acceptance: the new job-4 member stays ahead of the leader,
  // and the rows do not jump under the viewer's finger.
  EXPECT_EQ(records[0].playerId, accepted) << "the accepted row keeps its place";
  EXPECT_EQ(records[0].status, 1);
  EXPECT_EQ(records[0].job, 4);
  EXPECT_EQ(BattleUnionInfo::instance(true)->getPopulationWithUnionRank(4), before + 1);
  EXPECT_EQ(rowAt(0)->getJobTitle()->getString(), text("BattleUnionJobTitle_4"));
  EXPECT_FALSE(testsupport::isShown(rowAt(0)->getOkBtn()));

  tap(rowAt(1)->getRefuseBtn());
  settle();
  EXPECT_EQ(bodiesOf("1204"), (std::vector<std::string>{refused == "31" ? R"({"AID":41})" : R"({"AID":42})"}));
  // records is a copy, so it has to be read again to see the removal.
  records = BattleUnionInfo::instance(true)->getBattleUnionList();
  ASSERT_EQ(records.size(), 2u);
  for (const auto& record : records) EXPECT_NE(record.playerId, refused);
}

TEST_F(BattleUnionUITest, QuittingSendsTheRequestAndSwapsToTheJoinPage) {
  // The alliance chat's link to a loopback alliance chat server, which
  // "event_exit_club" ends.
  testsupport::LoopbackGameServer club;
  club.answerAsHall(ChatClubListener::kLoginAccepted);
  club.answerAsClubChat("me", 0, 2, 4, 1767000000);
  club.start();
  PlayerInfo* player = PlayerInfo::instance(true);
  // A link id other than 0 makes the later check for 0 meaningful. Id, host and port must be in
  // place before the listener's init, and the server must be running by then.
  player->setClubSocketId(9);
  player->setClubSocketHost(club.host());
  player->setClubSocketPort(club.port());
  ChatClubListener::instance(true)->init();
  harness_.step(0.2);
  // The link has to be up before quitting; otherwise the check that the server lost it would prove
  // nothing.
  ASSERT_TRUE(harness_.pump([&] { return club.connected(); }));
  ASSERT_NE(open({memberReply(members(100, 3), 4)}), nullptr);
  tap(member<engine::Node>("m_pExitBtn"));
  settle();
  BaseView* confirm = harness_.top<BaseView>();
  // Quitting asks first: the tap must have put a new view on top of the social window, and no
  // request is expected until its OK button is tapped.
  ASSERT_NE(confirm, window_);
  tap(testsupport::find(confirm, "m_okBtn"));
  settle();
  EXPECT_EQ(bodiesOf("1207"), (std::vector<std::string>{"{}"}));
  EXPECT_EQ(testsupport::toastTexts().back(), "N:" + text("QuitTeamTip2"));
  EXPECT_EQ(PlayerInfo::instance(true)->getCbId(), 0);
  // The tab's page has been replaced, so page_ is not used from here on; window_ still is.
  EXPECT_NE(dynamic_cast<BattleUnionJoinUI*>(window_->getTabView()->getPage(HallSocialContactUI::kAllianceTab)),
            nullptr);
  EXPECT_EQ(player->getClubSocketId(), 0) << "the alliance chat's link ended";
  EXPECT_EQ(player->getClubSocketHost(), "");
  EXPECT_TRUE(harness_.pump([&] { return !club.connected(); })) << "the alliance chat server lost the link";
  EXPECT_FALSE(g_SocketClub.isRunning());
  // TearDown does not cover the chat link, so the test undoes it here: first the listener, then
  // the client socket and its server address, and last the loopback server.
  Singleton<ChatClubListener>::singletonClearFunc();
  g_SocketClub.stop();
  g_SocketClub.clearServer();
  club.stop();
}

TEST_F(BattleUnionUITest, AnIconTouchedOpensItsItemTipWithThePointsOnlyWhereTheGridShowsThem) {
  // The first icon, with 0 points, is the one touched. A grid that shows points must print that 0
  // and not treat it as no value; a grid that does not must leave the label hidden, though the
  // label exists in both cases.
  const struct {
    const char* name;
    bool showPoints;
    bool pointsShown;
  } cases[] = {
      {"the alliance warehouse: a value of 0 shown", true, true},
      {"a mail's attachments: no points", false, false},
  };
  harness_.openScreenScene();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BattleUnionWarehousList* grid = BattleUnionWarehousList::create();
    grid->initTableView(engine::Size(430.0f, 430.0f), engine::ScrollView::Direction::Vertical,
                        engine::TableView::VerticalFillOrder::TopDown, nullptr);
    grid->setNumOfCellsToShow(3.0f);
    grid->setDefaultCellSize(engine::Size(430.0f, 143.0f));
    grid->setColumnsSpacing(1.0f);
    // Set before commitSettings like the other options, and before the list data arrives.
    grid->setItemShowPoint(c.showPoints);
    grid->commitSettings();
    harness_.scene()->addChild(grid);
    grid->setListData({{ItemData{ItemTypeItem, 30001}, 0}, {ItemData{ItemTypeItem, 30002}, 7}});
    harness_.frame();
    engine::TableViewCell* row = grid->getMainTableView()->cellAtIndex(0);
    ASSERT_NE(row, nullptr);
    engine::Node* holder = row->getChildByTag(BattleUnionWarehousList::kHolderTag);
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(tap(holder->getChildren().front()));
    harness_.step(0.5);
    TabTip* tip = harness_.top<TabTip>();
    ASSERT_NE(tip, nullptr);
    auto* cell = dynamic_cast<TabTipItemCell*>(tip->getContent());
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->getPointsLabel(), nullptr);
    EXPECT_EQ(cell->getPointsLabel()->isVisible(), c.pointsShown);
    if (c.pointsShown) {
      EXPECT_EQ(cell->getPointsLabel()->getString(), text("BattleUnion_TabTipItemCell_point", {"0"}));
    }
    // The tip is popped and the grid removed so that the next case finds its own tip on top.
    tip->popSelfFromViewStack();
    harness_.step(0.5);
    grid->removeFromParent();
  }
}

TEST_F(BattleUnionUITest, TheGridLaysItsIconsOutByColumnsAndSpacing) {
  // Icons are 142 wide. With spacing 1 the holder is 3 * 142 + 2 * 1 = 428 and the centres are 71,
  // 71 + 143 = 214 and 357. With spacing 16 it is 426 + 32 = 458, with centres 158 apart. Rows
  // round up: 7 items in 3 columns need 3 rows.
  const struct {
    const char* name;
    int items;
    float spacing;
    unsigned rows;
    float holderWidth;
    std::vector<float> centres;
  } cases[] = {
      {"7 items, spacing 1", 7, 1.0f, 3, 428.0f, {71.0f, 214.0f, 357.0f}},
      {"6 items, default spacing", 6, 16.0f, 2, 458.0f, {71.0f, 229.0f, 387.0f}},
      {"no items", 0, 1.0f, 0, 0.0f, {}},
  };
  harness_.openScreenScene();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BattleUnionWarehousList* grid = BattleUnionWarehousList::create();
    grid->initTableView(engine::Size(430.0f, 430.0f), engine::ScrollView::Direction::Vertical,
                        engine::TableView::VerticalFillOrder::TopDown, nullptr);
    grid->setNumOfCellsToShow(3.0f);
    grid->setDefaultCellSize(engine::Size(430.0f, 143.0f));
    grid->setColumnsSpacing(c.spacing);
    grid->commitSettings();
    harness_.scene()->addChild(grid);
    std::vector<std::pair<ItemData, int>> items;
    for (int i = 0; i < c.items; ++i) items.emplace_back(ItemData{}, 0);
    grid->setListData(items);
    harness_.frame();
    EXPECT_EQ(grid->getNumOfCells(), c.rows);
    EXPECT_TRUE(grid->isVisible());
    engine::TableViewCell* first = grid->getMainTableView()->cellAtIndex(0);
    // An empty grid stays visible but has no cells to inspect. The grid is removed here because
    // continue skips the removal at the end of the loop.
    if (c.rows == 0) {
      EXPECT_EQ(first, nullptr);
      grid->removeFromParent();
      continue;
    }
    ASSERT_NE(first, nullptr);
    engine::Node* holder = first->getChildByTag(BattleUnionWarehousList::kHolderTag);
    ASSERT_NE(holder, nullptr);
    EXPECT_FLOAT_EQ(holder->getContentSize().width, c.holderWidth);
    std::vector<float> centres;
    for (engine::Node* icon : holder->getChildren()) centres.push_back(icon->getPositionX());
    EXPECT_EQ(centres, c.centres);
    // A part-filled last row must show just the remainder, 7 % 3 = 1. Visible icons are counted,
    // not children, so hidden ones in the unused columns do not matter.
    if (c.items % 3 != 0) {
      engine::Node* last = grid->getMainTableView()->cellAtIndex(static_cast<ssize_t>(c.rows) - 1)
                               ->getChildByTag(BattleUnionWarehousList::kHolderTag);
      int shown = 0;
      for (engine::Node* icon : last->getChildren()) shown += icon->isVisible() ? 1 : 0;
      EXPECT_EQ(shown, c.items % 3);
    }
    grid->removeFromParent();
  }
}

}  // namespace

namespace {

// Unlike memberReply this gives a complete body with its status, so it goes to replyBodies without
// wrap. PID is a bare number here, not a string.
std::string recordPage(int first, int count) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    // The explicit std::string is needed: the separator before it is a plain char pointer, and two
    // of those cannot be added.
    list += (list.empty() ? "" : ",") + std::string(R"({"RT":3,"PNN":"m)") + std::to_string(first + i) +
            R"(","CJ":4,"CT":100,"PID":)" + std::to_string(first + i) + "}";
  }
  return R"({"status":{"flag":1},"data":{"LS":[)" + list + "]}}";
}

TEST_F(BattleUnionUITest, TheArmsRecordIsReadTwentyAPageUntilAShortPage) {
  harness_.replyBodies("1404", {recordPage(1, 20), recordPage(21, 5)});
  ASSERT_NE(open({memberReply(members(100, 3), 1)}), nullptr);
  tap(member<engine::Node>("m_pWarehouseBtn"));
  settle();
  auto* record = harness_.top<BattleUnionArmsRecordUI>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getViewID(), BattleUnionArmsRecordUI::kViewId);
  ASSERT_EQ(record->getList()->getEntries().size(), 20u);
  // The first scroll brings the five entries of page 2. The other two must send nothing, since
  // five is short of a full page of 20.
  for (int i = 0; i < 3; ++i) {
    record->getList()->getMainTableView()->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
    settle();
  }
  EXPECT_EQ(record->getList()->getEntries().size(), 25u);
  EXPECT_EQ(bodiesOf("1404"), (std::vector<std::string>{R"({"PG":1,"PC":20})", R"({"PG":2,"PC":20})"}));
}

TEST_F(BattleUnionUITest, AnArmsRecordEntryDropsEmptyArgumentsEscapesTheNameAndAgesByDays) {
  using Info = BattleUnionArmsRecordCell::ArmsRecordCellInfo;
  const std::string job1 = text("BattleUnionJobTitle_1");
  const std::string job4 = text("BattleUnionJobTitle_4");
  // The first field picks the text, so 1 uses BattleUnionArmsRecord1, and the fifth is the job.
  // The arguments are job title, escaped name, items and colour; an empty items text is dropped,
  // which moves the colour from fourth place to third. The colour is 141 for job 1, 171 for job 2
  // and 172 for jobs 3 and 4.
  const struct {
    const char* name;
    Info info;
    std::string expected;
  } entries[] = {
      {"all arguments, leader", {1, "gold x2", "Ann", 1, 1, 0}, text("BattleUnionArmsRecord1", {job1, EfRichText::escapePlayerText("Ann"), "gold x2", "141"})},
      {"job 2 colour", {3, "", "Bo", 1, 2, 0}, text("BattleUnionArmsRecord3", {text("BattleUnionJobTitle_2"), EfRichText::escapePlayerText("Bo"), "171"})},
      {"no items: the colour moves up", {1, "", "Cy", 1, 4, 0}, text("BattleUnionArmsRecord1", {job4, EfRichText::escapePlayerText("Cy"), "172"})},
      {"markup in a name stays text", {3, "", "#fdc=1#X", 1, 3, 0},
       text("BattleUnionArmsRecord3", {text("BattleUnionJobTitle_3"), EfRichText::escapePlayerText("#fdc=1#X"), "172"})},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(BattleUnionArmsRecordCell::entryText(e.info), e.expected);
  }
  // Ages count whole days of 86400 seconds, rounded down: 3 * 86400 + 5 still reads as 3 days.
  // Anything under one day uses MailTime1, which takes no number.
  const struct {
    const char* name;
    int32_t elapsed;
    std::string expected;
  } ages[] = {
      {"just now", 0, text("MailTime1")},
      {"a second short of a day", 86399, text("MailTime1")},
      {"a day", 86400, text("MailTime2", {"1"})},
      {"three days and more", 3 * 86400 + 5, text("MailTime2", {"3"})},
  };
  for (const auto& a : ages) {
    SCOPED_TRACE(a.name);
    EXPECT_EQ(BattleUnionArmsRecordCell::ageText(a.elapsed), a.expected);
  }
}

}  // namespace
