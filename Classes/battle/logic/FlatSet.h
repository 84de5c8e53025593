#pragma once
// A set kept as one sorted vector: the values of a std::set in the same
// ascending order, walked as one run of memory. For the small sets of battle
// state that the state hash walks at every think tick (a robot's finished
// orders, researches and explored cells).
//
// Unlike a std::set's, iterators into the set are invalid after an insertion
// or an erasure.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <typename Value>
class FlatSet {
 public:
  using const_iterator = typename std::vector<Value>::const_iterator;
  using iterator = const_iterator;  // values are never changed in place

  const_iterator begin() const { return values_.begin(); }
  const_iterator end() const { return values_.end(); }
  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  void clear() { values_.clear(); }
  // The values in order, one run of them.
  const Value* data() const { return values_.data(); }

  const_iterator lower_bound(const Value& value) const {
    return std::lower_bound(values_.begin(), values_.end(), value);
  }
  const_iterator find(const Value& value) const {
    const const_iterator at = lower_bound(value);
    return at != end() && !(value < *at) ? at : end();
  }
  size_t count(const Value& value) const { return find(value) != end() ? 1 : 0; }

  // Inserts the value unless it is there; where it stands and whether it was
  // inserted.
  std::pair<const_iterator, bool> insert(const Value& value) {
    const const_iterator at = lower_bound(value);
    if (at != end() && !(value < *at)) return {at, false};
    return {values_.insert(at, value), true};
  }
  // The value after the erased one.
  const_iterator erase(const_iterator at) { return values_.erase(at); }
  size_t erase(const Value& value) {
    const const_iterator found = find(value);
    if (found == end()) return 0;
    values_.erase(found);
    return 1;
  }

 private:
  std::vector<Value> values_;
};
