// Selection and the unit queries of the manager: selection voice, dead and
// stealthed units, deaths during a selection, touch picking, rectangles,
// control groups, the camera's building and building outlines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitTestKit.h"
#include "battle/unit/Building.h"
#include "battle/unit/HoleUnit.h"
#include "engine/events/EventDispatcher.h"
#include "engine/sprite/Sprite.h"

namespace {

using unittest::BattleFixture;
using unittest::LayerScene;
using unittest::ProbeUnit;

// Every test gets a battle of its own with three players: self and ally share side 1, enemy is on
// side 2, and self is the local player whose view the selection calls take. Tests place units with
// probe or pictured, call the manager, then read the outcome from the selection list, the recorded
// voices and scene calls, the units' own call counts and selectedEvents. The logic and the global
// event dispatcher both hold on to parts of the fixture, so the destructor has to take them back.
class UnitSelectionTest : public BattleFixture {
 protected:
  UnitSelectionTest() {
    for (const UnitType type : {21001, 22001, 20001, 11003, 11005, 11010, 1101}) tables.addUnit(type, 100);
    // Index 5 is the zero-based place of 11010 in the list above, so a type inserted before it
    // would give the 4 x 4 footprint to another unit.
    CFGUnit& refinery = CFGUnit::array[5];
    refinery.width = 4;
    refinery.height = 4;
    refinery.blockWidth = 4;
    refinery.blockHeight = 4;
    self = addPlayer(1, 1);
    ally = addPlayer(2, 1);
    enemy = addPlayer(3, 2);
    logic->setSelf(self);
    logic->setScene(&scene);
    selectedEvents = 0;
    listener = events()->addCustomEventListener(kEventBattleUnitSelected, [this](engine::CustomEvent*) {
      ++selectedEvents;
    });
  }
  ~UnitSelectionTest() override {
    // The dispatcher belongs to the Director and outlives the fixture, while the callback captures
    // this; left registered, it would count into a destroyed object.
    events()->removeEventListener(listener);
    manager()->unSelectAllUnits();
    // The scene is a member of this class and is destroyed before the base fixture, so the logic
    // must let go of its pointer here.
    logic->setScene(nullptr);
  }
  static engine::EventDispatcher* events() { return engine::Director::getInstance()->getEventDispatcher(); }

  // A soldier whose picture is a w x h box centred on its position.
  ProbeUnit* pictured(UnitType type, BattlePlayer* owner, const engine::Vec2& point, float w, float h,
                      int32_t unitClass = kUnitClassSoldier) {
    // The probe is born on a tile, but picking and rectangles work in scene points, so the birth
    // tile is only a placeholder until setPosition below.
    ProbeUnit* unit = probe(type, owner, engine::Vec2(1.0f, 1.0f), unitClass);
    engine::Sprite* body = engine::Sprite::create();
    body->setTextureRect(engine::Rect(0.0f, 0.0f, w, h));
    // With the centre anchor the picture reaches half its size to each side: a 40 x 40 body at
    // (100, 100) covers 80 to 120 on both axes.
    body->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    unit->addChild(body);
    unit->setMainSprite(body);
    unit->setPosition(point);
    return unit;
  }

