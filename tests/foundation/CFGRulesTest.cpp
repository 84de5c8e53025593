// The rules other subsystems call on the tables: lookups, formulas and the
// robot players' choosers, each over a table of cases.
#include <climits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableTestFixture.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGItem.h"
#include "foundation/CFGRobotCombination.h"
#include "foundation/CFGRobotLevel.h"
#include "foundation/CFGRobotMap.h"
#include "foundation/CFGRobotOrder.h"
#include "foundation/CFGSkillUpgrade.h"
#include "foundation/CFGSound.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/CFGUnit.h"
#include "foundation/CFGUnitPack.h"
#include "foundation/CFGUnitRel.h"

namespace {

using tabletest::header;
using tabletest::zeros;

// The tests on this fixture write table files for the lookups to read. The formula tests fill a
// row object in memory and use plain TEST under other suite names, because GoogleTest does not let
// TEST and TEST_F share a suite.
class CFGRules : public tabletest::TableTest {};

// The type depends on which bullet ids are positive: neither gives 0, ground alone 1, air alone 2
// and both 4. Both is therefore not the sum of the two single values.
TEST(CFGUnitRules, AttackTypeFromBullets) {
  struct Case {
    int air, ground, attackType;
  };
  const Case cases[] = {{0, 0, 0}, {0, 104, 1}, {105, 0, 2}, {102, 102, 4},
                        {-1, 0, 0}, {-1, 104, 1}, {105, -7, 2}, {-1, -1, 0}};  // negative ids are no bullet
  for (const Case& c : cases) {
    CFGUnit unit;
    unit.airBulletId = c.air;
    unit.groundBulletId = c.ground;
    EXPECT_EQ(unit.getAttackType(), c.attackType) << c.air << "/" << c.ground;
  }
}

TEST(CFGUnitRules, PrerequisiteCountsOnlyWhenIdAndKindArePositive) {
  struct Case {
    int needId;
    short needType;
    bool counts;
  };
  const Case cases[] = {{11003, 1, true}, {31001, 3, true}, {0, 1, false}, {11003, 0, false}, {11003, -1, false}};
  for (const Case& c : cases) {
    CFGUnit unit;
    unit.needId = c.needId;
    unit.needType = c.needType;
    EXPECT_EQ(unit.hasPrerequisite(), c.counts) << c.needId << "/" << c.needType;
  }
}

TEST(CFGBulletRules, ArmourFactorColumn) {
  CFGBullet bullet;
  // Fills the columns with 1.0, 1.5, 2.0, 2.5, 3.0 and 3.5. Halves are exact in binary floating
  // point, so the cases can compare without a tolerance.
  for (int i = 0; i < 6; ++i) bullet.armourFactors[i] = 1.0f + 0.5f * static_cast<float>(i);
  struct Case {
    int armourType;
    float factor;
  };
  // An armour type outside 0 to 5 yields the neutral factor 1.0 instead of an index past the
  // array; 6 is the first one beyond it.
  const Case cases[] = {{0, 1.0f}, {1, 1.5f}, {3, 2.5f}, {5, 3.5f}, {6, 1.0f}, {-1, 1.0f}, {INT_MAX, 1.0f}};
  for (const Case& c : cases) EXPECT_EQ(bullet.getArmourFactor(c.armourType), c.factor) << c.armourType;
}

TEST(CFGBulletRules, MultipleAttackAttenuationByTargetIndex) {
  CFGBullet bullet;
  bullet.multipleAttenuation = 0.5f;
  const float expected[] = {1.0f, 0.5f, 0.25f, 0.125f};
  for (int index = 0; index < 4; ++index) EXPECT_EQ(bullet.getMultipleAttackFactor(index), expected[index]);
  // A negative index is treated like the first target. Taken as a power, 0.5 to the -1 would
  // double the damage.
  EXPECT_EQ(bullet.getMultipleAttackFactor(-1), 1.0f);
}

// The result is hp * newMax / oldMax, cut towards zero: 50 * 150 / 100 = 75. An old maximum of 0
// would mean a division by zero, so hp comes back as it was. INT_MAX * 4 does not fit an int and
// must end at INT_MAX rather than wrap.
TEST(CFGTechnologyEffectRules, HitPointsKeepTheirShare) {
  struct Case {
    int hp, oldMax, newMax, expected;
  };
  const Case cases[] = {
      {50, 100, 150, 75},            // half health stays half
      {100, 100, 125, 125},          // full stays full
      {0, 100, 200, 0},
      {99, 100, 101, 99},            // truncated: 99.99
      {1, 3, 3, 1},
      {7, 0, 100, 7},                // no old maximum: unchanged
      {INT_MAX, 1, 4, INT_MAX},      // saturates
      {-5, 10, 20, -10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CFGTechnologyEffect::rescaleHitPoints(c.hp, c.oldMax, c.newMax), c.expected)
        << c.hp << " " << c.oldMax << " " << c.newMax;
  }
}

// The code is read by decimal digit: ones for ground, tens for air. Higher digits are ignored, so
// 110 acts like 10 and 100 like 0. A negative code detects nothing, although -11 has a 1 in both
// places.
TEST(CFGTechnologyEffectRules, CounterStealthDigits) {
  struct Case {
    int code;
    bool air, ground;
  };
  const Case cases[] = {{0, false, false}, {1, false, true}, {10, true, false}, {11, true, true},
                        {100, false, false}, {110, true, false}, {-11, false, false}};
  for (const Case& c : cases) {
    CFGTechnologyEffect effect;
    effect.counterStealth = c.code;
    EXPECT_EQ(effect.seesStealthyAir(), c.air) << c.code;
    EXPECT_EQ(effect.seesStealthyGround(), c.ground) << c.code;
  }
}

// The key is the pair of technology id and unit id. The pair 31001/21001 occurs twice and the
// earlier row is returned. The test calls no load, because getConfig reads the file itself on
// first use.
TEST_F(CFGRules, TechnologyEffectFirstRowOfAPairApplies) {
  writeTable("CFGTechnologyEffect", header(21) +
                                        "31001,21001,first,1,0,0,0,0,0,25\n"
                                        "31001,21001,second,2,0,0,0,0,0,99\n"
                                        "31001,21002,other,1,0,0,0,0,0,40\n",
             true);
  const CFGTechnologyEffect* effect = CFGTechnologyEffect::getConfig(31001, 21001);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->name, "first");
  EXPECT_EQ(CFGTechnologyEffect::getConfig(31001, 22001), nullptr);  // no row: the unit stays unchanged
  EXPECT_EQ(CFGTechnologyEffect::getConfig(31002, 21001), nullptr);
}

