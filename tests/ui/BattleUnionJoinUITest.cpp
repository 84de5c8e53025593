// The join page of the social window's alliance tab, driven through the
// shared screen harness against the loopback message server: searching, the
// rank gate, the rows' states, applying, answering invitations and the
// warehouse preview of the selected alliance.
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/TabView.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/LanguageManager.h"
#include "info/BattleUnionJoinInfo.h"
#include "info/PlayerInfo.h"
#include "support/ScreenHarness.h"
#include "support/SocialWindow.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionCreateUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionPages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionWarehousList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"

namespace {

using testsupport::isShown;
using testsupport::tap;

// The rank cases below use this value and one above it, so they test the exact border: an equal
// rank is enough and one point less is not.
constexpr int kPlayerRank = 1000;

// `args` fill the placeholders of the text, such as the rank name in the notice of the rank gate.
std::string text(const char* key, std::vector<std::string> args = {}) {
  return LanguageManager::instance(true)->getLanguage(key, args);
}

// Both calls are needed, one for the toast on show and one for those still waiting in the queue;
// either kind left over would be counted in the next check.
void clearToasts() {
  MessageTip::instance(true)->clearCurTip();
  MessageTip::clearTipQueue();
}

std::string rankName(int points) { return LanguageManager::instance(true)->getMilitaryRankNameByLv(points, true); }

// The order of the fields matters, because the tests fill them by position: {6, "Vale", 3} is
// alliance 6 with invitation 3, no application and no required rank.
struct Alliance {
  int id;
  const char* name = "";
  int inviteId = 0;
  int applyId = 0;
  int joinPoints = 0;
};

// The name goes in without escaping, so a quote in it would break the JSON. The invitation is sent
// as "JID", the application as "AID" and the required rank as "CJP".
std::string allianceJson(const Alliance& a) {
  return R"({"CID":)" + std::to_string(a.id) + R"(,"CNN":")" + a.name + R"(","CPT":2,"CNUM":17,"CJS":1,"CJP":)" +
         std::to_string(a.joinPoints) + R"(,"CCT":0,"JID":)" + std::to_string(a.inviteId) + R"(,"AID":)" +
         std::to_string(a.applyId) + R"(,"AVGP":1200})";
}

// A "1102" reply with the alliances, the configuration ("JP" `joinPoints`) and the first row's items.
std::string listReply(const std::vector<Alliance>& alliances, int joinPoints = 0, const std::string& items = "[]") {
  // The status is always a success. The "Max" of 12 in the configuration is the length the search
  // box must take over, and "JP" is the rank the whole page asks for, separate from the "CJP" of
  // each alliance.
  std::string list;
  for (const Alliance& a : alliances) list += (list.empty() ? "" : ",") + allianceJson(a);
  return R"({"status":{"flag":1},"data":{"LS":[)" + list + R"(],"CFG":{"CN":{"Min":4,"Max":12},"CC":{"1":300},"JP":)" +
         std::to_string(joinPoints) + R"(},"IT":)" + items + "}}";
}

class BattleUnionJoinUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    HallTopBar::installLoader();
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setPlayerId(7000000001LL);
    // With no alliance of the player's own, the tab holds the join page; any joined alliance would
    // bring the member page there instead.
    player->setCbId(0);
    player->setMilitaryRank(kPlayerRank);
    harness_.openScreenScene();
    harness_.serveGame();
    // The default warehouse answer has one item with both "IN" 4 and "AI" 10, two different
    // numbers, so the preview test can tell which of them is used.
    harness_.reply("1403", R"({"IT":[{"IID":30001,"IN":4,"AI":10}]})");
    harness_.reply("1202", R"({"LS":[]})");
  }
  void TearDown() override {
    // The views go first, because the page reads BattleUnionJoinInfo, which is cleared next. The
    // alliance id is reset as PlayerInfo lives on into the next test.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    Singleton<BattleUnionJoinInfo>::singletonClearFunc();
    PlayerInfo::instance(true)->setCbId(0);
  }

  // The social window opened on its alliance tab, the message server answering "1102" with `reply`.
  BattleUnionJoinUI* open(const std::string& reply) {
    // The answer has to be in place before the window opens, as selecting the tab already sends
    // the request. page_ and window_ are replaced on each call, and the other helpers work on the
    // latest page.
    harness_.replyBody("1102", reply);
    page_ = testsupport::openSocialTab<BattleUnionJoinUI>(harness_, HallSocialContactUI::kAllianceTab, window_);
    return page_;
  }
  void settle() { harness_.settle(); }
  std::vector<std::string> bodiesOf(const char* func) const { return harness_.paramsOf(func); }
  // Null when the table has no cell for that index at the moment, as with a row below the view.
  // Rows are looked up again after each change, since the list may have rebuilt them.
  BattleUnionJoinCell* rowAt(int index) const {
    auto* table = page_->getList()->getMainTableView();
    engine::TableViewCell* cell = table ? table->cellAtIndex(index) : nullptr;
    return cell ? dynamic_cast<BattleUnionJoinCell*>(cell->getChildByTag(BattleUnionJoinList::kRowTag)) : nullptr;
  }
  template <class T>
  T* member(const char* name) const {
    return testsupport::find<T>(page_, name);
  }
  // A missing button or label gives "", which can't equal an expected title, so a wrong lookup
  // fails the comparison and does not crash.
  static std::string titleOf(EffectsLayer* button) {
    auto* label = button ? dynamic_cast<engine::Label*>(button->getChildByTag(BattleUnionJoinCell::kButtonTitleTag))
                         : nullptr;
    return label ? label->getString() : "";
  }
  // A missing background also gives false, so a false result alone does not prove that the button
  // is there; the tests check its visibility or title as well.
  static bool greyOf(EffectsLayer* button) {
    auto* background =
        button ? dynamic_cast<engine::Sprite*>(button->getChildByTag(BattleUnionJoinCell::kButtonBackgroundTag))
               : nullptr;
    return background && background->isGrey();
  }
  // Toasts are cleared after the typing and before the tap, so those left afterwards come from the
  // search itself.
  void search(const std::string& typed) {
    ASSERT_TRUE(testsupport::typeInto(page_->getSearchBox(), typed));
    clearToasts();
    tap(member<engine::Node>("m_pSearchBtn"));
    settle();
  }

  testsupport::ScreenHarness harness_;
  HallSocialContactUI* window_ = nullptr;
  BattleUnionJoinUI* page_ = nullptr;
};