  LayerScene scene;
  BattlePlayer* self = nullptr;
  BattlePlayer* ally = nullptr;
  BattlePlayer* enemy = nullptr;
  engine::EventListenerCustom* listener = nullptr;
  int selectedEvents = 0;
};

TEST_F(UnitSelectionTest, TheMostNumerousTypeSpeaksAndTiesGoToTheFirst) {
  ProbeUnit* tankA = probe(22001, self, engine::Vec2(1.0f, 1.0f));
  ProbeUnit* tankB = probe(22001, self, engine::Vec2(2.0f, 1.0f));
  ProbeUnit* soldierA = probe(21001, self, engine::Vec2(3.0f, 1.0f));
  ProbeUnit* soldierB = probe(21001, self, engine::Vec2(4.0f, 1.0f));
  struct Case {
    std::vector<Unit*> selection;
    Unit* speaker;
  };
  // Two against two is a tie, and the type met first in the selection wins it, so tankA speaks in
  // the first row and tankB in the last, whatever the order of birth. In the second row two tanks
  // outvote the soldier that leads the list.
  const Case cases[] = {
      {{tankA, tankB, soldierA, soldierB}, tankA},
      {{soldierA, tankA, tankB}, tankA},
      {{soldierA, tankA}, soldierA},
      {{soldierB, tankB, tankA, soldierA}, tankB},
  };
  for (const Case& c : cases) {
    services.voices.clear();
    // The second argument turns feedback on with 1 and off with 0; the voice, guide line and event
    // checked in this test all hang on it.
    manager()->setSelectUnits(c.selection, 1);
    ASSERT_EQ(services.voices.size(), 1u);
    EXPECT_EQ(services.voices.front().first, c.speaker);
    EXPECT_EQ(services.voices.front().second, 0);
    EXPECT_EQ(manager()->getSelectedUnits(), c.selection);
  }
  // Without feedback: no voice, no guide line, no event.
  services.voices.clear();
  scene.calls.clear();
  // The loop above has already raised events, so the silent call is measured against the present
  // count and not against zero.
  const int events = selectedEvents;
  // The earlier selections left the guide line running; from zero, any restart by the silent call
  // would show.
  manager()->setGuideLineTime(0.0f);
  manager()->setSelectUnits({tankA}, 0);
  EXPECT_TRUE(services.voices.empty());
  EXPECT_TRUE(scene.calls.empty());
  EXPECT_EQ(selectedEvents, events);
  EXPECT_EQ(manager()->getGuideLineTime(), 0.0f);
}

TEST_F(UnitSelectionTest, SelectingReplacesAndHoldsTheUnits) {
  ProbeUnit* first = probe(21001, self, engine::Vec2(1.0f, 1.0f));
  ProbeUnit* second = probe(21001, self, engine::Vec2(2.0f, 1.0f));
  // The selection holds one reference on each unit in it, so the count must rise by one here and
  // return to this value once the unit is replaced.
  const int held = first->getReferenceCount();
  manager()->setSelectUnits({first}, 1);
  EXPECT_TRUE(first->isSelected());
  EXPECT_EQ(first->getReferenceCount(), held + 1);
  EXPECT_EQ(manager()->getGuideLineTime(), 3.0f);
  EXPECT_EQ(scene.calls.back(), "showGuideLine");
  EXPECT_EQ(selectedEvents, 1);
  manager()->setSelectUnits({second}, 1);
  EXPECT_FALSE(first->isSelected());
  EXPECT_EQ(first->getReferenceCount(), held);
  EXPECT_EQ(first->count("unselected"), 1);
  manager()->unselectUnit(first);  // not selected: nothing
  EXPECT_EQ(first->count("unselected"), 1);
  manager()->unselectUnit(second);
  EXPECT_TRUE(manager()->getSelectedUnits().empty());
}

TEST_F(UnitSelectionTest, DeadUnitsAreNotSelectedButTheEventStillComes) {
  ProbeUnit* dead = probe(21001, self, engine::Vec2(1.0f, 1.0f));
  dead->setHp(0);
  // Both entries are filtered out, which leaves no unit to speak, yet the event still goes out so
  // that listeners learn the selection is now empty.
  manager()->setSelectUnits({dead, nullptr}, 1);
  EXPECT_TRUE(manager()->getSelectedUnits().empty());
  EXPECT_FALSE(dead->isSelected());
  EXPECT_EQ(selectedEvents, 1);
  EXPECT_TRUE(services.voices.empty());
}

TEST_F(UnitSelectionTest, EnemyStealthCannotBeSelectedAlliedStealthCan) {
  ProbeUnit* hiddenEnemy = probe(21001, enemy, engine::Vec2(1.0f, 1.0f));
  hiddenEnemy->setStealthFlag(true);
  ProbeUnit* hiddenAlly = probe(21001, ally, engine::Vec2(2.0f, 1.0f));
  hiddenAlly->setStealthFlag(true);
  ProbeUnit* visibleEnemy = probe(21001, enemy, engine::Vec2(3.0f, 1.0f));
  manager()->setSelectUnit(hiddenEnemy);
  EXPECT_TRUE(manager()->getSelectedUnits().empty());
  // The ally is another player on the same side: stealth blocks selection across sides, not
  // between players.
  manager()->setSelectUnit(hiddenAlly);
  EXPECT_EQ(manager()->getSelectedUnits(), std::vector<Unit*>{hiddenAlly});
  EXPECT_EQ(hiddenAlly->count("firingRangeShow"), 1);
  manager()->setSelectUnit(visibleEnemy);
  EXPECT_EQ(manager()->getSelectedUnits(), std::vector<Unit*>{visibleEnemy});
  // Only the local player's live soldiers count as its selected soldiers.
  EXPECT_TRUE(manager()->getSelSoldier().empty());
}

TEST_F(UnitSelectionTest, ADeathDropsTheDeadUnitAndEveryOtherDeadOneAtOnce) {
  ProbeUnit* a = probe(21001, self, engine::Vec2(1.0f, 1.0f));
  ProbeUnit* b = probe(21001, self, engine::Vec2(2.0f, 1.0f));
  ProbeUnit* c = probe(21001, self, engine::Vec2(3.0f, 1.0f));
  ProbeUnit* d = probe(21001, self, engine::Vec2(4.0f, 1.0f));
  manager()->setSelectUnits({a, b, c, d}, 1);
  EXPECT_EQ(manager()->getSelSoldier().size(), 4u);
  c->setHp(0);  // died without its own event yet
  b->setHp(0);
  // One death sweeps the whole selection for units without hit points, so c goes along with b, and
  // the survivors a and d keep their order.
  b->onDie(nullptr, nullptr);
  EXPECT_EQ(manager()->getSelectedUnits(), (std::vector<Unit*>{a, d}));
  // A unit dropped by death does not get the unselected call that a living one gets when it is
  // replaced.
  EXPECT_EQ(b->count("unselected"), 0);
  manager()->unSelectAllBuilding();  // the first selected is no building
  EXPECT_EQ(manager()->getSelectedUnits().size(), 2u);
}

TEST_F(UnitSelectionTest, UnselectAllBuildingsOnlyWhenABuildingLeads) {
  ProbeUnit* barrack = probe(11003, self, engine::Vec2(5.0f, 5.0f), kUnitClassBuilding);
  ProbeUnit* soldier = probe(21001, self, engine::Vec2(1.0f, 1.0f));
  // The building stands first, and that alone decides: the call below then clears the whole list,
  // the soldier included.
  manager()->setSelectUnits({barrack, soldier}, 0);
  manager()->unSelectAllBuilding();
  EXPECT_TRUE(manager()->getSelectedUnits().empty());
}

TEST_F(UnitSelectionTest, TouchPicksTheNearestBodyWithinTheMargin) {
  ProbeUnit* left = pictured(21001, self, engine::Vec2(100.0f, 100.0f), 40.0f, 40.0f);
  ProbeUnit* right = pictured(21001, enemy, engine::Vec2(130.0f, 100.0f), 40.0f, 40.0f);
  // The bodies cover x 80 to 120 and 110 to 150, so both contain 112 and 118. The nearer centre
  // wins: 12 against 18 pixels for left here, and the reverse at 118.
  EXPECT_EQ(manager()->getSelectUnitByPos(engine::Vec2(112.0f, 100.0f)), left);
  EXPECT_EQ(manager()->getSelectUnitByPos(engine::Vec2(118.0f, 100.0f)), right);
  // 40 pixels outside the picture still picks, 60 does not.
  EXPECT_EQ(manager()->getSelectUnitByPos(engine::Vec2(100.0f, 160.0f)), left);
  EXPECT_EQ(manager()->getSelectUnitByPos(engine::Vec2(100.0f, 180.0f)), nullptr);
  // Minerals get no margin; locked units are not picked.
  ProbeUnit* ore = pictured(1101, nullptr, engine::Vec2(400.0f, 400.0f), 40.0f, 40.0f, kUnitClassMineral);
  EXPECT_EQ(manager()->getSelectUnitByPos(engine::Vec2(400.0f, 415.0f)), ore);
  // The ore's picture ends at y 420, so 5 pixels outside already misses, where a soldier would
  // still be picked.
  EXPECT_EQ(manager()->getSelectUnitByPos(engine::Vec2(400.0f, 425.0f)), nullptr);
  left->setOperatingLock(true);
  // The point is the centre of the locked unit but lies 10 pixels left of the other body, so the
  // pick falls through to that one by its margin.
  EXPECT_EQ(manager()->getSelectUnitByPos(engine::Vec2(100.0f, 100.0f)), right);
}

TEST_F(UnitSelectionTest, RectanglesAndGroupsAnswerTheLocalPlayersUnits) {
  ProbeUnit* mine = pictured(21001, self, engine::Vec2(100.0f, 100.0f), 10.0f, 10.0f);
  ProbeUnit* selectedMine = pictured(21001, self, engine::Vec2(120.0f, 100.0f), 10.0f, 10.0f);
  ProbeUnit* harvester = pictured(20001, self, engine::Vec2(110.0f, 110.0f), 10.0f, 10.0f);
  ProbeUnit* allied = pictured(21001, ally, engine::Vec2(105.0f, 105.0f), 10.0f, 10.0f);
  ProbeUnit* outside = pictured(21001, self, engine::Vec2(500.0f, 500.0f), 10.0f, 10.0f);
  manager()->setSelectUnits({selectedMine}, 0);
  // The last two values are width and height, so the box spans 50 to 150 on both axes and leaves
  // out only the unit at (500, 500).
  const engine::Rect box(50.0f, 50.0f, 100.0f, 100.0f);
  std::vector<Unit*> idle;
  // Without a type the query skips units already selected and the harvester; the queries with a
  // type below return both.
  manager()->getRectTeamByType(box, idle);
  EXPECT_EQ(idle, std::vector<Unit*>{mine});
  std::vector<Unit*> harvesters;
  manager()->getRectTeamByType(box, 20001, harvesters);
  EXPECT_EQ(harvesters, std::vector<Unit*>{harvester});
  std::vector<Unit*> soldiers;
  manager()->getRectTeamByType(box, 21001, soldiers);
  EXPECT_EQ(soldiers, (std::vector<Unit*>{mine, selectedMine}));

  mine->setTeamId(2);
  outside->setTeamId(2);
  allied->setTeamId(2);
  outside->setOperatingLock(true);
  // The allied unit carries the same group number but is left out, as groups are answered for the
  // local player alone. Passing true also drops units under an operating lock.
  EXPECT_EQ(manager()->getTeamById(2, false), (std::vector<Unit*>{mine, outside}));
  EXPECT_EQ(manager()->getTeamById(2, true), std::vector<Unit*>{mine});
  // The four are mine, selectedMine, harvester and outside; neither the lock nor the selection
  // matters to this list.
  EXPECT_EQ(manager()->getOwnUnits().size(), 4u);
  EXPECT_EQ(manager()->getSoldier().size(), 0u);  // probes are no soldiers of the soldier class tree
  EXPECT_TRUE(manager()->isUnitInWindows(mine));
  EXPECT_FALSE(manager()->isUnitInWindows(nullptr));
}

TEST_F(UnitSelectionTest, LookupsByIdAndOwner) {
  ProbeUnit* first = probe(22001, enemy, engine::Vec2(1.0f, 1.0f));
  ProbeUnit* second = probe(22001, enemy, engine::Vec2(2.0f, 1.0f));
  EXPECT_EQ(manager()->getUnitById(second->getUnitId()), second);
  EXPECT_EQ(manager()->getUnitById(-7), nullptr);
  EXPECT_EQ(manager()->getUnitByPlayer(3, 22001), first);
  first->setHp(0);
  // The dead first unit is passed over, so the answer moves on to the second; an owner with no
  // such unit gives 0, not an error.
  EXPECT_EQ(manager()->getUnitIdByPlayer(3, 22001), second->getUnitId());
  EXPECT_EQ(manager()->getUnitIdByPlayer(1, 22001), 0);
  EXPECT_EQ(manager()->getMyPlayer(), self);
}

TEST_F(UnitSelectionTest, TheCameraGoesToTheRefineryElseTheHighestProductionBuilding) {
  ProbeUnit* barrack = probe(11003, enemy, engine::Vec2(5.0f, 5.0f), kUnitClassBuilding);
  EXPECT_EQ(manager()->getBuildingPreference(3), barrack);
  ProbeUnit* airCommand = probe(11005, enemy, engine::Vec2(9.0f, 5.0f), kUnitClassBuilding);
  probe(11005, enemy, engine::Vec2(13.0f, 5.0f), kUnitClassBuilding);
  EXPECT_EQ(manager()->getBuildingPreference(3), airCommand);  // the first among equal types
  ProbeUnit* refinery = probe(11010, enemy, engine::Vec2(5.0f, 12.0f), kUnitClassBuilding);
  EXPECT_EQ(manager()->getBuildingPreference(3), refinery);
  // A dead refinery loses its precedence at once, and the choice returns to the production
  // buildings.
  refinery->setHp(0);
  EXPECT_EQ(manager()->getBuildingPreference(3), airCommand);
  EXPECT_EQ(manager()->getBuildingPreference(1), nullptr);
}

TEST_F(UnitSelectionTest, BuildingOutlineIsTheFootprintWithItsCornersCut) {
  Unit* refinery = born(11010, self, engine::Vec2(10.0f, 10.0f));
  ASSERT_NE(refinery, nullptr);
  Building* building = dynamic_cast<Building*>(refinery);
  ASSERT_NE(building, nullptr);
  const engine::Rect block = refinery->getBlockRect();
  // The footprint is centred on the birth tile: 10 less half of 4 gives the lower corner 8.
  ASSERT_EQ(block, engine::Rect(8.0f, 8.0f, 4.0f, 4.0f));
  const auto point = [&](float tx, float ty) { return refinery->tileToPoint(engine::Vec2(tx, ty)); };
  const engine::Vec2 p1 = point(8.0f, 8.0f), p2 = point(12.0f, 8.0f), p3 = point(12.0f, 12.0f), p4 = point(8.0f, 12.0f);
  // Outline points are whole numbers and the cast cuts off the fraction, so the expected values
  // must be converted the same way to compare equal.
  const auto at = [](float x, float y) { return MapIntPoint{int(x), int(y)}; };
  // Each of the four corners is replaced by two points, 15 pixels aside and 9 up or down from it,
  // which makes eight. The comparison is by position, so the order of the points counts too.
  const MapPolygon expected = {
      at(p1.x - 15, p1.y + 9), at(p1.x + 15, p1.y + 9), at(p2.x - 15, p2.y - 9), at(p2.x - 15, p2.y + 9),
      at(p3.x + 15, p3.y - 9), at(p3.x - 15, p3.y - 9), at(p4.x + 15, p4.y + 9), at(p4.x + 15, p4.y - 9),
  };
  EXPECT_EQ(building->getHole(), expected);
  MapPolygon forTheMap;
  // Read through MapUnit, the outline is copied into the caller's polygon and the result tells
  // whether there is one.
  EXPECT_TRUE(static_cast<const MapUnit*>(refinery)->getHole(&forTheMap));
  EXPECT_EQ(forTheMap, expected);
  // Built once and kept: moving the building does not change it until rebuilt.
  refinery->setTile(engine::Vec2(14.0f, 14.0f));
  EXPECT_EQ(building->getHole(), expected);
  // setHole works from the building's present place, so code that moves a building has to call it
  // before the outline follows.
  building->setHole();
  EXPECT_NE(building->getHole(), expected);
}

}  // namespace
