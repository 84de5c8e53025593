// The technology tree and the unit story over the packaged tables, with a
// few rows edited or added where a case needs them: which node lands in
// which slot with which arrows for each kind of prerequisite and chain
// length, the laboratory's technology group, and the tip.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/component/EffectsLayer.h"
#include "SoldierScreensTest.h"
#include "engine/label/Label.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/CFGUnit.h"
#include "support/ScenarioTables.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierStoryUI.h"
#include "ui/Panels/hallUI/HallSoldier/TechnologyTreeUI.h"

namespace {

using soldiertest::SoldierScreensTest;
using Arrow = TecTreeCell::ArrowType;

// The pointer is into the table itself, so a write through it changes the row that a view opened
// afterwards reads. An id without a row gives null, and the tests write through the result at
// once, so they must pass an id the table has.
CFGUnit* unitRow(int id) {
  for (CFGUnit& row : CFGUnit::array) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// Fills only the two fields that link a technology to a unit; the rest keep their defaults. The
// row goes to the end of the table, with no check for a duplicate.
void addEffect(int technologyId, int unitType) {
  CFGTechnologyEffect row;
  row.technologyId = technologyId;
  row.unitType = unitType;
  CFGTechnologyEffect::array.push_back(row);
}

// What a slot shows: nothing, the production label, or a node with its arrows.
struct Slot {
  int id = -1;  // -1 empty slot node, 0 the production label
  bool under = false;
  bool left = false;
  bool right = false;
  // Compares the arrows as well as the id, so a right node with a wrong arrow still fails when two
  // vectors of slots are compared.
  bool operator==(const Slot& other) const {
    return id == other.id && under == other.under && left == other.left && right == other.right;
  }
};
// GoogleTest prints a failed comparison through this operator, for example {11004 under right};
// without it the slots would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const Slot& slot) {
  return out << "{" << slot.id << (slot.under ? " under" : "") << (slot.left ? " left" : "")
             << (slot.right ? " right" : "") << "}";
}
Slot none() { return {}; }
Slot production() { return {0, false, false, false}; }
Slot at(int id, bool under, bool left, bool right) { return {id, under, left, right}; }

class TechnologyTreeUITest : public SoldierScreensTest {
 protected:
  // The tables are loaded afresh for each test, before its body edits or adds rows.
  void SetUp() override {
    SoldierScreensTest::SetUp();
    CFGUnit::load(false);
    CFGTechnology::load(false);
    CFGTechnologyEffect::load(false);
  }
  // The unit type is set before the view goes on the stack, and the half second lets the opening
  // finish before a test looks at it. A function that returns a value cannot use ASSERT, so a
  // missing view is recorded here and returned as null for the caller to assert on.
  TechnologyTreeUI* open(int unitType) {
    TechnologyTreeUI* view = TechnologyTreeUI::showUI();
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    view->setUnitType(unitType);
    view->pushSelfToViewStack();
    harness_.step(0.5);
    return view;
  }
  // Gives one entry per slot in slot order, empty ones included, so an expected list must have
  // kSlots entries to match.
  static std::vector<Slot> slots(TechnologyTreeUI* view) {
    std::vector<Slot> shown;
    for (int i = 0; i < TechnologyTreeUI::kSlots; ++i) {
      TecTreeCell* cell = view->cellAt(i);
      if (!cell) {
        shown.push_back(none());
        continue;
      }
      // Asked before the id and arrows are read: a cell that shows the label counts as the label
      // alone, whatever its data holds.
      if (cell->productionShown()) {
        shown.push_back(production());
        continue;
      }
      shown.push_back(at(cell->getCellData().id, cell->arrowShown(Arrow::Under), cell->arrowShown(Arrow::Left),
                         cell->arrowShown(Arrow::Right)));
    }
    return shown;
  }
  void close(TechnologyTreeUI* view) {
    view->popSelfFromViewStack();
    harness_.step(0.5);
  }
  // As a member it is constructed before SetUp and destroyed after TearDown, so it spans the loads
  // and every edit a test makes.
  testsupport::HeldTables<CFGUnit, CFGTechnology, CFGTechnologyEffect> held_;
};

TEST_F(TechnologyTreeUITest, NodesTakeTheirSlotsByPrerequisiteKindAndChainLength) {
  struct Row {
    const char* name;
    int unitType;
    std::function<void()> edit;
    std::vector<Slot> slots;  // slots 0 to 6
    bool labGroup;
  };
  // Nothing in the loop undoes an edit, so the row that changes the table comes last. That edit
  // puts 11010 ahead of 11003 and makes the chain 11010, 11003, 11004, 11005; the root gets no
  // slot and 11003 takes slot 0.
  const Row rows[] = {
      {"no prerequisite, chain of 3 with the label", 22001, nullptr,
       {none(), at(11003, false, false, true), at(11004, true, false, true), production(), at(11008, false, false, false),
        none(), none()},
       true},
      {"a building, chain of 2", 22004, nullptr,
       {none(), at(11003, false, false, true), at(11004, true, false, false), none(), at(11008, false, true, false),
        production(), none()},
       true},
      {"a technology with a prerequisite, chain of 3", 23003, nullptr,
       {at(11003, false, false, true), at(11004, false, false, true), at(11005, true, false, false), none(),
        at(11005, false, true, false), at(33002, false, true, false), production()},
       false},
      {"a technology without a prerequisite", 23002, nullptr,
       {at(11003, false, false, true), at(11004, false, false, true), at(11005, true, false, false), none(),
        at(33001, false, true, false), production(), none()},
       false},
      {"a chain of 4 drops its root", 23001, [] { unitRow(11003)->needId = 11010; },
       {at(11003, false, false, true), at(11004, false, false, true), at(11005, true, false, true), production(),
        at(11009, false, false, false), none(), none()},
       true},
  };
  for (const Row& row : rows) {
    // The edit has to come before the view is opened, since the tree is built from the tables. An
    // empty function means the packaged rows are used as they are.
    if (row.edit) row.edit();
    TechnologyTreeUI* view = open(row.unitType);
    ASSERT_NE(view, nullptr) << row.name;
    EXPECT_EQ(slots(view), row.slots) << row.name;
    EXPECT_EQ(view->effectCell() != nullptr, row.labGroup) << row.name;
    close(view);
  }
}

TEST_F(TechnologyTreeUITest, TheLabShowsTheFirstFourOfTheUnitsTenthTechnologies) {
  // 32011 is passed over because it is not a multiple of 10, and 32050 and 32060 come after the
  // four slots are full.
  for (int id : {32010, 32011, 32020, 32030, 32040, 32050, 32060}) addEffect(id, 22001);
  addEffect(32070, 22002);
  TechnologyTreeUI* view = open(22001);
  ASSERT_NE(view, nullptr);
  TecTreeEffectCell* group = view->effectCell();
  ASSERT_NE(group, nullptr);
  // Slot 4 is where unit 22001 has its laboratory, 11008, and the group hangs from that slot's
  // node.
  EXPECT_EQ(group->getParent(), view->slotNode(4));
  std::vector<int> ids;
  for (int i = 0; i < TecTreeEffectCell::kSlots; ++i) {
    TecTreeCell* cell = group->cellAt(i);
    ASSERT_NE(cell, nullptr) << i;
    EXPECT_EQ(cell->getCellData().kind, 3);
    EXPECT_EQ(cell->getCellData().row, 3);
    ids.push_back(cell->getCellData().id);
  }
  EXPECT_EQ(ids, (std::vector<int>{32010, 32020, 32030, 32040}));
}

// The packaged tables give each lab its group: the unit's technologies whose
// ids are multiples of 10.
TEST_F(TechnologyTreeUITest, EachLabShowsItsUnitsTechnologiesOnThePackagedTables) {
  struct Case {
    int unitType;
    int labSlot;
    std::vector<int> group;
  };
  const Case cases[] = {
      {21001, 4, {31100}},         // the rifleman: no prerequisite, the infantry lab under it
      {21002, 4, {31100}},         // the Tesla trooper: the infantry lab is its prerequisite
      {22002, 4, {32100, 32200}},  // the flak tank of the hall tour
      {23001, 4, {33100}},
  };
  for (const Case& c : cases) {
    // Adds the unit type to every failure in this round, including one raised inside open.
    SCOPED_TRACE(c.unitType);
    TechnologyTreeUI* view = open(c.unitType);
    ASSERT_NE(view, nullptr);
    TecTreeEffectCell* group = view->effectCell();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getParent(), view->slotNode(c.labSlot));
    std::vector<int> ids;
    for (int i = 0; i < TecTreeEffectCell::kSlots; ++i) {
      // A group with fewer technologies than slots has null cells, which are skipped; the ids
      // found keep their slot order.
      if (TecTreeCell* cell = group->cellAt(i)) ids.push_back(cell->getCellData().id);
    }
    EXPECT_EQ(ids, c.group);
    close(view);
  }
}

