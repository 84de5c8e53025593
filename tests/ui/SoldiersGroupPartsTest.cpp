// The parts of the unit selection on a test stage: the unit card (costs,
// technology name, its four looks, a grey card ignoring taps), the player
// list (empty rows, icon slots, unit order, stored rows) and the match chat
// list (each line measured once, scrolling to the end once the lines pass the
// view's height, peer markup shown as written).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/EfRichText.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/CFGUnit.h"
#include "info/PlayerInfo.h"
#include "support/PictureFrames.h"
#include "support/RichTextShown.h"
#include "support/ScenarioTables.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/SoldiersGroup/MatchChatList.h"
#include "ui/Panels/hallUI/SoldiersGroup/PlayerList.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupCell.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupUI.h"

namespace {

using testsupport::find;
using testsupport::isShown;

// The local player's id. SetUp stores it in PlayerInfo, so a match record carrying it counts as
// the player's own row; it needs 64 bits, as does every id passed to player().
constexpr int64_t kSelf = 7000000001LL;

// Unit rows: {id, gold, crystal, category (producing building), population}.
struct UnitRow {
  int id;
  int gold;
  int crystal;
  int category;
  short population;
};
// The costs are picked for sorting: 31002, 31003 and 31005 tie at 100 gold so that category and
// then slot order must decide, 31001 costs crystal only and so sorts at gold 0, and 31010 is the
// dearest and comes tenth. Changing a gold or category value shifts the icon orders expected
// below.
const UnitRow kUnits[] = {{31001, 0, 50, 2, 1},   {31002, 100, 0, 1, 2},  {31003, 100, 25, 3, 2},
                          {31004, 50, 0, 9, 1},   {31005, 100, 10, 1, 3}, {31006, 300, 0, 1, 4},
                          {31007, 200, 0, 1, 2},  {31008, 150, 0, 1, 2},  {31009, 250, 0, 1, 2},
                          {31010, 400, 0, 1, 2}};

// SetUp swaps the unit table for kUnits and registers an icon frame for every id. card() then puts
// a live card on the scene, unit() and player() build the inputs, and slots() turns a drawn row
// back into ids that can be compared.
class SoldiersGroupPartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    PlayerInfo::instance(true)->setPlayerId(kSelf);
    scene_ = harness_.openScreenScene();
    CFGUnit::array.clear();
    for (const UnitRow& u : kUnits) {
      CFGUnit row;
      row.id = u.id;
      row.gold = u.gold;
      row.crystal = u.crystal;
      row.buildingType = u.category;
      row.population = u.population;
      CFGUnit::array.push_back(row);
      // Two pictures per unit: the 64 by 64 one is what the card shows, and its size enters the
      // scale check; the "56" one is what the player list shows and what slots() looks for. A unit
      // added to kUnits gets both here.
      testsupport::addFrame("soldierIcon_" + std::to_string(u.id) + ".png", 64, 64);
      testsupport::addFrame("soldierIcon_56_" + std::to_string(u.id) + ".png");
    }
    // The rows were pushed straight into the array instead of being loaded, so the flag is set by
    // hand.
    CFGUnit::loaded = true;
    for (int tech : {1001, 1002}) {
      testsupport::addFrame("missileIcon_" + std::to_string(tech) + ".png", 64, 64);
      testsupport::addFrame("missileIcon_56_" + std::to_string(tech) + ".png");
    }
  }
  // Each call adds another card at the same spot, and earlier ones stay on the scene, so tests
  // look up children through the returned card and not through the scene. The result can be null,
  // which callers assert on first.
  SoldiersGroupCell* card() {
    SoldiersGroupCell* made = SoldiersGroupCell::showUI(engine::Size(142, 171));
    if (made) {
      made->setPosition(300, 300);
      scene_->addChild(made);
    }
    return made;
  }
  // The row is looked up at call time, so this is of use only after SetUp has filled the table.
  static SoldiersGroupCell::SoldiersGroupInfo unit(int id) {
    return {SoldiersGroupCell::kUnit, id, CFGUnit::getConfig(id)};
  }
  static ResMatchSelectList::MatchPlayer player(int64_t id, const std::string& name, std::vector<int32_t> units,
                                                int32_t skill) {
    ResMatchSelectList::MatchPlayer record;
    record.playerId = id;
    record.nickname = name;
    record.skillId = skill;
    record.color = 2;
    // Units past the tenth are dropped. With fewer than ten, the remaining entries keep the
    // record's defaults.
    for (size_t i = 0; i < units.size() && i < 10; ++i) record.units[i] = units[i];
    return record;
  }
  // The frames icon slots 1..10 show ("" for a hidden slot).
  static std::vector<std::string> slots(PlayerCell* cell) {
    std::vector<std::string> shown;
    // Slots count from 1 but the result counts from 0, so shown[9] is slot 10.
    for (int slot = 1; slot <= PlayerCell::kSlots; ++slot) {
      engine::Sprite* icon = cell->getSlot(slot);
      // Stays empty also for a visible icon whose picture is none of the test's frames, so an
      // unexpected picture shows up as a missing id in the comparison.
      std::string frame;
      if (isShown(icon)) {
        for (const UnitRow& u : kUnits) {
          if (testsupport::shows(icon, "soldierIcon_56_" + std::to_string(u.id) + ".png")) frame = std::to_string(u.id);
        }
        for (int tech : {1001, 1002}) {
          // The "T" keeps technology ids apart from unit ids in the same list.
          if (testsupport::shows(icon, "missileIcon_56_" + std::to_string(tech) + ".png")) frame = "T" + std::to_string(tech);
        }
      }
      shown.push_back(frame);
    }
    return shown;
  }

  testsupport::ScreenHarness harness_;
  // As a member it is constructed before SetUp clears CFGUnit::array and destroyed after the test
  // body, so it spans the whole time the table holds the test's rows.
  testsupport::HeldTable<CFGUnit> units_;
  engine::Scene* scene_ = nullptr;
};