TEST(CFGTechnologyRules, CanResearch) {
  CFGTechnology technology;
  technology.gold = 300;
  technology.crystal = 100;
  technology.buildingType = 11007;
  const std::set<int> noTechnology;
  struct Case {
    const char* name;
    int needId;
    short needType;
    std::set<int> units;
    std::set<int> technologies;
    int gold, crystal;
    bool expected;
  };
  // Costs are inclusive limits: exactly 300 gold and 100 crystal suffice, one less of either
  // fails. The kind selects the predicate to ask: 1 asks about units, another positive kind about
  // technologies. Holding 11003 as a technology therefore does not meet a need of kind 1, nor does
  // 31001 as a unit meet one of kind 2.
  const Case cases[] = {
      {"everything there", 0, 0, {11007}, {}, 300, 100, true},
      {"no lab", 0, 0, {}, {}, 300, 100, false},
      {"too little gold", 0, 0, {11007}, {}, 299, 100, false},
      {"too little crystal", 0, 0, {11007}, {}, 300, 99, false},
      {"unit prerequisite met", 11003, 1, {11007, 11003}, {}, 300, 100, true},
      {"unit prerequisite missing", 11003, 1, {11007}, {11003}, 300, 100, false},
      {"technology prerequisite met", 31001, 3, {11007}, {31001}, 300, 100, true},
      {"any positive kind but 1 is a technology", 31001, 2, {11007, 31001}, {}, 300, 100, false},
      {"prerequisite without kind does not count", 31001, 0, {11007}, {}, 300, 100, true},
  };
  for (const Case& c : cases) {
    technology.needId = c.needId;
    technology.needType = c.needType;
    const bool result = technology.canResearch([&](int type) { return c.units.count(type) > 0; },
                                               [&](int id) { return c.technologies.count(id) > 0; }, c.gold, c.crystal);
    EXPECT_EQ(result, c.expected) << c.name;
  }
  // The last case left the kind at 0. With no building and no prerequisite set, only the costs
  // matter, so both predicates may answer false to everything.
  technology.buildingType = 0;
  technology.needId = 0;
  EXPECT_TRUE(technology.canResearch([](int) { return false; }, [](int) { return false; }, 300, 100))
      << "no building needed";
}