TEST_F(TechnologyTreeUITest, AChainOfTwoOverOneLabMovesTheTreeLeft) {
  TechnologyTreeUI* view = open(22001);
  ASSERT_NE(view, nullptr);
  // The common parent of the slots is what moves, so its x for a unit with a longer tree serves as
  // the reference. It is copied out before that view is closed.
  const float placed = view->slotNode(0)->getParent()->getPosition().x;
  close(view);
  view = open(21001);  // the barracks and the label over the barracks lab
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->slotNode(0)->getParent()->getPosition().x, placed - 150.0f);
}

TEST_F(TechnologyTreeUITest, TheTipShowsANodesPricesAndSecondsAndASecondTouchClosesIt) {
  // Deliberately not a whole number of seconds: the tip is expected to drop the remainder, 12500 /
  // 1000 giving 12S.
  unitRow(11004)->buildTime = 12500;
  TechnologyTreeUI* view = open(22001);
  ASSERT_NE(view, nullptr);
  engine::Node* tip = harness_.find("m_pTipNode");
  EXPECT_FALSE(testsupport::isShown(tip));
  testsupport::tap(view->cellAt(2)->getIconNode());
  ASSERT_TRUE(testsupport::isShown(tip));
  EXPECT_EQ(harness_.find<engine::Label>("m_pGold")->getString(), "600");
  EXPECT_EQ(harness_.find<engine::Label>("m_pCrystal")->getString(), "100");
  EXPECT_EQ(harness_.find<engine::Label>("m_pTime")->getString(), "12S");
  const engine::Vec2 slot2 = view->slotNode(2)->getPosition();
  // The tip is placed relative to the touched node's slot: a slot at (300, 200) would put it at
  // (315, 100).
  EXPECT_EQ(tip->getPosition(), slot2 + engine::Vec2(15.0f, -100.0f));
  // Another node moves the tip; the barracks costs no crystal.
  testsupport::tap(view->cellAt(1)->getIconNode());
  EXPECT_TRUE(testsupport::isShown(tip));
  EXPECT_EQ(harness_.find<engine::Label>("m_pTime")->getString(), "15S");
  EXPECT_FALSE(testsupport::isShown(harness_.find("m_pCrystal")));
  // The same node as the touch before, so the tip closes; a touch on a different node only moved
  // it.
  testsupport::tap(view->cellAt(1)->getIconNode());
  EXPECT_FALSE(testsupport::isShown(tip));
}

