// The flat map and set of battle state against std::map and std::set, whose
// walks the state hash took before: after any sequence of the operations the
// battle uses (looking up, inserting, erasing, erasing while walking), the
// same entries in the same order, and the same answers on the way.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "battle/logic/FlatMap.h"
#include "battle/logic/FlatSet.h"

namespace {

// A fixed stream of small keys, so lookups often find and often miss.
class Keys {
 public:
  int32_t next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int32_t>((state_ >> 8) % 64) - 20;
  }

 private:
  uint32_t state_ = 2024;
};

template <typename Value>
std::vector<std::pair<int32_t, Value>> entriesOf(const FlatMap<int32_t, Value>& map) {
  std::vector<std::pair<int32_t, Value>> entries;
  for (const auto& entry : map) entries.emplace_back(entry.first, entry.second);
  return entries;
}

template <typename Value>
std::vector<std::pair<int32_t, Value>> entriesOf(const std::map<int32_t, Value>& map) {
  return {map.begin(), map.end()};
}

TEST(FlatCollections, AMapWalksAndAnswersAsAStdMap) {
  FlatMap<int32_t, int32_t> flat;
  std::map<int32_t, int32_t> tree;
  Keys keys;
  for (int step = 0; step < 3000; ++step) {
    const int32_t key = keys.next();
    switch (step % 6) {
      case 0:
      case 1:
        flat[key] += step;
        tree[key] += step;
        break;
      case 2: {
        const bool flatInserted = flat.emplace(key, step).second;
        const bool treeInserted = tree.emplace(key, step).second;
        ASSERT_EQ(flatInserted, treeInserted) << "emplace of " << key << " at step " << step;
        break;
      }
      case 3:
        ASSERT_EQ(flat.erase(key), tree.erase(key)) << "erase of " << key << " at step " << step;
        break;
      case 4: {
        const auto found = flat.find(key);
        ASSERT_EQ(found == flat.end(), tree.count(key) == 0) << "find of " << key << " at step " << step;
        if (found != flat.end()) {
          ASSERT_EQ(found->second, tree.at(key));
          found->second -= 1;
          tree[key] -= 1;
        }
        break;
      }
      default:
        // Erasing while walking, as the robots drop their judged tasks.
        for (auto it = flat.begin(); it != flat.end();) it = it->second % 5 == 0 ? flat.erase(it) : it + 1;
        for (auto it = tree.begin(); it != tree.end();) it = it->second % 5 == 0 ? tree.erase(it) : std::next(it);
        break;
    }
    ASSERT_EQ(flat.size(), tree.size()) << "at step " << step;
  }
  EXPECT_EQ(entriesOf(flat), entriesOf(tree));
  EXPECT_GT(flat.size(), 10u) << "the sequence keeps a fair number of entries";
  EXPECT_THROW(flat.at(1000), std::out_of_range);
}

TEST(FlatCollections, AMapOfRecordsKeepsItsValuesWhereTheyAre) {
  // A value-initialised record on the first use of a key, and the vector
  // values moved along with their entries by the insertions before them.
  struct Record {
    int16_t level = 1;
    int32_t kills = 0;
  };
  FlatMap<int32_t, Record> records;
  FlatMap<int32_t, std::vector<int32_t>> lists;
  for (const int32_t key : {50, 10, 30, 20, 40, 10}) {
    records[key].kills += key;
    lists[key].push_back(key);
  }
  std::vector<int32_t> order;
  for (const auto& entry : records) {
    order.push_back(entry.first);
    EXPECT_EQ(entry.second.level, 1);
  }
  EXPECT_EQ(order, (std::vector<int32_t>{10, 20, 30, 40, 50}));
  EXPECT_EQ(records.at(10).kills, 20);
  EXPECT_EQ(lists.at(10), (std::vector<int32_t>{10, 10}));
  EXPECT_EQ(lists.at(50), (std::vector<int32_t>{50}));
}

TEST(FlatCollections, ASetWalksAndAnswersAsAStdSet) {
  FlatSet<int32_t> flat;
  std::set<int32_t> tree;
  Keys keys;
  for (int step = 0; step < 3000; ++step) {
    const int32_t value = keys.next();
    if (step % 3 == 2) {
      ASSERT_EQ(flat.erase(value), tree.erase(value)) << "erase of " << value << " at step " << step;
    } else {
      ASSERT_EQ(flat.insert(value).second, tree.insert(value).second) << "insert of " << value << " at step " << step;
    }
    ASSERT_EQ(flat.count(value), tree.count(value));
  }
  EXPECT_EQ(std::vector<int32_t>(flat.begin(), flat.end()), std::vector<int32_t>(tree.begin(), tree.end()));
  EXPECT_EQ(std::vector<int32_t>(flat.data(), flat.data() + flat.size()),
            std::vector<int32_t>(tree.begin(), tree.end()));
}

}  // namespace