// The time is reactMin + (playerIndex * playerIndex * seed mod steps) * 25, where steps is the
// whole number of 25 ms steps in the range. From 3000 to 6000 there are 120 steps; player 2 with
// seed 7 gives 28, hence 3000 + 700 = 3700. The highest step is 119, so the maximum itself is not
// reached.
TEST(CFGRobotLevelRules, ReactionTime) {
  struct Case {
    int reactMin, reactMax, playerIndex, seed, expected;
  };
  // The product wraps to a signed 32-bit value, and a negative remainder is raised by the number
  // of steps. In the last case -294967296 leaves -96 for 120 steps, which becomes 24, and 24 * 25
  // = 600. Signed overflow is undefined in C++, so the wrap needs unsigned or wider arithmetic. A
  // range without a full step must return early, as a remainder by 0 is undefined too.
  const Case cases[] = {
      {3000, 6000, 2, 7, 3000 + (28 % 120) * 25},
      {3000, 6000, 0, 7, 3000},
      {3000, 6000, 11, 1, 3000 + (121 % 120) * 25},
      {3000, 6000, 3, 40, 3000 + (360 % 120) * 25},        // a whole number of steps: the minimum
      {1000, 1024, 5, 5, 1000},                            // less than one 25 ms step
      {1000, 1000, 5, 5, 1000},
      {2000, 1000, 5, 5, 2000},                            // maximum below minimum
      {0, 2500, 65536, 65536, 0},                          // 2^32 wraps to 0 in 32 bits
      {0, 2500, 46341, 1, 2125},                           // 46341^2 wraps to -2147479015: step 85, not -15
      {3000, 6000, 2, 1000000000, 3600},                   // a large room id: 4e9 wraps to -294967296
  };
  for (const Case& c : cases) {
    CFGRobotLevel level;
    level.reactMin = c.reactMin;
    level.reactMax = c.reactMax;
    EXPECT_EQ(level.getReactTime(c.playerIndex, c.seed), c.expected)
        << c.reactMin << ".." << c.reactMax << " k=" << c.playerIndex << " s=" << c.seed;
  }
}

// Priority is cell 14 and order id cell 1, counted from 0, both ascending. b leads with priority
// 1, a and c share 2 and follow their ids 10 and 30, and d comes last with priority 3 despite the
// smallest id. The row of plan 2 has priority 0 and would lead if the plan filter let it through.
TEST_F(CFGRules, RobotPlanOrdersSortByPriorityThenOrderId) {
  writeTable("CFGRobotOrder", header(17) +
                                  "1,30,0,0,0,0,2401" + zeros(6) + ",0,2,0,c\n"
                                  "2,1,0,0,0,0,2401" + zeros(6) + ",0,0,0,other plan\n"
                                  "1,10,0,0,0,0,2401" + zeros(6) + ",0,2,0,a\n"
                                  "1,20,0,0,0,0,2401" + zeros(6) + ",0,1,0,b\n"
                                  "1,5,0,0,0,0,2401" + zeros(6) + ",0,3,0,d\n",
             true);
  const std::vector<CFGRobotOrder> orders = CFGRobotOrder::getPlanOrders(1);
  std::vector<std::string> names;
  for (const CFGRobotOrder& order : orders) names.push_back(order.name);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c", "d"}));
  EXPECT_TRUE(CFGRobotOrder::getPlanOrders(3).empty());
  // The sorting has to work on a separate list, since other readers of the array see the rows in
  // file order.
  EXPECT_EQ(CFGRobotOrder::array.size(), 5u) << "the table itself keeps file order";
  EXPECT_EQ(CFGRobotOrder::array[0].name, "c");
}

