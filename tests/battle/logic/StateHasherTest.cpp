// The state hasher: the value depends only on the sequence of fields (never
// on how they are grouped into calls, nor on where the blocks end), reading
// the value consumes nothing, the field kinds that can be confused are told
// apart, a block of plain fields hashes as its fields in memory order, a run
// of values or blocks as its elements one by one, and the wide form of the
// mix computes what the portable one does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "battle/logic/StateHasher.h"

namespace {

uint64_t hashOf(const std::function<void(StateHasher&)>& fill) {
  StateHasher hasher;
  fill(hasher);
  return hasher.value();
}

// Field values of every kind, in a fixed order, with a recognisable pattern.
int32_t field(size_t i) { return static_cast<int32_t>(i * 2654435761u) ^ static_cast<int32_t>(i); }

TEST(StateHasherTest, GroupingIntoCallsNeverChangesTheValue) {
  // Runs of single fields put the groups at every offset within a block, so
  // groups that end exactly on, cross and start after a block's end all occur.
  // Leads near 2048 do the same around the end of the hasher's buffer.
  std::vector<size_t> leads;
  for (size_t lead = 0; lead < 70; ++lead) leads.push_back(lead);
  for (size_t lead = 2000; lead < 2060; ++lead) leads.push_back(lead);
  for (const size_t lead : leads) {
    const auto singly = [lead](StateHasher& h) {
      for (size_t i = 0; i < lead; ++i) h.add(field(i));
      for (size_t i = 0; i < 3; ++i) {
        const size_t at = lead + 7 * i;
        h.add(field(at));
        h.add(static_cast<float>(field(at + 1)));
        h.add(static_cast<int64_t>(field(at + 2)) * 1048576);
        h.add(field(at + 3) % 2 == 0);
        h.add(static_cast<int16_t>(field(at + 4)));
        h.add(static_cast<uint32_t>(field(at + 5)));
        h.add(field(at + 6));
      }
    };
    const auto grouped = [lead](StateHasher& h) {
      for (size_t i = 0; i < lead; ++i) h.add(field(i));
      for (size_t i = 0; i < 3; ++i) {
        const size_t at = lead + 7 * i;
        h.add(field(at), static_cast<float>(field(at + 1)), static_cast<int64_t>(field(at + 2)) * 1048576,
              field(at + 3) % 2 == 0, static_cast<int16_t>(field(at + 4)), static_cast<uint32_t>(field(at + 5)),
              field(at + 6));
      }
    };
    EXPECT_EQ(hashOf(singly), hashOf(grouped)) << "after " << lead << " single fields";
  }
}

TEST(StateHasherTest, ReadingTheValueConsumesNothing) {
  for (const size_t count : {size_t{0}, size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{200}, size_t{2047},
                             size_t{2048}, size_t{2049}, size_t{4200}}) {
    StateHasher running;
    StateHasher whole;
    for (size_t i = 0; i < count; ++i) {
      running.add(field(i));
      whole.add(field(i));
      if (i % 5 == 0) {
        const uint64_t first = running.value();
        EXPECT_EQ(running.value(), first);
      }
    }
    EXPECT_EQ(running.value(), whole.value()) << count << " fields";
    running.add(field(count));
    whole.add(field(count));
    EXPECT_EQ(running.value(), whole.value()) << count << " fields and one more";
  }
}

struct DistinctCase {
  const char* name;
  std::function<void(StateHasher&)> first;
  std::function<void(StateHasher&)> second;
};

TEST(StateHasherTest, SequencesThatDifferGiveDifferentValues) {
  const std::vector<DistinctCase> cases = {
      {"order of two fields", [](StateHasher& h) { h.add(1, 2); }, [](StateHasher& h) { h.add(2, 1); }},
      {"a trailing zero field", [](StateHasher& h) { h.add(7); }, [](StateHasher& h) { h.add(7, 0); }},
      {"a zero field at the start", [](StateHasher& h) { h.add(0, 7); }, [](StateHasher& h) { h.add(7); }},
      {"nothing against one zero", [](StateHasher&) {}, [](StateHasher& h) { h.add(0); }},
      {"32 against 64 bits", [](StateHasher& h) { h.add(int32_t{-1}); }, [](StateHasher& h) { h.add(int64_t{-1}); }},
      {"high half of a 64-bit field", [](StateHasher& h) { h.add(int64_t{1}); },
       [](StateHasher& h) { h.add(int64_t{1} + (int64_t{1} << 32)); }},
      {"signed zero", [](StateHasher& h) { h.add(0.0f); }, [](StateHasher& h) { h.add(-0.0f); }},
      {"text split differently", [](StateHasher& h) { h.add(std::string("ab")); },
       [](StateHasher& h) {
         h.add(std::string("a"));
         h.add(std::string("b"));
       }},
      {"text with a trailing zero byte", [](StateHasher& h) { h.add(std::string("abcd")); },
       [](StateHasher& h) { h.add(std::string("abcd", 5)); }},
      {"one field in the second block",
       [](StateHasher& h) {
         for (int i = 0; i < 100; ++i) h.add(i);
       },
       [](StateHasher& h) {
         for (int i = 0; i < 100; ++i) h.add(i == 70 ? 71 : i);
       }},
      {"two fields of different blocks swapped",
       [](StateHasher& h) {
         for (int i = 0; i < 100; ++i) h.add(i);
       },
       [](StateHasher& h) {
         for (int i = 0; i < 100; ++i) h.add(i == 10 ? 90 : (i == 90 ? 10 : i));
       }},
  };
  for (const DistinctCase& c : cases) {
    EXPECT_NE(hashOf(c.first), hashOf(c.second)) << c.name;
  }
}

// A block of plain fields, laid out without padding.
struct PlainFields {
  int32_t count = -3;
  float share = 0.25f;
  int16_t first = -2;
  int16_t second = 7;
  bool on = true;
  bool off = false;
  bool again = true;
  bool last = false;
};

TEST(StateHasherTest, ABlockHashesAsItsFieldsInMemoryOrder) {
  // Two-byte fields share a unit, the first one low, and so do four bools.
  const PlainFields fields;
  const uint32_t halves = uint32_t{static_cast<uint16_t>(fields.first)} | uint32_t{uint16_t{7}} << 16;
  const uint32_t bools = 0x00010001u;
  // Before the block, units that put it at every place of a mixed block and
  // across the end of the buffer.
  for (const size_t lead : {size_t{0}, size_t{1}, size_t{61}, size_t{62}, size_t{2043}, size_t{2047}}) {
    const auto byBlock = [&](StateHasher& h) {
      for (size_t i = 0; i < lead; ++i) h.add(field(i));
      h.addBlock(fields);
      h.add(int32_t{9});
    };
    const auto byFields = [&](StateHasher& h) {
      for (size_t i = 0; i < lead; ++i) h.add(field(i));
      h.add(fields.count, fields.share, halves, bools, int32_t{9});
    };
    EXPECT_EQ(hashOf(byBlock), hashOf(byFields)) << "after " << lead << " fields";
  }
}

TEST(StateHasherTest, ARunHashesAsItsElementsOneByOne) {
  // Runs longer than the buffer, and runs that start anywhere before its end,
  // are copied in parts: each must hash as the element-by-element calls.
  std::vector<int32_t> ints;
  std::vector<float> floats;
  std::vector<PlainFields> blocks(700);
  for (size_t i = 0; i < 5000; ++i) {
    ints.push_back(field(i));
    floats.push_back(static_cast<float>(field(i)) / 7.0f);
  }
  for (size_t i = 0; i < blocks.size(); ++i) blocks[i].count = field(i);
  for (const size_t lead : {size_t{0}, size_t{1}, size_t{63}, size_t{2047}, size_t{2048}, size_t{2100}}) {
    for (const size_t length : {size_t{0}, size_t{1}, size_t{5}, size_t{2047}, size_t{2048}, size_t{4999}}) {
      const auto leadIn = [lead](StateHasher& h) {
        for (size_t i = 0; i < lead; ++i) h.add(field(i));
      };
      const auto byRuns = [&](StateHasher& h) {
        leadIn(h);
        h.addEach(ints.data(), length);
        h.addEach(floats.data(), length);
        h.addBlocks(blocks.data(), std::min(length, blocks.size()));
        h.addRepeated(true, length);
        h.addRepeated(int16_t{-2}, length % 3);
        h.add(int32_t{9});
      };
      const auto byElements = [&](StateHasher& h) {
        leadIn(h);
        for (size_t i = 0; i < length; ++i) h.add(ints[i]);
        for (size_t i = 0; i < length; ++i) h.add(floats[i]);
        for (size_t i = 0; i < std::min(length, blocks.size()); ++i) h.addBlock(blocks[i]);
        for (size_t i = 0; i < length; ++i) h.add(true);
        for (size_t i = 0; i < length % 3; ++i) h.add(int16_t{-2});
        h.add(int32_t{9});
      };
      EXPECT_EQ(hashOf(byRuns), hashOf(byElements)) << "a run of " << length << " after " << lead << " fields";
    }
  }
}

TEST(StateHasherTest, TheWideMixEqualsThePortableOne) {
  uint64_t state = 0x6a09e667f3bcc908ULL;
  const auto next = [&state]() {
    state += 0x9e3779b97f4a7c15ULL;
    uint64_t x = state;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
  };
  bool wide = false;
  for (const size_t blocks : {size_t{1}, size_t{2}, size_t{7}, size_t{40}}) {
    for (int round = 0; round < 50; ++round) {
      std::vector<uint32_t> units(64 * blocks);
      for (uint32_t& unit : units) unit = static_cast<uint32_t>(next());
      // Edge values: all bits set, all clear.
      if (round == 0) std::fill(units.begin(), units.end(), 0xffffffffu);
      if (round == 1) std::fill(units.begin(), units.end(), 0u);
      uint64_t portable[8];
      for (uint64_t& lane : portable) lane = next();
      uint64_t other[8];
      std::copy(std::begin(portable), std::end(portable), std::begin(other));
      statehasher::mixPortable(portable, units.data(), blocks);
      wide = statehasher::mixWide(other, units.data(), blocks);
      if (!wide) break;
      for (int lane = 0; lane < 8; ++lane) {
        ASSERT_EQ(portable[lane], other[lane]) << blocks << " blocks, round " << round << ", lane " << lane;
      }
    }
  }
  if (!wide) GTEST_SKIP() << "this machine has no wide mix";
}

TEST(StateHasherTest, TheFunctionIsFixed) {
  // Hashes printed by one build are compared with those of another build and
  // with recordings' results: the function itself must not drift.
  const uint64_t value = hashOf([](StateHasher& h) {
    h.add(int32_t{-5}, 1.5f, true, int64_t{1} << 40);
    h.add(std::string("Ironvale"));
    for (int i = 0; i < 100; ++i) h.add(static_cast<int16_t>(i * 7));
  });
  EXPECT_EQ(value, 0xde21de439d3b3253ull) << std::hex << value;
}

}  // namespace
