#pragma once
// The merge sort that battle logic uses. Its result depends only on the
// comparator's answers, never on the standard library, so every client orders
// a list the same way, even for ties and comparators that are not strict weak
// orders. Ties come out reversed: the merge takes the left element only when
// comparator(left, right) is true, so of two equal elements the later one wins.
#include <cassert>
#include <utility>
#include <vector>

namespace mergesort_detail {

// Merges the sorted ranges [first, middle] and [middle + 1, last] of items
// through scratch (any previous content is discarded).
template <typename T, typename Compare>
void mergeThrough(std::vector<T>& items, int first, int middle, int last, Compare& comparator,
                  std::vector<T>& scratch) {
  scratch.clear();
  int left = first;
  int right = middle + 1;
  while (left <= middle && right <= last) {
    if (comparator(items[left], items[right])) {
      scratch.push_back(std::move(items[left++]));
    } else {
      scratch.push_back(std::move(items[right++]));
    }
  }
  while (left <= middle) scratch.push_back(std::move(items[left++]));
  while (right <= last) scratch.push_back(std::move(items[right++]));
  for (int i = first; i <= last; ++i) items[i] = std::move(scratch[i - first]);
}

template <typename T, typename Compare>
void sortRange(std::vector<T>& items, int first, int last, Compare& comparator, std::vector<T>& scratch) {
  const int middle = (first + last) / 2;
  if (middle - first + 1 >= 2) sortRange(items, first, middle, comparator, scratch);
  if (last - middle >= 2) sortRange(items, middle + 1, last, comparator, scratch);
  mergeThrough(items, first, middle, last, comparator, scratch);
}

// The comparator of the stable sort turned into the merge's question: the
// left element goes first unless the right one strictly precedes it.
template <typename Compare>
struct LeftUnlessRightPrecedes {
  Compare& precedes;
  template <typename T>
  bool operator()(const T& left, const T& right) {
    return !precedes(right, left);
  }
};

}  // namespace mergesort_detail

// Merges the sorted index ranges [first, middle] and [middle + 1, last].
template <typename T, typename Compare>
void Util_Merge(std::vector<T>& items, int first, int middle, int last, Compare comparator) {
  if (first > last) return;
  assert(first >= 0 && first <= middle && middle <= last && last < static_cast<int>(items.size()));
  std::vector<T> scratch;
  scratch.reserve(static_cast<size_t>(last - first + 1));
  mergesort_detail::mergeThrough(items, first, middle, last, comparator, scratch);
}

// Sorts the index range [first, last] (both included) top-down: middle =
// (first + last) / 2, each half of two or more elements sorted first, then the
// halves merged. A range of fewer than two elements is left as it is. The
// scratch buffer is reused, so a caller that keeps one allocates nothing once
// it has grown to the list's size.
template <typename T, typename Compare>
void Util_MergeSort(std::vector<T>& items, int first, int last, Compare comparator, std::vector<T>& scratch) {
  if (first >= last) return;
  assert(first >= 0 && last < static_cast<int>(items.size()));
  scratch.reserve(static_cast<size_t>(last - first + 1));
  mergesort_detail::sortRange(items, first, last, comparator, scratch);
}

template <typename T, typename Compare>
void Util_MergeSort(std::vector<T>& items, int first, int last, Compare comparator) {
  std::vector<T> scratch;
  Util_MergeSort(items, first, last, comparator, scratch);
}

// A stable sort of the whole list: the same top-down splits as Util_MergeSort,
// but a merge that keeps the left element unless the right one strictly
// precedes it, so equal elements keep their order. For a comparator that is not
// transitive the result is still fixed by these splits alone, never by a
// standard library's algorithm.
template <typename T, typename Compare>
void stableMergeSort(std::vector<T>& items, Compare precedes, std::vector<T>& scratch) {
  if (items.size() < 2) return;
  mergesort_detail::LeftUnlessRightPrecedes<Compare> leftFirst{precedes};
  scratch.reserve(items.size());
  mergesort_detail::sortRange(items, 0, static_cast<int>(items.size()) - 1, leftFirst, scratch);
}
