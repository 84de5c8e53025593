// The battle's merge sort on unit-list-sized inputs, with a fresh and with a
// reused scratch buffer (the target search sorts candidate lists every think
// tick).
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/MergeSort.h"

namespace {

// Times the same sort in two ways that differ only in the scratch buffer. Both benchmarks build a
// repeatable list of candidates, take pointers to them, and in each iteration restore the unsorted
// pointer order before sorting with the shared comparison. Only pointers move, so the candidates
// must stay in place while the pointers are in use.
struct Candidate {
  int attackType;
  int distanceSquared;
};

// Only the sign of attackType counts, so types 1 and 3 tie and distance decides: {2, 300} comes
// before {0, 5}.
bool comesFirst(const Candidate* a, const Candidate* b) {
  if ((a->attackType > 0) != (b->attackType > 0)) return a->attackType > 0;
  return a->distanceSquared < b->distanceSquared;
}

std::vector<Candidate> makeCandidates(int count) {
  std::vector<Candidate> candidates;
  uint32_t state = 7;
  for (int i = 0; i < count; ++i) {
    // Unsigned wraparound and the fixed start of 7 give the same list on every run; the first
    // candidate is {3, 277}.
    state = state * 1103515245u + 12345u;
    candidates.push_back({static_cast<int>(state >> 30), static_cast<int>((state >> 8) % 400)});
  }
  return candidates;
}

std::vector<const Candidate*> pointersTo(const std::vector<Candidate>& candidates) {
  std::vector<const Candidate*> pointers;
  for (const Candidate& candidate : candidates) pointers.push_back(&candidate);
  return pointers;
}

void BM_MergeSortFreshScratch(benchmark::State& state) {
  const std::vector<Candidate> candidates = makeCandidates(static_cast<int>(state.range(0)));
  const std::vector<const Candidate*> original = pointersTo(candidates);
  std::vector<const Candidate*> items;
  for (auto _ : state) {
    // Without this copy, later iterations would sort an already sorted list. Its cost is part of
    // the measured time.
    items = original;
    Util_MergeSort(items, 0, static_cast<int>(items.size()) - 1, comesFirst);
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_MergeSortFreshScratch)->Arg(16)->Arg(200)->Arg(2000);

void BM_MergeSortReusedScratch(benchmark::State& state) {
  const std::vector<Candidate> candidates = makeCandidates(static_cast<int>(state.range(0)));
  const std::vector<const Candidate*> original = pointersTo(candidates);
  std::vector<const Candidate*> items;
  // Lives outside the loop so that its storage can carry over between iterations.
  std::vector<const Candidate*> scratch;
  for (auto _ : state) {
    items = original;
    Util_MergeSort(items, 0, static_cast<int>(items.size()) - 1, comesFirst, scratch);
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_MergeSortReusedScratch)->Arg(16)->Arg(200)->Arg(2000);

}  // namespace