// --- The unit card -------------------------------------------------------------

TEST_F(SoldiersGroupPartsTest, ACardShowsTheCostsItHasOrTheTechnologysName) {
  const struct {
    const char* name;
    SoldiersGroupCell::SoldiersGroupInfo info;
    bool gold, crystal, spacer, techName;
    // The card's visible texts in order: population, then the costs it has. Unit 31003 has
    // population 2, gold 100 and crystal 25, giving "2 | 100 | 25". The technology has no unit
    // row, and its name depends on the Chinese language chosen in SetUp.
    std::string shown;
  } cases[] = {
      {"crystal only", unit(31001), false, true, false, false, "1 | 50"},
      {"gold only", unit(31002), true, false, false, false, "2 | 100"},
      {"both, with the spacer", unit(31003), true, true, true, false, "2 | 100 | 25"},
      {"technology", {SoldiersGroupCell::kTechnology, 1001, nullptr}, false, false, false, true, "导弹打击"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SoldiersGroupCell* shown = card();
    ASSERT_NE(shown, nullptr);
    shown->setCellData(c.info);
    EXPECT_EQ(shown->getKind(), c.info.kind);
    EXPECT_EQ(shown->getId(), c.info.id);
    EXPECT_EQ(isShown(find(shown, "m_pGold")), c.gold);
    EXPECT_EQ(isShown(find(shown, "m_pGoldIcon")), c.gold);
    EXPECT_EQ(isShown(find(shown, "m_pCrystal")), c.crystal);
    EXPECT_EQ(isShown(find(shown, "m_offsetNode")), c.spacer);
    EXPECT_EQ(isShown(find(shown, "m_pName")), c.techName);
    EXPECT_EQ(testsupport::describe(shown), c.shown);
    const std::string picture = c.techName ? "missileIcon_1001.png" : "soldierIcon_" + std::to_string(c.info.id) + ".png";
    auto* image = find<engine::Sprite>(shown, "m_pImg");
    EXPECT_TRUE(testsupport::shows(image, picture));
    // The picture is fitted to the card's width less 14: (142 - 14) / 64 = 2. The 142 comes from
    // card() and the 64 from the frame added in SetUp.
    EXPECT_FLOAT_EQ(image->getScale(), (142.0f - 14.0f) / 64.0f);
    if (c.spacer) {
      // The pairs in one centred row: gold icon, gold, spacer, crystal icon, crystal.
      const float spacerX = find(shown, "m_offsetNode")->getPositionX();
      EXPECT_LT(find(shown, "m_pGold")->getPositionX(), spacerX);
      EXPECT_GT(find(shown, "m_pCrystalIcon")->getPositionX(), spacerX);
    }
    // An id of 0 keeps what the card shows.
    shown->setCellData({SoldiersGroupCell::kUnit, 0, nullptr});
    EXPECT_EQ(shown->getId(), c.info.id);
    EXPECT_EQ(testsupport::describe(shown), c.shown);
  }
}

TEST_F(SoldiersGroupPartsTest, ACardHasFourLooksAndAGreyCardIgnoresTaps) {
  SoldiersGroupCell* shown = card();
  ASSERT_NE(shown, nullptr);
  shown->setCellData(unit(31003));
  int taps = 0;
  shown->setCallback([&](engine::Object*) { ++taps; });
  auto* frame = find(shown, "m_pSelect");
  auto* mask = find(shown, "m_pMask");
  EXPECT_FALSE(isShown(frame));
  EXPECT_FALSE(isShown(mask)) << "normal after a fill";
  shown->setSelectState(true);
  EXPECT_TRUE(isShown(frame));
  EXPECT_FALSE(isShown(mask));
  // Deselected is a look of its own, not the normal one: the mask comes on in place of the frame.
  // Only setNormalState, or a fresh fill, leaves both hidden.
  shown->setSelectState(false);
  EXPECT_FALSE(isShown(frame));
  EXPECT_TRUE(isShown(mask));

  // The card is still masked here, and the tap counts all the same: the mask alone does not block
  // taps, only the grey state does.
  ASSERT_TRUE(testsupport::tap(shown));
  harness_.step(0.3);
  EXPECT_EQ(taps, 1);
  // A tilt is set first so that the check for 0 proves that turning grey resets the rotation; an
  // untouched card would pass anyway.
  shown->setRotation(0.8f);
  shown->setGrayState(true);
  EXPECT_TRUE(shown->isGrey());
  EXPECT_TRUE(find<engine::NineSliceSprite>(shown, "m_pBg")->isGrey());
  EXPECT_TRUE(find<engine::Sprite>(shown, "m_pImg")->isGrey());
  EXPECT_FLOAT_EQ(shown->getRotation(), 0.0f);
  ASSERT_TRUE(testsupport::tap(shown));
  // Time is played before counting, so a callback that came late would be caught too.
  harness_.step(0.3);
  EXPECT_EQ(taps, 1) << "a grey card takes no tap";
  shown->setNormalState();
  EXPECT_FALSE(find<engine::Sprite>(shown, "m_pImg")->isGrey());
  EXPECT_FALSE(isShown(frame));
  EXPECT_FALSE(isShown(mask));
  ASSERT_TRUE(testsupport::tap(shown));
  harness_.step(0.3);
  // Two and not three: the tap made while grey was dropped, not kept for later.
  EXPECT_EQ(taps, 2);
}

// --- The player list -------------------------------------------------------------

TEST_F(SoldiersGroupPartsTest, ThePlayerListShowsThreeRowsIconsInUnitOrderAndKeepsItsRows) {
  PlayerList* list = PlayerList::create();
  list->setContentSize(engine::Size(520, 400));
  scene_->addChild(list);
  // Gold then category: 31004 (50), then 31005 and 31002 (100, category 1,
  // tied: slot order), 31003 (100, category 3).
  list->assignmentList({player(kSelf, "me", {31003, 31005, 31004, 31002}, 1001)});
  // One player was assigned, yet there are three rows: the list pads itself with empty ones.
  ASSERT_EQ(list->getRows().size(), 3u);
  ASSERT_EQ(list->getCellCount(), 3u);
  // This pointer is used to the end of the test, across a second assignment, swaps and a
  // technology change, so it relies on the list redrawing the same cell instead of replacing it.
  PlayerCell* own = list->getCell(0);
  EXPECT_TRUE(testsupport::shows(own->getBackground(), "soldiersGroup_player_bg1.png"));
  // The technology takes the slot right after the last unit, here the fifth, and the slots behind
  // it are hidden.
  EXPECT_EQ(slots(own), (std::vector<std::string>{"31004", "31005", "31002", "31003", "T1001", "", "", "", "", ""}));
  EXPECT_EQ(own->getName()->getString(), "me");
  for (size_t empty : {1u, 2u}) {
    PlayerCell* cell = list->getCell(empty);
    EXPECT_TRUE(testsupport::shows(cell->getBackground(), "soldiersGroup_player_bg2.png"));
    EXPECT_FALSE(isShown(cell->getName()));
  }

  // A second list with other players: the stored rows are redrawn.
  list->assignmentList({player(5, "x", {31001}, 1002), player(6, "y", {}, 1002)});
  // Once filled, the rows are not replaced: neither player 5 nor player 6 gets in, and the second
  // row keeps id 0, which marks it as empty.
  EXPECT_EQ(list->getRows()[0].playerId, kSelf);
  EXPECT_EQ(list->getRows()[1].playerId, 0);
  EXPECT_EQ(list->getCellCount(), 3u);

  // Confirm marks by player id; an id not stored changes nothing.
  list->setConfirm(kSelf, true);
  EXPECT_TRUE(testsupport::shows(own->getConfirmMark(), "soldiersGroup_selected.png"));
  list->setConfirm(99, true);
  EXPECT_EQ(list->getRows()[1].confirmState, 0);

  // A swap moves the row's icons into order; an outgoing unit it lacks changes nothing.
  MatchMessages::UnitSwapped swapped{kSelf, 31010, 31004};
  list->updateList(&swapped);
  EXPECT_EQ(slots(own), (std::vector<std::string>{"31005", "31002", "31003", "31010", "T1001", "", "", "", "", ""}));
  MatchMessages::UnitSwapped absent{kSelf, 31001, 31009};
  list->updateList(&absent);
  // The stored row keeps the order it arrived in, now 31003, 31005, 31010, 31002; sorting affects
  // only the icons. That is why index 3 holds 31002 here while the last unit icon is 31010.
  EXPECT_EQ(list->getRows()[0].units[3], 31002);
  MatchMessages::TechChosen chosen{kSelf, 1002};
  list->updateList(&chosen);
  EXPECT_EQ(slots(own)[4], "T1002");
}

TEST_F(SoldiersGroupPartsTest, NineUnitsLeaveSlotTenToTheTechnologyAndTenHideIt) {
  const struct {
    const char* name;
    std::vector<int32_t> units;
    std::string slotTen;
  } cases[] = {
      {"nine units", {31001, 31002, 31003, 31004, 31005, 31006, 31007, 31008, 31009}, "T1001"},
      {"ten units", {31001, 31002, 31003, 31004, 31005, 31006, 31007, 31008, 31009, 31010}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case needs a new list, because one that has been filled keeps its rows on the next
    // assignment.
    PlayerList* list = PlayerList::create();
    list->setContentSize(engine::Size(520, 400));
    scene_->addChild(list);
    list->assignmentList({player(kSelf, "me", c.units, 1001)});
    const std::vector<std::string> shown = slots(list->getCell(0));
    EXPECT_EQ(shown[9], c.slotTen);
    // By gold the nine run 31001 (0), 31004 (50), the three at 100, 31008 (150), 31007 (200),
    // 31009 (250), 31006 (300). The tenth, 31010 (400), would come next, but slot ten then stays
    // hidden.
    EXPECT_EQ(shown[8], "31006") << "the ninth in gold order; a tenth unit is not shown";
    EXPECT_EQ(shown[0], "31001") << "crystal only: gold 0 first";
  }
}

// --- The match chat list -----------------------------------------------------------

TEST_F(SoldiersGroupPartsTest, ChatLinesAreMeasuredOnceAndTheListFollowsTheEndOncePastItsHeight) {
  MatchChatList* list = MatchChatList::create();
  // The first size is the view, whose height of 200 is the threshold used below; the second is the
  // default cell size.
  list->initTable(engine::Size(400, 200), engine::Size(400, 50));
  scene_->addChild(list);
  Qmx_TableView* table = list->getMainTableView();
  ASSERT_NE(table, nullptr);
  // Index of the first line that takes the total past the view's height, or -1 while none has.
  int passedAt = -1;
  for (int i = 0; i < 30; ++i) {
    list->insertData(MatchChatList::ChatInfo{"#fdc=108#p" + std::to_string(i) + ": line#/fdc#", {}});
    EXPECT_EQ(list->getMeasureCount(), i + 1) << "only the new line is measured";
    const bool past = static_cast<float>(list->totalHeight()) > 200.0f;
    if (past && passedAt < 0) passedAt = i;
    // Filled top-down, the start is the least offset and the end (the newest
    // line's bottom at the view's bottom) the greatest.
    EXPECT_EQ(table->getContentOffset().y == table->maxContainerOffset().y, past) << i;
    // Together with the check before it, this demands that the least and greatest offsets differ
    // at every step, even while the lines still fit.
    EXPECT_EQ(table->getContentOffset().y == table->minContainerOffset().y, !past) << i;
    // What the table asks when a finger comes down.
    EXPECT_TRUE(list->isScrollAvailable());
    // The limit is inclusive here but strict for following the end: at a total of exactly 200
    // scrolling is allowed, yet the list still rests at its start.
    EXPECT_EQ(table->getIsAllowScroll(), list->totalHeight() >= 200) << i;
  }
  // Makes sure the loop saw both phases: -1 would mean the lines never outgrew the view, 0 that
  // the very first one did.
  ASSERT_GT(passedAt, 0);
  EXPECT_EQ(list->getRecords().size(), 30u) << "every line is kept";
  EXPECT_GT(list->getRecords()[0].size.height, 0.0f);

  // A batch is measured line by line and refreshed once; an empty batch still refreshes.
  list->insertData(std::vector<MatchChatList::ChatInfo>{{"a", {}}, {"b", {}}});
  EXPECT_EQ(list->getMeasureCount(), 32);
  list->insertData(std::vector<MatchChatList::ChatInfo>{});
  EXPECT_EQ(list->getMeasureCount(), 32);
  list->setData({{"only", {}}});
  EXPECT_EQ(list->getRecords().size(), 1u);
  // setData drops the 32 stored lines but not the count, which runs on over the list's life: 32 +
  // 1 = 33.
  EXPECT_EQ(list->getMeasureCount(), 33);
}

TEST_F(SoldiersGroupPartsTest, ALongLineWrapsAndItsCellIsAsHighAsTheText) {
  MatchChatList* list = MatchChatList::create();
  list->initTable(engine::Size(200, 200), engine::Size(200, 50));
  scene_->addChild(list);
  list->insertData(MatchChatList::ChatInfo{"#fdc=108#short#/fdc#", {}});
  // Eighty letters without a space, so the wrap has to break inside a word.
  list->insertData(MatchChatList::ChatInfo{"#fdc=108#" + std::string(80, 'w') + "#/fdc#", {}});
  const auto& lines = list->getRecords();
  EXPECT_GT(lines[1].size.height, lines[0].size.height) << "wrapped at the view's width";
  EXPECT_EQ(list->tableCellSizeForIndex(nullptr, 1).height, lines[1].size.height);
  // Only indices 0 and 1 exist; for 7 the answer is the 50 given to initTable, not a read past the
  // records.
  EXPECT_EQ(list->tableCellSizeForIndex(nullptr, 7).height, 50.0f) << "past the lines: the default size";
}

}  // namespace