TEST_F(BattleUnionJoinUITest, SearchSendsTheTypedNameAndRefusesEmptyOrSpacedText) {
  ASSERT_NE(open(listReply({{5, "Iron"}, {6, "Vale"}})), nullptr);
  // An empty object, without a "CNNM" key, is the request for the unfiltered list.
  EXPECT_EQ(bodiesOf("1102"), (std::vector<std::string>{"{}"})) << "the tab asks for every alliance";
  EXPECT_EQ(page_->getTeamName()->getString(), "Iron") << "the first row is selected";
  const struct {
    const char* name;
    std::string typed;
    std::string toast;  // "" sends the search
    std::string body;
  } cases[] = {
      {"empty", "", "E:" + text("please_input_team"), ""},
      {"inner space", "a b", "E:" + text("haveSpaceStr"), ""},
      {"trailing space", "Iron ", "E:" + text("haveSpaceStr"), ""},
      {"a name", "Iron", "", R"({"CNNM":"Iron"})"},
      {"quotes stay text", "a\"b", "", R"({"CNNM":"a\"b"})"},
  };
  // The cases share one page. The three refused texts come first, so the list is still the one
  // from opening when its size is checked.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = harness_.callsOf("1102").size();
    search(c.typed);
    const std::vector<std::string> toasts = testsupport::toastTexts();
    if (c.toast.empty()) {
      ASSERT_EQ(harness_.callsOf("1102").size(), before + 1);
      // The name is escaped as JSON, not pasted in: the typed a"b travels as a\"b inside the
      // string, while getSearchKey() keeps it as typed.
      EXPECT_EQ(harness_.callsOf("1102").back().param, c.body);
      EXPECT_EQ(page_->getSearchKey(), c.typed);
    } else {
      EXPECT_EQ(harness_.callsOf("1102").size(), before) << "no request";
      // Exactly one toast, so a refused text is reported once and by a single rule.
      EXPECT_EQ(toasts, (std::vector<std::string>{c.toast}));
      EXPECT_EQ(BattleUnionJoinInfo::instance(true)->getBattleUnionJoinList().size(), 2u) << "the list stays";
    }
  }
  // The next selection of the tab starts from scratch.
  window_->getTabView()->selectTab(HallSocialContactUI::kFriendTab);
  // Leaving the tab and coming back must drop the last search: the request is "{}" again and the
  // box is empty, although a"b was searched for just before.
  window_->getTabView()->selectTab(HallSocialContactUI::kAllianceTab);
  settle();
  EXPECT_EQ(bodiesOf("1102").back(), "{}");
  EXPECT_EQ(page_->getSearchBox()->getText(), "");
}

