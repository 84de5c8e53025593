// The state hasher: the value depends only on the sequence of fields (never
// on how they are grouped into calls, nor on where the blocks end), reading
// the value consumes nothing, and the field kinds that can be confused are
// told apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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
  for (size_t lead = 0; lead < 70; ++lead) {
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
  for (const size_t count : {size_t{0}, size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{200}}) {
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

TEST(StateHasherTest, TheFunctionIsFixed) {
  // Hashes printed by one build are compared with those of another build and
  // with recordings' results: the function itself must not drift.
  const uint64_t value = hashOf([](StateHasher& h) {
    h.add(int32_t{-5}, 1.5f, true, int64_t{1} << 40);
    h.add(std::string("Ironvale"));
    for (int i = 0; i < 100; ++i) h.add(static_cast<int16_t>(i * 7));
  });
  EXPECT_EQ(value, 0x7a8b86a8e66482b6ull) << std::hex << value;
}

}  // namespace
