// Replies nested 100,000 levels deep, given straight to the hall screens'
// reply handlers and readers (and a table's JSON cell to the achievements'
// chest reader): each refuses them and keeps what it held, whether or not
// the request layer checked the reply first.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/LanguageManager.h"
#include "info/BackpackInfo.h"
#include "info/BattleUnionInfo.h"
#include "info/BattleUnionJoinInfo.h"
#include "info/HaveSoldierInfo.h"
#include "info/TechnologyInfo.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/CreateRole/CreateRoleUI.h"
#include "ui/Panels/hallUI/HallBackPackUI/BackpackReplies.h"
#include "ui/Panels/hallUI/HallBackPackUI/DrawingDesignUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementData.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionArmsRecordUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionDistributeUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionExChangeRules.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinMessages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierAssembleUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierUI.h"
#include "ui/Panels/hallUI/LocalDataPopup.h"
#include "ui/Panels/hallUI/TechnologyUI/TechnologyUI.h"

namespace {

// Sends one over-nested reply through a table of cases, each a function that takes the reply and
// returns true when nothing was taken from it. Screen handlers are wrapped by toScreen, which
// opens the screen, calls the handler directly and then asks a check about the stores; plain
// readers are called in a lambda that looks at their result. The stores are singletons shared by
// the cases, so the counts read before the table is built are the baseline for the later checks. A
// failed check marks its case and the run goes on, while a stack overflow would end the test
// program.
constexpr int kLevels = 100000;

// A reply whose "data" holds arrays nested `kLevels` deep.
const std::string& deepReply() {
  // The brackets balance, so the text is well-formed JSON and only its depth is out of the
  // ordinary: 28 characters of head, 200,000 brackets and one brace, 200,029 in all. The flag is 1
  // on purpose of contrast: the case that wants replyFlag to give 0 cannot pass by reading the
  // status and ignoring the rest. Being static, the text is built once.
  static const std::string text =
      R"({"status":{"flag":1},"data":)" + std::string(kLevels, '[') + std::string(kLevels, ']') + "}";
  return text;
}

class DeepRepliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    HallTopBar::installLoader();
    harness_.openScreenScene();
    // The screens' own requests find a server; the deep replies never come from it.
    harness_.serveGame();
  }
  void TearDown() override {
    // The open views go first, then a frame runs without them, and HallNetWork is cleared last, so
    // no state of it passes to the next test.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
    Singleton<HallNetWork>::singletonClearFunc();
  }

  testsupport::ScreenHarness harness_;
};

// Gives the reply to `handler` of a screen that `open` makes; true when it
// survives it and `kept` still holds.
template <typename Screen>
std::function<bool(const std::string&)> toScreen(std::function<Screen*()> open,
                                                 void (Screen::*handler)(const std::string&),
                                                 std::function<bool()> kept = [] { return true; }) {
  // The captures are copies because the returned function outlives toScreen's parameters. The
  // screen is opened when the reply is delivered, not when the table is built, so the cases follow
  // one another and the screens do not all open up front.
  return [open, handler, kept](const std::string& reply) {
    Screen* screen = open();
    // No screen counts as a failure; otherwise a case could pass without its handler having run.
    if (!screen) return false;
    (screen->*handler)(reply);
    // Without a check of its own a case gets the default, which is true, so it proves just that
    // the handler returned.
    return kept();
  };
}