// With a player rank of 1000, a limit of 0 or 1000 leaves the page open and 1001 closes it. Then
// both panels are hidden and the notice names the rank that is needed.
TEST_F(BattleUnionJoinUITest, TheRankGateShowsOnlyTheNoticeBelowTheRequiredRank) {
  const struct {
    const char* name;
    int required;
    bool gated;
  } cases[] = {
      {"no limit", 0, false},
      {"rank equal to the limit", kPlayerRank, false},
      {"one below the limit", kPlayerRank + 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(open(listReply({{5, "Iron"}}, c.required)), nullptr);
    auto* notice = member<ListNullTip>("m_listNullTip");
    EXPECT_EQ(isShown(notice), c.gated);
    EXPECT_EQ(isShown(member<engine::Node>("m_pLeftPanel")), !c.gated);
    EXPECT_EQ(isShown(member<engine::Node>("m_pRightPanel")), !c.gated);
    if (c.gated) {
      ASSERT_NE(notice->getLabel(), nullptr);
      EXPECT_EQ(notice->getLabel()->getString(), text("OpenBattleUnion", {rankName(c.required)}));
    } else {
      // The 12 comes from the "Max" in the reply's configuration, so this also shows that the
      // configuration reached the page.
      EXPECT_EQ(page_->getSearchBox()->getMaxLength(), 12);
    }
    // The window is taken down and a frame run before the next case opens its own with another
    // limit.
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
}

TEST_F(BattleUnionJoinUITest, EachRowShowsWhatThePlayerMayDoWithThatAlliance) {
  // An invitation comes before an application: the first alliance has both, 9 and 4, and shows
  // only accept and refuse. A negative id of either kind is not the same as 0, as such a row
  // offers nothing at all.
  const struct {
    const char* name;
    Alliance alliance;
    bool accept, refuse, apply, grey, instructions;
    std::string shown;  // the apply button's title or the notice
  } cases[] = {
      {"invited", {1, "A", 9, 4, 0}, true, true, false, false, false, ""},
      {"invitation below zero", {2, "B", -1, 0, 0}, false, false, false, false, false, ""},
      {"applied", {3, "C", 0, 8, 0}, false, false, true, true, false, text("BattleUnionApplyIng")},
      {"application below zero", {4, "D", 0, -1, 0}, false, false, false, false, false, ""},
      {"rank equal to the need", {5, "E", 0, 0, kPlayerRank}, false, false, true, false, false,
       text("BattleUnionApply")},
      {"rank below the need", {6, "F", 0, 0, kPlayerRank + 1}, false, false, false, false, true,
       text("BattleUnionJoinApply", {rankName(kPlayerRank + 1)})},
  };
  // All cases go into one list in the same order, so row i belongs to cases[i].
  std::vector<Alliance> alliances;
  for (const auto& c : cases) alliances.push_back(c.alliance);
  ASSERT_NE(open(listReply(alliances)), nullptr);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    if (!rowAt(static_cast<int>(i))) {
      // The later rows are below the view: scrolled to the end.
      page_->getList()->getMainTableView()->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
      settle();
    }
    // Fetched again because scrolling may have given the index a cell it did not have before.
    BattleUnionJoinCell* row = rowAt(static_cast<int>(i));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getName()->getString(), c.alliance.name);
    EXPECT_EQ(isShown(row->getOkBtn()), c.accept);
    EXPECT_EQ(isShown(row->getRefuseBtn()), c.refuse);
    EXPECT_EQ(isShown(row->getApplyBtn()), c.apply);
    EXPECT_EQ(isShown(row->getInstructions()), c.instructions);
    // `shown` is the button's title in the apply cases and the notice's text in the rank case, so
    // it is compared only with the part that is visible.
    if (c.apply) {
      EXPECT_EQ(titleOf(row->getApplyBtn()), c.shown);
      EXPECT_EQ(greyOf(row->getApplyBtn()), c.grey);
    }
    if (c.instructions) {
      EXPECT_EQ(row->getInstructions()->getString(), c.shown);
    }
  }
}

