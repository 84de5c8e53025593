// Military points on the rank table: levels, bounds, badges and colours, with
// the table's rows out of file order, and a reload that changes them.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "TableTestFixture.h"
#include "foundation/CFGPhase.h"
#include "foundation/MilitaryRankUtils.h"

namespace {

using tabletest::header;

// Levels (begin, next) in no order; level 2000 begins at a negative figure,
// which reads as beyond 2^31 points.
const char* const kPhaseRows =
    "3,2500,6000,third,0,\n"
    "1000,1000000,1003000,thousand,0,\n"
    "1,0,1000,first,0,\n"
    "2000,-1,0,never,0,\n"
    "35,35000,36000,beyond,0,\n"
    "4,6000,7000,fourth,0,\n"
    "1034,1034000,0,top,0,\n"
    "2,1000,2500,second,0,\n"
    "34,34000,35000,last group,0,\n"
    "1003,1003000,1034000,third again,0,\n";

class MilitaryRankTest : public tabletest::TableTest {
 protected:
  // Writes the level table under a six-column header; the first four columns are level, beginning,
  // next beginning and name.
  void writePhases(const std::string& rows) { writeTable("CFGPhase", header(6) + rows, true); }
};

// One number of points and the answers expected for it. The badge lookup takes points too,
// although its name ends in ByLv.
struct RankCase {
  const char* name;
  unsigned int points;
  int level;
  int upgrade;
  // Signed, so the row that begins at -1 comes back as -1, although against points it counts as
  // 4294967295.
  int begin;
  const char* smallBadge;
  const char* bigBadge;
};

TEST_F(MilitaryRankTest, PointsGiveTheHighestLevelReachedItsBoundsAndItsBadge) {
  writePhases(kPhaseRows);
  // 5000 points reach levels 1, 2 and 3; the highest beginning not above them is 2500, hence level
  // 3 and next 6000. Badges go by the level modulo 1000: 1 to 3 have their own, 4 gives 2 and 34
  // gives 12, which fits (34 - 4) / 3 + 2 with three levels to a badge. Level 2000 counts as 0 and
  // takes the first badge.
  const std::vector<RankCase> cases = {
      {"start", 0, 1, 1000, 0, "armyRank_icon_small_1_1.png", "armyRank_icon_big_1_1.png"},
      {"just below the second", 999, 1, 1000, 0, "armyRank_icon_small_1_1.png", "armyRank_icon_big_1_1.png"},
      {"at the second", 1000, 2, 2500, 1000, "armyRank_icon_small_1_2.png", "armyRank_icon_big_1_2.png"},
      {"third", 5000, 3, 6000, 2500, "armyRank_icon_small_1_3.png", "armyRank_icon_big_1_3.png"},
      {"first group", 6000, 4, 7000, 6000, "armyRank_icon_small_2.png", "armyRank_icon_big_2.png"},
      {"last group", 34999, 34, 35000, 34000, "armyRank_icon_small_12.png", "armyRank_icon_big_12.png"},
      {"beyond the groups", 35000, 35, 36000, 35000, "", ""},
      {"level 1000 counts as 0", 1000000, 1000, 1003000, 1000000, "armyRank_icon_small_1_1.png",
       "armyRank_icon_big_1_1.png"},
      {"level 1003 counts as 3", 1003000, 1003, 1034000, 1003000, "armyRank_icon_small_1_3.png",
       "armyRank_icon_big_1_3.png"},
      {"level 1034 counts as 34", 1034000, 1034, 0, 1034000, "armyRank_icon_small_12.png",
       "armyRank_icon_big_12.png"},
      {"a negative beginning is never reached below 2^31", 2000000000u, 1034, 0, 1034000,
       "armyRank_icon_small_12.png", "armyRank_icon_big_12.png"},
      {"but is at 2^32 - 1", UINT_MAX, 2000, 0, -1, "armyRank_icon_small_1_1.png", "armyRank_icon_big_1_1.png"},
  };
  for (const RankCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(getMilitaryRankLvByMilitary(row.points), row.level);
    EXPECT_EQ(getMilitaryUpgradeValue(row.points), row.upgrade);
    EXPECT_EQ(getMilitaryUpgradeMinValue(row.points), row.begin);
    EXPECT_EQ(getMilitaryRankSpriteNameByLv(row.points, true), row.smallBadge);
    EXPECT_EQ(getMilitaryRankSpriteNameByLv(row.points, false), row.bigBadge);
  }
  // The shared table keeps its file order.
  ASSERT_EQ(CFGPhase::array.size(), 10u);
  // The lookups work on a sorted copy, and sorting must not move the rows that other code reads
  // from the shared array.
  EXPECT_EQ(CFGPhase::array.front().id, 3);
  EXPECT_EQ(CFGPhase::array.back().id, 1003);
}

TEST_F(MilitaryRankTest, NoRowReachedOrNoTableGivesMinusOneAndTheFirstBadge) {
  writePhases("5,500,900,late start,0,\n");
  EXPECT_EQ(getMilitaryRankLvByMilitary(499), -1);
  EXPECT_EQ(getMilitaryUpgradeValue(499), -1);
  EXPECT_EQ(getMilitaryUpgradeMinValue(499), -1);
  EXPECT_EQ(getMilitaryRankSpriteNameByLv(499, true), "armyRank_icon_small_1_1.png");

  // Removing the file is not enough: the row of level 5, once loaded, would still answer for
  // 100000 points, so the tables in memory are cleared too.
  tabletest::resetTables();
  removeTable("CFGPhase", true);
  EXPECT_EQ(getMilitaryRankLvByMilitary(100000), -1);
  EXPECT_EQ(getMilitaryUpgradeValue(0), -1);
  EXPECT_EQ(getMilitaryRankSpriteNameByLv(100000, false), "armyRank_icon_big_1_1.png");
}

TEST_F(MilitaryRankTest, TheSortedCopyFollowsAReloadOfTheTable) {
  writePhases("1,0,1000,first,0,\n2,1000,2500,second,0,\n");
  // This lookup loads the first rows, so a sorted copy that outlived the reset below would still
  // answer 2.
  EXPECT_EQ(getMilitaryRankLvByMilitary(1500), 2);
  // An updated table arrives and the hall's set-up clears the tables.
  writePhases("1,0,2000,first,0,\n7,1200,2500,seventh,0,\n");
  tabletest::resetTables();
  EXPECT_EQ(getMilitaryRankLvByMilitary(1500), 7);
  EXPECT_EQ(getMilitaryUpgradeValue(1500), 2500);
  // A forced load appends the file again: the copy has every row.
  CFGPhase::load(true);
  // Two rows and the same two again make four; the duplicates leave the answer for 1500 points at
  // 7.
  EXPECT_EQ(CFGPhase::byLevelDescending().size(), 4u);
  EXPECT_EQ(getMilitaryRankLvByMilitary(1500), 7);
}

TEST(MilitaryRankColour, ThousandsOfPointsPickTheColour) {
  const engine::Color3B green(39, 211, 21), blue(155, 209, 255), violet(210, 172, 255), gold(255, 198, 1),
      black(0, 0, 0);
  struct ColourCase {
    int value;
    engine::Color3B colour;
  };
  // The bounds 4000, 13000, 25000 and 35000 each belong to the upper colour, and negative values
  // count as green.
  const ColourCase cases[] = {{3999, green},   {-5, green},    {-999999, green}, {4000, blue},
                              {12999, blue},   {13000, violet}, {24999, violet}, {25000, gold},
                              {34999, gold},   {35000, black},  {999999, black}};
  for (const ColourCase& row : cases) {
    const engine::Color3B colour = getMilitaryRankTextColorByLv(row.value);
    // The casts print the channels as numbers; a byte would be streamed as a character.
    EXPECT_EQ(colour, row.colour) << row.value << " gave " << int(colour.r) << "," << int(colour.g) << ","
                                  << int(colour.b);
  }
}

}  // namespace
