// The achievement table on the row-table base: its row filter, the lookup by
// id and level, the rewards of a row, the reload after the table clear list
// runs and a forced load that replaces the rows.
#include <gtest/gtest.h>

#include <string>

#include "TableTestFixture.h"
#include "foundation/CFGAchieve.h"
#include "network/UpdateResManager.h"

namespace {

const std::string kRows =
    "1,1,0,a,N,5,2,x,\"[{\"\"T\"\":1,\"\"ID\"\":1,\"\"N\"\":100}]\"\n"
    "0,0,0,dropped,N,7,0,x,[]\n"
    "0,2,0,no id,N,8,0,x,[]\n"
    "1,2,0,a,N,20,2,x,\"[{\"\"T\"\":1,\"\"ID\"\":3,\"\"N\"\":7},{\"\"T\"\":7,\"\"ID\"\":0,\"\"N\"\":9}]\"\n"
    "1,3,0,a,P,3000,4,x,not json\n";

class CFGAchieveTest : public tabletest::TableTest {
 protected:
  void write(const std::string& rows) { writeTable("CFGAchieve", tabletest::header(9) + rows, true); }
};

TEST_F(CFGAchieveTest, KeepsRowsWithAnIdOrALevelAndFindsThemByIdAndLevel) {
  write(kRows);
  CFGAchieve::load(false);
  ASSERT_TRUE(CFGAchieve::loaded);
  ASSERT_EQ(CFGAchieve::array.size(), 4u);
  EXPECT_EQ(CFGAchieve::array[1].id, 0);
  EXPECT_EQ(CFGAchieve::array[1].level, 2);
  const CFGAchieve* second = CFGAchieve::getConfig(1, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->target, 20);
  EXPECT_EQ(second->jumpId, 2);
  const std::vector<CommonAwardInfo> awards = second->getAwards();
  ASSERT_EQ(awards.size(), 2u);
  EXPECT_EQ(awards[0].type, 1);
  EXPECT_EQ(awards[0].id, 3);
  EXPECT_EQ(awards[0].num, 7);
  EXPECT_EQ(awards[1].num, 9);
  const CFGAchieve* third = CFGAchieve::getConfig(1, 3);
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(third->isRankProgress());
  EXPECT_TRUE(third->getAwards().empty());
  EXPECT_EQ(CFGAchieve::getConfig(1, 4), nullptr);
  EXPECT_EQ(CFGAchieve::getConfig(2, 1), nullptr);
}

TEST_F(CFGAchieveTest, TheClearListMakesTheNextUseReadTheFileAgainAndAForcedLoadReplacesTheRows) {
  write(kRows);
  CFGAchieve::load(false);
  ASSERT_EQ(CFGAchieve::array.size(), 4u);
  write("9,1,0,b,N,1,0,x,[]\n");
  CFGAchieve::load(false);
  EXPECT_EQ(CFGAchieve::array.size(), 4u) << "a loaded table is not read again";
  UpdateResManager::instance(false)->toDoClearCallFun();
  EXPECT_FALSE(CFGAchieve::loaded);
  EXPECT_TRUE(CFGAchieve::array.empty());
  ASSERT_NE(CFGAchieve::getConfig(9, 1), nullptr);
  EXPECT_EQ(CFGAchieve::array.size(), 1u);
  CFGAchieve::load(true);
  CFGAchieve::load(true);
  EXPECT_EQ(CFGAchieve::array.size(), 1u) << "a forced load holds one copy of each row";
  // A forced load that finds no file keeps the rows.
  removeTable("CFGAchieve", true);
  CFGAchieve::load(true);
  EXPECT_EQ(CFGAchieve::array.size(), 1u);
}

}  // namespace
