#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/MergeSort.h"

namespace {

struct Tagged {
  int key;
  int order;  // position in the input
};

bool keyLess(const Tagged& a, const Tagged& b) { return a.key < b.key; }

std::vector<int> orders(const std::vector<Tagged>& items) {
  std::vector<int> result;
  for (const Tagged& item : items) result.push_back(item.order);
  return result;
}

TEST(MergeSort, AllEqualComparatorReversesEveryLength) {
  for (int length = 0; length <= 17; ++length) {
    std::vector<int> items;
    for (int i = 0; i < length; ++i) items.push_back(i);
    Util_MergeSort(items, 0, length - 1, [](int, int) { return false; });
    std::vector<int> reversed(items.rbegin(), items.rend());
    for (int i = 0; i < length; ++i) ASSERT_EQ(reversed[i], i) << "length " << length;
  }
}

TEST(MergeSort, SortsByKeyWithTiesLaterFirst) {
  std::vector<Tagged> items = {{3, 0}, {1, 1}, {3, 2}, {2, 3}, {1, 4}, {3, 5}, {2, 6}};
  Util_MergeSort(items, 0, static_cast<int>(items.size()) - 1, keyLess);
  EXPECT_EQ(orders(items), (std::vector<int>{4, 1, 6, 3, 5, 2, 0}));
}

TEST(MergeSort, SortsOnlyTheGivenRange) {
  std::vector<int> items = {9, 8, 7, 6, 5, 4, 3};
  Util_MergeSort(items, 2, 5, [](int a, int b) { return a < b; });
  EXPECT_EQ(items, (std::vector<int>{9, 8, 4, 5, 6, 7, 3}));
  // A range of one element or an empty range changes nothing.
  Util_MergeSort(items, 3, 3, [](int a, int b) { return a < b; });
  Util_MergeSort(items, 4, 2, [](int a, int b) { return a < b; });
  EXPECT_EQ(items, (std::vector<int>{9, 8, 4, 5, 6, 7, 3}));
}

// Rock beats scissors, scissors beat paper, paper beats rock: no order exists,
// but the result must still be the same on every compiler and library.
bool beats(const std::string& a, const std::string& b) {
  return (a[0] == 'R' && b[0] == 'S') || (a[0] == 'S' && b[0] == 'P') || (a[0] == 'P' && b[0] == 'R');
}

TEST(MergeSort, NonTransitiveComparatorGivesFixedOrder) {
  struct Case {
    std::vector<std::string> input;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // Worked by hand: [R0 P1] -> [P1 R0]; [S2 R3] -> [R3 S2]; merge -> P1 R3 R0 S2.
      {{"R0", "P1", "S2", "R3"}, {"P1", "R3", "R0", "S2"}},
      // [R0 S1] -> [R0 S1]; [P2] alone; merge: R0 vs P2 -> P2, then R0, S1.
      {{"R0", "S1", "P2"}, {"P2", "R0", "S1"}},
      // [S0 P1 R2] -> [R2 S0 P1]; [S3 P4] -> [S3 P4]; merge: R2, S3, S0, P4, P1.
      {{"S0", "P1", "R2", "S3", "P4"}, {"R2", "S3", "S0", "P4", "P1"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> items = c.input;
    Util_MergeSort(items, 0, static_cast<int>(items.size()) - 1, beats);
    EXPECT_EQ(items, c.expected);
  }
}

TEST(MergeSort, MergeAloneTakesLeftOnlyWhenItComesFirst) {
  std::vector<Tagged> items = {{1, 0}, {2, 1}, {1, 2}, {2, 3}};
  Util_Merge(items, 0, 1, 3, keyLess);
  EXPECT_EQ(orders(items), (std::vector<int>{2, 0, 3, 1}));
}

TEST(MergeSort, ReusedScratchGivesTheSameResult) {
  std::vector<Tagged> scratch;
  for (int round = 0; round < 3; ++round) {
    std::vector<Tagged> items = {{2, 0}, {1, 1}, {2, 2}, {1, 3}};
    Util_MergeSort(items, 0, 3, keyLess, scratch);
    EXPECT_EQ(orders(items), (std::vector<int>{3, 1, 2, 0}));
  }
}

}  // namespace