// Rows are id, map, kind, x and y, and both map and kind must match. From (2, 4) the point on map
// 1002 and the one of kind 3 are closer, yet (-2, 4) is expected.
TEST_F(CFGRules, NearestRobotMapPoint) {
  writeTable("CFGRobotMap", header(5) +
                                "1,1001,2,10,10\n"
                                "2,1001,2,0,0\n"
                                "3,1001,2,4,-2\n"
                                "4,1001,3,3,4\n"
                                "5,1002,2,2,4\n"
                                "6,1001,2,-2,4\n",
             true);
  struct Case {
    int map, kind;
    engine::Vec2 from, expected;
  };
  // In the tie each squared distance is 50, for instance 1 + 49 for (4, -2), so a later point must
  // be strictly nearer to replace an earlier one. A caller that gets its own position back cannot
  // tell a missing point from standing on one.
  const Case cases[] = {
      {1001, 2, {2.0f, 4.0f}, {-2.0f, 4.0f}},   // 4 beats sqrt(20), sqrt(40) and sqrt(100)
      {1001, 2, {9.0f, 9.0f}, {10.0f, 10.0f}},
      {1001, 2, {5.0f, 5.0f}, {10.0f, 10.0f}},  // all four at sqrt(50): the first in file order
      {1001, 2, {0.0f, 0.5f}, {0.0f, 0.0f}},
      {1001, 3, {50.0f, 50.0f}, {3.0f, 4.0f}},
      {1001, 4, {7.5f, 8.5f}, {7.5f, 8.5f}},    // no point of that kind: the position itself
      {1003, 2, {1.0f, 1.0f}, {1.0f, 1.0f}},    // no point on that map
  };
  for (const Case& c : cases) {
    const engine::Vec2 nearest = CFGRobotMap::getNearestPoint(c.map, c.kind, c.from);
    EXPECT_EQ(nearest, c.expected) << c.map << "/" << c.kind << " from " << c.from.x << "," << c.from.y;
  }
}

// Combination rows: id, slots 1-4, counts 5-8, enemy has 9-11, enemy lacks
// 12-14, army size, name. The robot brought 21001 only; the enemy has 22001,
// 22002 and 23002 but not 23001.
bool broughtByRobot(int type) { return type < 1 || type == 21001; }
// Unlike broughtByRobot this answers false for 0, so the chooser itself has to count an empty
// enemy-has cell as met.
bool enemyHasType(int type) { return type == 22001 || type == 22002 || type == 23002; }

// Rows 3 and 6 reach the same grade, because 22001 is present and 23001 absent as row 6 asks, and
// the later one is taken. Row 5 stands last but is disabled by 9999 in its first enemy-has cell.
TEST_F(CFGRules, CombinationLastRowOfTheBestGradeWins) {
  writeTable("CFGRobotCombination", header(17) +
                                        "3,21001,0,0,0,0,0,0,0,0,0,0,0,0,0,5,P3 A3\n"
                                        "6,21001,0,0,0,0,0,0,0,22001,0,0,23001,0,0,5,P3 A3 later\n"
                                        "4,22002,0,0,0,0,0,0,0,0,0,0,0,0,0,5,P3 A3 not brought\n"
                                        "5,21001,0,0,0,0,0,0,0,9999,0,0,0,0,0,5,switched off\n",
             true);
  EXPECT_EQ(CFGRobotCombination::chooseCombination(broughtByRobot, enemyHasType), 6);
}

// P counts the enemy-has cells that hold and A the enemy-lacks cells that hold, out of three each,
// empty cells included. Row 5 asks for 22001 and 23001: the first and the empty cell hold, so P2.
// It wants 23002 and 22002 absent, but both are there, so A1. P is compared before A, which is why
// P3 A1 beats P2 A3.
TEST_F(CFGRules, CombinationGrades) {
  // One row per grade, the best last in the file; leaving out the better rows
  // one by one walks the grades down.
  const std::string rows[] = {
      "5,21001,0,0,0,0,0,0,0,22001,23001,0,23002,22002,0,5,P2 A1\n",
      "4,21001,0,0,0,0,0,0,0,22001,23001,0,0,0,0,5,P2 A3\n",
      "3,21001,0,0,0,0,0,0,0,22001,0,0,22001,23002,0,5,P3 A1\n",
      "2,21001,0,0,0,0,0,0,0,22001,0,0,22002,0,0,5,P3 A2\n",
      "1,21001,0,0,0,0,0,0,0,22001,0,0,0,0,0,5,P3 A3\n",
  };
  for (int count = 1; count <= 5; ++count) {
    // A lookup leaves the table loaded, so without this reset the next round would still see the
    // rows of the previous one.
    tabletest::resetTables();
    std::string text = header(17);
    for (int i = 0; i < count; ++i) text += rows[i];
    writeTable("CFGRobotCombination", text, true);
    EXPECT_EQ(CFGRobotCombination::chooseCombination(broughtByRobot, enemyHasType), 6 - count)
        << "first " << count << " rows";
  }
}