TEST_F(BattleUnionJoinUITest, APendingApplicationGreysTheRowAndASecondTouchOnlyToasts) {
  // "F":2 with an application id is the pending answer: the player has applied but is not a member
  // yet.
  harness_.replyBody("1201", R"({"status":{"flag":1},"data":{"F":2,"AID":41}})");
  ASSERT_NE(open(listReply({{5, "Iron"}, {6, "Vale"}})), nullptr);
  tap(rowAt(1)->getApplyBtn());
  settle();
  // The body carries the alliance id 6 of the second row, not the row's index.
  EXPECT_EQ(bodiesOf("1201"), (std::vector<std::string>{R"({"CID":6})"}));
  // The id from the reply is stored in the record, which is what turns the row into the greyed
  // "applied" state, without asking for the list again.
  EXPECT_EQ(BattleUnionJoinInfo::instance(true)->getBattleUnionJoinList()[1].applyId, 41);
  EXPECT_EQ(titleOf(rowAt(1)->getApplyBtn()), text("BattleUnionApplyIng"));
  EXPECT_TRUE(greyOf(rowAt(1)->getApplyBtn()));
  EXPECT_EQ(testsupport::toastTexts(), (std::vector<std::string>{"N:" + text("SuccessfulAapplication")}));
  EXPECT_EQ(PlayerInfo::instance(true)->getCbId(), 0);

  clearToasts();
  // The grey button still takes touches; the second one is answered with a toast and must not
  // reach the server.
  tap(rowAt(1)->getApplyBtn());
  settle();
  EXPECT_EQ(harness_.callsOf("1201").size(), 1u) << "no second application";
  EXPECT_EQ(testsupport::toastTexts(), (std::vector<std::string>{"E:" + text("BattleUnionApplyTip")}));
}