TEST_F(TechnologyTreeUITest, AUnitWithoutARowKeepsTheTitleAndAnEmptyTree) {
  TechnologyTreeUI* view = open(29999);
  ASSERT_NE(view, nullptr);
  // Builds kSlots copies of the empty slot, so a single stray node or label fails the test.
  EXPECT_EQ(slots(view), std::vector<Slot>(TechnologyTreeUI::kSlots, none()));
  EXPECT_EQ(harness_.find<engine::Label>("m_pName")->getString(), lang("TechnologyTreeUI_name", {""}));
}

TEST_F(TechnologyTreeUITest, TheStoryShowsTheUnitsTextsOrEmptyOnes) {
  struct Row {
    const char* name;
    int unitType;
    std::string recommendation;
    std::string story;
  };
  // The expected texts are looked up by key, so rewording them in the pack does not break the
  // test.
  const Row rows[] = {{"texts in the pack", 22001, lang("SoldiersInfo_22001"), lang("SoldiersStory_22001")},
                      {"no texts", 29999, "", ""}};
  for (const Row& row : rows) {
    SoldierStoryUI* view = SoldierStoryUI::showUI(row.unitType);
    ASSERT_NE(view, nullptr) << row.name;
    view->pushSelfToViewStack();
    harness_.step(0.5);
    EXPECT_EQ(harness_.find<engine::Label>("m_soldierDecTitle")->getString(), lang("SoldiersStoryUI_soldierDec"))
        << row.name;
    EXPECT_EQ(harness_.find<engine::Label>("m_soldierDec")->getString(), row.recommendation) << row.name;
    EXPECT_EQ(harness_.find<engine::Label>("m_soldierStory")->getString(), row.story) << row.name;
    // Both sides of the comparison above come from the pack, so two empty texts would match. This
    // demands a real recommendation for 22001 and lets 29999 have none.
    EXPECT_FALSE(row.recommendation.empty() && row.unitType == 22001) << row.name;
    view->popSelfFromViewStack();
    // The next row finds its labels by the same names, so this view is given time to leave first.
    harness_.step(0.5);
  }
}

}  // namespace