TEST_F(DeepRepliesTest, EveryReplyHandlerRefusesAReplyNestedTooDeep) {
  const engine::Size page(1200.0f, 700.0f);
  const auto drawingPage = [page] { return DrawingDesignUI::showUI(page, 0); };
  const auto joinPage = [page] { return BattleUnionJoinUI::showUI(page); };
  const auto memberPage = [page] { return BattleUnionUI::showUI(page); };
  const auto distribution = [] { return BattleUnionDistributeUI::createWithPlayerInfo(BattleUnionInfo::BattleUnionItem()); };
  // Both counts are taken before any handler runs. They compare sizes, not contents: a handler
  // that added or dropped an entry is noticed, one that changed an entry in place is not.
  const size_t unitsHeld = HaveSoldierInfo::instance(true)->getHaveSoldierList().size();
  const size_t technologiesHeld = TechnologyInfo::instance(true)->getTechnologyList().size();
  const auto unitsKept = [unitsHeld] { return HaveSoldierInfo::instance(true)->getHaveSoldierList().size() == unitsHeld; };
  struct Case {
    const char* name;
    // Gives the reply to the handler; true when it took nothing from it.
    std::function<bool(const std::string&)> deliver;
  };
  const Case cases[] = {
      {"drawing designs: the state", toScreen<DrawingDesignUI>(drawingPage, &DrawingDesignUI::onHaveData, [] {
         // An id of 0 means that no drawing is under research, so a handler that stored a design
         // from the reply would fail here.
         return BackpackInfo::instance(true)->getDesignDrawingId() == 0;
       })},
      {"drawing designs: a start",
       [](const std::string& reply) { return !backpackreplies::readDesignStart(reply).has_value(); }},
      {"drawing designs: a hastened research",
       [](const std::string& reply) { return !backpackreplies::readHastenHasNotice(reply); }},
      {"materials: an inventory page", [](const std::string& reply) {
         // The list starts empty and must stay so: a reader that returned false after filling in
         // part of the page would fail too.
         std::vector<backpackreplies::MaterialEntry> entries;
         return !backpackreplies::readMaterialPage(reply, entries) && entries.empty();
       }},
      {"the alliance popups' status", [](const std::string& reply) { return LocalDataPopup::replyFlag(reply) == 0; }},
      {"the unit screens' item counts", [](const std::string& reply) {
         // The map starts with two of item 30001, so a reader that cleared it or set the counts to
         // zero before refusing the reply would be noticed.
         soldiermaterials::OwnedCounts counts{{30001, 2}};
         return !soldiermaterials::readOwnedCounts(reply, "L", "ID", "N", counts) && counts.at(30001) == 2;
       }},
      {"the unit collection", toScreen<SoldierUI>(&SoldierUI::showUI, &SoldierUI::onHaveData, unitsKept)},
      {"a unit's assembly",
       toScreen<SoldierAssembleUI>(&SoldierAssembleUI::showUI, &SoldierAssembleUI::onAssembleData, unitsKept)},
      {"an alliance application", [](const std::string& reply) {
         // Three readers share the same reply in one case; the first one that accepts it makes the
         // case fail.
         return !unionjoin::readApplication(reply) && !unionjoin::readJoinedAllianceId(reply) &&
                !unionjoin::readFoundedAllianceId(reply);
       }},
      {"the alliance list", toScreen<BattleUnionJoinUI>(joinPage, &BattleUnionJoinUI::onListData, [] {
         return BattleUnionJoinInfo::instance(true)->getBattleUnionJoinList().empty();
       })},
      {"an alliance's warehouse preview", toScreen<BattleUnionJoinUI>(joinPage, &BattleUnionJoinUI::onWarehouseInfo)},
      {"the arms record",
       toScreen<BattleUnionArmsRecordList>(&BattleUnionArmsRecordList::create, &BattleUnionArmsRecordList::onReply)},
      {"an exchange posted", [](const std::string& reply) { return !exchangerules::readPostReply(reply); }},
      {"an exchange agreed", [](const std::string& reply) { return !exchangerules::isAgreeReplyGone(reply); }},
      {"the alliance's members", toScreen<BattleUnionUI>(memberPage, &BattleUnionUI::onMemberData, [] {
         return BattleUnionInfo::instance(true)->getBattleUnionList().empty();
       })},
      {"the alliance's box", toScreen<BattleUnionUI>(memberPage, &BattleUnionUI::onBoxOpened)},
      {"the alliance's warehouse", toScreen<BattleUnionUI>(memberPage, &BattleUnionUI::onWarehouseInfo)},
      {"the warehouse to distribute",
       toScreen<BattleUnionDistributeUI>(distribution, &BattleUnionDistributeUI::onDataResponded)},
      {"the achievements", [](const std::string& reply) {
         // applyListReply's outcome is read from what it leaves behind: as many entries as the
         // table gives, and nothing to claim. A refused reply thus still yields a full list rather
         // than an empty one.
         std::vector<AchievementTableViewCellData> entries;
         AchievementChestUIData chest;
         achievementdata::applyListReply(reply, entries, chest);
         return entries.size() == achievementdata::buildFromTable().size() &&
                !achievementdata::anythingToClaim(entries, chest);
       }},
      {"the achievement chests' table row", [](const std::string& definitions) {
         rapidjson::Document tt;
         // This progress object is shallow and readable, so the deep text passed as the
         // definitions is the one bad input. The chest then has to report that there is no more to
         // come and hold no awards.
         tt.Parse(R"({"TGL":0,"TS":3,"TST":1})");
         AchievementChestUIData chest;
         achievementdata::decodeChest(chest, tt, definitions);
         return chest.noMore && chest.awards.empty();
       }},
      {"the role's random names", [](const std::string& reply) { return CreateRoleUI::readRandomNames(reply).empty(); }},
      {"the role created", [](const std::string& reply) {
         // The key is filled beforehand so that a write to it shows, even if the function goes on
         // to return false.
         std::string key = "kept";
         return !CreateRoleUI::readCreatedRole(reply, &key) && key == "kept";
       }},
      {"the technologies", toScreen<TechnologyUI>(&TechnologyUI::showUI, &TechnologyUI::onTecListData, [technologiesHeld] {
         return TechnologyInfo::instance(true)->getTechnologyList().size() == technologiesHeld;
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT rather than ASSERT, so one handler that accepts the reply does not keep the later
    // cases from running.
    EXPECT_TRUE(c.deliver(deepReply()));
    // A screen just handed the reply has to get through a frame before the next case opens its
    // own.
    harness_.frame();
  }
}

}  // namespace
