// The `--threads` option as the desktop host and tools/hashcheck read it: a
// whole number from 1 to 64, anything else refused with the text it was given.
#include <gtest/gtest.h>

#include <string>

#include "battle/logic/WorkerThreadsOption.h"

namespace {

TEST(WorkerThreadsOption, TakesAWholeNumberFromOneTo64AndRefusesTheRest) {
  struct Row {
    const char* name;
    const char* text;
    int count;
    std::string refusal;
  };
  const std::string takes = "--threads takes a number from 1 to 64";
  const Row rows[] = {
      {"one", "1", 1, ""},
      {"four", "4", 4, ""},
      {"the most", "64", 64, ""},
      {"a suffix", "3x", 0, takes + ", not \"3x\""},
      {"a fraction", "2.5", 0, takes + ", not \"2.5\""},
      {"too many", "100000", 0, takes + ", not \"100000\""},
      {"one over", "65", 0, takes + ", not \"65\""},
      {"beyond a long", "99999999999999999999", 0, takes + ", not \"99999999999999999999\""},
      {"zero", "0", 0, takes + ", not \"0\""},
      {"negative", "-2", 0, takes + ", not \"-2\""},
      {"empty", "", 0, takes + ", not \"\""},
      {"no text", nullptr, 0, takes + "; none was given"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(WorkerThreadsOption::read(row.text), row.count) << row.name;
    if (row.count == 0) {
      EXPECT_EQ(WorkerThreadsOption::refusal(row.text), row.refusal) << row.name;
    }
  }
}

}  // namespace