// A row with P1 or A0 is ruled out even when nothing better exists, and 0 then means no choice.
// Row 8 reaches P2, but the three types it wants absent are all present.
TEST_F(CFGRules, CombinationRowsOutsideTheGradesAreNeverChosen) {
  writeTable("CFGRobotCombination", header(17) +
                                        "6,21001,0,0,0,0,0,0,0,23001,23001,0,0,0,0,5,P1\n"
                                        "8,21001,0,0,0,0,0,0,0,23001,23002,0,22001,22002,23002,5,P2 A0\n"
                                        "9,22002,0,0,0,0,0,0,0,0,0,0,0,0,0,5,not brought\n"
                                        "10,21001,0,0,0,0,0,0,0,9999,0,0,0,0,0,5,switched off\n",
             true);
  EXPECT_EQ(CFGRobotCombination::chooseCombination(broughtByRobot, enemyHasType), 0);
  writeTable("CFGRobotCombination", header(17) + "7,21001,0,0,0,0,0,0,0,23001,23002,0,0,0,0,5,P2 A3\n", true);
  // The first lookup has loaded the rejected rows. The reset drops them but leaves the new file in
  // place for the next lookup to read.
  tabletest::resetTables();
  EXPECT_EQ(CFGRobotCombination::chooseCombination(broughtByRobot, enemyHasType), 7);
}

