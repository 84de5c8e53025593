#pragma once
// The element at a fixed rank of a search's touched list in a total order,
// found by repeated minimum scans: cheap for the small ranks the road
// searches take, and the same whatever order the list is in.
#include <cassert>
#include <cstddef>
#include <vector>

// The element at `rank` (0-based) of `list` ordered by `compare` (negative
// puts the first argument first), a total order over pointers.
template <typename T, typename Compare>
T elementAtRank(const std::vector<T>& list, size_t rank, Compare compare) {
  assert(rank < list.size());
  T chosen = nullptr;
  T floor = nullptr;  // everything up to this one is already ranked
  for (size_t r = 0; r <= rank; ++r) {
    chosen = nullptr;
    for (T item : list) {
      if (floor != nullptr && compare(floor, item) >= 0) continue;
      if (chosen == nullptr || compare(item, chosen) < 0) chosen = item;
    }
    floor = chosen;
  }
  return chosen;
}