TEST_F(BattleUnionJoinUITest, JoiningByApplicationOrInvitationSwapsInTheMemberPage) {
  // Joining depends on a usable alliance id in the reply. "F":1 without "CID", a data part that is
  // an array and a body that is no JSON each leave the player without an alliance.
  const struct {
    const char* name;
    const char* func;
    std::string reply;
    Alliance alliance;
    bool accept;  // tap Accept, else Apply
    int joined;   // 0: the join page stays
  } cases[] = {
      {"application granted", "1201", R"({"status":{"flag":1},"data":{"F":0,"CID":5}})", {5, "Iron"}, false, 5},
      {"invitation accepted", "1302", R"({"status":{"flag":1},"data":{"CID":6}})", {6, "Vale", 3}, true, 6},
      {"granted without an id", "1201", R"({"status":{"flag":1},"data":{"F":1}})", {5, "Iron"}, false, 0},
      {"no data object", "1302", R"({"status":{"flag":1},"data":[]})", {6, "Vale", 3}, true, 0},
      {"not json", "1201", "<html>", {5, "Iron"}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that joined leaves its alliance id behind, and with it the tab would open on the
    // member page and not on the page under test.
    PlayerInfo::instance(true)->setCbId(0);
    harness_.replyBody(c.func, c.reply);
    ASSERT_NE(open(listReply({c.alliance})), nullptr);
    clearToasts();
    tap(c.accept ? rowAt(0)->getOkBtn() : rowAt(0)->getApplyBtn());
    settle();
    // An invitation is answered with its own id, 3, and an application with the id of the
    // alliance, 5.
    EXPECT_EQ(bodiesOf(c.func).back(), c.accept ? R"({"JID":3})" : R"({"CID":5})");
    // Asked from the tab view, since after joining page_ is no longer the page shown there and
    // must not be used.
    engine::Node* shown = window_->getTabView()->getPage(HallSocialContactUI::kAllianceTab);
    EXPECT_EQ(PlayerInfo::instance(true)->getCbId(), c.joined);
    if (c.joined > 0) {
      EXPECT_NE(dynamic_cast<BattleUnionUI*>(shown), nullptr);
      EXPECT_EQ(testsupport::toastTexts(), (std::vector<std::string>{"N:" + text("SuccessfullyBattle")}));
    } else {
      EXPECT_EQ(shown, page_) << "the join page stays";
      // A reply that can't be used changes nothing and is not announced either, neither as a
      // success nor as an error.
      EXPECT_TRUE(testsupport::toastTexts().empty());
    }
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
}

TEST_F(BattleUnionJoinUITest, RefusingAnInvitationRemovesItsRow) {
  harness_.reply("1303", "{}");
  ASSERT_NE(open(listReply({{5, "Iron"}, {6, "Vale", 3}, {7, "Keep"}})), nullptr);
  tap(rowAt(1)->getRefuseBtn());
  settle();
  // The refusal names the invitation, 3, and not the alliance, 6.
  EXPECT_EQ(bodiesOf("1303"), (std::vector<std::string>{R"({"JID":3})"}));
  const auto records = BattleUnionJoinInfo::instance(true)->getBattleUnionJoinList();
  ASSERT_EQ(records.size(), 2u);
  // The rows close up: "Keep" moves from the third place to the second once "Vale" is gone.
  EXPECT_EQ(rowAt(1)->getName()->getString(), "Keep");
  EXPECT_EQ(PlayerInfo::instance(true)->getCbId(), 0);
}

TEST_F(BattleUnionJoinUITest, TouchingARowPreviewsItsWarehouseAndMovesTheMark) {
  ASSERT_NE(open(listReply({{5, "Iron"}, {6, "Vale"}})), nullptr);
  // The first row is selected on opening and its items come with the list reply, here an empty
  // array. No warehouse request is made for it, as the single "1403" body checked below confirms.
  EXPECT_TRUE(page_->getPreview()->getListData().empty());
  EXPECT_TRUE(isShown(member<ListNullTip>("m_pWarehouseTip")));
  // A touch on the name label counts as a touch on the row, so no button is needed to select it.
  tap(rowAt(1)->getName());
  settle();
  EXPECT_EQ(bodiesOf("1403"), (std::vector<std::string>{R"({"CID":6})"}));
  EXPECT_EQ(page_->getSelectedIndex(), 1);
  EXPECT_EQ(page_->getTeamName()->getString(), "Vale");
  ASSERT_EQ(page_->getPreview()->getListData().size(), 1u);
  EXPECT_EQ(page_->getPreview()->getListData()[0].first.id, 30001);
  // The number shown is the "AI" of 10, not the "IN" of 4.
  EXPECT_EQ(page_->getPreview()->getListData()[0].second, 10);
  EXPECT_FALSE(isShown(member<ListNullTip>("m_pWarehouseTip")));
  // The mark must leave the old row as well as appear on the new one, so both are checked.
  EXPECT_FALSE(isShown(rowAt(0)->getMask()));
  EXPECT_TRUE(isShown(rowAt(1)->getMask()));
}

TEST_F(BattleUnionJoinUITest, APreviewArrivingAfterTheListShrankReadsNothing) {
  // The answer is held back so that the list can change while the preview request is still open.
  harness_.game().holdAnswers("1403", std::chrono::milliseconds(3000));
  ASSERT_NE(open(listReply({{5, "Iron"}, {6, "Vale", 3}})), nullptr);
  tap(rowAt(1)->getName());
  // Only one frame and no settle: the request goes out, but its answer must not arrive yet.
  harness_.frame();
  // The touched row 1 is taken out and the list set up again with a single record. The answer
  // released next therefore belongs to an index past the end, and reading the record for it would
  // go out of range.
  BattleUnionJoinInfo::instance(true)->removeItemByCid(6);
  page_->getList()->assignmentList();
  harness_.http().releaseHeld();
  settle();
  EXPECT_EQ(page_->getTeamName()->getString(), "Iron") << "the name of the row shown before stays";
  EXPECT_TRUE(page_->getPreview()->getListData().empty());
}

TEST_F(BattleUnionJoinUITest, AnEmptyListShowsItsNoticeAndTheCreateButtonOpensFounding) {
  ASSERT_NE(open(listReply({})), nullptr);
  EXPECT_TRUE(isShown(member<ListNullTip>("m_listNullTip_left")));
  EXPECT_EQ(page_->getTeamName()->getString(), "");
  // With no alliance selected there is no warehouse to call empty, so this notice stays hidden,
  // unlike for a selected alliance without items.
  EXPECT_FALSE(isShown(member<ListNullTip>("m_pWarehouseTip")));
  tap(member<engine::Node>("m_pCreateBtn"));
  settle();
  EXPECT_NE(harness_.top<BattleUnionCreateUI>(), nullptr);
}

}  // namespace