// The search goes down column 3 of the rows, then column 4, and so on to 6, so a better column
// beats an earlier row. A soldier is proposed if it was brought, has a CFGUnit row and has no
// prerequisite, which is why two tables are written.
TEST_F(CFGRules, AnswerSoldierToAnEnemyType) {
  writeTable("CFGUnit", header(32) +
                            "21001,Rifleman,0,0\n"
                            "21002,Tesla,11007,1\n"
                            "22001,Tank,0,0\n"
                            "22002,Flak,0,0\n"
                            "23001,FlyMan,0,0\n",
             true);
  // id, soldier, text, answers (best first) in columns 3 to 6.
  writeTable("CFGUnitRel", header(15) +
                               "1,21002,tesla,22001,0,0,0\n"       // has a prerequisite: never proposed
                               "2,22002,flak,0,23001,22001,0\n"
                               "3,22001,tank,0,22001,0,0\n"
                               "4,23001,flyman,0,22001,0,0\n"      // not brought
                               "5,22001,tank again,0,0,0,21001\n"
                               "6,99999,no unit row,21001,0,0,0\n"
                               "7,21001,rifle,21001,0,0,0\n",
             true);
  // 99999 counts as brought but has no CFGUnit row. Its row 6 lists 21001 in column 3 ahead of row
  // 7, so the expected answer 21001 shows that it is passed over.
  const std::set<int> brought = {21001, 21002, 22001, 22002, 99999};
  const auto broughtByRobot = [&](int type) { return brought.count(type) > 0; };
  struct Case {
    int enemy, answer;
  };
  const Case cases[] = {
      {22001, 22001},  // column 4 of rows 3 beats column 5 of row 2; the tesla row is skipped
      {23001, 22002},
      {21001, 21001},  // column 3 answers at once, before the column-6 match of row 5
      {12005, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CFGUnitRel::getAnswerSoldier(c.enemy, broughtByRobot), c.answer) << c.enemy;

  // The soldier comes first, the enemy second. Prerequisites do not matter here: 21002 answers
  // 22001. For 22001 against 21001 the match is in row 5, that soldier's second row, so the search
  // must not stop at its first.
  EXPECT_TRUE(CFGUnitRel::answers(22002, 23001));
  EXPECT_TRUE(CFGUnitRel::answers(22001, 21001));
  EXPECT_TRUE(CFGUnitRel::answers(21002, 22001));
  EXPECT_FALSE(CFGUnitRel::answers(22001, 23001));
  EXPECT_FALSE(CFGUnitRel::answers(23001, 23001));
}

// The skill key is id plus level, cells 0 and 2, so rows b and c share the key 7/3. Id 0 is an
// ordinary key in this table and can be found.
TEST_F(CFGRules, LookupsTakeTheFirstMatchingRow) {
  writeTable("CFGSkillUpgrade", header(9) +
                                    "7,a,2,1,500\n"
                                    "7,b,3,1,0,200\n"
                                    "7,c,3,1,0,300\n"
                                    "0,zero,1,1\n",
             true);
  ASSERT_NE(CFGSkillUpgrade::getConfig(7, 3), nullptr);
  EXPECT_EQ(CFGSkillUpgrade::getConfig(7, 3)->name, "b");
  EXPECT_EQ(CFGSkillUpgrade::getConfig(7, 4), nullptr);
  ASSERT_NE(CFGSkillUpgrade::getConfig(0, 1), nullptr);
  EXPECT_EQ(CFGSkillUpgrade::getConfig(0, 1)->name, "zero");

  writeTable("CFGItem", header(23) + "30001,first,3,4\n30001,second,3,9\n", true);
  CFGItem* item = CFGItem::getConfig(30001);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->itemText, "first");
  EXPECT_EQ(CFGItem::getConfig(30002), nullptr);

  // A pack row can be reached by unit type, cell 0, or by drawing id, cell 2. The zeros pad the
  // row so that the tab lands in cell 19.
  writeTable("CFGUnitPack", header(20) +
                                "21002,Tesla,40001,10,3600,3,500" + zeros(12) + ",11005\n"
                                "21002,Tesla again,40009\n"
                                "23002,Bomber,40002" + zeros(16) + ",12004\n",
             true);
  ASSERT_NE(CFGUnitPack::getConfigByUnitType(21002), nullptr);
  EXPECT_EQ(CFGUnitPack::getConfigByUnitType(21002)->drawingId, 40001);
  ASSERT_NE(CFGUnitPack::getConfigByDrawingId(40002), nullptr);
  EXPECT_EQ(CFGUnitPack::getConfigByDrawingId(40002)->unitType, 23002);
  EXPECT_EQ(CFGUnitPack::getConfigByDrawingId(40003), nullptr);

  writeTable("CFGSound", header(2) + "unit_attack,300\nunit_attack,900\n", false);
  ASSERT_NE(CFGSound::getConfig("unit_attack"), nullptr);
  EXPECT_EQ(CFGSound::getConfig("unit_attack")->interval, 300);
  EXPECT_EQ(CFGSound::getConfig("unit_die"), nullptr);
  EXPECT_EQ(CFGSound::getConfig(""), nullptr);
}

TEST(CFGUnitPackRules, DrawingTab) {
  struct Case {
    int packTab, tab;
  };
  // The tab is the distance from 11003, for three values only. Anything else, including the 0 of
  // an unfilled row, gives -1, so a caller must check the result before using it as an index.
  const Case cases[] = {{11003, 0}, {11004, 1}, {11005, 2}, {11010, -1}, {0, -1}};
  for (const Case& c : cases) {
    CFGUnitPack pack;
    pack.packTab = c.packTab;
    EXPECT_EQ(pack.getTab(), c.tab) << c.packTab;
  }
}

// No file is written, so each lookup falls back to its own empty answer: null, 0, an empty list or
// the position passed in. The predicates accept everything, so the 0 results come from the lack of
// rows alone.
TEST_F(CFGRules, LookupsOnAMissingTableFindNothing) {
  EXPECT_EQ(CFGUnit::getConfig(21001), nullptr);
  EXPECT_EQ(CFGSkillUpgrade::getConfig(1, 1), nullptr);
  EXPECT_EQ(CFGSound::getConfig("unit_attack"), nullptr);
  EXPECT_EQ(CFGRobotCombination::chooseCombination([](int) { return true; }, [](int) { return true; }), 0);
  EXPECT_EQ(CFGUnitRel::getAnswerSoldier(21001, [](int) { return true; }), 0);
  EXPECT_EQ(CFGRobotMap::getNearestPoint(1001, 1, engine::Vec2(3.0f, 4.0f)), engine::Vec2(3.0f, 4.0f));
  EXPECT_TRUE(CFGRobotOrder::getPlanOrders(1).empty());
}

}  // namespace
